#pragma once
// Runs one piece of long work (a filter, a list fill, a poetry run) on a worker thread and
// delivers its rows to the window in batches through queued calls. The work sees only copies
// of its inputs and a cancellation token, never the window, so a window may go away while
// the work is still finishing.
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "app/cancel.h"

namespace navrelo::ui {

using Row = QStringList;

// Collects rows on the worker and posts them to the receiver every few milliseconds.
class RowPoster {
 public:
  RowPoster(QObject* receiver, std::function<void(const std::vector<Row>&)> deliver)
      : receiver_(receiver), deliver_(std::move(deliver)) {}
  void add(Row row) {
    pending_.push_back(std::move(row));
    auto now = std::chrono::steady_clock::now();
    if (pending_.size() >= 500 || now - last_ >= std::chrono::milliseconds(40)) flush();
  }
  // Posts anything pending; the worker calls it once more at the end.
  void flush() {
    last_ = std::chrono::steady_clock::now();
    if (pending_.empty()) return;
    post([d = deliver_, rows = std::move(pending_)] { d(rows); });
    pending_.clear();
  }
  // Runs f on the receiver's thread; dropped when the receiver is gone.
  void post(std::function<void()> f) {
    QObject* r = receiver_.data();
    if (!r) return;
    QMetaObject::invokeMethod(r, std::move(f), Qt::QueuedConnection);
  }

 private:
  QPointer<QObject> receiver_;
  std::function<void(const std::vector<Row>&)> deliver_;
  std::vector<Row> pending_;
  std::chrono::steady_clock::time_point last_ = std::chrono::steady_clock::now();
};

class RowWorker {
 public:
  RowWorker() = default;
  RowWorker(const RowWorker&) = delete;
  RowWorker& operator=(const RowWorker&) = delete;
  ~RowWorker() { stop(1000); }

  bool running() const { return state_ && !state_->done.load(); }

  // Starts work(token). Any earlier run is cancelled first (and left to end on its own).
  void start(std::function<void(const CancelToken&)> work) {
    if (running()) token_.cancel();
    if (thread_.joinable()) thread_.detach();
    token_ = CancelToken();
    state_ = std::make_shared<State>();
    auto st = state_;
    thread_ = std::thread([work = std::move(work), tok = token_, st] {
      work(tok);
      st->done.store(true);
    });
  }

  void cancel() { token_.cancel(); }
  const CancelToken& token() const { return token_; }

  // Cancels and waits up to `ms` milliseconds (processing the window's events meanwhile)
  // for the work to end. True when it ended.
  bool stop(int ms);

 private:
  struct State {
    std::atomic<bool> done{false};
  };
  CancelToken token_;
  std::shared_ptr<State> state_;
  std::thread thread_;
};

}  // namespace navrelo::ui
