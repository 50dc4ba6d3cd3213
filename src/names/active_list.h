// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Which name list a list action acts on when several list windows are open at once. Each
// (window, action) pair tries its candidates in order and takes the first whose window is open
// (for a MainWindow page: that page is the current one).
#include <string_view>
#include <vector>

namespace navrelo::names {

enum class NameListId {
  None,
  NumerologyFilter,  // 超级列表框超吉生成
  SuperFilter,       // 超级列表框超级生成
  NameAttributes,    // 超级列表框查看各名字属性
  Poetry,            // 超级列表框3
  Page5,             // 超级列表框高分模式
  Page6,             // 超级列表框组合模式
  Page7,             // 超级列表框经典模式 (names in column 0)
  Page9,             // 超级列表框明星模式
};

enum class MenuOwner { MainMenu, MainPanel, NameAttributes, SuperFilter, NumerologyFilter, Poetry };
enum class ListAction { Score, DoubleClick, Copy, AddToFavourites, Search };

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
// Column holding the full name: 0 for the classic list, 1 elsewhere.
int NameColumn(NameListId list);
// The objectName of the list control.
std::string_view ListControlName(NameListId list);

}  // namespace navrelo::names
