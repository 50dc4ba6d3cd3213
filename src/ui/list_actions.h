#pragma once
// The list actions of the filter, poetry and attribute windows (名字评分, 复制此名, 加入自选,
// 查看自选, so搜同名). Each first resolves, through names::ActiveNameList, which open list it acts
// on, so that it acts on the list the user is looking at.
#include <QString>

class QPushButton;
class QWidget;

#include "names/active_list.h"
#include "ui/name_list_view.h"
#include "ui/row_worker.h"
#include "ui/window_env.h"

namespace navrelo::ui {

using names::MenuOwner;

// The name the action reads, or empty (no open candidate, no selected row).
QString ResolveActionName(const WindowEnv& env, MenuOwner owner, MenuItem item,
                          bool doubleClick = false);
void RunListAction(WindowEnv& env, MenuOwner owner, MenuItem item, bool doubleClick = false);

// Export of a list through the main window's save dialog ("导出成功　　" afterwards).
void ExportListTo(WindowEnv& env, const NameListView* list, bool csv);

// 批量加入自选 of the filter windows: after the question, adds every name of `list` (column 1) on
// `worker`; `button` reads "加入中..." meanwhile and `caption` again once `window`'s run is done.
void BatchAddToFavourites(QWidget* window, const WindowEnvPtr& env, const NameListView* list,
                          QPushButton* button, const QString& caption, RowWorker& worker);

}  // namespace navrelo::ui
