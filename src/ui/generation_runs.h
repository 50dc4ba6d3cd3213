// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The random-mode runs of the main window (pages 5, 7, 9): one run at a time fills the list of
// its result page while the WaitingPanel shows; "点击停止" cancels it.
#include <QObject>

#include "db/name_record.h"
#include "generation/candidate.h"
#include "ui/run_controller.h"

class QWidget;

namespace navrelo::ui {

class ResultListPage;
class Session;
class WaitingPanel;

class GenerationRuns : public QObject {
  Q_OBJECT
 public:
  GenerationRuns(Session& session, WaitingPanel* waiting, QWidget* dialogParent);
  ~GenerationRuns() override;

  // Empties the page's list and starts a run into it; refused with "名字生成中……" while a run
  // is going.
  void start(ResultListPage* page, const generation::GenerationSettings& settings);
  void stop() { run_.cancel(); }
  // Closing: cancels and joins the run.
  void shutdown() { run_.stopAll(); }
  bool running() const { return run_.running(); }

 signals:
  void finished();

 private:
  Session& session_;
  WaitingPanel* waiting_;
  QWidget* dialogParent_;
  ResultListPage* target_ = nullptr;
  RunController<db::NameRecord> run_;
};

}  // namespace navrelo::ui
