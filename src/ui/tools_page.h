// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Page 4 of the main window: the roll-down menu 卷帘式菜单1 and the inner tab control
// 高级选择夹2 with one page per menu item — the computed almanac and festival list, the
// 生男生女 table, the yearly animal texts, the 生肖纪年 table, the dictionary box and the pages
// of the online lookups.
#include <QDate>
#include <QWidget>
#include <cstddef>
#include <functional>
#include <memory>
#include <thread>

#include "ui/lookup_places.h"
#include "ui/character_page.h"
#include "ui/run_controller.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QToolBox;
class QTreeWidget;

namespace navrelo::ui {

class HtmlView;

// Menu items of 卷帘式菜单1, which are also the page indexes of 高级选择夹2.
enum ToolsItem {
  ToolsAlmanac = 0,
  ToolsFestivals = 1,
  ToolsGender = 2,
  ToolsBloodPairing = 3,
  ToolsAnimalYear = 4,
  ToolsAnimalTable = 5,
  ToolsFingerprint = 6,
  ToolsSignPairing = 7,
  ToolsDictionary = 8,
  ToolsNumber = 9,
  ToolsAnimalPairing = 10,
  ToolsSurnameOrigin = 11,
};

class ToolsPage : public QWidget {
  Q_OBJECT
 public:
  // Looks a character up and returns the page file to show, or why there is none. It may
  // take long (an online dictionary) and is called off the GUI thread.
  using CharacterLookup = std::function<CharacterPage(const QString& character)>;

  // Starts a lookup that answers later through `done` on the GUI thread; returns false when it
  // could not start (another lookup of its owner runs).
  using AsyncCharacterLookup =
      std::function<bool(const QString& character, std::function<void(const CharacterPage& page)> done)>;

  explicit ToolsPage(CharacterLookup lookUp, QWidget* parent = nullptr);
  explicit ToolsPage(AsyncCharacterLookup lookUp, QWidget* parent = nullptr);
  // No lookup at all (the dictionary box reports a failed lookup).
  explicit ToolsPage(std::nullptr_t, QWidget* parent = nullptr) : ToolsPage(CharacterLookup(), parent) {}
  ~ToolsPage() override;

  QTabWidget* innerTabs() const { return inner_; }
  // Chooses menu item i (as a click on it does).
  void chooseItem(int item);
  int currentItem() const;

  // The month shown on the 黄道吉日 page and the year on the 节日大全 page.
  void showAlmanac(int year, int month);
  void showFestivals(int year);

  // Starts a dictionary lookup of 编辑框2 ("查字典"); false when one is still running.
  bool lookUpCharacter();
  bool lookupRunning() const { return lookupRunning_; }

  // Where the online lookups read services.ini, the database and the current surname.
  void setLookupPlaces(LookupPlacesSource places) { places_ = std::move(places); }
  // Starts the lookup of a button (its objectName) off the GUI thread; false when nothing was
  // started: another lookup is still running or an input check refused the request.
  bool startOnlineLookup(const QString& button);
  bool onlineLookupRunning() const;

 signals:
  // "星座运程" (按钮17): the main window shows the fortune page.
  void fortuneRequested();
  // A button of an online lookup was pressed; `button` is its objectName.
  void onlineLookupRequested(const QString& button);
  // Menu item 姓氏起源 was chosen (its pane 超文本浏览框6 shows the origins page).
  void surnameOriginRequested();
  // A dictionary lookup finished and 超文本浏览框2 shows its page.
  void characterShown(const QString& page);

 protected:
  void resizeEvent(QResizeEvent* e) override;
  bool eventFilter(QObject* obj, QEvent* e) override;
  void showEvent(QShowEvent* e) override;

 private:
  QWidget* buildAlmanacPage();
  QWidget* buildFestivalsPage();
  QWidget* buildGenderPage();
  QWidget* buildBloodPage();
  QWidget* buildAnimalYearPage();
  QWidget* buildAnimalTablePage();
  QWidget* buildFingerprintPage();
  QWidget* buildSignPairingPage();
  QWidget* buildNumberPage();
  QWidget* buildAnimalPairingPage();
  QWidget* buildSurnameOriginPage();
  QGroupBox* buildDictionaryBox();
  QPushButton* onlineButton(QWidget* parent, const char* name, const char* caption);

  void onInnerPageChanged(int index);
  void fillGenderLists();
  void answerConceptionQuestion();
  void onAnimalKeyPicked(const QString& key);
  void joinLookup();
  void finishLookup(const QString& character, const CharacterPage& page);
  QLabel* statusOf(const QString& button) const;
  void showSurnameOrigin(bool preferOnline);
  // A lookup that ended with an exception: its line (and the origin pane) say why.
  void onlineLookupFailed(const QString& message);

  CharacterLookup lookUp_;
  AsyncCharacterLookup asyncLookUp_;
  QToolBox* menu_;
  QListWidget* menuItems_;
  QPushButton* fortuneButton_;
  QTabWidget* inner_;
  QGroupBox* dictionaryBox_;
  QLineEdit* characterEdit_;
  HtmlView* characterView_;
  QLabel* dictionaryStatus_;

  QComboBox* almanacYear_;
  QComboBox* almanacMonth_;
  QTreeWidget* almanacList_;
  QLabel* almanacNote_;
  QComboBox* festivalYear_;
  QTreeWidget* festivalList_;
  QLabel* festivalNote_;

  QLineEdit* genderName_;
  QComboBox* genderAge_;
  QComboBox* genderMonth_;
  QLineEdit* wishName_;
  QComboBox* wishAge_;
  QComboBox* wishSex_;
  QPlainTextEdit* genderResult_;

  QComboBox* animalKey_;
  QPlainTextEdit* animalText_;
  QPlainTextEdit* animalTable_;

  RunController<char> lookupRun_;
  LookupPlacesSource places_;
  RunController<char> onlineRun_;  // one lookup at a time; its answer comes back in `finished`
  QLineEdit* originSurname_ = nullptr;
  QString runningButton_;
  bool lookupRunning_ = false;
  bool firstShow_ = true;
};

}  // namespace navrelo::ui
