// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Page 4 of the main window: the roll-down menu 卷帘式菜单1 and the inner tab control
// 高级选择夹2, built from the tool page table (ui/tools/tool_table.h): one page per menu item —
// the computed almanac and festival list, the 生男生女 questions, the animal texts, the
// dictionary box and the pages of the online lookups.
#include <QWidget>
#include <cstddef>
#include <memory>
#include <vector>

#include "ui/lookup_places.h"
#include "ui/tools/dictionary_page.h"
#include "ui/tools/tool_page.h"

class QListWidget;
class QPushButton;
class QTabWidget;
class QToolBox;

namespace navrelo::ui {

class AlmanacPage;
class FestivalsPage;
class LookupRunner;

class ToolsPage : public QWidget {
  Q_OBJECT
 public:
  using CharacterLookup = DictionaryPage::Lookup;
  using AsyncCharacterLookup = DictionaryPage::AsyncLookup;

  explicit ToolsPage(CharacterLookup lookUp, QWidget* parent = nullptr)
      : ToolsPage(std::move(lookUp), AsyncCharacterLookup(), parent) {}
  explicit ToolsPage(AsyncCharacterLookup lookUp, QWidget* parent = nullptr)
      : ToolsPage(CharacterLookup(), std::move(lookUp), parent) {}
  // No lookup at all (the dictionary box reports a failed lookup).
  explicit ToolsPage(std::nullptr_t, QWidget* parent = nullptr) : ToolsPage(CharacterLookup(), parent) {}
  ~ToolsPage() override;

  QTabWidget* innerTabs() const { return inner_; }
  // The page of menu item `item` (a ToolsItem).
  ToolPage* page(int item) const { return pages_.at(static_cast<size_t>(item)); }
  int pageCount() const { return static_cast<int>(pages_.size()); }
  // Chooses menu item i (as a click on it does).
  void chooseItem(int item);
  int currentItem() const;

  // The month shown on the 黄道吉日 page and the year on the 节日大全 page.
  void showAlmanac(int year, int month);
  void showFestivals(int year);

  // Starts a dictionary lookup of 编辑框2 ("查字典"); false when one is still running.
  bool lookUpCharacter() { return dictionary_->run(); }
  bool lookupRunning() const { return dictionary_->running(); }

  // Where the online lookups read services.ini, the database and the current surname.
  void setLookupPlaces(LookupPlacesSource places);
  // Starts the lookup of page `item` as its button does, off the GUI thread; false when nothing
  // was started: another lookup is still running or an input check refused the request.
  bool startOnlineLookup(ToolsItem item) { return page(item)->run(); }
  bool onlineLookupRunning() const;

 signals:
  // "星座运程" (按钮17): the main window shows the fortune page.
  void fortuneRequested();
  // Menu item 姓氏起源 was chosen (its pane 超文本浏览框6 shows the origins page).
  void surnameOriginRequested();
  // A dictionary lookup finished and 超文本浏览框2 shows its page.
  void characterShown(const QString& page);

 protected:
  void resizeEvent(QResizeEvent* e) override;
  bool eventFilter(QObject* obj, QEvent* e) override;
  void showEvent(QShowEvent* e) override;

 private:
  ToolsPage(CharacterLookup lookUp, AsyncCharacterLookup asyncLookUp, QWidget* parent);
  void onItemChosen(int row);
  void stopLookups();

  std::unique_ptr<LookupRunner> lookups_;  // the online lookups of every page, one at a time
  QToolBox* menu_;
  QListWidget* menuItems_;
  QPushButton* fortuneButton_;
  QTabWidget* inner_;
  std::vector<ToolPage*> pages_;     // by ToolsItem
  std::vector<ToolPage*> overTabs_;  // pages that lie over the inner tab control
  AlmanacPage* almanac_ = nullptr;
  FestivalsPage* festivals_ = nullptr;
  DictionaryPage* dictionary_ = nullptr;
  bool firstShow_ = true;
};

}  // namespace navrelo::ui
