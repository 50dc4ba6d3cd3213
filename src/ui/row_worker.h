#pragma once
// Runs one piece of long work (a filter, a list fill, a poetry run) on a worker thread and
// delivers its rows to the window in batches through queued calls. The work sees only copies
// of its inputs and a cancellation token, never the window, so a window may go away while
// the work is still finishing.
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <algorithm>
#include <chrono>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "app/cancel.h"

namespace navrelo::ui {

using Row = QStringList;

// Hands rows from the worker to the receiver's thread in order. At most one delivery is
// queued at a time and each lists at most kRowsPerTurn rows, so however fast the work runs the
// window gets back to its events (painting, clicks, timers) between deliveries.
class RowPoster {
 public:
  static constexpr size_t kRowsPerTurn = 2000;

  RowPoster(QObject* receiver, std::function<void(const std::vector<Row>&)> deliver)
      : s_(std::make_shared<Shared>()) {
    s_->receiver = receiver;
    s_->deliver = std::move(deliver);
  }
  void add(Row row) {
    std::lock_guard<std::mutex> lk(s_->m);
    if (s_->q.empty() || s_->q.back().fn) s_->q.emplace_back();
    s_->q.back().rows.push_back(std::move(row));
    schedule(s_);
  }
  // Kept for callers that mark the end of their rows; delivery needs no flush.
  void flush() {}
  // Runs f on the receiver's thread after every row added before it; dropped when the
  // receiver is gone.
  void post(std::function<void()> f) {
    std::lock_guard<std::mutex> lk(s_->m);
    s_->q.push_back(Item{{}, std::move(f)});
    schedule(s_);
  }

 private:
  struct Item {
    std::deque<Row> rows;
    std::function<void()> fn;
  };
  struct Shared {
    std::mutex m;
    std::deque<Item> q;
    bool scheduled = false;
    QPointer<QObject> receiver;
    std::function<void(const std::vector<Row>&)> deliver;
  };

  // Called with the lock held.
  static void schedule(const std::shared_ptr<Shared>& s) {
    if (s->scheduled) return;
    QObject* r = s->receiver.data();
    if (!r) return;
    s->scheduled = true;
    QMetaObject::invokeMethod(r, [s] { drain(s); }, Qt::QueuedConnection);
  }

  static void drain(const std::shared_ptr<Shared>& s) {
    size_t budget = kRowsPerTurn;
    for (;;) {
      std::vector<Row> rows;
      std::function<void()> fn;
      {
        std::lock_guard<std::mutex> lk(s->m);
        if (s->q.empty() || budget == 0) {
          s->scheduled = false;
          if (!s->q.empty()) schedule(s);
          return;
        }
        Item& front = s->q.front();
        if (front.fn) {
          fn = std::move(front.fn);
          s->q.pop_front();
        } else {
          size_t n = std::min(budget, front.rows.size());
          rows.reserve(n);
          for (size_t i = 0; i < n; ++i) {
            rows.push_back(std::move(front.rows.front()));
            front.rows.pop_front();
          }
          if (front.rows.empty()) s->q.pop_front();
          budget -= n;
        }
      }
      if (fn) fn();
      else if (!rows.empty() && s->deliver) s->deliver(rows);
    }
  }

  std::shared_ptr<Shared> s_;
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
