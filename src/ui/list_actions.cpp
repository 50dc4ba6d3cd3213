// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/list_actions.h"

#include <QPointer>
#include <QPushButton>

#include "names/favourites.h"
#include "ui/database_damage.h"
#include "ui/list_export.h"
#include "ui/window_core.h"

namespace navrelo::ui {

namespace {
names::ListAction coreAction(MenuItem item, bool doubleClick) {
  switch (item) {
    case MenuItem::Score: return doubleClick ? names::ListAction::DoubleClick : names::ListAction::Score;
    case MenuItem::Copy: return names::ListAction::Copy;
    case MenuItem::AddFavourite: return names::ListAction::AddToFavourites;
    default: return names::ListAction::Search;
  }
}
}  // namespace

void RunListAction(WindowEnv& env, const NameListView* list, MenuOwner owner, MenuItem item, bool doubleClick) {
  if (item == MenuItem::ShowFavourites) {
    if (env.showFavourites) env.showFavourites();
    return;
  }
  // An action a window does not offer (no candidate list at all) does nothing there.
  if (names::ActionCandidates(owner, coreAction(item, doubleClick)).empty()) return;
  const QString name = list ? list->selectedName() : QString();
  if (name.isEmpty()) return;
  switch (item) {
    case MenuItem::Score:
      if (env.scoreReport) env.scoreReport(name);
      if (owner == MenuOwner::Poetry && doubleClick && env.minimizeMainWindow)
        env.minimizeMainWindow();
      break;
    case MenuItem::Copy:
      if (env.setClipboard) env.setClipboard(name);
      env.info(QStringLiteral("复制成功"), QString(), const_cast<NameListView*>(list));
      break;
    case MenuItem::AddFavourite:
      AddToFavourites(env, name, const_cast<NameListView*>(list));
      break;
    case MenuItem::Search:
      if (env.openUrl) env.openUrl(SearchUrl(env, name));
      break;
    case MenuItem::ShowFavourites: break;
  }
}

void ExportListTo(WindowEnv& env, const NameListView* list, bool csv) {
  auto* from = const_cast<NameListView*>(list);
  QString path = env.saveFileName
                     ? env.saveFileName(csv ? QStringLiteral("*.csv") : QStringLiteral("*.txt"),
                                        csv ? QStringLiteral(".csv") : QStringLiteral(".txt"), from)
                     : QString();
  if (path.isEmpty()) return;
  const std::vector<std::string> headers = listHeaders(list);
  // Written slice by slice with its progress shown; the env outlives the list it belongs to.
  // The outcome arrives later; the list, whose window started the export, still owns the box.
  ExportListRows(from, path, csv, headers, [&env, path, from = QPointer<QWidget>(from)](const app::WriteOutcome& w) {
    if (!w) {
      env.warn(QStringLiteral("导出失败：无法写入 ") + path, QStringLiteral("特别提示"), from);
      return;
    }
    env.info(QString::fromUtf8(names::kExportDone), QStringLiteral("特别提示"), from);
  });
}

void BatchAddToFavourites(const WindowEnvPtr& env, const NameListView* list,
                          QPushButton* button, const QString& caption, RunController<Row>& worker) {
  if (!env->ask(QString::fromUtf8(names::kBatchAddQuestion), QStringLiteral("特别提示"), button))
    return;
  std::vector<std::string> names;
  for (int i = 0; i < list->rowCount(); ++i) names.push_back(list->text(i, 1).toStdString());
  button->setEnabled(false);
  button->setText(QStringLiteral("加入中..."));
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
