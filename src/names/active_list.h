// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Which name list a list action acts on when several list windows are open at once. Each
// (window, action) pair tries its candidates in order and takes the first whose window is open
// (for a MainWindow page: that page is the current one).
#include <optional>
#include <string_view>
#include <vector>

#include "domain/mode.h"

namespace navrelo::names {

enum class NameListId {
  None,
  NumerologyFilter,  // 超级列表框超吉生成
  SuperFilter,       // 超级列表框超级生成
  NameAttributes,    // 超级列表框查看各名字属性
  Poetry,            // 超级列表框3
  // The lists of the naming modes' pages in the main window (domain::NameModeRow::resultPage).
  HighScorePage,
  CombinationPage,
  ClassicPage,       // names in column 0
  CelebrityPage,
};

enum class MenuOwner { MainMenu, MainPanel, NameAttributes, SuperFilter, NumerologyFilter, Poetry };
// What every name list offers (its 右键菜单, a double-click, the main window's panel 图片框1).
// ShowFavourites acts on no list.
enum class ListAction { Score, DoubleClick, Copy, AddToFavourites, ShowFavourites, Search };

struct OpenWindows {
  bool numerologyFilter = false;
  bool superFilter = false;
  bool nameAttributes = false;
  bool poetry = false;
  int mainPage = -1;  // current page of MainWindow's 高级选择夹1
};

// The candidates in order (empty: the action does nothing there).
std::vector<NameListId> ActionCandidates(MenuOwner owner, ListAction action);
// The first open candidate, or None.
NameListId ActiveNameList(MenuOwner owner, ListAction action, const OpenWindows& open);
// The naming mode whose page holds the list; nullopt for a list of a window of its own.
std::optional<domain::NameMode> ModeOfList(NameListId list);
// Column holding the full name: 0 for the classic list, 1 elsewhere.
int NameColumnOf(NameListId list);
// The objectName of the list control.
std::string_view ListControlName(NameListId list);

}  // namespace navrelo::names
