// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// One online lookup at a time, off the GUI thread. The work gets copies of its inputs and a
// cancellation token; its result comes back through a queued call on the receiver's thread and
// is dropped when the receiver is gone. The owner's destructor cancels the work (the HTTP
// client stops at its next progress check) and waits for the thread.
#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QString>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "app/cancel.h"

namespace navrelo::ui {

// Where the lookups find their settings and data, read when a lookup starts.
struct LookupPlaces {
  std::filesystem::path dataDir;  // services.ini and jryc.htm; empty: no data folder
  std::string databasePath;       // newdata.dll (N81, 姓氏起源); empty: none
  QString surname;                // the current surname
};
using LookupPlacesSource = std::function<LookupPlaces()>;

class LookupTask {
 public:
  explicit LookupTask(QObject* receiver) : receiver_(receiver) {}
  LookupTask(const LookupTask&) = delete;
  LookupTask& operator=(const LookupTask&) = delete;
  ~LookupTask() { cancelAndWait(); }

  bool running() const { return running_; }

  // Runs work(token) on a worker and then done(result) on the receiver's thread. False (and
  // nothing started) while an earlier lookup is still running.
  template <class Result>
  bool start(std::function<Result(const CancelToken&)> work, std::function<void(Result)> done) {
    if (running_) return false;
    if (thread_.joinable()) thread_.join();  // the previous worker has posted its result already
    running_ = true;
    token_ = CancelToken();
    QPointer<QObject> receiver = receiver_;
    bool* flag = &running_;
    auto alive = alive_;
    thread_ = std::thread([work = std::move(work), done = std::move(done), tok = token_, receiver, flag, alive] {
      Result r = work(tok);
      if (tok.cancelled() || !receiver) return;
      QMetaObject::invokeMethod(
          receiver.data(),
          [done, r = std::move(r), flag, alive]() mutable {
            if (!*alive) return;
            *flag = false;
            done(std::move(r));
          },
          Qt::QueuedConnection);
    });
    return true;
  }

  void cancelAndWait() {
    token_.cancel();
    *alive_ = false;
    if (thread_.joinable()) thread_.join();
    running_ = false;
    alive_ = std::make_shared<bool>(true);
  }

 private:
  QPointer<QObject> receiver_;
  std::thread thread_;
  CancelToken token_;
  bool running_ = false;
  // Cleared when the task is torn down, so a result still queued is not delivered.
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace navrelo::ui
