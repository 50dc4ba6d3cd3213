// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/numerology_filter_window.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "names/filters.h"
#include "ui/database_damage.h"
#include "ui/element_rows.h"
#include "ui/list_actions.h"
#include "ui/number_pickers.h"
#include "ui/scrolling.h"

namespace navrelo::ui {

namespace {
QPushButton* button(QWidget* parent, const QString& name, const QString& caption) {
  auto* b = new QPushButton(caption, parent);
  b->setObjectName(name);
  return b;
}
}  // namespace

QString NumerologyFilterWindow::counterText(long long n) {
  // The count is passed on to names::CounterText, which builds the text.
  return QString::fromStdString(names::CounterText(static_cast<long>(n)));
}

NumerologyFilterWindow::NumerologyFilterWindow(WindowEnvPtr env, QWidget* parent)
    : QWidget(parent, Qt::Window), env_(std::move(env)) {
  setObjectName(QStringLiteral("NumerologyFilterWindow"));
  // The window deletes itself once closed, so closeEvent is the last point at which its runs can
  // be stopped.
  setAttribute(Qt::WA_DeleteOnClose);
  resize(860, 640);
  QString surname = env_->currentSurname();
  // The title is built once from the surname current at construction; a later change of surname
  // leaves it unchanged.
  setWindowTitle(QString::fromStdString(
      names::NumerologyCaption(surname.toStdString(), ElementsOf(surname).toStdString())));

  // The layout is put on the scrolling content, not on the window itself, so the window can shrink
  // below its content.
  auto* outer = new QVBoxLayout(scrollingContent(this));  // scrolls on a small screen
  auto* top = new QHBoxLayout;
  auto* elements = new QGroupBox(QStringLiteral("五行属性设置"), this);
  auto* ev = new QVBoxLayout(elements);
  rows_ = new ElementRows(true, elements);
  ev->addWidget(rows_);
  ev->addStretch(1);
  top->addWidget(elements);

  auto* principle = new QGroupBox(QStringLiteral("数理 筛选原理"), this);
  auto* pv = new QVBoxLayout(principle);
  auto* text = new QLabel(QStringLiteral(
      "在已生成的名字中逐一检查：人格、地格、外格、总格的数必须在右侧各框所列的数里，"
      "三个字的五行须组成所列的三才之一，评分不低于80分。天格只由姓氏决定，不参与筛选。"
      "点“...”可按吉凶勾选数理或三才。"), principle);
  text->setWordWrap(true);
  pv->addWidget(text);
  top->addWidget(principle, 1);
  outer->addLayout(top);

  auto* grids = new QGroupBox(QStringLiteral("五格三才设置"), this);
  auto* g = new QGridLayout(grids);
  const char* labels[6] = {"天格", "人格", "地格", "外格", "总格", "三才"};
  const char* edits[6] = {"编辑框1", "编辑框五格人格", "编辑框4", "编辑框3", "编辑框6", "编辑框5"};
  const char* buttons[6] = {"按钮81表天格", "按钮81表人格", "按钮81表地格",
                            "按钮81表外格", "按钮81表总格", "按钮81表三才"};
  QString allNumbers;
  // The 天格 box gets every number, "1,2,…,81,", because 天格 depends only on the surname and is not
  // filtered.
  for (int i = 1; i <= 81; ++i) allNumbers += QString::number(i) + QLatin1Char(',');
  for (int i = 0; i < 6; ++i) {
    boxes_[i] = new QLineEdit(grids);
    boxes_[i]->setObjectName(QString::fromUtf8(edits[i]));
    // A list of up to 81 numbers is wider than any screen: it starts at its first number and
    // the box's tip shows it whole.
    boxes_[i]->setProperty("wholeValueInToolTip", true);
    // The tooltip follows every text change, including the setText calls below and the picker's
    // writes.
    connect(boxes_[i], &QLineEdit::textChanged, boxes_[i], &QWidget::setToolTip);
    auto* b = button(grids, QString::fromUtf8(buttons[i]), QStringLiteral("..."));
    b->setFixedWidth(32);
    g->addWidget(new QLabel(QString::fromUtf8(labels[i]), grids), i, 0);
    g->addWidget(boxes_[i], i, 1);
    g->addWidget(b, i, 2);
    // The index is copied into the lambda, so each "..." button opens the picker for its own row.
    int which = i;
    connect(b, &QPushButton::clicked, this, [this, which] { pick(which); });
  }
  boxes_[0]->setText(allNumbers);
  for (int i = 1; i <= 4; ++i) boxes_[i]->setText(QString::fromStdString(names::DefaultGridList()));
  boxes_[5]->setText(QString::fromUtf8(names::kDefaultTalentList));
  // Setting the cursor to 0 makes each long list show its first numbers rather than its end.
  for (QLineEdit* e : boxes_) e->setCursorPosition(0);
  outer->addWidget(grids);

  auto* actions = new QHBoxLayout;
  auto* run = button(this, QStringLiteral("按钮超吉生成"), QStringLiteral("数理筛选"));
  actions->addWidget(run);
  actions->addSpacing(12);
  actions->addWidget(new QLabel(QStringLiteral("名字已生成："), this));
  counter_ = new QLabel(QStringLiteral("0000"), this);
  counter_->setObjectName(QStringLiteral("标签超级筛选数"));
  counter_->setStyleSheet(QStringLiteral("color: palette(link); font-weight: bold;"));
  actions->addWidget(counter_);
  actions->addSpacing(12);
  batch_ = button(this, QStringLiteral("按钮1"), QStringLiteral("筛选结果批量加入 【自选列表】"));
  auto* csv = button(this, QStringLiteral("按钮2"), QStringLiteral("导出(电子表格)"));
  auto* txt = button(this, QStringLiteral("按钮3"), QStringLiteral("导出(文本文件)"));
  actions->addWidget(batch_);
  actions->addWidget(csv);
  actions->addWidget(txt);
  actions->addStretch(1);
  outer->addLayout(actions);

  list_ = new NameListView(QStringLiteral("超级列表框超吉生成"), this);
  outer->addWidget(list_, 1);

  connect(run, &QPushButton::clicked, this, &NumerologyFilterWindow::runFilter);
  connect(batch_, &QPushButton::clicked, this, &NumerologyFilterWindow::batchAdd);
  connect(csv, &QPushButton::clicked, this, [this] { ExportListTo(*env_, list_, true); });
  connect(txt, &QPushButton::clicked, this, [this] { ExportListTo(*env_, list_, false); });
  connect(list_, &NameListView::actionChosen, this, [this](ListAction a) {
    RunListAction(*env_, list_, MenuOwner::NumerologyFilter, a);
  });
  connect(list_, &NameListView::doubleClicked, this,
          [this] { RunListAction(*env_, list_, MenuOwner::NumerologyFilter, ListAction::DoubleClick); });
  // Each batch of names found by the run is passed to the list view's appendRunRows.
  run_.setRowSink([this](std::vector<db::NameRecord>& rows) { list_->appendRunRows(rows); });
  // Caps how many found rows may wait to be shown.
  run_.setMaxQueuedRows(RunController<db::NameRecord>::kListRowsInFlight);  // reads on its own connection
}

NumerologyFilterWindow::~NumerologyFilterWindow() = default;

// A snapshot of the boxes and element rows; runFilter copies it into the run, so edits made during
// a run do not affect it. Box 0 (天格) is not read.
NumerologyFilterSettings NumerologyFilterWindow::settings() const {
  NumerologyFilterSettings s;
  s.surname = env_->currentSurname();
  for (int r = 0; r < 4; ++r) {
    s.rowOn[r] = rows_->rowOn(r);
    s.rowElements[r] = rows_->tickedElements(r);
  }
  s.ren = boxes_[1]->text();
  s.di = boxes_[2]->text();
  s.wai = boxes_[3]->text();
  s.zong = boxes_[4]->text();
  s.sancai = boxes_[5]->text();
  return s;
}

void NumerologyFilterWindow::pick(int which) {
  QDialog* dlg = nullptr;
  QLineEdit* target = boxes_[which];
  auto write = [target](const QString& text) {
    target->setText(text);
    target->setCursorPosition(0);
  };
  // A picker of no rows would read as "no numbers": a failed read is shown instead.
  const Result<std::vector<QStringList>> rows = which == 5 ? SCRows(env_->databasePath) : N81Rows(env_->databasePath);
  if (!rows) {
    ShowFailure(rows.failure(), [this](const QString& m) {
      env_->warn(QStringLiteral("数理表无法读取：") + m, QStringLiteral("特别提示"), this);
    });
    return;
  }
  // The write lambda captures the box that opened the picker, so 确定 writes only there and leaves
  // it scrolled to its start.
  if (which == 5) {
    auto* p = new TalentPickerWindow(*rows, this);
    connect(p, &TalentPickerWindow::chosen, this, write);
    dlg = p;
  } else {
    auto* p = new GridNumberPickerWindow(which == 0, *rows, this);
    connect(p, &GridNumberPickerWindow::chosen, this, write);
    dlg = p;
  }
  // The picker deletes itself on close, and picker_, a QPointer, then reads null; open() shows it
  // window-modal without blocking here.
  dlg->setAttribute(Qt::WA_DeleteOnClose);
  picker_ = dlg;
  dlg->open();
}

void NumerologyFilterWindow::runFilter() {
  // The list and counter are cleared before the new run starts, so nothing from an earlier run
  // stays on show.
  list_->clear();
  counter_->setText(counterText(0));
  NumerologyFilterSettings s = settings();
  list_->setSurname(s.surname);
  // The work lambda gets its own copies of the path and settings and a pointer to the counter
  // label, so it does not read the boxes while it runs.
  std::string db = env_->databasePath;
  QLabel* counter = counter_;
  // A new run retires the one before it: its rows and counts are dropped.
  run_.start([this, db, s, counter](RunController<db::NameRecord>::Context& ctx) {
    long long lastShown = -1;
    auto lastPost = std::chrono::steady_clock::now();
    // Throttles the counter: a count is posted at most once every 40 ms and never twice in a row.
    // force skips only the time check. For example, a progress call 25 ms after the last post is
    // dropped.
    auto showCount = [&](long long examined, bool force) {
      auto now = std::chrono::steady_clock::now();
      if (!force && now - lastPost < std::chrono::milliseconds(40)) return;
      if (examined == lastShown) return;
      lastPost = now;
      lastShown = examined;
      ctx.post([counter, examined] { counter->setText(counterText(examined)); });
    };
    long long examinedNow = 0;
    const Result<int> listed = RunNumerologyFilter(
        db, s, ctx.token(),
        [&](const db::NameRecord& r) { ctx.row(r); },
        [&](long long examined) {
          examinedNow = examined;
          showCount(examined, false);
        });
    // The forced final post makes the label end on the exact number examined, unless that number
    // is already shown.
    showCount(examinedNow, true);
    if (!listed)
      ctx.post([this, why = listed.failure()] {
        // The rows read before the failure are not the answer.
        list_->clear();
        ShowFailure(why, [this](const QString& m) {
          env_->warn(QStringLiteral("筛选失败：") + m, QStringLiteral("特别提示"), this);
        });
      });
  }, [this](bool) { emit filterFinished(); });
}

void NumerologyFilterWindow::batchAdd() {
  BatchAddToFavourites(env_, list_, batch_, QStringLiteral("筛选结果批量加入 【自选列表】"), batchRun_);
}

void NumerologyFilterWindow::closeEvent(QCloseEvent* e) {
  // Closing brings the main window back before the runs are stopped.
  if (env_->showMainWindow) env_->showMainWindow();
  // Both the filter run and the batch-add run are stopped, so neither can post into widgets the
  // close is about to delete.
  run_.stopAll();
  batchRun_.stopAll();
  e->accept();
}

}  // namespace navrelo::ui
