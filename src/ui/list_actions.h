// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The list actions of every name list (名字评分, 复制此名, 加入自选, 查看自选, so搜同名): one enum
// (names::ListAction), one table of their captions, one dispatcher. An action started from a list
// (its menu or a double-click) acts on the row selected in that list, whatever other windows are
// open; what it does with the name comes from the list's owner (ListActionHandlers).
#include <QString>
#include <functional>

class QPushButton;
class QWidget;

#include "names/active_list.h"  // MenuOwner
#include "ui/name_list_view.h"
#include "ui/run_controller.h"
#include "ui/window_env.h"

namespace navrelo::ui {

using names::ListAction;
using names::MenuOwner;

// The captions of the actions: every list's 右键菜单 and the main window's panel 图片框1.
struct ListActionItem {
  ListAction action;
  const char* menuCaption;
  const char* panelCaption;  // nullptr: not on the panel
};
inline constexpr ListActionItem kListActions[] = {
    {ListAction::Score, "名字评分", "名字评分"},
    {ListAction::Copy, "复制此名", "复制此名"},
    {ListAction::AddToFavourites, "加入自选", "加入列表"},
    {ListAction::ShowFavourites, "查看自选", "查看自选"},
    {ListAction::Search, "so搜同名", nullptr},
};

// What each action does with the chosen name (showFavourites: without one); a double-click runs
// `doubleClick`, or `score` when it is not set.
struct ListActionHandlers {
  std::function<void(const QString& name)> score, doubleClick, copy, addToFavourites, search;
  std::function<void()> showFavourites;
};

// The one dispatcher: runs `action` on the selected row of `list` (nothing without a selected
// row, or without a handler).
void RunListAction(ListAction action, const NameList* list, const ListActionHandlers& handlers);

// The same from a list window, through its env: an action the window does not offer (no
// candidate list, names::ActionCandidates) does nothing there; a double-click on the poetry list
// also minimises the main window.
void RunListAction(WindowEnv& env, const NameListView* list, MenuOwner owner, ListAction action);

// Export of a list through the env's save dialog (see exportNameList).
void ExportListTo(WindowEnv& env, const NameListView* list, bool csv);

// 批量加入自选 of the filter windows: after the question, adds every name of `list` (column 1) on
// `worker`; `button` reads "加入中..." meanwhile and `caption` again once `window`'s run is done.
void BatchAddToFavourites(const WindowEnvPtr& env, const NameListView* list,
                          QPushButton* button, const QString& caption, RunController<Row>& worker);

}  // namespace navrelo::ui
