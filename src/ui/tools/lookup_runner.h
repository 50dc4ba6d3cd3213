// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The online lookups of the tool pages share one worker, so one lookup runs at a time: the
// work reads its inputs, runs off the GUI thread and hands its answer back; a lookup that
// throws (a damaged database) says why on its own status line.
#include <QPointer>
#include <functional>
#include <memory>
#include <string>

#include "db/database.h"
#include "divination/lookups.h"
#include "divination/services.h"
#include "ui/lookup_places.h"
#include "ui/run_controller.h"

class QLabel;
class QPushButton;
class QWidget;

namespace navrelo::ui {

class LookupRunner {
 public:
  using Answer = divination::LookupAnswer;
  using Work = std::function<Answer(const CancelToken&)>;

  LookupRunner();

  void setPlaces(LookupPlacesSource places) { places_ = std::move(places); }
  // Where the lookups read services.ini, the database and the current surname (read when a
  // lookup starts, on the GUI thread).
  LookupPlaces places() const { return places_ ? places_() : LookupPlaces{}; }

  bool running() const { return run_.running(); }
  // True (and says so on `status`, unless that is the running lookup's own line) while another
  // lookup runs.
  bool refuseWhileRunning(QLabel* status);
  // Runs `work` as the one lookup. `status` says it runs and, if it throws, why it failed;
  // `button` (may be null) reads 查询中… until it ends. `shown` gets the answer on the GUI
  // thread; `failed` hears the failure's line after `status` shows it.
  void start(QLabel* status, QPushButton* button, Work work, std::function<void(const Answer&)> shown,
             std::function<void(const QString& line)> failed = {});
  // Cancels the lookup and waits for its worker; nothing is delivered afterwards.
  void stop() { run_.stopAll(); }

 private:
  RunController<char> run_;
  LookupPlacesSource places_;
  QPointer<QLabel> status_;
  std::function<void(const QString&)> failed_;
};

divination::ServiceHosts hostsOf(const LookupPlaces& p);
// Each worker opens its own connection; null when there is no database to read. A file that
// cannot be opened fails the lookup (its answer would otherwise pass for "no row").
std::unique_ptr<db::Database> openDatabase(const std::string& path);
divination::LookupOptions optionsFor(const CancelToken& tok);
// Fills the controls under `page` that the answer names, and its status line with where the
// answer came from.
void showAnswer(QWidget* page, QLabel* status, const divination::LookupAnswer& a);

}  // namespace navrelo::ui
