#include "ui/list_actions.h"

#include <QPointer>
#include <QPushButton>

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

void BatchAddToFavourites(QWidget* window, const WindowEnvPtr& env, const NameListView* list,
                          QPushButton* button, const QString& caption, RowWorker& worker) {
  if (!env->ask(QStringLiteral(
          "将所有筛选结果加入自选，建议筛选好后再执行，否则将导致自选列表名字太多")))
    return;
  QStringList names;
  for (int i = 0; i < list->topLevelItemCount(); ++i) {
    QString n = list->topLevelItem(i)->text(1);
    if (!n.isEmpty()) names << n;
  }
  button->setEnabled(false);
  button->setText(QStringLiteral("加入中..."));
  std::string db = env->databasePath, dir = env->dataDirectory;
  QString surname = env->currentSurname();
  QPointer<QWidget> self(window);
  // The button and the environment live as long as the window; `self` guards both.
  WindowEnv* e = env.get();
  worker.start([names, db, dir, surname, self, button, caption, e](const CancelToken& tok) {
    for (const QString& n : names) {
      if (tok.cancelled()) break;
      AddToFavouritesQuiet(db, dir, surname, n);
    }
    RowPoster(self.data(), {}).post([self, button, caption, e] {
      if (!self) return;
      button->setEnabled(true);
      button->setText(caption);
      e->info(QStringLiteral("批量加入自选成功　　"));
    });
  });
}

}  // namespace navrelo::ui
