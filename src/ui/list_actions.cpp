// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/list_actions.h"

#include <QPointer>
#include <QPushButton>

#include "names/favourites.h"
#include "ui/database_damage.h"
#include "ui/list_export.h"
#include "ui/window_core.h"

namespace navrelo::ui {

void RunListAction(ListAction action, const NameList* list, const ListActionHandlers& h) {
  // Needs no selected row, so it is handled before the selection is read.
  if (action == ListAction::ShowFavourites) {
    if (h.showFavourites) h.showFavourites();
    return;
  }
  const QString name = selectedName(list);
  // With no selected row, no action runs.
  if (name.isEmpty()) return;
  const std::function<void(const QString&)>* run = nullptr;
  switch (action) {
    case ListAction::Score: run = &h.score; break;
    // Falls back to score when no double-click handler is set.
    case ListAction::DoubleClick: run = h.doubleClick ? &h.doubleClick : &h.score; break;
    case ListAction::Copy: run = &h.copy; break;
    case ListAction::AddToFavourites: run = &h.addToFavourites; break;
    case ListAction::Search: run = &h.search; break;
    case ListAction::ShowFavourites: break;
  }
  // `run` may point at an empty function, and then nothing runs.
  if (run && *run) (*run)(name);
}

void RunListAction(WindowEnv& env, const NameListView* list, MenuOwner owner, ListAction action) {
  // An action with no candidates for this owner is skipped, except ShowFavourites.
  if (action != ListAction::ShowFavourites && names::ActionCandidates(owner, action).empty()) return;
  // The dialogs opened through env take a non-const widget as their parent.
  auto* from = const_cast<NameListView*>(list);
  ListActionHandlers h;
  // The handlers capture env by reference. They are called from the RunListAction call below,
  // before this function returns.
  h.score = [&env](const QString& name) {
    if (env.scoreReport) env.scoreReport(name);
  };
  // Only the poetry list replaces the double-click; the other lists score the name.
  if (owner == MenuOwner::Poetry)
    h.doubleClick = [&env](const QString& name) {
      if (env.scoreReport) env.scoreReport(name);
      if (env.minimizeMainWindow) env.minimizeMainWindow();
    };
  h.copy = [&env, from](const QString& name) {
    if (env.setClipboard) env.setClipboard(name);
    env.info(QStringLiteral("复制成功"), QString(), from);
  };
  h.addToFavourites = [&env, from](const QString& name) { AddToFavourites(env, name, from); };
  h.search = [&env](const QString& name) {
    if (env.openUrl) env.openUrl(SearchUrl(env, name));
  };
  h.showFavourites = [&env] {
    if (env.showFavourites) env.showFavourites();
  };
  RunListAction(action, list, h);
}

void ExportListTo(WindowEnv& env, const NameListView* list, bool csv) {
  auto* from = const_cast<NameListView*>(list);
  // The outcome arrives later; the list, whose window started the export, still owns the box.
  QPointer<QWidget> owner(from);
  ExportDialogs dialogs;
  dialogs.askFile = [&env, from](const QString& filter, const QString& suffix) {
    // Without a save dialog the file name is empty.
    return env.saveFileName ? env.saveFileName(filter, QLatin1Char('.') + suffix, from) : QString();
  };
  dialogs.tell = [&env, owner](const QString& text, const QString& title, bool failed) {
    if (failed) env.warn(text, title, owner);
    else env.info(text, title, owner);
  };
  exportNameList(const_cast<NameListView*>(list), csv, dialogs);
}

void BatchAddToFavourites(const WindowEnvPtr& env, const NameListView* list,
                          QPushButton* button, const QString& caption, RunController<Row>& worker) {
  if (!env->ask(QString::fromUtf8(names::kBatchAddQuestion), QStringLiteral("特别提示"), button))
    return;
  std::vector<std::string> names;
  // Names are read from column 1 on the GUI thread, before the worker starts.
  for (int i = 0; i < list->rowCount(); ++i) names.push_back(list->text(i, 1).toStdString());
  // Disabled so that no second batch starts from the same button while one runs.
  button->setEnabled(false);
  button->setText(QStringLiteral("加入中..."));
  // Copied so the worker never reads env. The finish callback holds the env pointer itself,
  // keeping it alive until the run is done.
  std::string db = env->databasePath, dir = env->dataDirectory;
  QString surname = env->currentSurname();
  // What failed is counted and named at the end: a batch is never reported as done when rows
  // were not added.
  auto tally = std::make_shared<names::BatchAddResult>();
  // The controller belongs to the window: nothing is delivered once the window has gone.
  worker.start(
      [names, db, dir, surname, tally](RunController<Row>::Context& ctx) {
        *tally = AddAllToFavouritesQuiet(db, dir, surname, names, ctx.token());
      },
      [button, caption, env, tally](bool) {
        button->setEnabled(true);
        button->setText(caption);
        // Only a run with no failures reports success. Otherwise the count and the first failure
        // are shown as a warning.
        if (tally->failed == 0)
          env->info(QString::fromUtf8(names::kBatchAddDone), QStringLiteral("特别提示"), button);
        else
          ShowFailure(tally->first, [env, button, failed = tally->failed](const QString& m) {
            env->warn(QStringLiteral("有 %1 个名字没有加入自选列表：").arg(failed) + m, QStringLiteral("批量加入自选"),
                      button);
          });
      });
}

}  // namespace navrelo::ui
