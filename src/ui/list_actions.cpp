#include "ui/list_actions.h"

#include "ui/window_core.h"

namespace navrelo::ui {

std::vector<ListSlot> ListCandidates(MenuOwner owner, ListAction action, bool doubleClick) {
  using S = ListSlot;
  using A = ListAction;
  switch (owner) {
    case MenuOwner::MainMenu:
      switch (action) {
        case A::Score: return {S::NF, S::SF, S::NA, S::P5, S::P6, S::P7, S::P9};
        case A::Copy: return {S::NF, S::SF, S::P5, S::P6, S::P7, S::P9};
        case A::AddFavourite:
        case A::Search: return {S::NF, S::SF, S::P7, S::P6, S::P5, S::P9};
        default: return {};
      }
    case MenuOwner::MainPanel:
      switch (action) {
        case A::Score:
        case A::Copy: return {S::NF, S::SF, S::P5, S::P6, S::P7, S::P9};
        case A::AddFavourite: return {S::NF, S::SF, S::P7, S::P6, S::P5, S::P9};
        default: return {};
      }
    case MenuOwner::NameAttributes:
      switch (action) {
        case A::Score: return {S::NF, S::SF, S::NA};
        case A::Copy: return {S::NA};
        case A::AddFavourite:
        case A::Search: return {S::NA, S::SF};
        default: return {};
      }
    case MenuOwner::SuperFilter:
      switch (action) {
        case A::Score: return {S::NF, S::SF, S::NA};
        case A::Copy: return {S::SF};
        case A::AddFavourite:
        case A::Search: return {S::NF, S::SF};
        default: return {};
      }
    case MenuOwner::NumerologyFilter:
      switch (action) {
        case A::Score: return {S::NF, S::SF, S::NA};
        case A::Copy: return {S::NF};
        case A::AddFavourite: return {S::NF, S::SF};
        default: return {};  // its so搜同名 item stays inert
      }
    case MenuOwner::Poetry:
      switch (action) {
        case A::Score:
          if (doubleClick) return {S::PM};
          return {S::PM, S::SF, S::NA};
        case A::Copy: return {S::PM};
        case A::AddFavourite:
        case A::Search: return {S::PM, S::SF};
        default: return {};
      }
  }
  return {};
}

QString ResolveActionName(const WindowEnv& env, MenuOwner owner, ListAction action,
                          bool doubleClick) {
  for (ListSlot slot : ListCandidates(owner, action, doubleClick)) {
    const QPointer<NameListView>* list = nullptr;
    int page = -1;
    switch (slot) {
      case ListSlot::NF: list = &env.numerologyList; break;
      case ListSlot::SF: list = &env.superList; break;
      case ListSlot::NA: list = &env.attributesList; break;
      case ListSlot::PM: list = &env.poetryList; break;
      case ListSlot::P5: page = 5; break;
      case ListSlot::P6: page = 6; break;
      case ListSlot::P7: page = 7; break;
      case ListSlot::P9: page = 9; break;
    }
    if (list) {
      if (*list) return (*list)->selectedName();
      continue;
    }
    if (env.mainPage && env.mainPage() == page)
      return env.mainListSelectedName ? env.mainListSelectedName(page) : QString();
  }
  return {};
}

void RunListAction(WindowEnv& env, MenuOwner owner, ListAction action, bool doubleClick) {
  if (action == ListAction::ShowFavourites) {
    if (env.showFavourites) env.showFavourites();
    return;
  }
  QString name = ResolveActionName(env, owner, action, doubleClick);
  if (name.isEmpty()) return;
  switch (action) {
    case ListAction::Score:
      if (env.scoreReport) env.scoreReport(name);
      if (owner == MenuOwner::Poetry && doubleClick && env.minimizeMainWindow)
        env.minimizeMainWindow();
      break;
    case ListAction::Copy:
      if (env.setClipboard) env.setClipboard(name);
      env.info(QStringLiteral("复制成功"), QString());
      break;
    case ListAction::AddFavourite:
      if (AddToFavouritesQuiet(env.databasePath, env.dataDirectory, name))
        env.info(QStringLiteral("名字  ") + name + QStringLiteral("  加入成功！"), QString());
      break;
    case ListAction::Search:
      if (env.openUrl) env.openUrl(QStringLiteral("https://www.so.com/s?q=") + name);
      break;
    case ListAction::ShowFavourites: break;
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
