#pragma once
// The main window: toolbar 工具条1, tab control 高级选择夹1 with twelve pages, status bar
// 状态条1, the WaitingPanel and the floating list panel 图片框1. Handlers read controls, call
// core and write controls; the module state of the program (current surname, favourable
// element, surname origin, current name) lives here because the window owns the whole run.
#include <QMainWindow>
#include <QPointer>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include <mutex>
#include <thread>

#include "db/name_record.h"
#include "ui/lookup_task.h"

namespace navrelo::app { struct AppData; }
namespace navrelo::db { class Database; }
namespace navrelo::numerology { struct ReportContext; }

class QAction;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QTextEdit;
class QTreeWidget;
class QWidget;

namespace navrelo::ui {

class BackgroundRun;
class HtmlView;
class WaitingPanel;
class ScoreReportWindow;
class FavouritesWindow;
class DictionaryWindow;

// Auxiliary windows the main window opens or resolves list actions against. The windows of
// this kind register a factory (see window_registry.cpp) and their name list.
enum class AuxWindow {
  NameAttributes,    // NameAttributesWindow, list 超级列表框查看各名字属性 (NA)
  SuperFilter,       // SuperFilterWindow, 超级列表框超级生成 (SF)
  NumerologyFilter,  // NumerologyFilterWindow, 超级列表框超吉生成 (NF)
  Poetry,            // PoetryModeWindow, 超级列表框3 (PM)
  EnglishName,
  Nickname,
  LunarClock,
  Skin,
};

// The right-click actions of every name list.
enum class ListAction { Score, Copy, AddFavourite, ViewFavourites, Search };
// Where an action was started: decides the candidate lists it resolves against.
enum class ActionSource { MainMenu, MainPanel, NameAttributes, SuperFilter, NumerologyFilter, Poetry };

// Page indexes of 高级选择夹1.
enum Page {
  PageModes = 0,
  PageProfile = 1,
  PageChartQuery = 2,
  PageFortune = 3,
  PageTools = 4,
  PageHighScore = 5,
  PageCombination = 6,
  PageClassic = 7,
  PageZiWei = 8,
  PageCelebrity = 9,
  PageBirthChart = 10,
  PageScoring = 11,
};

struct MainWindowOptions {
  // Folder under which the data folder lives (empty: the platform default).
  QString dataRoot;
  // Program folder for the run.ini reset and the temporary-folder refusal (empty: the
  // executable's folder).
  QString programDir;
  // Whether to make the desktop shortcut (off in tests).
  bool desktopShortcut = true;
};

class MainWindow : public QMainWindow {
  Q_OBJECT
 public:
  explicit MainWindow(MainWindowOptions options = {}, QWidget* parent = nullptr);
  ~MainWindow() override;

  // ---- module state ----
  QString currentSurname() const { return currentSurname_; }
  void setCurrentSurname(const QString& s) { currentSurname_ = s; }
  // Text of 编辑框姓氏 with spaces removed.
  QString surnameText() const;
  void setSurnameText(const QString& s);
  QString currentName() const { return currentName_; }
  QString favourableElementText() const { return favourableElementText_; }
  QString surnameOriginText() const { return surnameOriginText_; }
  // The ticked random/other mode as the 模式 word: "经典", "高分", "明星", "诗词", "组合",
  // "英文", "小名".
  QString currentModeText() const;
  QString dataDirectory() const { return dataDir_; }
  // The open database (null when the start could not open it).
  db::Database* database() const;
  // DatabaseLock: held by background work around its use of the shared connection.
  std::mutex& databaseLock() { return databaseLock_; }
  numerology::ReportContext reportContext() const;
  // Base URL of one outside service ("search", "dictionary", "fortune3").
  std::string serviceHost(const char* key) const;
  // Data folder, database file and surname for the online lookups of pages 3 and 4.
  LookupPlaces lookupPlaces() const;

  // ---- pages and status ----
  QTabWidget* tabs() const { return tabs_; }
  void showPage(int index);
  void setStatusText(const QString& text);  // pane 1 of 状态条1
  QString statusText() const;
  QString tipText() const;  // pane 2

  // ---- auxiliary windows ----
  using WindowFactory = std::function<QWidget*(MainWindow&)>;
  void setWindowFactory(AuxWindow kind, WindowFactory factory);
  // Creates the window when missing, shows and raises it; null without a factory.
  QWidget* openWindow(AuxWindow kind);
  // The window when it exists (shown or not).
  QWidget* auxWindow(AuxWindow kind) const;
  // The name list of an auxiliary window, for list-action resolution.
  void registerNameList(AuxWindow kind, QTreeWidget* list);
  // The list an action acts on (ActiveNameList); null when no candidate is open.
  QTreeWidget* resolveList(ListAction action, ActionSource source) const;
  // Resolves and runs one list action.
  void runListAction(ListAction action, ActionSource source);

  // ---- shared actions, also used by the auxiliary windows ----
  // 名字评分: CurrentName, report files, ScoreReportWindow.
  void showScoreReport(const QString& fullName);
  // 加入自选 (AddToFavourites) with the name's spaced readings.
  void addToFavourites(const QString& fullName, bool confirm);
  void copyName(const QString& name);
  void searchName(const QString& name, bool checkConnection);
  FavouritesWindow* openFavourites();
  DictionaryWindow* openDictionary();
  ScoreReportWindow* scoreReportWindow() const;
  FavouritesWindow* favouritesWindow() const;
  // Caption of the label 完整名字: the name of the last report.
  QString reportFullName() const;
  // Text of 编辑框名字评分姓.
  QString scoringSurname() const;
  // Writes the dictionary page of one character (temp单字.htm) and returns its path.
  QString lookUpCharacter(const QString& character);
  // Export through the save dialog 通用对话框1 ("导出资料").
  void exportList(QTreeWidget* list, bool csv);
  // Empties the result lists of the high-score, classic, combination and celebrity pages
  // (and the poetry result list when that window exists).
  void clearResultLists();

  // Runs in tests and at start: the created and first-activated sequences.
  void runFirstActivated();
  bool startupDone() const { return startupDone_; }
  bool generationRunning() const;

 signals:
  // A random-mode run finished (stopped or complete).
  void generationFinished();
  void surnameSaved(const QString& surname);

 protected:
  void resizeEvent(QResizeEvent* e) override;
  void showEvent(QShowEvent* e) override;
  void closeEvent(QCloseEvent* e) override;
  bool eventFilter(QObject* obj, QEvent* e) override;

 private:
  // construction
  void buildToolbar();
  void buildStatusBar();
  void buildCentral();
  QWidget* buildModesPage();
  QWidget* buildProfilePage();
  QWidget* buildChartQueryPage();
  QWidget* buildFortunePage();
  QWidget* buildEmptyPage(const QString& objectName);
  QWidget* buildHighScorePage();
  QWidget* buildCombinationPage();
  QWidget* buildClassicPage();
  QWidget* buildCelebrityPage();
  QWidget* buildBirthChartPage();
  QWidget* buildScoringPage();
  void buildListMenu();
  void relayout();
  void onCreated();

  // page 1
  void onSurnameEdited(const QString& text);
  void onFixedCharToggled(bool on);
  void onAutoMatchClicked();
  void applyAutoMatch();
  void onSaveProfile();
  void onHeadingClicked();
  void loadProfile();
  void propagateProfile();
  void recomputeFavourable();
  void loadSurnameOrigin(const QString& surname);
  void onDeleteGenerated();

  // generation
  void onGenerate();
  void startRandomRun(int page);
  void onRunRows(const std::vector<db::NameRecord>& rows);
  void openData(bool repair);
  void applySurnameRule();
  QTreeWidget* listOfPage(int page) const;
  void onRunFinished(bool cancelled);
  void onRunProgress(int done, int planned);
  void onRunNotice(const QString& text);
  void sortByScore(QTreeWidget* list, const QString& mode);
  void copyCelebrityList();
  void onCombinationGenerate();

  // scoring, chart
  void onStartScoring();
  void fillBirthChart();
  void onChartQuery(bool fromChartPage);
  void onPageChanged(int index);

  // list menus
  void showListMenu(QTreeWidget* list, const QPoint& pos);
  void onToolbar(int index);

  // helpers
  QCheckBox* elementBox(int i) const { return elementBoxes_[i]; }

  MainWindowOptions options_;
  std::unique_ptr<app::AppData> app_;
  std::mutex databaseLock_;
  std::thread originThread_;
  QString dataDir_;
  QString currentSurname_;
  QString currentName_;
  QString favourableElementText_;
  QString surnameOriginText_;
  bool startupDone_ = false;
  bool firstShow_ = true;
  int runPage_ = -1;  // page whose list the running run fills

  QTabWidget* tabs_ = nullptr;
  QLabel* status1_ = nullptr;
  QLabel* status2_ = nullptr;
  QLabel* tipLabel_ = nullptr;
  QLabel* fullNameLabel_ = nullptr;
  QPushButton* skinButton_ = nullptr;
  QProgressBar* exportBar_ = nullptr;
  WaitingPanel* waiting_ = nullptr;
  QWidget* panel_ = nullptr;  // 图片框1
  QMenu* listMenu_ = nullptr;
  QTreeWidget* menuList_ = nullptr;

  // page 0
  QRadioButton* modeClassic_ = nullptr;
  QRadioButton* modeHigh_ = nullptr;
  QRadioButton* modeCelebrity_ = nullptr;
  QRadioButton* modePoetry_ = nullptr;
  QRadioButton* modeCombination_ = nullptr;
  QRadioButton* modeEnglish_ = nullptr;
  QRadioButton* modeNickname_ = nullptr;
  QTextEdit* introText_ = nullptr;
  QWidget* modeButtons_ = nullptr;

  // page 1
  QLineEdit* surnameEdit_ = nullptr;
  QRadioButton* boy_ = nullptr;
  QRadioButton* girl_ = nullptr;
  QComboBox* lengthBox_ = nullptr;
  QCheckBox* fixedCharBox_ = nullptr;
  QComboBox* fixedPosBox_ = nullptr;
  QLineEdit* fixedCharEdit_ = nullptr;
  QComboBox* year1_ = nullptr;
  QComboBox* month1_ = nullptr;
  QComboBox* day1_ = nullptr;
  QComboBox* hour1_ = nullptr;
  QComboBox* minute1_ = nullptr;
  QCheckBox* elementBoxes_[5] = {};  // 选择框3 金, 4 木, 5 水, 6 火, 7 土
  QCheckBox* autoMatch_ = nullptr;   // 选择框2
  QCheckBox* hour23_ = nullptr;      // 选择框1
  QGroupBox* elementGroup_ = nullptr;  // 分组框23
  QGroupBox* hourGroup_ = nullptr;     // 分组框24
  QLineEdit* digitEdit_ = nullptr;     // 编辑框3
  QLabel* headingLabel_ = nullptr;     // 标签1

  // page 2
  QLineEdit* chartSurname_ = nullptr;
  QLineEdit* chartGiven_ = nullptr;
  QComboBox* chartGender_ = nullptr;
  QComboBox* chartYear_ = nullptr;
  QComboBox* chartMonth_ = nullptr;
  QComboBox* chartDay_ = nullptr;
  QComboBox* chartHour_ = nullptr;
  QComboBox* chartMinute_ = nullptr;
  HtmlView* chartView_ = nullptr;
  QWidget* chartInputs_ = nullptr;

  // page 3
  QComboBox* fortuneYear_ = nullptr;
  QComboBox* fortuneMonth_ = nullptr;
  QComboBox* fortuneDay_ = nullptr;
  QGroupBox* fortuneGroup_ = nullptr;

  // lists
  QTreeWidget* highList_ = nullptr;
  QTreeWidget* combinationList_ = nullptr;
  QTreeWidget* classicList_ = nullptr;
  QTreeWidget* celebrityList_ = nullptr;
  QWidget* highButtons_ = nullptr;
  QWidget* classicButtons_ = nullptr;
  QWidget* celebrityButtons_ = nullptr;
  QWidget* combinationColumn_ = nullptr;
  QLineEdit* combinationInput_ = nullptr;
  QTextEdit* combinationTemp_ = nullptr;
  QPushButton* combinationButton_ = nullptr;
  QLabel* celebrityDone_ = nullptr;
  QLabel* celebrityLeft_ = nullptr;

  // page 10, 11
  QTextEdit* chartText_ = nullptr;  // 生辰八字2
  QWidget* chartPageButtons_ = nullptr;
  QLineEdit* scoringSurname_ = nullptr;
  QLineEdit* scoringGiven_ = nullptr;

  // workers and windows
  BackgroundRun* run_ = nullptr;
  BackgroundRun* combinationRun_ = nullptr;
  std::map<AuxWindow, WindowFactory> factories_;
  std::map<AuxWindow, QPointer<QWidget>> windows_;
  std::map<AuxWindow, QPointer<QTreeWidget>> auxLists_;
  QPointer<ScoreReportWindow> reportWindow_;
  QPointer<FavouritesWindow> favouritesWindow_;
  QPointer<DictionaryWindow> dictionaryWindow_;
};

}  // namespace navrelo::ui
