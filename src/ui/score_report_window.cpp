#include "ui/score_report_window.h"

#include <QDir>
#include <QFile>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPushButton>
#include <QResizeEvent>

#include "text/gbk.h"
#include "ui/html_view.h"
#include "ui/main_window.h"

namespace navrelo::ui {

namespace {
QPushButton* makeButton(QWidget* parent, const char* name, const char* caption) {
  auto* b = new QPushButton(QString::fromUtf8(caption), parent);
  b->setObjectName(QString::fromUtf8(name));
  return b;
}

// Our own note on the numbers old naming lore calls unlucky for women.
const char* kNoWomen =
    "关于女性不宜数理:\r\n\r\n"
    "旧时的姓名学把21、23、26、28、29、33、39这几个数称为“女性不宜”的数理。这些数大多带有"
    "首领、刚强、独立的意味，旧说认为女子用了会压过丈夫、婚姻难以美满，所以只适合男子。\r\n\r\n"
    "这种说法出自男主外、女主内的年代。那时女子很少在外谋事，刚强独立被看作缺点，"
    "能带来事业与名望的数理也就被说成了婚姻的阻碍。\r\n\r\n"
    "今天男女一样读书、工作、创业，独立和担当对女性同样可贵。这些数理所暗示的领导才能、"
    "进取心和坚韧，正是职场与生活中用得着的长处，女孩用它们并无妨碍，反而可能助她一臂之力。\r\n\r\n"
    "婚姻是否和睦，取决于两个人的品格、沟通与相互尊重，而不取决于名字里的某个数。"
    "为女孩取名时，把它们当作普通的吉数看待即可。\r\n\r\n"
    "（按照传统习惯，取名软件仍会把这些数标注为女性不宜，仅供参考。）";
}  // namespace

ScoreReportWindow::ScoreReportWindow(MainWindow& main) : QWidget(&main, Qt::Window), main_(main) {
  setObjectName(QStringLiteral("ScoreReportWindow"));
  setWindowTitle(QString::fromUtf8("名字评分  双击此处可 最大化/标准显示  切换"));
  setAttribute(Qt::WA_DeleteOnClose, false);
  buttons_ = new QWidget(this);
  auto* row = new QHBoxLayout(buttons_);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(4);
  auto* total = makeButton(buttons_, "按钮1", "总评");
  auto* origin = makeButton(buttons_, "按钮姓氏", "姓氏起源");
  given_[0] = makeButton(buttons_, "按钮名一", "名一");
  given_[1] = makeButton(buttons_, "按钮名二", "名二");
  given_[2] = makeButton(buttons_, "按钮名三", "名三");
  auto* noWomen = makeButton(buttons_, "按钮6", "关于女性不宜");
  auto* fav = makeButton(buttons_, "按钮5", "加入自选");
  auto* concise = makeButton(buttons_, "按钮4", "精简总评");
  auto* preview = makeButton(buttons_, "按钮2", "打印预览");
  auto* print = makeButton(buttons_, "按钮3", "打印");
  for (QPushButton* b : {total, origin, given_[0], given_[1], given_[2], noWomen, fav, concise, preview, print})
    row->addWidget(b);
  row->addStretch(1);
  view_ = new HtmlView(this);
  view_->setObjectName(QStringLiteral("超文本浏览框1"));

  connect(total, &QPushButton::clicked, this, [this] { showDataFile(QStringLiteral("mzpf.htm")); });
  connect(origin, &QPushButton::clicked, this, [this] { showDataFile(QStringLiteral("xsqy.htm")); });
  connect(concise, &QPushButton::clicked, this, [this] { showDataFile(QStringLiteral("mzpfjj.htm")); });
  for (QPushButton* b : given_) connect(b, &QPushButton::clicked, this, [this, b] { lookUp(b); });
  connect(noWomen, &QPushButton::clicked, this, &ScoreReportWindow::showNoWomen);
  connect(fav, &QPushButton::clicked, this, [this] { main_.addToFavourites(main_.reportFullName(), true); });
  connect(preview, &QPushButton::clicked, view_, &HtmlView::printPreview);
  connect(print, &QPushButton::clicked, view_, &HtmlView::pageSetup);
  resize(800, 600);
}

void ScoreReportWindow::showReport() {
  showDataFile(QStringLiteral("mzpf.htm"));
  // The given name follows the surname's characters (one or two, from the scoring page).
  const QString full = main_.reportFullName();
  const int surnameLen = main_.scoringSurname().size() == 2 ? 2 : 1;
  const QString given = full.mid(surnameLen);
  for (int i = 0; i < 3; ++i) {
    const bool shown = i < given.size();
    given_[i]->setVisible(shown);
    given_[i]->setText(shown ? given.mid(i, 1) : QString::fromUtf8(i == 0 ? "名一" : i == 1 ? "名二" : "名三"));
  }
}

void ScoreReportWindow::showDataFile(const QString& file) {
  view_->showFile(QDir(main_.dataDirectory()).filePath(file));
}

void ScoreReportWindow::lookUp(QPushButton* b) {
  QString ch = b->text();
  ch.remove(QLatin1Char(' '));
  const QString page = main_.lookUpCharacter(ch);
  if (!page.isEmpty()) view_->showFile(page);
}

void ScoreReportWindow::showNoWomen() {
  const QString path = QDir(main_.dataDirectory()).filePath(QStringLiteral("nowomen.htm"));
  QFile f(path);
  if (f.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
    const std::string gbk = navrelo::text::utf8ToGbk(kNoWomen);
    f.write(gbk.data(), static_cast<qint64>(gbk.size()));
    f.close();
  }
  view_->showFile(path);
}

void ScoreReportWindow::resizeEvent(QResizeEvent* e) {
  QWidget::resizeEvent(e);
  buttons_->setGeometry(6, 6, width() - 12, 30);
  view_->setGeometry(6, 42, width() - 15, height() - 90 + 42);
}

void ScoreReportWindow::mouseDoubleClickEvent(QMouseEvent* e) {
  // The caption invites a double click to switch between maximised and normal.
  if (isMaximized())
    showNormal();
  else
    showMaximized();
  e->accept();
}

}  // namespace navrelo::ui
