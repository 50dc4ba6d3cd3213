// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/poetry_mode_window.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "domain/mode.h"
#include "generation/poems.h"
#include "ui/database_damage.h"
#include "ui/list_actions.h"
#include "ui/scrolling.h"
#include "ui/window_core.h"

namespace navrelo::ui {

namespace {

// Character boxes sit on a grid: one row per phrase, one column per character.
constexpr int kBoxLeft = 8, kBoxTop = 6, kBoxDx = 40, kBoxDy = 28;

// The heading of each numbered step. Its colour comes from the palette's link-visited role, so it
// follows whatever palette is in use.
QLabel* stepLabel(QWidget* parent, const QString& text) {
  auto* l = new QLabel(text, parent);
  l->setStyleSheet(QStringLiteral("color: palette(link-visited); font-weight: bold;"));
  return l;
}

// A flat two-column list: a 1-based number, then the item. The click handlers read column 1, so
// the item text has to stay in that column.
QTreeWidget* numberedList(QWidget* parent, const QString& name, const QString& header) {
  auto* t = new QTreeWidget(parent);
  t->setObjectName(name);
  t->setHeaderLabels({QStringLiteral("编号"), header});
  t->setRootIsDecorated(false);
  t->setColumnWidth(0, 44);
  return t;
}

// Replaces the whole list and numbers items in the order given. For example, {"李白","杜甫"} becomes
// rows "1 李白" and "2 杜甫". All rows are added in one call.
void fillNumbered(QTreeWidget* t, const QStringList& items) {
  t->clear();
  QList<QTreeWidgetItem*> rows;
  for (int i = 0; i < items.size(); ++i)
    rows << new QTreeWidgetItem(QStringList{QString::number(i + 1), items[i]});
  t->addTopLevelItems(rows);
}

}  // namespace

// Builds the seven numbered steps left to right. It wires the buttons and lists, then routes run
// rows into the list and opens 唐, so the poet list is filled as soon as the window exists.
PoetryModeWindow::PoetryModeWindow(WindowEnvPtr env, QWidget* parent)
    : QWidget(parent, Qt::Window), env_(std::move(env)) {
  setObjectName(QStringLiteral("PoetryModeWindow"));
  setWindowTitle(QStringLiteral("诗词模式"));
  resize(940, 700);

  auto* outer = new QHBoxLayout(scrollingContent(this));  // scrolls on a small screen
  auto* left = new QVBoxLayout;
  left->addWidget(stepLabel(this, QStringLiteral("1、选朝代")));
  auto* dyn = new QGroupBox(this);
  dyn->setObjectName(QStringLiteral("分组框2"));
  auto* dg = new QGridLayout(dyn);
  dg->setSpacing(3);
  const auto& captions = generation::DynastyCaptions();
  // With a database at hand, a dynasty it holds no poems of gets a disabled button saying so. A
  // read that fails here disables nothing: choosing the dynasty reads again and shows the failure.
  const Result<QStringList> allPoets = PoetsOf(env_->databasePath, QStringLiteral("全部"));
  // Only a successful read that yields at least one poet enables the check. An empty or unreadable
  // database leaves every dynasty button enabled.
  const bool haveDb = allPoets && !allPoets->isEmpty();
  for (int i = 0; i < static_cast<int>(captions.size()); ++i) {
    QString caption = QString::fromStdString(captions[static_cast<size_t>(i)]);
    auto* b = new QPushButton(caption, dyn);
    b->setObjectName(QStringLiteral("按钮朝代%1").arg(i));
    // Three buttons to a row: caption 4 lands in row 1, column 1.
    dg->addWidget(b, i / 3, i % 3);
    // The dynasty word is the caption without its number.
    QString word = QString::fromStdString(generation::DynastyOfCaption(captions[static_cast<size_t>(i)]));
    // The word is captured by value, so each button passes its own dynasty.
    connect(b, &QPushButton::clicked, this, [this, word] { chooseDynasty(word); });
    // The first caption is never checked. A failed read keeps the button enabled; only a
    // successful empty read disables it.
    if (haveDb && i > 0) {
      const Result<QStringList> poets = PoetsOf(env_->databasePath, word);
      if (!poets || !poets->isEmpty()) continue;
      b->setEnabled(false);
      b->setToolTip(QStringLiteral("这个朝代暂未收录诗词"));
    }
  }
  left->addWidget(dyn);
  left->addWidget(stepLabel(this, QStringLiteral("2、选择一位诗人")));
  poets_ = numberedList(this, QStringLiteral("超级列表框诗人"), QStringLiteral("诗人"));
  left->addWidget(poets_, 1);
  left->addWidget(stepLabel(this, QStringLiteral("3、选择一首诗词")));
  titles_ = numberedList(this, QStringLiteral("超级列表框诗词标题"), QStringLiteral("诗词标题"));
  left->addWidget(titles_, 1);
  auto* leftBox = new QWidget(this);
  leftBox->setLayout(left);
  leftBox->setFixedWidth(300);
  outer->addWidget(leftBox);

  auto* right = new QVBoxLayout;
  right->addWidget(stepLabel(this, QStringLiteral("4、请选择下面诗词中的单字")));
  pickBox_ = new QGroupBox(this);
  pickBox_->setObjectName(QStringLiteral("分组框3"));
  auto* g3 = new QVBoxLayout(pickBox_);
  boxArea_ = new QScrollArea(pickBox_);
  // The canvas keeps the size chooseTitle gives it, so a long poem scrolls instead of being
  // squeezed.
  boxArea_->setWidgetResizable(false);
  boxCanvas_ = new QWidget;
  boxCanvas_->resize(10, 10);
  boxArea_->setWidget(boxCanvas_);
  template_ = new QCheckBox(QStringLiteral("X"), boxCanvas_);
  template_->setObjectName(QStringLiteral("选择框X"));
  template_->move(kBoxLeft, kBoxTop);
  template_->hide();
  g3->addWidget(boxArea_, 1);
  auto* g3buttons = new QHBoxLayout;
  auto* all = new QPushButton(QStringLiteral("全选"), pickBox_);
  all->setObjectName(QStringLiteral("按钮全选"));
  auto* none = new QPushButton(QStringLiteral("全不选"), pickBox_);
  none->setObjectName(QStringLiteral("按钮全不选"));
  auto* confirm = new QPushButton(QStringLiteral("5、确认选中"), pickBox_);
  confirm->setObjectName(QStringLiteral("按钮确认选中"));
  g3buttons->addWidget(all);
  g3buttons->addWidget(none);
  g3buttons->addWidget(confirm);
  g3buttons->addWidget(new QLabel(QStringLiteral("选好后，请点【确认选中】"), pickBox_));
  g3buttons->addStretch(1);
  g3->addLayout(g3buttons);
  pickBox_->setMinimumHeight(190);
  // Hidden until a title is chosen. chooseTitle shows it; confirming, or moving focus to the
  // lists, buttons or exports, hides it again.
  pickBox_->hide();
  right->addWidget(pickBox_, 2);

  right->addWidget(stepLabel(
      this, QStringLiteral("6、查看下面已选汉字是否已选择好，选择好后进行第7步，生成名字")));
  auto* collectedRow = new QHBoxLayout;
  collected_ = new QLineEdit(this);
  collected_->setObjectName(QStringLiteral("编辑框诗内容"));
  auto* clear = new QPushButton(QStringLiteral("清空已选汉字"), this);
  clear->setObjectName(QStringLiteral("按钮3"));
  collectedRow->addWidget(collected_, 1);
  collectedRow->addWidget(clear);
  right->addLayout(collectedRow);
  auto* warn = new QLabel(QStringLiteral(
      "软件根据所选汉字，连续组合出各种可能的名字，如果选择汉字较多，将生成很久，请知晓。"), this);
  warn->setWordWrap(true);
  warn->setStyleSheet(QStringLiteral("color: palette(link);"));
  right->addWidget(warn);

  auto* genRow = new QHBoxLayout;
  generate_ = new QPushButton(QStringLiteral("7、生成名字"), this);
  generate_->setObjectName(QStringLiteral("按钮_诗词模式生成"));
  progress_ = new QProgressBar(this);
  progress_->setObjectName(QStringLiteral("进度条1"));
  // A 0..1 range at value 0 shows an empty bar before the first run. generate sets the real range.
  progress_->setRange(0, 1);
  progress_->setValue(0);
  genRow->addWidget(generate_);
  genRow->addWidget(progress_, 1);
  right->addLayout(genRow);

  const std::string_view listName = domain::modeRow(domain::NameMode::Poetry).listName;
  list_ = new NameListView(QString::fromUtf8(listName.data(), static_cast<qsizetype>(listName.size())), this,
                           {QStringLiteral("出处")});
  right->addWidget(list_, 3);
  auto* listButtons = new QHBoxLayout;
  superFilter_ = new QPushButton(QStringLiteral("超级筛选"), this);
  superFilter_->setObjectName(QStringLiteral("按钮5"));
  auto* csv = new QPushButton(QStringLiteral("导出(电子表格)"), this);
  csv->setObjectName(QStringLiteral("按钮导出"));
  auto* txt = new QPushButton(QStringLiteral("导出(文本文件)"), this);
  txt->setObjectName(QStringLiteral("按钮打印"));
  listButtons->addWidget(superFilter_);
  listButtons->addWidget(csv);
  listButtons->addWidget(txt);
  listButtons->addStretch(1);
  right->addLayout(listButtons);
  // Hidden. generate writes the pairs of each run into it, one per line.
  pairsText_ = new QPlainTextEdit(this);
  pairsText_->setObjectName(QStringLiteral("编辑框诗词模式临时用"));
  pairsText_->hide();
  outer->addLayout(right, 1);

  connect(poets_, &QTreeWidget::itemClicked, this,
          [this](QTreeWidgetItem* it) { choosePoet(it->text(1)); });
  connect(titles_, &QTreeWidget::itemClicked, this,
          [this](QTreeWidgetItem* it) { chooseTitle(it->text(1)); });
  connect(all, &QPushButton::clicked, this, [this] { selectAll(true); });
  connect(none, &QPushButton::clicked, this, [this] { selectAll(false); });
  connect(confirm, &QPushButton::clicked, this, &PoetryModeWindow::confirmSelection);
  connect(clear, &QPushButton::clicked, this, &PoetryModeWindow::clearCollected);
  // Text emptied by hand forgets its picks as the button does.
  connect(collected_, &QLineEdit::textChanged, this, [this](const QString& t) {
    // Only an empty text clears the picks. Other edits keep them, and generate matches them
    // against whatever text is there.
    if (t.isEmpty()) {
      picks_.clear();
      poems_.clear();
    }
  });
  connect(generate_, &QPushButton::clicked, this, &PoetryModeWindow::generate);
  connect(superFilter_, &QPushButton::clicked, this, [this] {
    if (env_->openSuperFilter) env_->openSuperFilter();
  });
  connect(csv, &QPushButton::clicked, this, [this] { ExportListTo(*env_, list_, true); });
  connect(txt, &QPushButton::clicked, this, [this] { ExportListTo(*env_, list_, false); });
  connect(list_, &NameListView::actionChosen, this,
          [this](ListAction a) { RunListAction(*env_, list_, MenuOwner::Poetry, a); });
  connect(list_, &NameListView::doubleClicked, this,
          [this] { RunListAction(*env_, list_, MenuOwner::Poetry, ListAction::DoubleClick); });
  // Moving on to the lists, the generate button or an export hides the character boxes.
  QList<QWidget*> hiders{list_, poets_, generate_, csv, txt};
  // focusChanged is application-wide. `now` is null when focus leaves the application, hence the
  // check.
  connect(qApp, &QApplication::focusChanged, this, [this, hiders](QWidget*, QWidget* now) {
    if (now && hiders.contains(now)) pickBox_->hide();
  });

  // Rows arrive on the GUI thread in batches, in the order the run produced them, and are appended
  // to the list.
  run_.setRowSink([this](std::vector<Row>& rows) { list_->appendRows(rows); });
  chooseDynasty(QStringLiteral("唐"));
}

// stopAll joins every worker and marks the queues dead first. After that, no queued row, progress
// update or failure lambda capturing this can run. Only then are the boxes deleted.
PoetryModeWindow::~PoetryModeWindow() {
  run_.stopAll();
  destroyBoxes();
}

void PoetryModeWindow::closeEvent(QCloseEvent* e) {
  // The window lives until the program ends: its picks and results survive a close.
  e->ignore();
  hide();
}

// Every database read failure of this window reaches the user through here, with one prefix and
// one title.
void PoetryModeWindow::showReadFailure(const Error& why) {
  ShowFailure(why, [this](const QString& m) {
    env_->warn(QStringLiteral("诗词表无法读取：") + m, QStringLiteral("特别提示"), this);
  });
}

// Titles are cleared too, because they belong to a poet of the previous list. On a failed read
// both lists stay empty. poet_ is left unchanged.
void PoetryModeWindow::chooseDynasty(const QString& dynasty) {
  titles_->clear();
  poets_->clear();
  const Result<QStringList> poets = PoetsOf(env_->databasePath, dynasty);
  if (!poets) return showReadFailure(poets.failure());
  fillNumbered(poets_, *poets);
}

void PoetryModeWindow::choosePoet(const QString& poet) {
  // Kept for chooseTitle, which looks the poem up by poet and title.
  poet_ = poet;
  titles_->clear();
  const Result<QStringList> titles = TitlesOf(env_->databasePath, poet);
  if (!titles) return showReadFailure(titles.failure());
  fillNumbered(titles_, *titles);
  setWindowTitle(QStringLiteral("诗词模式                       ") + poet);
}

void PoetryModeWindow::destroyBoxes() {
  // Deleting a box also removes it from the canvas. The vector is then emptied so no pointer to a
  // deleted box remains.
  for (QCheckBox* b : charBoxes_) delete b;
  charBoxes_.clear();
}

void PoetryModeWindow::chooseTitle(const QString& title) {
  // The old boxes go before the read, so a failed read leaves no boxes and an empty shown_, rather
  // than boxes of another poem.
  destroyBoxes();
  Result<generation::SourcePoem> poem = PoemOf(env_->databasePath, poet_, title);
  if (!poem) {
    shown_ = {};
    return showReadFailure(poem.failure());
  }
  shown_ = std::move(poem).value();
  const QString text = QString::fromStdString(shown_.text);
  pickBox_->show();
  int maxRight = 0, maxBottom = 0;
  std::vector<QStringList> rows = PoemCharacterRows(text);
  for (size_t p = 0; p < rows.size(); ++p) {
    for (int k = 0; k < rows[p].size(); ++k) {
      auto* b = new QCheckBox(rows[p][k], boxCanvas_);
      b->setObjectName(QStringLiteral("选择框X_%1_%2").arg(p + 1).arg(k + 1));
      // Phrase p and character k sit at (8 + 40k, 6 + 28p). For example, the second phrase's third
      // character (p=1, k=2) sits at (88, 34).
      b->move(kBoxLeft + kBoxDx * k, kBoxTop + kBoxDy * static_cast<int>(p));
      // Sets the unselected black style from the start.
      setBoxSelected(b, false);
      // clicked fires only on user clicks. It reapplies the colour for the new state, keeping
      // check state and colour together.
      connect(b, &QCheckBox::clicked, this, [this, b](bool on) { setBoxSelected(b, on); });
      b->show();
      charBoxes_.push_back(b);
      // The canvas has no layout, so the extent is taken from each box's size hint.
      maxRight = std::max(maxRight, b->x() + b->sizeHint().width());
      maxBottom = std::max(maxBottom, b->y() + b->sizeHint().height());
    }
  }
  // Adding the left and top margins again gives the grid the same margin on its far sides.
  boxCanvas_->resize(maxRight + kBoxLeft, maxBottom + kBoxTop);
}

void PoetryModeWindow::setBoxSelected(QCheckBox* box, bool selected) {
  // Every change of a box's state goes through here, so red always means checked and black
  // unchecked.
  box->setChecked(selected);
  box->setStyleSheet(selected ? QStringLiteral("QCheckBox { color: #ff0000; }")
                              : QStringLiteral("QCheckBox { color: #000000; }"));
}

void PoetryModeWindow::selectAll(bool selected) {
  for (QCheckBox* b : charBoxes_) setBoxSelected(b, selected);
}

void PoetryModeWindow::confirmSelection() {
  bool add = true;
  // The question is asked about what is already collected, before the new picks are added.
  // Declining adds nothing, but still hides and clears the boxes.
  if (generation::CollectedNeedsQuestion(collected_->text().toStdString()))
    add = env_->ask(QStringLiteral("一次选择太多汉字将生成很久，本次选择是否加入！"),
                    QStringLiteral("提示"), this);
  if (add) {
    QString picked;
    // Boxes are read in creation order: phrase by phrase, left to right.
    for (QCheckBox* b : charBoxes_)
      if (b->isChecked()) picked += b->text();
    if (!picked.isEmpty()) {
      // The picks remember their poem: pairs standing together in one of its lines come first.
      auto same = [&](const generation::SourcePoem& p) {
        return p.poet == shown_.poet && p.title == shown_.title && p.text == shown_.text;
      };
      auto at = std::find_if(poems_.begin(), poems_.end(), same);
      // This is the index of an identical poem already listed, or poems_.size() for a new one,
      // which the push_back then makes true. With two poems listed, a new poem gets index 2.
      const int poem = static_cast<int>(at - poems_.begin());
      if (at == poems_.end()) poems_.push_back(shown_);
      // The run matches the picks against the edit's text in turn, so they follow it.
      for (const auto& ch : generation::AttachPicks(picked.toStdString(), {}))
        picks_.push_back({ch.character, poem});
    }
    // A non-empty append never triggers the clearing slot. An empty pick leaves the text
    // unchanged.
    collected_->setText(collected_->text() + picked);
  }
  pickBox_->hide();
  // Unchecks every box, so the next look at this poem starts clean.
  selectAll(false);
}

void PoetryModeWindow::clearCollected() {
  // Clearing the edit fires the slot that empties the picks only when the text actually changes.
  // The explicit clears also cover an edit that was already empty.
  collected_->clear();
  picks_.clear();
  poems_.clear();
}

void PoetryModeWindow::generate() {
  // With nothing collected, the user is told so and no run starts.
  if (collected_->text().isEmpty()) {
    env_->info(QString::fromUtf8(generation::kNothingCollected.data(),
                                 static_cast<qsizetype>(generation::kNothingCollected.size())),
               QString(), this);
    return;
  }
  list_->clear();
  // Both buttons stay disabled until the finished callback restores them.
  superFilter_->setEnabled(false);
  generate_->setEnabled(false);
  generate_->setText(QStringLiteral("正在生成..."));
  const std::vector<generation::PickedCharacter> chars =
      generation::AttachPicks(collected_->text().toStdString(), picks_);
  const std::vector<generation::SourcePoem> poems = poems_;
  QStringList pairs = PoetryPairs(chars, poems);
  QString pairText;
  for (const QString& p : pairs) pairText += p + QStringLiteral("\r\n");
  pairsText_->setPlainText(pairText);
  // With no pairs the range stays 0..1. A 0..0 range would make the bar show a busy indicator
  // instead of a count.
  progress_->setRange(0, std::max<int>(1, static_cast<int>(pairs.size())));
  progress_->setValue(0);
  std::string db = env_->databasePath;
  QString surname = env_->currentSurname();
  list_->setSurname(surname);
  // The worker gets copies of every input. The bar pointer is only used inside posted lambdas,
  // which run on the GUI thread.
  QProgressBar* progress = progress_;
  const int total = static_cast<int>(pairs.size());
  // The caution setting counts only when its function is set. Without a gender function the sex is
  // read from an empty text.
  const generation::PairQuality judged{env_->skipCaution && env_->skipCaution(),
                                       quality::SexFromText(env_->gender ? env_->gender().toStdString() : "")};
  // A new run retires the one before it: its rows and progress are dropped.
  run_.start(
      [this, db, surname, chars, poems, total, progress, judged](RunController<Row>::Context& ctx) {
        auto last = std::chrono::steady_clock::now();
        const Result<int> listed = RunPoetryPairs(
            db, surname, chars, poems, ctx.token(), [&](Row r) { ctx.row(std::move(r)); },
            [&](int done) {
              auto now = std::chrono::steady_clock::now();
              // At most one progress update is posted per 40 ms, but the final count always is.
              // With 1000 pairs, done == 1000 is never skipped.
              if (done != total && now - last < std::chrono::milliseconds(40)) return;
              last = now;
              ctx.post([progress, done] { progress->setValue(done); });
            },
            judged);
        if (!listed)
          ctx.post([this, why = listed.failure()] {
            ShowFailure(why, [this](const QString& m) {
              env_->warn(QStringLiteral("生成失败：") + m, QStringLiteral("特别提示"), this);
            });
          });
      },
      [this](bool) {
        // Names skipped for their quality leave the count short of the pairs.
        progress_->setValue(progress_->maximum());
        superFilter_->setEnabled(true);
        generate_->setEnabled(true);
        generate_->setText(QStringLiteral("7、生成名字"));
        // Emitted after the buttons are usable again.
        emit generationFinished();
      });
}

}  // namespace navrelo::ui
