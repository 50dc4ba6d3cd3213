// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The main window: toolbar 工具条1, tab control 高级选择夹1 with twelve pages, status bar
// 状态条1, the WaitingPanel and the floating list panel 图片框1. It assembles the pages, routes
// the toolbar, the mode choices and the list actions through tables, and opens the other
// windows. The program's state lives in the Session; each page is a class of its own
// (src/ui/pages/).
#include <QMainWindow>
#include <QPointer>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "names/active_list.h"
#include "ui/character_page.h"
#include "ui/pages/mode_page.h"
#include "ui/run_controller.h"
#include "ui/session.h"

namespace navrelo::app { struct AppData; struct StartOptions; }
namespace navrelo::numerology { struct ReportContext; }

class QLabel;
class QMenu;
class QProgressBar;
class QPushButton;
class QTabWidget;

namespace navrelo::ui {

class BirthChartPage;
class ChartQueryPage;
class CombinationPage;
class DictionaryWindow;
class FavouritesWindow;
class GenerationRuns;
class ModePage;
class NameList;
class ProfilePage;
class ResultListPage;
class ScoreReportWindow;
class ScoringPage;
class WaitingPanel;

using names::ListAction;

struct MainWindowOptions {
  // Folder under which the data folder lives (empty: the platform default).
  QString dataRoot;
  // Program folder for the run.ini reset and the temporary-folder refusal (empty: the
  // executable's folder).
  QString programDir;
  // Whether to make the desktop shortcut (off in tests).
  bool desktopShortcut = true;
  // Opens the data folder, on a worker thread (empty: app::openAppData). Tests put a slow or
  // failing opener here.
  std::function<app::AppData(const app::StartOptions&)> openAppData;
};

class MainWindow : public QMainWindow {
  Q_OBJECT
 public:
  explicit MainWindow(MainWindowOptions options = {}, QWidget* parent = nullptr);
  ~MainWindow() override;

  Session& session() { return session_; }

  // ---- program state (kept in the session) ----
  QString currentSurname() const { return session_.currentSurname(); }
  void setCurrentSurname(const QString& s) { session_.setCurrentSurname(s); }
  // Text of 编辑框姓氏 with spaces removed.
  QString surnameText() const;
  void setSurnameText(const QString& s);
  QString currentName() const { return session_.currentName(); }
  QString favourableElementText() const { return session_.favourableElements(); }
  QString surnameOriginText() const { return session_.surnameOrigin(); }
  // The ticked mode as the 模式 word: "经典", "高分", "明星", "诗词", "组合", "英文", "小名".
  QString currentModeText() const;
  QString dataDirectory() const { return session_.dataDirectory(); }
  db::Database* database() const { return session_.database(); }
  numerology::ReportContext reportContext() const;

  // ---- pages and status ----
  QTabWidget* tabs() const { return tabs_; }
  void showPage(int index);
  void setStatusText(const QString& text);  // pane 1 of 状态条1
  // The About box: version and licence, and where the carried data's licences are.
  void showAbout();
  static QString aboutText();
  QString statusText() const;
  QString tipText() const;  // pane 2
  ModePage* modePage() const { return modePage_; }
  // The other pages are built when first shown or asked for, or in the idle turns after the
  // first paint; buildAllPages builds every one still missing at once.
  void buildAllPages();
  ProfilePage* profilePage() const;
  ChartQueryPage* chartQueryPage() const;
  // The list of a result page (5, 6, 7, 9); null for other pages.
  NameList* listOfPage(int page) const;

  // ---- auxiliary windows ----
  using WindowFactory = std::function<QWidget*(MainWindow&)>;
  void setWindowFactory(AuxWindow kind, WindowFactory factory);
  // Creates the window when missing, shows and raises it; null without a factory.
  QWidget* openWindow(AuxWindow kind);
  // The window when it exists (shown or not).
  QWidget* auxWindow(AuxWindow kind) const;
  // The name list of an auxiliary window, for the floating panel's resolution.
  void registerNameList(AuxWindow kind, NameList* list);
  // The list an action of the floating panel acts on; null when no candidate is open.
  NameList* resolvePanelList(ListAction action) const;
  // An action started from a list (its context menu or a double-click) acts on that list.
  void runListAction(ListAction action, NameList* list);
  // An action of the floating panel 图片框1 acts on the list the shared resolution picks.
  void runPanelAction(ListAction action);

  // ---- shared actions, also used by the auxiliary windows ----
  // 名字评分: CurrentName, report files, ScoreReportWindow.
  void showScoreReport(const QString& fullName);
  // 加入自选 (AddToFavourites) with the name's spaced readings.
  // Its boxes belong to `from`'s window (the window in use), or to this one.
  void addToFavourites(const QString& fullName, bool confirm, QWidget* from = nullptr);
  void copyName(const QString& name);
  // so搜同名; with `checkConnection` the search service is probed first (on a worker).
  void searchName(const QString& name, bool checkConnection);
  bool searching() const { return probe_.busy(); }
  FavouritesWindow* openFavourites();
  DictionaryWindow* openDictionary();
  ScoreReportWindow* scoreReportWindow() const;
  FavouritesWindow* favouritesWindow() const;
  // Caption of the label 完整名字: the name of the last report.
  QString reportFullName() const;
  // Text of 编辑框名字评分姓.
  QString scoringSurname() const;
  // Writes the dictionary page of one character on a worker; `done` gets its path, or why there
  // is none, on the GUI thread (a damaged dictionary table also offers the repair). One lookup
  // at a time: while one runs, another is refused (the status line says so) and this returns
  // false.
  bool lookUpCharacter(const QString& character, std::function<void(const CharacterPage& page)> done);
  bool lookingUp() const { return lookup_.busy(); }
  // Empties the result lists of the high-score, classic, combination and celebrity pages
  // (and the poetry result list when that window exists).
  void clearResultLists();

  // Runs in tests and at start: the created and first-activated sequences. The data folder
  // opens on a worker; until it is open the pages and the toolbar are disabled and the status
  // line says so. startupDone() turns true once the whole sequence has run.
  void runFirstActivated();
  bool startupDone() const { return startupDone_; }
  bool openingData() const { return startupBegun_ && !startupDone_; }
  bool generationRunning() const;

 signals:
  // A random-mode run finished (stopped or complete).
  void generationFinished();
  void surnameSaved(const QString& surname);

 protected:
  void resizeEvent(QResizeEvent* e) override;
  void showEvent(QShowEvent* e) override;
  void paintEvent(QPaintEvent* e) override;
  void closeEvent(QCloseEvent* e) override;

 private:
  void buildToolbar();
  void buildStatusBar();
  void buildCentral();
  void buildListMenu();
  void wireSession();
  void relayout();
  void openData(bool repair);
  void onDataOpened(std::shared_ptr<app::AppData> data, bool repair);
  // A read met a damaged database: asks once whether to repair it now.
  void offerRepair(const QString& message);
  void finishStartup();
  void setDataControlsEnabled(bool on);
  void onPageChanged(int index);
  void onProfileSaved(const QString& surname, bool surnameChanged);
  void onGenerate();
  void startRandomRun(ResultListPage* page);
  void showBirthChart();
  void showProfileForSurname();
  void attachList(NameList* list);
  // Builds page `index` into its tab when it is not built yet.
  void ensurePage(int index) const;
  bool pagesBuilt() const;
  void buildNextPage();
  ResultListPage* highPage() const;
  CombinationPage* combinationPage() const;
  ResultListPage* classicPage() const;
  ResultListPage* celebrityPage() const;
  // The list page of a random mode.
  ResultListPage* resultListPage(domain::NameMode mode) const;
  BirthChartPage* birthChartPage() const;
  ScoringPage* scoringPage() const;

  MainWindowOptions options_;
  Session session_;
  bool startupBegun_ = false;
  bool startupDone_ = false;
  bool firstShow_ = true;
  bool dataOpened_ = false;  // the data folder's open has been answered
  bool repairOffered_ = false;  // the damage found while working has been asked about
  // Builders of the pages not built yet (empty once built); the mode page is built at once.
  // Mutable: building a page on first use is not a change the caller of an accessor sees.
  mutable std::vector<std::function<QWidget*()>> pageBuilders_;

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
  QPointer<NameList> menuList_;  // the list whose menu is open

  ModePage* modePage_ = nullptr;
  ProfilePage* profilePage_ = nullptr;
  ChartQueryPage* chartQueryPage_ = nullptr;
  ResultListPage* highPage_ = nullptr;
  CombinationPage* combinationPage_ = nullptr;
  ResultListPage* classicPage_ = nullptr;
  ResultListPage* celebrityPage_ = nullptr;
  BirthChartPage* birthChartPage_ = nullptr;
  ScoringPage* scoringPage_ = nullptr;

  GenerationRuns* runs_ = nullptr;
  // What "3、生成名字" does for each mode choice.
  std::map<NamingMode, std::function<void()>> modeActions_;
  std::map<AuxWindow, WindowFactory> factories_;
  std::map<AuxWindow, QPointer<QWidget>> windows_;
  std::map<AuxWindow, QPointer<NameList>> auxLists_;
  QPointer<ScoreReportWindow> reportWindow_;
  QPointer<FavouritesWindow> favouritesWindow_;
  QPointer<DictionaryWindow> dictionaryWindow_;
  // Outside requests and reads that must not hold up the window.
  RunController<char> probe_;
  RunController<char> lookup_;
  RunController<char> origin_;
  RunController<char> opener_;  // the data folder's first-start work
};

}  // namespace navrelo::ui
