// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The list actions of the filter, poetry and attribute windows (名字评分, 复制此名, 加入自选,
// 查看自选, so搜同名). An action started from a list (its menu or a double-click) acts on the row
// selected in that list, whatever other windows are open.
#include <QString>

class QPushButton;
class QWidget;

#include "names/active_list.h"  // MenuOwner
#include "ui/name_list_view.h"
#include "ui/run_controller.h"
#include "ui/window_env.h"

namespace navrelo::ui {

using names::MenuOwner;

// Runs `item` on the selected row of `list` (nothing without a selected row). A double-click on
// the poetry list also minimises the main window.
void RunListAction(WindowEnv& env, const NameListView* list, MenuOwner owner, MenuItem item,
                   bool doubleClick = false);

// Export of a list through the main window's save dialog ("导出成功　　" afterwards).
void ExportListTo(WindowEnv& env, const NameListView* list, bool csv);

// 批量加入自选 of the filter windows: after the question, adds every name of `list` (column 1) on
// `worker`; `button` reads "加入中..." meanwhile and `caption` again once `window`'s run is done.
void BatchAddToFavourites(const WindowEnvPtr& env, const NameListView* list,
                          QPushButton* button, const QString& caption, RunController<Row>& worker);

}  // namespace navrelo::ui
