// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/main_window.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <utility>

#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPixmap>
#include <QProgressBar>
#include <QPushButton>
#include <QStatusBar>
#include <QStringList>
#include <QSvgRenderer>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <QToolBar>
#include <QToolButton>
#include <QUrl>

#include "app/about.h"
#include "app/app_data.h"
#include "app/data_directory.h"
#include "app/settings_file.h"
#include "db/database.h"
#include "db/statements.h"
#include "divination/http.h"
#include "divination/services.h"
#include "domain/sex.h"
#include "generation/candidate.h"
#include "generation/element_demand.h"
#include "names/active_list.h"
#include "names/favourites.h"
#include "numerology/score_report.h"
#include "profile/generation_quality.h"
#include "ui/quality_column.h"
#include "tools/dictionary.h"
#include "ui/database_damage.h"
#include "ui/dictionary_window.h"
#include "ui/favourites_window.h"
#include "ui/generation_runs.h"
#include "ui/message_service.h"
#include "ui/name_list.h"
#include "ui/pages/birth_chart_page.h"
#include "ui/pages/chart_query_page.h"
#include "ui/pages/combination_page.h"
#include "ui/pages/feature_pages.h"
#include "ui/pages/mode_page.h"
#include "ui/pages/profile_page.h"
#include "ui/pages/result_list_page.h"
#include "ui/pages/scoring_page.h"
#include "ui/score_report_window.h"
#include "ui/screen_fit.h"
#include "ui/wheel_guard.h"
#include "ui/skins/skin.h"
#include "ui/toolbar_icons.h"
#include "ui/waiting_panel.h"
#include "ui/window_registry.h"
#include "ui/list_actions.h"
#include "ui/qt_text.h"

// Resources of a static library register only when asked.
static void initUiResources() { Q_INIT_RESOURCE(icons); }

namespace navrelo::ui {

namespace {

const char* kTip = "提示：双击名字可以看到详细解释  右键点击可以使用更多的功能";

// The window's background picture, stretched to the central area. Painted here rather than by a
// style sheet: a sheet on the central widget would style every control below it, and polishing
// them all through it was the largest cost of the first paint.
class Backdrop : public QWidget {
 public:
  using QWidget::QWidget;

 protected:
  void paintEvent(QPaintEvent*) override {
    // The beige paper suits the light skins; under a dark one the frame around the pages takes
    // the skin's own window colour, as the pages do.
    const QColor window = palette().color(QPalette::Window);
    if (window.lightness() < 128) {
      QPainter(this).fillRect(rect(), window);
      return;
    }
    if (cache_.size() != size()) {
      cache_ = QPixmap(size());
      QPainter p(&cache_);
      QSvgRenderer(QStringLiteral(":/icons/background.svg")).render(&p, QRectF(rect()));
    }
    QPainter(this).drawPixmap(0, 0, cache_);
  }
  void changeEvent(QEvent* e) override {
    if (e->type() == QEvent::PaletteChange) update();
    QWidget::changeEvent(e);
  }

 private:
  QPixmap cache_;
};

}  // namespace

MainWindow::MainWindow(MainWindowOptions options, QWidget* parent)
    : QMainWindow(parent), options_(std::move(options)) {
  initUiResources();
  setObjectName(QStringLiteral("MainWindow"));
  buildToolbar();
  buildStatusBar();
  buildCentral();
  buildListMenu();
  wireSession();
  registerAuxWindows(*this);
  setDatabaseDamageHandler([this](const QString& message) { offerRepair(message); });

  setWindowTitle(ToQString("Navrelo取名软件 v38  2016.01.25升级"));
  move(50, 50);
  resize(793, 598);
  ScreenFit::install();  // this window and every other one stay inside a small or scaled screen
  WheelGuard::install();  // the wheel scrolls pages rather than changing unfocused inputs
  showPage(PageModes);
  status2_->setText(ToQString(kTip));
  // The surname is read from the settings once the data folder is open: until then it is empty.
  setStatusText(ToQString("正在设置宝宝相关信...."));
}

MainWindow::~MainWindow() {
  setQualitySexSource({});
  setDatabaseDamageHandler({});
  // Every worker ends before the pages it delivers to go.
  opener_.stopAll();
  runs_->shutdown();
  probe_.stopAll();
  lookup_.stopAll();
  origin_.stopAll();
}

// ---------------------------------------------------------------- construction

void MainWindow::buildToolbar() {
  auto* bar = new QToolBar(this);
  bar->setObjectName(QStringLiteral("工具条1"));
  bar->setMovable(false);
  bar->setIconSize(QSize(32, 32));
  bar->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
  // The buttons in order; separators between them give them the indexes 0, 2, 4, … 14.
  struct Item {
    const char* caption;
    const char* icon;
    const char* hint;
    std::function<void()> run;
  };
  const Item items[] = {
      {"开始取名", "start", "点击此处进入取名功能", [this] { showPage(PageModes); }},
      {"生辰八字", "chart", "", [this] { showBirthChart(); }},
      {"名字评分", "score", "", [this] { showPage(PageScoring); }},
      {"自选列表", "favourites", "", [this] { openFavourites(); }},
      {"新华字典", "dictionary", "", [this] { openDictionary(); }},
      {"趣味工具", "tools", "", [this] { showPage(PageTools); }},
      {"紫微斗数", "ziwei", "", [this] { showPage(PageZiWei); }},
      {"万年历", "calendar", "", [this] { openWindow(AuxWindow::LunarClock); }},
  };
  bool first = true;
  for (const Item& it : items) {
    if (!first) bar->addSeparator();
    first = false;
    QAction* a = bar->addAction(toolbarIcon(it.icon), ToQString(it.caption));
    a->setObjectName(QStringLiteral("工具条1_") + ToQString(it.caption));
    if (*it.hint) a->setToolTip(ToQString(it.hint));
    connect(a, &QAction::triggered, this, it.run);
  }
  addToolBar(Qt::TopToolBarArea, bar);
}

void MainWindow::buildStatusBar() {
  auto* sb = new QStatusBar(this);
  sb->setObjectName(QStringLiteral("状态条1"));
  status1_ = new QLabel(sb);
  status1_->setObjectName(QStringLiteral("状态条1_栏1"));
  status2_ = new QLabel(sb);
  status2_->setObjectName(QStringLiteral("状态条1_栏2"));
  sb->addWidget(status1_, 1);
  sb->addPermanentWidget(status2_, 0);
  auto* about = new QToolButton(sb);
  about->setObjectName(QStringLiteral("关于按钮"));
  about->setText(ToQString("关于"));
  about->setToolTip(ToQString("版本与许可证"));
  about->setAutoRaise(true);
  connect(about, &QToolButton::clicked, this, &MainWindow::showAbout);
  sb->addPermanentWidget(about, 0);
  status2_->setMinimumWidth(1);  // the tip pane never holds the window wide; relayout hides it
  setStatusBar(sb);
}

void MainWindow::buildCentral() {
  auto* central = new Backdrop(this);
  central->setObjectName(QStringLiteral("主窗口背景"));
  setCentralWidget(central);

  tabs_ = new QTabWidget(central);
  tabs_->setObjectName(QStringLiteral("高级选择夹1"));
  tabs_->setUsesScrollButtons(true);
  // Twelve captions share the strip: compact tabs keep all of them in view at the designed size.
  // The sheet is the tab bar's alone: on the tab control it would style every page's controls
  // too, which makes each of them slower to lay out and paint.
  tabs_->tabBar()->setStyleSheet(QStringLiteral(
      "QTabBar::tab{padding:3px 4px;margin-right:1px;border:1px solid palette(mid);border-bottom:none;"
      "border-top-left-radius:3px;border-top-right-radius:3px;background:palette(button);color:palette(button-text);}"
      "QTabBar::tab:selected{background:palette(base);color:palette(text);}"));
  QFont tabFont = tabs_->tabBar()->font();
  tabFont.setPointSizeF(tabFont.pointSizeF() - 1);
  tabs_->tabBar()->setFont(tabFont);

  // Only the mode page is built before the first paint; the others are built when shown or
  // asked for, or one per idle turn once the window is on screen (see buildNextPage).
  modePage_ = new ModePage;
  tabs_->addTab(modePage_, ToQString("0模式选择"));
  pageBuilders_.assign(PageCount, nullptr);
  auto lazyTab = [this](int index, const char* caption, std::function<QWidget*()> build) {
    auto* host = new QWidget;
    host->setObjectName(QStringLiteral("页面容器%1").arg(index));
    auto* l = new QVBoxLayout(host);
    l->setContentsMargins(0, 0, 0, 0);
    tabs_->insertTab(index, host, ToQString(caption));
    pageBuilders_[index] = std::move(build);
  };
  lazyTab(PageProfile, "1宝宝信息设置", [this] {
    profilePage_ = new ProfilePage(session_);
    connect(profilePage_, &ProfilePage::saved, this, &MainWindow::onProfileSaved);
    // The form defaults give the first favourable element; 保存设置 recomputes it.
    profilePage_->recomputeFavourable();
    return profilePage_;
  });
  lazyTab(PageChartQuery, "2生辰八字", [this] { return chartQueryPage_ = new ChartQueryPage(session_); });
  lazyTab(PageFortune, "3名字评分", [this] { return createFortunePage(session_, tabs_); });
  lazyTab(PageTools, "4趣味工具", [this] {
    return createToolsPage(session_, [this](const QString& c, std::function<void(const CharacterPage&)> done) {
      return lookUpCharacter(c, std::move(done));
    });
  });
  auto resultPage = [this](ResultListPage*& page, const ResultListLayout& layout) {
    page = new ResultListPage(session_, layout);
    ResultListPage* p = page;
    connect(p, &ResultListPage::againRequested, this, [this, p] { startRandomRun(p); });
    attachList(p->list());
    return p;
  };
  lazyTab(PageHighScore, "5高分模式", [this, resultPage] { return resultPage(highPage_, highScoreLayout()); });
  lazyTab(PageCombination, "6组合模式", [this] {
    combinationPage_ = new CombinationPage(session_);
    attachList(combinationPage_->list());
    return combinationPage_;
  });
  lazyTab(PageClassic, "7经典模式", [this, resultPage] { return resultPage(classicPage_, classicLayout()); });
  lazyTab(PageZiWei, "8紫微排盘", [this] { return createZiWeiPage(session_, profilePage()->birth()); });
  lazyTab(PageCelebrity, "9明星模式", [this, resultPage] { return resultPage(celebrityPage_, celebrityLayout()); });
  lazyTab(PageBirthChart, "10生辰八字", [this] {
    birthChartPage_ = new BirthChartPage;
    connect(birthChartPage_, &BirthChartPage::queryRequested, this, [this] { chartQueryPage()->query(true); });
    return birthChartPage_;
  });
  lazyTab(PageScoring, "11名字评分2", [this] {
    scoringPage_ = new ScoringPage(session_);
    connect(scoringPage_, &ScoringPage::profileRequested, this, &MainWindow::showProfileForSurname);
    return scoringPage_;
  });
  connect(tabs_, &QTabWidget::currentChanged, this, &MainWindow::onPageChanged);

  skinButton_ = new QPushButton(ToQString("更换皮肤"), central);
  skinButton_->setObjectName(QStringLiteral("按钮5"));
  connect(skinButton_, &QPushButton::clicked, this, [this] { openWindow(AuxWindow::Skin); });

  tipLabel_ = new QLabel(ToQString(kTip), central);
  tipLabel_->setObjectName(QStringLiteral("标签使用提示"));
  tipLabel_->setStyleSheet(QStringLiteral("color:palette(link);"));  // the skin's emphasis colour

  fullNameLabel_ = new QLabel(central);
  fullNameLabel_->setObjectName(QStringLiteral("完整名字"));
  fullNameLabel_->hide();

  exportBar_ = new QProgressBar(central);
  exportBar_->setObjectName(QStringLiteral("进度条导出名字"));
  exportBar_->hide();

  waiting_ = new WaitingPanel(central);
  runs_ = new GenerationRuns(session_, waiting_, this);
  connect(waiting_, &WaitingPanel::stopClicked, runs_, &GenerationRuns::stop);
  connect(runs_, &GenerationRuns::finished, this, &MainWindow::generationFinished);

  // Floating action panel of the name lists.
  panel_ = new QWidget(central);
  panel_->setObjectName(QStringLiteral("图片框1"));
  panel_->setAutoFillBackground(true);
  auto* pl = new QHBoxLayout(panel_);
  pl->setContentsMargins(4, 4, 4, 4);
  for (const ListActionItem& item : kListActions) {
    if (!item.panelCaption) continue;
    auto* b = new QPushButton(ToQString(item.panelCaption), panel_);
    b->setObjectName(QStringLiteral("图片框1_") + ToQString(item.panelCaption));
    connect(b, &QPushButton::clicked, this, [this, a = item.action] { runPanelAction(a); });
    pl->addWidget(b);
  }
  panel_->hide();
}

void MainWindow::buildListMenu() {
  listMenu_ = new QMenu(ToQString("右键菜单"), this);
  listMenu_->setObjectName(QStringLiteral("右键菜单"));
  for (const ListActionItem& item : kListActions) {
    QAction* a = listMenu_->addAction(ToQString(item.menuCaption));
    a->setObjectName(QStringLiteral("右键菜单_") + ToQString(item.menuCaption));
    connect(a, &QAction::triggered, this, [this, act = item.action] { runListAction(act, menuList_.data()); });
  }
}

// A main list's own menu and double-click act on that list.
void MainWindow::attachList(NameList* list) {
  connect(list, &NameList::customContextMenuRequested, this, [this, list](const QPoint& pos) {
    menuList_ = list;
    if (const QModelIndex at = list->indexAt(pos); at.isValid()) list->setCurrentIndex(at);
    listMenu_->popup(list->viewport()->mapToGlobal(pos));
  });
  connect(list, &NameList::doubleClicked, this, [this, list] { runListAction(ListAction::DoubleClick, list); });
}

void MainWindow::wireSession() {
  session_.setSurnameSource([this] { return profilePage()->surnameText(); });
  session_.setGenderSource([this] {
    const std::string_view text = domain::sexText(domain::sexOf(profilePage()->boy()));
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
  });
  setQualitySexSource([this] { return domain::sexOf(profilePage()->boy()); });
  session_.setSkipCautionSource([this] { return profilePage()->skipCaution(); });
  connect(&session_, &Session::pageRequested, this, &MainWindow::showPage);
  connect(&session_, &Session::statusRequested, this, &MainWindow::setStatusText);
  connect(&session_, &Session::windowRequested, this, [this](AuxWindow k) { openWindow(k); });
  connect(&session_, &Session::scoreReportRequested, this, &MainWindow::showScoreReport);

  connect(modePage_, &ModePage::profileRequested, this, [this] {
    showPage(PageProfile);
    setStatusText(ToQString("正在设置宝宝相关信...."));
  });
  connect(modePage_, &ModePage::generateRequested, this, &MainWindow::onGenerate);

  // The mode choices of page 0: what "3、生成名字" does for each.
  auto toList = [this](ResultListPage* page, std::string_view status) {
    setStatusText(QString::fromUtf8(status.data(), static_cast<qsizetype>(status.size())));
    tipLabel_->setText(ToQString(kTip));
    if (surnameText().isEmpty()) return showProfileForSurname();
    showPage(page->pageIndex());
    session_.setCurrentSurname(surnameText());
    if (page->list()->rowCount() == 0) startRandomRun(page);
  };
  auto needsSurname = [this](std::function<void()> then) {
    return [this, then] {
      if (surnameText().isEmpty()) return showProfileForSurname();
      then();
    };
  };
  // A random mode lists its run on its page, the combination mode opens its page, the poetry
  // mode its window; the two tools open theirs.
  for (const domain::NameModeRow& m : domain::kNameModes) {
    if (domain::drawsFromPool(m.mode))
      modeActions_[m.mode] = [this, toList, m] { toList(resultListPage(m.mode), m.runStatus); };
    else if (m.resultPage >= 0)
      modeActions_[m.mode] = needsSurname([this, page = m.resultPage] {
        showPage(page);
        tipLabel_->setText(ToQString(kTip));
      });
    else
      modeActions_[m.mode] = needsSurname([this] { openWindow(AuxWindow::Poetry); });
  }
  modeActions_[ModeTool::English] = [this] { openWindow(AuxWindow::EnglishName); };
  modeActions_[ModeTool::Nickname] = [this] { openWindow(AuxWindow::Nickname); };
}

// ---------------------------------------------------------------- layout

// Only the controls floating over the window are placed by hand; the pages lay themselves out.
void MainWindow::relayout() {
  if (!tabs_) return;
  const int W = width();
  const int H = height();
  QWidget* central = centralWidget();
  const int ch = central->height();
  tabs_->setGeometry(4, 28, W - 8, H - 130);
  const int tw = tabs_->width();
  const int th = tabs_->height();
  skinButton_->setGeometry(W - 94, 2, 88, 24);
  exportBar_->setGeometry(8, 28 + th - 10, tw - 16, 14);
  const bool modes = tabs_->currentIndex() == PageModes;
  // On page 0 the tip sits inside the page, clear of the frame's bottom line.
  tipLabel_->setGeometry(modes ? 8 : W - 520, modes ? std::min({H - 50, ch - 22, 28 + th - 26}) : 4, 420, 20);
  const QSize ws(420, 200);
  waiting_->setGeometry((central->width() - ws.width()) / 2, (ch - ws.height()) / 2, ws.width(), ws.height());
  panel_->adjustSize();
  panel_->move(W - panel_->width() - 20, ch - panel_->height() - 4);
  // A narrow window keeps the status line whole and drops the tip pane (the tip label inside
  // the window says the same).
  status2_->setVisible(W >= status1_->sizeHint().width() + status2_->sizeHint().width() + 40);
}

void MainWindow::resizeEvent(QResizeEvent* e) {
  QMainWindow::resizeEvent(e);
  relayout();  // the page in view stays in view
}

void MainWindow::showEvent(QShowEvent* e) {
  QMainWindow::showEvent(e);
  if (firstShow_) {
    firstShow_ = false;
    // The first-activated sequence runs once the window has painted (see paintEvent); a window
    // that is never exposed (shown minimised) starts it a moment later all the same.
    QTimer::singleShot(250, this, &MainWindow::runFirstActivated);
  }
}

void MainWindow::paintEvent(QPaintEvent* e) {
  QMainWindow::paintEvent(e);
  // Queued: the rest of this paint (the pages, the toolbar) reaches the screen first.
  if (!startupBegun_) QMetaObject::invokeMethod(this, &MainWindow::runFirstActivated, Qt::QueuedConnection);
}

void MainWindow::closeEvent(QCloseEvent* e) {
  // Closing ends any running worker before the window goes.
  runs_->shutdown();
  for (auto& [kind, w] : windows_)
    if (w) w->close();
  if (reportWindow_) reportWindow_->close();
  if (favouritesWindow_) favouritesWindow_->close();
  if (dictionaryWindow_) dictionaryWindow_->close();
  e->accept();
}

void MainWindow::showPage(int index) { tabs_->setCurrentIndex(index); }

QString MainWindow::aboutText() {
  return ToQString("Navrelo取名软件 ") + QString::fromUtf8(app::kProgramVersion) + QLatin1Char('\n') +
         QString::fromUtf8(app::kLicenseLine) + QLatin1Char('\n') +
         ToQString("本程序附带的诗词、汉字资料、简繁对照和五笔编码等数据各有其许可证，安装后详见 ") +
         QString::fromUtf8(app::kCopyrightFile) + ToQString("。");
}

void MainWindow::showAbout() { messages().information(this, aboutText(), ToQString("关于 Navrelo")); }

// ---------------------------------------------------------------- pages built when needed

void MainWindow::ensurePage(int index) const {
  if (index < 0 || index >= static_cast<int>(pageBuilders_.size()) || !pageBuilders_[index]) return;
  // Taken out first: a page that asks for itself while being built gets the half-made page.
  const auto build = std::exchange(pageBuilders_[index], nullptr);
  QWidget* page = build();
  tabs_->widget(index)->layout()->addWidget(page);
}

void MainWindow::buildAllPages() {
  for (int i = 0; i < static_cast<int>(pageBuilders_.size()); ++i) ensurePage(i);
}

bool MainWindow::pagesBuilt() const {
  return std::none_of(pageBuilders_.begin(), pageBuilders_.end(), [](const auto& b) { return bool(b); });
}

// One page per turn of the event loop, so that input and painting are served in between.
void MainWindow::buildNextPage() {
  auto next = std::find_if(pageBuilders_.begin(), pageBuilders_.end(), [](const auto& b) { return bool(b); });
  if (next != pageBuilders_.end()) {
    ensurePage(static_cast<int>(next - pageBuilders_.begin()));
    QTimer::singleShot(0, this, &MainWindow::buildNextPage);
    return;
  }
  if (dataOpened_ && !startupDone_) finishStartup();
}

ProfilePage* MainWindow::profilePage() const { ensurePage(PageProfile); return profilePage_; }
ChartQueryPage* MainWindow::chartQueryPage() const { ensurePage(PageChartQuery); return chartQueryPage_; }
ResultListPage* MainWindow::highPage() const { ensurePage(PageHighScore); return highPage_; }
CombinationPage* MainWindow::combinationPage() const { ensurePage(PageCombination); return combinationPage_; }
ResultListPage* MainWindow::classicPage() const { ensurePage(PageClassic); return classicPage_; }
ResultListPage* MainWindow::celebrityPage() const { ensurePage(PageCelebrity); return celebrityPage_; }
ResultListPage* MainWindow::resultListPage(domain::NameMode mode) const {
  switch (mode) {
    case domain::NameMode::HighScore: return highPage();
    case domain::NameMode::Classic: return classicPage();
    case domain::NameMode::Celebrity: return celebrityPage();
    default: return nullptr;  // the pair modes have no result page of this kind
  }
}
BirthChartPage* MainWindow::birthChartPage() const { ensurePage(PageBirthChart); return birthChartPage_; }
ScoringPage* MainWindow::scoringPage() const { ensurePage(PageScoring); return scoringPage_; }

void MainWindow::onPageChanged(int index) {
  ensurePage(index);
  relayout();
  panel_->hide();
  if (index == PageBirthChart) birthChartPage()->fill(profilePage()->birth());
}

void MainWindow::setStatusText(const QString& text) {
  status1_->setText(text);
  relayout();
}
QString MainWindow::statusText() const { return status1_->text(); }
QString MainWindow::tipText() const { return status2_->text(); }

NameList* MainWindow::listOfPage(int page) const {
  const auto mode = domain::modeOfPage(page);
  if (!mode) return nullptr;
  if (*mode == domain::NameMode::Combination) return combinationPage()->list();
  ResultListPage* p = resultListPage(*mode);
  return p ? p->list() : nullptr;
}

// Showing page 10 builds its text; on page 10 already, the text is built again.
void MainWindow::showBirthChart() {
  if (tabs_->currentIndex() == PageBirthChart)
    birthChartPage()->fill(profilePage()->birth());
  else
    showPage(PageBirthChart);
}

void MainWindow::showProfileForSurname() {
  showPage(PageProfile);
  profilePage()->focusSurname();
}

// ---------------------------------------------------------------- state and start

QString MainWindow::surnameText() const { return profilePage()->surnameText(); }
void MainWindow::setSurnameText(const QString& text) { profilePage()->setSurnameText(text); }
QString MainWindow::currentModeText() const { return modePage_->modeWord(); }
bool MainWindow::generationRunning() const { return runs_->running(); }
numerology::ReportContext MainWindow::reportContext() const { return session_.reportContext(); }
QString MainWindow::reportFullName() const { return fullNameLabel_->text(); }
QString MainWindow::scoringSurname() const { return scoringPage()->surname(); }

namespace {
const char* kOpeningData = "正在打开数据文件夹，请稍候……";
}  // namespace

// The first start unpacks the database and a damaged one is checked page by page: seconds on a
// slow disk. That work runs on a worker so that the window paints and answers meanwhile.
void MainWindow::openData(bool repair) {
  app::StartOptions o;
  o.dataRoot = options_.dataRoot.toStdString();
  o.repair = repair;
  if (!options_.programDir.isEmpty()) o.programFolder = pathOf(options_.programDir);
  auto open = options_.openAppData;
  if (!open) open = [](const app::StartOptions& so) { return app::openAppData(so); };
  setDataControlsEnabled(false);
  setStatusText(ToQString(kOpeningData));
  auto result = std::make_shared<app::AppData>();
  opener_.start(
      [open, o, result](RunController<char>::Context&) {
        try {
          *result = open(o);
        } catch (const std::exception& e) {
          result->message = std::string("无法打开数据文件夹：") + e.what();
        }
      },
      // Queued once more: the repair question runs its own event loop, and a repair starts a
      // new run, neither of which belongs inside the controller's delivery.
      [this, result, repair](bool) {
        QMetaObject::invokeMethod(this, [this, result, repair] { onDataOpened(result, repair); }, Qt::QueuedConnection);
      });
}

void MainWindow::onDataOpened(std::shared_ptr<app::AppData> opened, bool repair) {
  if (statusText() == ToQString(kOpeningData)) setStatusText(QString());
  if (opened->damaged && !opened->ok() && !repair) {
    // A damaged newdata.dll: offer to set it aside and restore the carried copy.
    const QString text =
        QString::fromStdString(opened->message) + ToQString("\n\n是否用软件自带的数据库替换它？（原文件将被保留为备份）");
    if (messages().confirm(this, text, ToQString("特别提示"))) {
      openData(true);
      return;
    }
  }
  auto a = std::make_unique<app::AppData>(std::move(*opened));
  const app::AppData& d = *a;  // owned by the session from here on
  session_.setAppData(std::move(a));
  if (!d.resetMessage.empty()) {
    // A reset, a finished repair or data kept elsewhere than the environment says: the terminal
    // that started the program hears it as well.
    std::fprintf(stderr, "navrelo: %s\n", d.resetMessage.c_str());
    setStatusText(QString::fromStdString(d.resetMessage));
  }
  const QString message = QString::fromStdString(d.message);
  if (repair && d.ok() && !d.damagedCopy.empty()) setStatusText(message);
  else if (!d.ok() && (repair || d.busy)) messages().warning(this, message, ToQString("特别提示"));
  else if (!d.ok() && !d.damaged && !d.message.empty()) setStatusText(message);
  dataOpened_ = true;
  if (pagesBuilt()) finishStartup();
}

void MainWindow::offerRepair(const QString& message) {
  if (repairOffered_ || !startupDone_) return;
  repairOffered_ = true;
  const QString text = message + ToQString("\n\n是否现在修复？（损坏的文件会被保留，能读出的名字和自选名字会被带到修复后的数据库）");
  if (!messages().confirm(this, text, ToQString("特别提示"))) return;
  // The repair needs the database to itself: this window's session ends first.
  session_.setAppData(nullptr);
  dataOpened_ = false;
  openData(true);
}

void MainWindow::setDataControlsEnabled(bool on) {
  // The pages and the toolbar read or write the database and the settings the open loads.
  if (QWidget* c = centralWidget()) c->setEnabled(on);
  for (auto* bar : findChildren<QToolBar*>()) bar->setEnabled(on);
}

void MainWindow::runFirstActivated() {
  if (startupBegun_) return;
  startupBegun_ = true;
  openData(false);
  // The pages not built yet are built meanwhile; the start finishes when both are done.
  QTimer::singleShot(0, this, &MainWindow::buildNextPage);
}

void MainWindow::finishStartup() {
  setDataControlsEnabled(true);
  startupDone_ = true;
  if (!dataDirectory().isEmpty()) applySkin(rememberedSkin(dataDirectory()));
  profilePage()->load();
  // A damaged settings file is named once, here; its defaults serve until it is mended.
  if (!dataDirectory().isEmpty()) {
    const std::filesystem::path folder = session_.dataPath();
    QStringList damaged;
    for (const std::string& why : {app::settingsFileProblem(folder / "skin.ini"),
                                   app::settingsFileProblem(folder / profile::kProgramSettingsFile),
                                   divination::ServicesFileProblem(folder)})
      if (!why.empty()) damaged << QString::fromStdString(why);
    if (!damaged.isEmpty()) {
      const QString before = statusText();
      setStatusText((before.isEmpty() ? QString() : before + QStringLiteral("；")) + damaged.join(QStringLiteral("；")));
    }
  }
  if (!database()) return;  // no connection: the rest is skipped, as a failed open is silent
  session_.setCurrentSurname(surnameText());
  // The origin of the surname loads on a connection of its own; nothing waits for it.
  const std::string surname = surnameText().toStdString();
  const auto file = session_.databaseFile();
  auto text = std::make_shared<std::string>();
  origin_.start(
      [file, surname, text](RunController<char>::Context&) {
        db::Database d = db::Database::open(file);
        *text = db::surnameOriginText(d, surname);
      },
      [this, text](bool) { session_.setSurnameOrigin(QString::fromStdString(*text)); });
  showPage(PageModes);
}

void MainWindow::onProfileSaved(const QString& surname, bool surnameChanged) {
  // A new surname empties the result lists (the stored names stay).
  if (surnameChanged) clearResultLists();
  showPage(PageModes);
  setStatusText(ToQString("设置宝宝信息已完成，请选择其他操作，为宝宝生成名字！！"));
  emit surnameSaved(surname);
}

// ---------------------------------------------------------------- generation

void MainWindow::onGenerate() {
  const bool high = modePage_->mode() == NamingMode(domain::NameMode::HighScore);
  if (high && profilePage()->lengthText() == ToQString("二字"))
    messages().information(
        this,
        ToQString("两字名由于外格固定为２，而２不是大吉数理，所以两字名分数一般较低！\r\n此时高分模式只生成80分以上的名字，所以在高分模式下两字名可能很少或没有。\r\n如果较少或没有名字，可切换到【经典模式】或是【明星字库】模式"),
        ToQString("提示：两字名评分一般较低"));
  if (high && profilePage()->fixedOn())
    messages().information(this, ToQString("当固定名字中某个字时，有可能导致没有高分名字！"),
                           ToQString("提示：此时高分名字只挑选80分以上名字"));
  session_.loadSurnameOrigin(surnameText());
  auto it = modeActions_.find(modePage_->mode());
  if (it != modeActions_.end()) it->second();
}

void MainWindow::startRandomRun(ResultListPage* page) {
  if (session_.currentSurname().isEmpty()) session_.setCurrentSurname(surnameText());
  // The profile's snapshot as the command line takes it; the surname is the session's (the one
  // last saved) and quality is the page's own box.
  generation::GenerationSettings st = generation::SettingsFromProfile(profilePage()->profile());
  st.surname = session_.currentSurname().toStdString();
  st.quality = profilePage()->qualitySwitches();
  st.skipCaution = profilePage()->skipCaution();
  // A demand no name can meet is explained before any attempt is made.
  if (const std::string why = generation::ImpossibleElementDemand(st); !why.empty()) {
    messages().information(this, QString::fromStdString(why));
    return;
  }
  runs_->start(page, st);
}

// ---------------------------------------------------------------- auxiliary windows

void MainWindow::setWindowFactory(AuxWindow kind, WindowFactory factory) { factories_[kind] = std::move(factory); }

QWidget* MainWindow::openWindow(AuxWindow kind) {
  QWidget* w = auxWindow(kind);
  if (!w) {
    auto it = factories_.find(kind);
    if (it == factories_.end() || !it->second) return nullptr;
    w = it->second(*this);
    if (!w) return nullptr;
    windows_[kind] = w;
  }
  w->show();
  w->raise();
  w->activateWindow();
  return w;
}

QWidget* MainWindow::auxWindow(AuxWindow kind) const {
  auto it = windows_.find(kind);
  return it == windows_.end() ? nullptr : it->second.data();
}

void MainWindow::registerNameList(AuxWindow kind, NameList* list) { auxLists_[kind] = list; }

NameList* MainWindow::resolvePanelList(ListAction action) const {
  namespace nm = navrelo::names;
  // An auxiliary window counts as open when it is visible and has registered its list.
  auto auxList = [this](AuxWindow k) -> NameList* {
    QWidget* w = auxWindow(k);
    auto it = auxLists_.find(k);
    if (!w || !w->isVisible() || it == auxLists_.end() || !it->second) return nullptr;
    return it->second.data();
  };
  nm::OpenWindows open;
  open.numerologyFilter = auxList(AuxWindow::NumerologyFilter) != nullptr;
  open.superFilter = auxList(AuxWindow::SuperFilter) != nullptr;
  open.nameAttributes = auxList(AuxWindow::NameAttributes) != nullptr;
  open.poetry = auxList(AuxWindow::Poetry) != nullptr;
  open.mainPage = tabs_->currentIndex();
  const std::map<nm::NameListId, std::function<NameList*()>> lists = {
      {nm::NameListId::NumerologyFilter, [&] { return auxList(AuxWindow::NumerologyFilter); }},
      {nm::NameListId::SuperFilter, [&] { return auxList(AuxWindow::SuperFilter); }},
      {nm::NameListId::NameAttributes, [&] { return auxList(AuxWindow::NameAttributes); }},
      {nm::NameListId::Poetry, [&] { return auxList(AuxWindow::Poetry); }}};
  const nm::NameListId active = nm::ActiveNameList(nm::MenuOwner::MainPanel, action, open);
  // A naming mode's list is the list of its page.
  if (const auto mode = nm::ModeOfList(active)) return listOfPage(domain::resultPageOf(*mode));
  auto found = lists.find(active);
  return found == lists.end() ? nullptr : found->second();
}

void MainWindow::runListAction(ListAction action, NameList* list) {
  panel_->hide();
  // The main window's own way of each action: its report window, its clipboard message, and a
  // connection check before a search.
  ListActionHandlers h;
  h.score = [this](const QString& n) { showScoreReport(n); };
  h.copy = [this](const QString& n) { copyName(n); };
  h.addToFavourites = [this](const QString& n) { addToFavourites(n, true); };
  h.search = [this](const QString& n) { searchName(n, true); };
  h.showFavourites = [this] { openFavourites(); };
  RunListAction(action, list, h);
}

void MainWindow::runPanelAction(ListAction action) {
  if (action == ListAction::ShowFavourites) return runListAction(action, nullptr);
  NameList* list = resolvePanelList(action);
  // The panel offers no search; the rest acts on the resolved list.
  if (list) runListAction(action, list);
  panel_->hide();
}

void MainWindow::copyName(const QString& name) {
  QApplication::clipboard()->setText(name);
  messages().information(this, ToQString("复制成功"));
}

void MainWindow::clearResultLists() {
  for (const domain::NameModeRow& m : domain::kNameModes)
    if (NameList* list = listOfPage(m.resultPage)) list->clear();
  auto it = auxLists_.find(AuxWindow::Poetry);
  if (auxWindow(AuxWindow::Poetry) && it != auxLists_.end() && it->second) it->second->clear();
}

ScoreReportWindow* MainWindow::scoreReportWindow() const { return reportWindow_.data(); }
FavouritesWindow* MainWindow::favouritesWindow() const { return favouritesWindow_.data(); }

FavouritesWindow* MainWindow::openFavourites() {
  if (!favouritesWindow_) favouritesWindow_ = new FavouritesWindow(*this);
  favouritesWindow_->refill();
  favouritesWindow_->show();
  favouritesWindow_->raise();
  return favouritesWindow_;
}

DictionaryWindow* MainWindow::openDictionary() {
  if (!dictionaryWindow_) dictionaryWindow_ = new DictionaryWindow(*this);
  dictionaryWindow_->showSearchPanel();
  dictionaryWindow_->show();
  dictionaryWindow_->raise();
  return dictionaryWindow_;
}

// ---------------------------------------------------------------- reports, favourites, lookups

void MainWindow::showScoreReport(const QString& fullName) {
  session_.setCurrentName(fullName);
  const auto rep = numerology::WriteScoreReport(session_.reportContext(), fullName.toStdString());
  if (!rep) {  // a failed write says why
    messages().warning(this, QString::fromStdString(rep.error()), ToQString("开始评分"));
    scoringPage()->focusSurname();
    return;
  }
  if (!rep->written) {  // a name shorter than two characters has no report
    scoringPage()->focusSurname();
    return;
  }
  fullNameLabel_->setText(fullName);
  if (!reportWindow_) reportWindow_ = new ScoreReportWindow(*this);
  reportWindow_->showReport();
  reportWindow_->show();
  reportWindow_->raise();
}

void MainWindow::addToFavourites(const QString& fullName, bool confirm, QWidget* from) {
  if (fullName.isEmpty()) return;
  QWidget* owner = from ? from->window() : this;
  const auto r = names::AddToFavourites(session_.reportContext(), fullName.toStdString());
  if (r.added && confirm) messages().information(owner, QString::fromStdString(r.message));
  if (!r.added)
    ShowFailure({r.error, r.cause}, [this, owner](const QString& m) { messages().warning(owner, m, ToQString("加入自选")); });
}

void MainWindow::searchName(const QString& name, bool checkConnection) {
  const std::string host = session_.services().search;
  const QString url = QString::fromStdString(divination::SameNameSearchUrl(session_.services(), name.toStdString()));
  if (!checkConnection) {
    QDesktopServices::openUrl(QUrl(url));
    return;
  }
  if (probe_.busy()) return;  // one check at a time
  setStatusText(ToQString("正在检测网络连接....."));
  auto reached = std::make_shared<bool>(false);
  probe_.start(
      [host, reached](RunController<char>::Context& ctx) {
        // Can the search service be reached at all (a short probe)?
        divination::HttpLimits probe;
        probe.cancel = &ctx.token();
        probe.connectTimeoutMs = 1500;
        probe.totalTimeoutMs = 2500;
        probe.maxBodyBytes = 1 << 20;
        *reached = static_cast<bool>(divination::ProbeHost(host + "/", probe));
      },
      [this, reached, url](bool) {
        setStatusText(QString());
        if (!*reached) {
          messages().warning(this, ToQString("您的电脑未连接网络，请连接后再试！"), ToQString("未检测到网络"));
          return;
        }
        QDesktopServices::openUrl(QUrl(url));
      });
}

bool MainWindow::lookUpCharacter(const QString& character, std::function<void(const CharacterPage&)> done) {
  if (lookup_.busy()) {
    setStatusText(ToQString("正在查询汉字，请稍后....."));
    return false;
  }
  tools::LookupOptions o;
  o.dictionaryHost = session_.services().dictionary;
  const auto file = session_.databaseFile();
  const std::string ch = character.toStdString();
  auto page = std::make_shared<CharacterPage>();
  setStatusText(ToQString("正在查询汉字 ") + character + ToQString(" ....."));
  // The local dictionary is read on the worker's own connection; the online fallback may take
  // long and holds nothing the window needs. Each character gets a page file of its own, so
  // the dictionary window's back and forward show earlier lookups, not the last one again.
  lookup_.start(
      [file, ch, o, page](RunController<char>::Context& ctx) {
        std::unique_ptr<db::Database> d;
        if (!file.empty()) d = std::make_unique<db::Database>(db::Database::open(file));
        tools::LookupOptions options = o;
        options.limits.cancel = &ctx.token();
        const auto found = tools::LookUpCharacter(d.get(), ch, options, tools::DictionaryPageFor(ch));
        if (found) {
          page->file = fromPath(*found);
        } else {
          page->error = QString::fromStdString(found.error());
          if (found.cause() == Cause::Damaged) reportDatabaseDamage(found.error());
        }
      },
      [this, page, done = std::move(done)](bool) {
        setStatusText(page->error);
        if (done) done(*page);
      });
  return true;
}

}  // namespace navrelo::ui
