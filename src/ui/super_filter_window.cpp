// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/super_filter_window.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QRandomGenerator>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

#include "names/filters.h"
#include "ui/database_damage.h"
#include "ui/scrolling.h"
#include "ui/session.h"
#include "ui/element_rows.h"
#include "ui/list_actions.h"

namespace navrelo::ui {

namespace {

QPushButton* button(QWidget* parent, const char* name, const char* caption) {
  auto* b = new QPushButton(QString::fromUtf8(caption), parent);
  b->setObjectName(QString::fromUtf8(name));
  return b;
}

QLabel* label(QWidget* parent, const QString& text) { return new QLabel(text, parent); }

// The small roaming picture of 图片框2: a magnifier over a name card, drawn here.
QPixmap magnifierPicture() {
  QPixmap pm(40, 32);
  pm.fill(Qt::transparent);
  QPainter p(&pm);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(QColor(150, 40, 40), 1.5));
  p.setBrush(QColor(255, 244, 214));
  p.drawRoundedRect(QRectF(1, 4, 26, 20), 3, 3);
  p.setPen(QPen(QColor(150, 40, 40), 1));
  for (int i = 0; i < 3; ++i) p.drawLine(5, 9 + 5 * i, 22, 9 + 5 * i);
  p.setPen(QPen(QColor(40, 70, 140), 3));
  p.setBrush(QColor(200, 225, 255, 160));
  p.drawEllipse(QPointF(26, 15), 7, 7);
  p.drawLine(QPointF(31, 20), QPointF(38, 28));
  return pm;
}

}  // namespace

// Builds the five filter pages, the shared score and mode controls, the buttons, the roaming
// picture and the result list, then wires them. With WA_DeleteOnClose the window is deleted once
// closed, which is why closeEvent stops everything that calls back into it.
SuperFilterWindow::SuperFilterWindow(WindowEnvPtr env, QWidget* parent)
    : QWidget(parent, Qt::Window), env_(std::move(env)) {
  setObjectName(QStringLiteral("SuperFilterWindow"));
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle(QStringLiteral(
      "超级筛选 (提示：本功能是在已生成的名字里筛选，如果设定条件下没有内容，就表示在生成的名字中无满足条件的名字！)"));
  resize(820, 620);

  auto* outer = new QVBoxLayout(scrollingContent(this));  // scrolls on a small screen
  tabs_ = new QTabWidget(this);
  tabs_->setObjectName(QStringLiteral("高级选择夹1"));
  tabs_->addTab(buildElementPage(), QStringLiteral("根据五行筛选"));
  tabs_->addTab(buildStrokePage(), QStringLiteral("根据笔画数筛选"));
  tabs_->addTab(buildPinyinPage(), QStringLiteral("根据拼音筛选"));
  tabs_->addTab(buildCharacterPage(), QStringLiteral("根据文字筛选"));
  tabs_->addTab(buildQualityPage(), QStringLiteral("根据名字品质筛选"));
  // The pages get a fixed height so the result list below takes whatever space is left when the
  // window grows.
  tabs_->setFixedHeight(200);
  outer->addWidget(tabs_);

  // Common controls: score floor, mode restriction, buttons.
  auto* common = new QHBoxLayout;
  minScore_ = new QComboBox(this);
  minScore_->setObjectName(QStringLiteral("最低分数"));
  minScore_->addItems({QStringLiteral("0"), QStringLiteral("50"), QStringLiteral("60")});
  // The floor is kept as text and passed on unchanged by options(); 60 is chosen at start.
  minScore_->setCurrentText(QStringLiteral("60"));
  common->addWidget(minScore_);
  common->addWidget(label(this, QStringLiteral("只列出此分数以上的名字")));
  common->addSpacing(16);
  modeOnly_ = new QCheckBox(
      QStringLiteral("勾选后只列出当前模式下生成的名字,否则列出所有模式生成的名字"), this);
  modeOnly_->setObjectName(QStringLiteral("选择框什么模式"));
  common->addWidget(modeOnly_);
  modeLabel_ = label(this, QString());
  modeLabel_->setObjectName(QStringLiteral("当前模式"));
  modeLabel_->setStyleSheet(QStringLiteral("color: palette(link); font-weight: bold;"));
  common->addWidget(modeLabel_);
  common->addStretch(1);
  outer->addLayout(common);

  auto* buttons = new QHBoxLayout;
  run_btn_ = button(this, "超级按钮生成", "确定");
  auto* stop = button(this, "超级按钮2", "停止");
  batch_ = button(this, "按钮5", "批量加入自选");
  auto* del = button(this, "按钮7", "删除数据库中已生成的所有名字");
  auto* csv = button(this, "按钮4", "导出(电子表格)");
  auto* txt = button(this, "按钮6", "导出(文本文件)");
  for (QPushButton* b : {run_btn_, stop, batch_, del, csv, txt}) buttons->addWidget(b);
  buttons->addStretch(1);
  outer->addLayout(buttons);

  // 图片框2 roams along a strip above the list.
  pictureStrip_ = new QWidget(this);
  pictureStrip_->setFixedHeight(34);
  picture_ = new QLabel(pictureStrip_);
  picture_->setObjectName(QStringLiteral("图片框2"));
  picture_->setPixmap(magnifierPicture());
  picture_->setGeometry(8, 1, 40, 32);
  outer->addWidget(pictureStrip_);

  list_ = new NameListView(QStringLiteral("超级列表框超级生成"), this);
  outer->addWidget(list_, 1);

  // Mode label and word from the main window's mode radio buttons.
  const QString radio = env_->mainModeRadio ? env_->mainModeRadio() : QString();
  if (const auto mode = names::ModeWordOf(radio.toStdString())) {
    env_->lastModeLabel = QString::fromStdString(mode->label);
    env_->lastModeWord = QString::fromStdString(mode->word);
  }
  modeLabel_->setText(env_->lastModeLabel);
  modeWord_ = env_->lastModeWord;

  timer2_ = new QTimer(this);
  timer2_->setObjectName(QStringLiteral("时钟2"));
  // Every six seconds the picture jumps to a new place along its strip (see movePicture).
  timer2_->setInterval(6000);
  connect(timer2_, &QTimer::timeout, this, &SuperFilterWindow::movePicture);
  timer2_->start();

  connect(run_btn_, &QPushButton::clicked, this, &SuperFilterWindow::runFilter);
  connect(stop, &QPushButton::clicked, this, &SuperFilterWindow::stopFilter);
  connect(batch_, &QPushButton::clicked, this, &SuperFilterWindow::batchAdd);
  connect(del, &QPushButton::clicked, this, &SuperFilterWindow::deleteAll);
  connect(csv, &QPushButton::clicked, this, [this] { exportList(true); });
  connect(txt, &QPushButton::clicked, this, [this] { exportList(false); });
  connect(list_, &NameListView::actionChosen, this, [this](ListAction a) {
    RunListAction(*env_, list_, MenuOwner::SuperFilter, a);
  });
  connect(list_, &NameListView::doubleClicked, this,
          [this] { RunListAction(*env_, list_, MenuOwner::SuperFilter, ListAction::DoubleClick); });
  // Rows found by a run are appended to the list as they arrive, one vector at a time.
  run_.setRowSink([this](std::vector<db::NameRecord>& rows) { list_->appendRunRows(rows); });
  // The queue of rows waiting for the list is capped at the controller's list limit, so the reader
  // cannot get unboundedly ahead of the view.
  run_.setMaxQueuedRows(RunController<db::NameRecord>::kListRowsInFlight);  // reads on its own connection
}

SuperFilterWindow::~SuperFilterWindow() = default;

QWidget* SuperFilterWindow::buildElementPage() {
  auto* page = new QWidget;
  auto* v = new QVBoxLayout(page);
  // The four element rows are read back by index in options(): 0 is the second character, 1 the
  // last, 2 all-with and 3 all-without.
  rows_ = new ElementRows(false, page);
  v->addWidget(rows_);
  auto* hint = label(page, QStringLiteral(
      "提示：如果要补上某个五行元素，请使用第3个选项“所有字必须带五行”  一般无需指定五行出现的顺序，单独指字某个字五行将使名字数量变少！"));
  hint->setWordWrap(true);
  hint->setStyleSheet(QStringLiteral("color: palette(link-visited);"));
  v->addWidget(hint);
  v->addStretch(1);
  return page;
}

QWidget* SuperFilterWindow::buildStrokePage() {
  auto* page = new QWidget;
  auto* g = new QGridLayout(page);
  simplified_ = new QRadioButton(QStringLiteral("简体笔画"), page);
  simplified_->setObjectName(QStringLiteral("单选框简体笔画"));
  kangxi_ = new QRadioButton(QStringLiteral("康熙笔画"), page);
  kangxi_->setObjectName(QStringLiteral("单选框康熙笔画"));
  auto* radios = new QHBoxLayout;
  radios->addWidget(simplified_);
  radios->addWidget(kangxi_);
  radios->addStretch(1);
  g->addLayout(radios, 0, 0, 1, 5);
  const char* switches[3] = {"选择框第二个字笔画数范围", "选择框第三个字笔画数范围",
                             "选择框名字总笔画数范围"};
  const char* captions[3] = {"第二个字笔画数范围", "第三个字笔画数范围",
                             "名字总笔画数范围（含姓）"};
  for (int i = 0; i < 3; ++i) {
    rangeOn_[i] = new QCheckBox(QString::fromUtf8(captions[i]), page);
    rangeOn_[i]->setObjectName(QString::fromUtf8(switches[i]));
    from_[i] = new QComboBox(page);
    from_[i]->setObjectName(QStringLiteral("组合框筛选设置最小笔画数%1").arg(i + 1));
    to_[i] = new QComboBox(page);
    to_[i]->setObjectName(QStringLiteral("组合框筛选设置最大笔画数%1").arg(i + 1));
    // The first two ranges cover one character, so they stop at kMaxCharacterStrokes; the total,
    // which includes the surname, runs to kMaxTotalStrokes.
    const int top = i < 2 ? names::kMaxCharacterStrokes : names::kMaxTotalStrokes;
    for (int n = 1; n <= top; ++n) {
      from_[i]->addItem(QString::number(n));
      to_[i]->addItem(QString::number(n));
    }
    // 5 to 10 is preselected in each range; it only matters once the range's box is ticked.
    from_[i]->setCurrentText(QStringLiteral("5"));
    to_[i]->setCurrentText(QStringLiteral("10"));
    g->addWidget(rangeOn_[i], i + 1, 0);
    g->addWidget(from_[i], i + 1, 1);
    g->addWidget(label(page, QStringLiteral("到")), i + 1, 2);
    g->addWidget(to_[i], i + 1, 3);
    g->addWidget(label(page, QStringLiteral("之间")), i + 1, 4);
    // clicked fires only on a user's click, so the reminder in onRangeSwitch never appears when
    // code ticks a box.
    connect(rangeOn_[i], &QCheckBox::clicked, this, &SuperFilterWindow::onRangeSwitch);
  }
  g->setColumnStretch(5, 1);
  g->setRowStretch(4, 1);
  return page;
}

QWidget* SuperFilterWindow::buildPinyinPage() {
  auto* page = new QWidget;
  auto* g = new QGridLayout(page);
  const char* switches[3] = {"选择框第二个字拼音限定", "选择框第三个字拼音限定",
                             "选择框所有的字拼音限定"};
  const char* captions[3] = {"第二个字拼音限定", "第三个字拼音限定", "所有的字拼音限定（不含姓）"};
  const char* edits[3] = {"编辑框第二个字拼音限定", "编辑框第三个字拼音限定",
                          "编辑框所有的字拼音限定"};
  for (int i = 0; i < 3; ++i) {
    pinyinOn_[i] = new QCheckBox(QString::fromUtf8(captions[i]), page);
    pinyinOn_[i]->setObjectName(QString::fromUtf8(switches[i]));
    pinyin_[i] = new QLineEdit(page);
    pinyin_[i]->setObjectName(QString::fromUtf8(edits[i]));
    // Each pinyin edit stays disabled until its box is ticked; onPinyinSwitch turns it on and off.
    pinyin_[i]->setEnabled(false);
    lookupChar_[i] = new QLineEdit(page);
    lookupChar_[i]->setObjectName(QStringLiteral("编辑框%1").arg(i + 1));
    lookupChar_[i]->setMaximumWidth(60);
    auto* find = new QPushButton(QStringLiteral("找拼音"), page);
    find->setObjectName(QStringLiteral("按钮%1").arg(i + 1));
    g->addWidget(pinyinOn_[i], i, 0);
    g->addWidget(pinyin_[i], i, 1);
    g->addWidget(label(page, QStringLiteral("同音汉字")), i, 2);
    g->addWidget(lookupChar_[i], i, 3);
    g->addWidget(find, i, 4);
    connect(pinyinOn_[i], &QCheckBox::clicked, this, [this, i] { onPinyinSwitch(i); });
    connect(find, &QPushButton::clicked, this, [this, i] { findPinyin(i); });
  }
  g->setColumnStretch(5, 1);
  g->setRowStretch(3, 1);
  return page;
}

QWidget* SuperFilterWindow::buildCharacterPage() {
  auto* page = new QWidget;
  auto* g = new QGridLayout(page);
  g->addWidget(label(page, QStringLiteral("名字里必须含某个字")), 0, 0);
  mustContain_ = new QLineEdit(page);
  mustContain_->setObjectName(QStringLiteral("编辑框必须含某个字"));
  mustContain_->setMaximumWidth(120);
  g->addWidget(mustContain_, 0, 1);
  noGen_ = new QRadioButton(QStringLiteral("不设置辈分字"), page);
  noGen_->setObjectName(QStringLiteral("单选框3"));
  noGen_->setChecked(true);
  secondGen_ = new QRadioButton(QStringLiteral("第二字限定为："), page);
  secondGen_->setObjectName(QStringLiteral("单选框4"));
  lastGen_ = new QRadioButton(QStringLiteral("第三字限定为："), page);
  lastGen_->setObjectName(QStringLiteral("单选框5"));
  secondGenText_ = new QLineEdit(page);
  secondGenText_->setObjectName(QStringLiteral("编辑框5"));
  secondGenText_->setMaximumWidth(120);
  lastGenText_ = new QLineEdit(page);
  lastGenText_->setObjectName(QStringLiteral("编辑框6"));
  lastGenText_->setMaximumWidth(120);
  g->addWidget(noGen_, 1, 0);
  g->addWidget(secondGen_, 2, 0);
  g->addWidget(secondGenText_, 2, 1);
  g->addWidget(lastGen_, 3, 0);
  g->addWidget(lastGenText_, 3, 1);
  auto* note = label(page, QStringLiteral("高分模式下不建议设置辈分"));
  note->setStyleSheet(QStringLiteral("color: palette(link);"));
  g->addWidget(note, 4, 0, 1, 2);
  g->setColumnStretch(2, 1);
  g->setRowStretch(5, 1);
  return page;
}

QWidget* SuperFilterWindow::buildQualityPage() {
  auto* page = new QWidget;
  auto* v = new QVBoxLayout(page);
  const char* names[4] = {"选择框只用一级字", "选择框读音顺口", "选择框无不良谐音", "选择框不要慎用"};
  const char* captions[4] = {"名字只用常见字（今天大家都认得的字，不用异体字）",
                             "读音顺口（不三字同调，声母韵母不重复，名中没有两字同音，不与姓氏同音）",
                             "没有不好的词语和谐音（不是也不像粗俗、疾病、死亡、负面字眼，不是称谓、品牌、名人名字）",
                             "不要评为“慎用”的名字（含不宜入名的字、生僻字、异体字等）"};
  for (int i = 0; i < 4; ++i) {
    qualityOn_[i] = new QCheckBox(QString::fromUtf8(captions[i]), page);
    qualityOn_[i]->setObjectName(QString::fromUtf8(names[i]));
    v->addWidget(qualityOn_[i]);
  }
  auto* hint = label(page, QStringLiteral("提示：列表的“品质”一栏给出每个名字的评语（好 / 可 / 慎用），鼠标停在上面可看原因。"));
  hint->setWordWrap(true);
  hint->setStyleSheet(QStringLiteral("color: palette(link-visited);"));
  v->addWidget(hint);
  v->addStretch(1);
  return page;
}

// This only reminds the user: the ticked range stays ticked, and options() then reports
// StrokeColumn::None alongside it.
void SuperFilterWindow::onRangeSwitch() {
  if (!simplified_->isChecked() && !kangxi_->isChecked())
    env_->info(QStringLiteral("请先选择简体笔画或康熙笔画"), QString(), this);
}

// The per-character rows (0 and 1) and the all-characters row (2) exclude each other. Ticking row
// 0 or 1 unticks row 2, and ticking row 2 unticks both others. Unticking only disables the row's
// own edit and keeps its text.
void SuperFilterWindow::onPinyinSwitch(int row) {
  bool on = pinyinOn_[row]->isChecked();
  if (!on) {
    pinyin_[row]->setEnabled(false);
    return;
  }
  if (row < 2) {
    // setChecked emits no clicked signal, so unticking here does not re-enter onPinyinSwitch for
    // those rows.
    pinyinOn_[2]->setChecked(false);
  } else {
    pinyinOn_[0]->setChecked(false);
    pinyinOn_[1]->setChecked(false);
  }
  pinyin_[row]->setEnabled(true);
  pinyin_[row]->setFocus();
}

// Fills the row's pinyin edit from the character typed beside it, replacing whatever was there.
void SuperFilterWindow::findPinyin(int row) {
  pinyin_[row]->setText(PinyinWithSpacing(lookupChar_[row]->text()));
}

void SuperFilterWindow::movePicture() {
  // bounded(305) yields 0 … 304, so the picture's left edge lands between 8 and 312 px; its
  // vertical position on the strip is kept.
  int left = 8 + static_cast<int>(QRandomGenerator::global()->bounded(312 - 8 + 1));
  picture_->move(left, picture_->y());
}

// Reads every control into one options value without checking it; runFilter does the checking. For
// example, a range ticked with 5 and 10 becomes {true, 5.0, 10.0}, and with neither stroke radio
// chosen the column is None.
names::SuperFilterOptions SuperFilterWindow::options() const {
  names::SuperFilterOptions o;
  o.minScore = minScore_->currentText().toStdString();
  o.onlyMode = modeOnly_->isChecked();
  o.modeWord = modeWord_.toStdString();
  o.second = rows_->row(0);
  o.last = rows_->row(1);
  o.allWith = rows_->row(2);
  o.allWithout = rows_->row(3);
  o.strokes = simplified_->isChecked() ? names::StrokeColumn::Plain
              : kangxi_->isChecked()   ? names::StrokeColumn::Kangxi
                                       : names::StrokeColumn::None;
  names::StrokeRange* ranges[3] = {&o.secondStrokes, &o.lastStrokes, &o.totalStrokes};
  bool* pinyinOn[3] = {&o.secondPinyinOn, &o.lastPinyinOn, &o.anyPinyinOn};
  std::string* pinyin[3] = {&o.secondPinyin, &o.lastPinyin, &o.anyPinyin};
  // The three stroke ranges and the three pinyin rows share an index: 0 is the second character, 1
  // the third, and 2 the total or all characters.
  for (int i = 0; i < 3; ++i) {
    *ranges[i] = {rangeOn_[i]->isChecked(), from_[i]->currentText().toDouble(), to_[i]->currentText().toDouble()};
    *pinyinOn[i] = pinyinOn_[i]->isChecked();
    *pinyin[i] = noSpaces(pinyin_[i]->text()).toStdString();
  }
  o.contains = noSpaces(mustContain_->text()).toStdString();
  o.generation = secondGen_->isChecked() ? names::GenerationChar::Second
                 : lastGen_->isChecked() ? names::GenerationChar::Last
                                         : names::GenerationChar::None;
  o.secondIs = noSpaces(secondGenText_->text()).toStdString();
  o.lastIs = noSpaces(lastGenText_->text()).toStdString();
  // The first three quality boxes form the quality triple; the fourth, the one against 慎用 names,
  // is carried separately as noCaution.
  o.quality = {qualityOn_[0]->isChecked(), qualityOn_[1]->isChecked(), qualityOn_[2]->isChecked()};
  o.noCaution = qualityOn_[3]->isChecked();
  return o;
}

// Options are checked before the list is cleared, so a refused set leaves the previous results on
// screen alongside the warning.
void SuperFilterWindow::runFilter() {
  // The controls' captions name an option the core refuses.
  static constexpr names::SuperFilterFieldNames kFields = {
      "最低分数", "当前模式", "笔画", "第二个字笔画数范围", "第三个字笔画数范围", "名字总笔画数范围",
      "第二个字拼音限定", "第三个字拼音限定", "所有的字拼音限定", "名字里必须含某个字", "第二字限定为", "第三字限定为"};
  const names::SuperFilterOptions o = options();
  if (const auto problem = names::CheckSuperFilterOptions(o, kFields)) {
    env_->warn(QString::fromStdString(problem->message), QStringLiteral("超级筛选"), this);
    return;
  }
  list_->clear();
  // The surname is read once and given both to the list and to the run, so rows and list agree
  // even if the session's surname changes meanwhile.
  const QString surname = env_->currentSurname();
  list_->setSurname(surname);
  // The database path, surname and options are copied into the run's closure, so the worker reads
  // no widget or environment while it runs.
  std::string db = env_->databasePath;
  // A new run retires the one before it: the list only ever holds the rows of the last run.
  run_.start(
      [this, db, surname, o](RunController<db::NameRecord>::Context& ctx) {
        // Each record found goes to ctx.row, which feeds the row sink set in the constructor; the
        // cancel token lets 停止 or a newer run end the search.
        const Result<int> listed =
            RunSuperFilter(db, surname, o, ctx.token(), [&](const db::NameRecord& r) { ctx.row(r); });
        // A failure is handed back through ctx.post with its own copy of the error, and
        // showFailure then clears what was listed.
        if (!listed) ctx.post([this, why = listed.failure()] { showFailure(why); });
      },
      [this](bool) { emit filterFinished(); });
}

void SuperFilterWindow::stopFilter() {
  // The rows found so far stay listed; the run ends as cancelled and says it has finished.
  run_.cancel();
}

void SuperFilterWindow::batchAdd() {
  // Uses its own controller, batchRun_, so adding to favourites is tracked apart from the filter
  // run and stopped separately on close.
  BatchAddToFavourites(env_, list_, batch_, QStringLiteral("批量加入自选"), batchRun_);
}

void SuperFilterWindow::deleteAll() {
  QString surname = env_->currentSurname();
  // The confirmation names the surname whose generated names will all be deleted; declining
  // changes nothing.
  if (!env_->ask(QStringLiteral("删除后，姓氏【") + surname +
                 QStringLiteral("】下已生成的所有名字将清空，建议筛选好后再删除，是否继续？"),
                 QStringLiteral("特别提示"), this))
    return;
  // On failure the list keeps its rows and a warning is shown. Only a successful delete clears the
  // list, since the listed names are then gone from the database.
  if (const auto deleted = DeleteNamesOfSurname(env_->databasePath, surname); !deleted) {
    ShowFailure(deleted.failure(), [this](const QString& m) { env_->warn(QStringLiteral("删除失败：") + m, QStringLiteral("特别提示"), this); });
    return;
  }
  list_->clear();
}

void SuperFilterWindow::showFailure(const Error& why) {
  // The rows read before the failure are not the answer.
  list_->clear();
  ShowFailure(why, [this](const QString& m) { env_->warn(QStringLiteral("筛选失败：") + m, QStringLiteral("特别提示"), this); });
}

void SuperFilterWindow::exportList(bool csv) {
  // Exports the rows currently listed, in the spreadsheet form when csv is true and as plain text
  // otherwise.
  ExportListTo(*env_, list_, csv);
}

// The timer and both runs are stopped before the close is accepted. The window is then deleted,
// and their callbacks capture this.
void SuperFilterWindow::closeEvent(QCloseEvent* e) {
  timer2_->stop();
  run_.stopAll();
  batchRun_.stopAll();
  e->accept();
}

}  // namespace navrelo::ui
