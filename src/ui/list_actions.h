#pragma once
// The list actions of every window (名字评分, 复制此名, 加入自选, 查看自选, so搜同名): each first
// resolves which open list it acts on, so that it acts on the list the user is looking at.
#include <QString>
#include <vector>

#include "ui/name_list_view.h"
#include "ui/window_env.h"

namespace navrelo::ui {

enum class MenuOwner { MainMenu, MainPanel, NameAttributes, SuperFilter, NumerologyFilter, Poetry };

// A candidate list: one of the windows' result lists, or a main window page (5, 6, 7, 9).
enum class ListSlot { NF, SF, NA, PM, P5, P6, P7, P9 };

// The candidates of an action from a menu, in the order they are tried (empty: no action).
std::vector<ListSlot> ListCandidates(MenuOwner owner, ListAction action, bool doubleClick = false);
// The name the action reads: the first candidate that is open decides; empty when none is
// open or its list has no selected name.
QString ResolveActionName(const WindowEnv& env, MenuOwner owner, ListAction action,
                          bool doubleClick = false);
void RunListAction(WindowEnv& env, MenuOwner owner, ListAction action, bool doubleClick = false);

// Export of a list through the main window's save dialog ("导出成功　　" afterwards).
void ExportListTo(WindowEnv& env, const NameListView* list, bool csv);

}  // namespace navrelo::ui
