#include "ui/list_actions.h"

#include "ui/window_core.h"

namespace navrelo::ui {

namespace {

// A window counts as open while it is shown; the poetry window is only hidden when closed.
bool isOpen(const QPointer<NameListView>& list) { return list && list->window()->isVisible(); }

names::ListAction coreAction(MenuItem item, bool doubleClick) {
  switch (item) {
    case MenuItem::Score: return doubleClick ? names::ListAction::DoubleClick : names::ListAction::Score;
    case MenuItem::Copy: return names::ListAction::Copy;
    case MenuItem::AddFavourite: return names::ListAction::AddToFavourites;
    default: return names::ListAction::Search;
  }
}

}  // namespace

QString ResolveActionName(const WindowEnv& env, MenuOwner owner, MenuItem item, bool doubleClick) {
  names::OpenWindows open;
  open.numerologyFilter = isOpen(env.numerologyList);
  open.superFilter = isOpen(env.superList);
  open.nameAttributes = isOpen(env.attributesList);
  open.poetry = isOpen(env.poetryList);
  open.mainPage = env.mainPage ? env.mainPage() : -1;
  using L = names::NameListId;
  switch (names::ActiveNameList(owner, coreAction(item, doubleClick), open)) {
    case L::None: return {};
    case L::NumerologyFilter: return env.numerologyList->selectedName();
    case L::SuperFilter: return env.superList->selectedName();
    case L::NameAttributes: return env.attributesList->selectedName();
    case L::Poetry: return env.poetryList->selectedName();
    case L::Page5: return env.mainListSelectedName ? env.mainListSelectedName(5) : QString();
    case L::Page6: return env.mainListSelectedName ? env.mainListSelectedName(6) : QString();
    case L::Page7: return env.mainListSelectedName ? env.mainListSelectedName(7) : QString();
    case L::Page9: return env.mainListSelectedName ? env.mainListSelectedName(9) : QString();
  }
  return {};
}

void RunListAction(WindowEnv& env, MenuOwner owner, MenuItem item, bool doubleClick) {
  if (item == MenuItem::ShowFavourites) {
    if (env.showFavourites) env.showFavourites();
    return;
  }
  QString name = ResolveActionName(env, owner, item, doubleClick);
  if (name.isEmpty()) return;
  switch (item) {
    case MenuItem::Score:
      if (env.scoreReport) env.scoreReport(name);
      if (owner == MenuOwner::Poetry && doubleClick && env.minimizeMainWindow)
        env.minimizeMainWindow();
      break;
    case MenuItem::Copy:
      if (env.setClipboard) env.setClipboard(name);
      env.info(QStringLiteral("复制成功"), QString());
      break;
    case MenuItem::AddFavourite: {
      QString done = AddToFavourites(env, name);
      if (!done.isEmpty()) env.info(done, QString());
      break;
    }
    case MenuItem::Search:
      if (env.openUrl) env.openUrl(SearchUrl(env, name));
      break;
    case MenuItem::ShowFavourites: break;
  }
}

void ExportListTo(WindowEnv& env, const NameListView* list, bool csv) {
  QString path = env.saveFileName
                     ? env.saveFileName(csv ? QStringLiteral("*.csv") : QStringLiteral("*.txt"),
                                        csv ? QStringLiteral(".csv") : QStringLiteral(".txt"))
                     : QString();
  if (path.isEmpty()) return;
  QStringList headers;
  for (int c = 0; c < list->columnCount(); ++c) headers << list->headerItem()->text(c);
  if (csv) ExportCsv(path, list->cells());
  else ExportText(path, list->cells(), headers);
  // The message follows every write, whatever its outcome.
  env.info(QStringLiteral("导出成功　　"));
}

}  // namespace navrelo::ui
