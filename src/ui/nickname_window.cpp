// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/nickname_window.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <memory>
#include <optional>

#include "db/database.h"
#include "generation/random.h"
#include "tools/nickname.h"
#include "ui/database_damage.h"
#include "ui/qt_text.h"

namespace navrelo::ui {

namespace {

// customEvaluate compares typed text against this prompt, so an untouched box is not evaluated.
const QString kEditPrompt = QStringLiteral("在这里输入小名");

// The seven cells follow the seven headers set on list_.
Row rowCells(const tools::NicknameRow& r) {
  return {QString::number(r.index), ToQString(r.nickname), ToQString(r.pinyin), ToQString(r.elements), ToQString(r.strokes), ToQString(r.text), ToQString(r.cls)};
}

// The short 81-number texts, read through a connection of its own (on the worker for a run):
// a nickname listed without them would lack its reading, so a failed read is the failure.
Result<tools::NumberTexts> numberTexts(const std::string& path) {
  try {
    // The connection is opened read-only and per call, so the worker needs no shared handle.
    // DbError is translated by failureOf, and any other exception becomes Cause::Failed.
    db::Database d = db::Database::open(path, db::Database::Mode::ReadOnly);
    return tools::LoadNumberTexts(d);
  } catch (const db::DbError& e) {
    return db::failureOf(e);
  } catch (const std::exception& e) {
    return Error{e.what(), Cause::Failed};
  }
}

// The surname of the numerology: the program's current surname, else the surname box.
QString surnameOf(const WindowEnv& env) {
  // programSurname may be unset, and both it and the fallback may be empty. ASCII spaces and
  // U+3000 ideographic spaces are removed, so " 欧阳 " becomes "欧阳".
  QString s = env.programSurname ? env.programSurname() : QString();
  if (s.isEmpty()) s = env.currentSurname();
  return s.remove(QLatin1Char(' ')).remove(QChar(0x3000));
}

}  // namespace

NicknameWindow::NicknameWindow(WindowEnvPtr env, QWidget* parent)
    : QWidget(parent, Qt::Window), env_(std::move(env)) {
  setObjectName(QStringLiteral("NicknameWindow"));
  setWindowTitle(QStringLiteral("取小名"));
  setAttribute(Qt::WA_DeleteOnClose);
  resize(980, 600);

  auto* outer = new QVBoxLayout(this);
  auto* top = new QHBoxLayout;
  auto* patterns = new QGroupBox(this);
  auto* pg = new QGridLayout(patterns);
  // Each caption sits in row 0 with its grey hint beneath it in row 1 of the same column.
  auto radio = [&](const char* name, const QString& caption, const QString& hint, int column) {
    auto* r = new QRadioButton(caption, patterns);
    r->setObjectName(QString::fromUtf8(name));
    pg->addWidget(r, 0, column);
    auto* h = new QLabel(hint, patterns);
    h->setStyleSheet(QStringLiteral("color: #808080;"));
    pg->addWidget(h, 1, column);
    return r;
  };
  patternDouble_ = radio("单选框AA型", QStringLiteral("【AA型】"), QStringLiteral("如(贝贝)"), 0);
  patternLittle_ = radio("单选框小A型", QStringLiteral("【小A型】"), QStringLiteral("如(小宇)"), 1);
  patternEr_ = radio("单选框A儿型", QStringLiteral("【A儿型】"), QStringLiteral("如(花儿)"), 2);
  // AA is checked from the start, so one pattern is normally chosen.
  patternDouble_->setChecked(true);
  top->addWidget(patterns);

  generate_ = new QPushButton(QStringLiteral("生成"), this);
  generate_->setObjectName(QStringLiteral("按钮生成"));
  custom_ = new QPushButton(QStringLiteral("自定义测算"), this);
  custom_->setObjectName(QStringLiteral("按钮自定义测算"));
  edit_ = new QLineEdit(kEditPrompt, this);
  edit_->setObjectName(QStringLiteral("编辑框1"));
  edit_->setMaxLength(20);
  edit_->setMinimumWidth(150);
  edit_->hide();  // shown by 自定义测算
  edit_->installEventFilter(this);
  top->addWidget(generate_);
  top->addSpacing(16);
  top->addWidget(edit_);
  top->addWidget(custom_);
  top->addStretch(1);
  outer->addLayout(top);

  list_ = new QTreeWidget(this);
  list_->setObjectName(QStringLiteral("超级列表框1"));
  list_->setHeaderLabels({QStringLiteral("序号"), QStringLiteral("小名"), QStringLiteral("读音"), QStringLiteral("五行"),
                          QStringLiteral("康熙笔画"), QStringLiteral("评价(双击复制)"), QStringLiteral("吉凶")});
  list_->setRootIsDecorated(false);
  list_->setUniformRowHeights(true);
  list_->setAlternatingRowColors(true);
  // A scroll bar that is always there: rows arriving never re-lay the window out.
  list_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  // Column 5 (评价) is the only one that stretches with the window; the others keep these widths.
  const int widths[] = {48, 70, 110, 70, 100, 360, 56};
  for (int i = 0; i < 7; ++i) list_->setColumnWidth(i, widths[i]);
  list_->header()->setStretchLastSection(false);
  list_->header()->setSectionResizeMode(5, QHeaderView::Stretch);
  outer->addWidget(list_, 1);

  connect(generate_, &QPushButton::clicked, this, &NicknameWindow::generate);
  connect(custom_, &QPushButton::clicked, this, &NicknameWindow::customEvaluate);
  connect(list_, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* item, int) { copyRow(item); });
}

NicknameWindow::~NicknameWindow() = default;

void NicknameWindow::showEvent(QShowEvent* e) {
  QWidget::showEvent(e);
  // The main window is hidden while this one is shown, and closeEvent shows it again.
  if (env_->hideMainWindow) env_->hideMainWindow();
}

void NicknameWindow::closeEvent(QCloseEvent* e) {
  // A close is refused during a run because the completion callback captures `this` and
  // WA_DeleteOnClose would delete the window.
  if (running_) {
    e->ignore();
    return;
  }
  e->accept();
  if (env_->showMainWindow) env_->showMainWindow();
}

bool NicknameWindow::eventFilter(QObject* obj, QEvent* e) {
  // A click into the box wipes it, so the prompt text goes away by itself.
  if (obj == edit_ && e->type() == QEvent::MouseButtonRelease &&
      static_cast<QMouseEvent*>(e)->button() == Qt::LeftButton)
    edit_->clear();
  return QWidget::eventFilter(obj, e);
}

void NicknameWindow::generate() {
  // running_ is set here and cleared only in showRows, so a second click during a run is ignored.
  if (running_) return;
  std::optional<tools::NicknamePattern> pattern;
  if (patternDouble_->isChecked()) pattern = tools::NicknamePattern::Double;
  else if (patternLittle_->isChecked()) pattern = tools::NicknamePattern::Little;
  else if (patternEr_->isChecked()) pattern = tools::NicknamePattern::Er;
  // With no pattern checked, nothing happens.
  if (!pattern) return;
  const QString surname = surnameOf(*env_);
  if (surname.isEmpty()) {
    env_->warn(QStringLiteral("还没有姓氏：请先在“设置宝宝信息”中填写并保存姓氏，小名的数理要加上姓氏的笔画。"),
               QStringLiteral("取小名"), this);
    return;
  }
  // The list is emptied before the run. The button is re-enabled only by showRows.
  list_->clear();
  running_ = true;
  generate_->setEnabled(false);
  const int surnameStrokes = tools::SurnameStrokes(surname.toStdString());
  const std::string dbPath = env_->databasePath;
  const tools::NicknamePattern p = *pattern;
  // The worker fills these shared results and the completion reads them afterwards. Neither side
  // holds the window's own state.
  auto rows = std::make_shared<std::vector<tools::NicknameRow>>();
  auto failure = std::make_shared<std::optional<Error>>();
  run_.start(
      [p, surnameStrokes, dbPath, rows, failure](RunController<char>::Context& ctx) {
        const Result<tools::NumberTexts> texts = numberTexts(dbPath);
        // On failure, rows stays empty. The completion still calls showRows after the warning,
        // which is what ends running_.
        if (!texts) {
          *failure = texts.failure();
          return;
        }
        *rows = tools::GenerateNicknames(p, tools::kNicknamesPerRun, surnameStrokes, *texts,
                                         generation::ProcessRandom(), ctx.token());
      },
      // The rows reach the list already ordered by class, each with its ordinal.
      [this, rows, failure](bool) {
        if (*failure) showFailure(**failure);
        showRows(*rows);
      });
}

void NicknameWindow::showFailure(const Error& why) {
  ShowFailure(why, [this](const QString& m) { env_->warn(QStringLiteral("数理表无法读取：") + m, QStringLiteral("取小名"), this); });
}

void NicknameWindow::showRows(const std::vector<tools::NicknameRow>& rows) {
  // Items are cheap; painting them is what costs. The rows go in at once, so the list is
  // painted once rather than once per batch.
  appendRows(rows);
  generate_->setEnabled(true);
  running_ = false;
  emit generationFinished();
}

void NicknameWindow::customEvaluate() {
  // The box appears on the first press. The list is cleared on every press, even when the input is
  // then rejected.
  edit_->show();
  edit_->setFocus();
  list_->clear();
  QString typed = edit_->text();
  typed.remove(QLatin1Char(' ')).remove(QChar(0x3000));
  // The untouched prompt is not a nickname.
  if (typed.isEmpty() || typed == kEditPrompt) return;
  const std::string t = typed.toStdString();
  // A non-empty problem string is the message shown to the user.
  if (std::string problem = tools::CustomNicknameProblem(t); !problem.empty()) {
    env_->warn(QStringLiteral("编辑框1：") + ToQString(problem), QStringLiteral("取小名"), this);
    return;
  }
  const QString surname = surnameOf(*env_);
  if (surname.isEmpty()) {
    env_->warn(QStringLiteral("还没有姓氏：请先在“设置宝宝信息”中填写并保存姓氏，小名的数理要加上姓氏的笔画。"),
               QStringLiteral("取小名"), this);
    return;
  }
  // One row, one small query: quick enough for the GUI thread.
  const Result<tools::NumberTexts> texts = numberTexts(env_->databasePath);
  if (!texts) return showFailure(texts.failure());
  // The single row is appended directly. running_ is not involved because nothing runs on a
  // worker.
  appendRows({tools::EvaluateCustomNickname(t, tools::SurnameStrokes(surname.toStdString()), *texts)});
}

void NicknameWindow::appendRows(const std::vector<tools::NicknameRow>& rows) {
  QList<QTreeWidgetItem*> items;
  items.reserve(static_cast<qsizetype>(rows.size()));
  for (const tools::NicknameRow& r : rows) {
    auto* item = new QTreeWidgetItem(rowCells(r));
    // The clipboard text is stored with the item, so copyRow does not rebuild it.
    item->setData(0, Qt::UserRole, ToQString(r.clipboardText()));
    items << item;
  }
  list_->addTopLevelItems(items);
}

void NicknameWindow::copyRow(QTreeWidgetItem* item) {
  // A null item or an unset clipboard hook does nothing.
  if (!item || !env_->setClipboard) return;
  env_->setClipboard(item->data(0, Qt::UserRole).toString());
}

}  // namespace navrelo::ui
