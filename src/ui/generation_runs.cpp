// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/generation_runs.h"

#include "db/database.h"
#include "generation/pools.h"
#include "generation/random.h"
#include "generation/run.h"
#include "generation/storage.h"
#include "ui/message_service.h"
#include "ui/name_list.h"
#include "ui/pages/result_list_page.h"
#include "ui/session.h"
#include "ui/waiting_panel.h"

namespace navrelo::ui {

GenerationRuns::GenerationRuns(Session& session, WaitingPanel* waiting, QWidget* dialogParent)
    : QObject(dialogParent), session_(session), waiting_(waiting), dialogParent_(dialogParent) {
  run_.setRowSink([this](std::vector<db::NameRecord>& rows) {
    if (target_) appendNameRows(target_->list(), rows, true);
  });
}

GenerationRuns::~GenerationRuns() = default;

void GenerationRuns::start(ResultListPage* page, const generation::GenerationSettings& st) {
  page->list()->clear();
  if (run_.running()) {
    messages().information(dialogParent_, QString::fromUtf8("名字生成中……"));
    return;
  }
  // The result page decides the mode; it agrees with the ticked choice whenever the run was
  // started from the mode page.
  const generation::Mode mode = page->mode();
  const auto& info = generation::InfoOf(mode);
  waiting_->setModeLines(QString::fromUtf8(info.lines[0].data(), static_cast<qsizetype>(info.lines[0].size())),
                         QString::fromUtf8(info.lines[1].data(), static_cast<qsizetype>(info.lines[1].size())),
                         QString::fromUtf8(info.lines[2].data(), static_cast<qsizetype>(info.lines[2].size())));
  waiting_->start();
  target_ = page;
  const auto file = session_.databaseFile();
  const bool countAttempts = mode == generation::Mode::Celebrity;
  auto error = std::make_shared<std::string>();
  run_.start(
      [st, mode, file, countAttempts, page, error](RunController<db::NameRecord>::Context& ctx) {
        // The run writes through its own connection; the file runs in WAL mode.
        std::unique_ptr<db::Database> d;
        std::unique_ptr<generation::NameWriter> writer;
        if (!file.empty()) {
          d = std::make_unique<db::Database>(db::Database::open(file));
          writer = std::make_unique<generation::NameWriter>(*d);
        }
        generation::AttemptCallback onAttempt;
        if (countAttempts)
          onAttempt = [&ctx, page](int done, int planned) {
            ctx.post([page, done, planned] { page->setCounters(done, planned); });
          };
        const auto rep = generation::RunGeneration(
            st, mode, generation::InfoOf(mode).plannedAttempts, ctx.token(),
            [&ctx](const generation::GeneratedRow& r) { ctx.row(r.record); }, writer.get(),
            generation::ProcessRandom(), onAttempt);
        if (writer) writer->commit();
        *error = rep.settingError;
      },
      [this, error, page, goodFirst = st.skipCaution](bool) {
        if (goodFirst) page->list()->orderByQuality();
        waiting_->stop();
        // The run's "请稍候" line is done with; a leftover mark would read as a message.
        session_.requestStatus(QString());
        target_ = nullptr;
        emit finished();
        // A setting error repeats on every attempt; it is shown once per run.
        if (!error->empty()) messages().information(dialogParent_, QString::fromStdString(*error));
      });
}

}  // namespace navrelo::ui
