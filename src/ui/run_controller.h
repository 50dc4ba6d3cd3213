// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The one way the windows run long work (generation runs, filters, list fills, outside
// requests): the work runs on a worker thread with a cancellation token and hands rows and
// callbacks back to the GUI thread in order, in bounded batches, so the window keeps painting
// and answering between deliveries.
//
// Every run has an id. Starting a run retires the previous one: it is cancelled and whatever it
// still delivers is dropped, so a list only ever shows the rows of its latest run. A retired
// run's thread is joined once it has ended (or when the controller goes), never detached. The
// worker only sees the token and the delivery queue, never a widget; the queue's receiver is
// owned by the controller, which joins every thread before the receiver goes.
#include <QObject>
#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "app/cancel.h"

namespace navrelo::ui {

template <class Row>
class RunController {
 public:
  // Rows handed to the window per turn of the event loop.
  static constexpr size_t kRowsPerTurn = 300;
  // What the filter lists allow in flight (setMaxQueuedRows): enough to keep the window busy.
  static constexpr size_t kListRowsInFlight = 20000;

  // What the worker sees.
  class Context {
   public:
    const CancelToken& token() const { return token_; }
    bool cancelled() const { return token_.cancelled(); }
    // Queues one row; rows arrive through the controller's row sink in the order given. On a
    // bounded controller a full queue waits for the window to take rows (or for the run's end).
    void row(Row r) {
      std::unique_lock<std::mutex> lk(q_->m);
      while (q_->limit && q_->queued >= q_->limit && !q_->dead && !token_.cancelled())
        q_->room.wait_for(lk, std::chrono::milliseconds(20));  // a cancel is seen within this
      if (q_->items.empty() || q_->items.back().fn) q_->items.emplace_back();
      q_->items.back().rows.push_back(std::move(r));
      ++q_->queued;
      q_->scheduleLocked();
    }
    // Runs f on the GUI thread after every row queued before it; dropped if the run has been
    // retired by then.
    void post(std::function<void()> f) {
      std::lock_guard<std::mutex> lk(q_->m);
      Item it;
      it.fn = std::move(f);
      q_->items.push_back(std::move(it));
      q_->scheduleLocked();
    }

   private:
    friend class RunController;
    struct Queue;
    Context(CancelToken t, std::shared_ptr<Queue> q) : token_(std::move(t)), q_(std::move(q)) {}
    CancelToken token_;
    std::shared_ptr<Queue> q_;

   public:
    struct Item {
      std::vector<Row> rows;
      std::function<void()> fn;
    };
  };
  using Item = typename Context::Item;
  using Work = std::function<void(Context&)>;
  using RowSink = std::function<void(std::vector<Row>&)>;
  using Finished = std::function<void(bool cancelled)>;

  explicit RunController(RowSink rows = {}) : sink_(std::move(rows)) {}
  RunController(const RunController&) = delete;
  RunController& operator=(const RunController&) = delete;
  // Cancels and joins every run; nothing is delivered any more.
  ~RunController() { stopAll(); }

  void setRowSink(RowSink rows) { sink_ = std::move(rows); }
  // Runs started afterwards hold at most `rows` undelivered rows: a worker that finds more
  // rows than the window can take waits, so a long run never piles its whole result up in the
  // queue. Only for work that holds nothing the window thread might wait for (a reading
  // connection of its own); 0: unbounded.
  void setMaxQueuedRows(size_t rows) { maxQueued_ = rows; }
  // Shown when the work of the current run ends with an exception (its message); `finished`
  // still runs after it.
  void setErrorSink(std::function<void(const std::string&)> f) { errorSink_ = std::move(f); }

  // Starts `work` as the new current run and returns its id. A current run still going is
  // retired first. `finished` runs on the GUI thread after the last delivery of this run, unless
  // it has been retired by then.
  std::uint64_t start(Work work, Finished finished = {}) {
    retireCurrent();
    runs_.erase(std::remove_if(runs_.begin(), runs_.end(), [](const std::shared_ptr<Run>& r) { return r->ended; }),
                runs_.end());
    auto run = std::make_shared<Run>();
    run->id = ++lastId_;
    run->finished = std::move(finished);
    run->queue = std::make_shared<typename Context::Queue>();
    run->queue->owner = this;
    run->queue->run = run.get();
    run->queue->receiver = &receiver_;
    run->queue->selfRef = run->queue;
    run->queue->limit = maxQueued_;
    current_ = run;
    lastToken_ = run->token;
    runs_.push_back(run);
    Context ctx(run->token, run->queue);
    run->thread = std::thread([ctx, work = std::move(work)]() mutable {
      std::string error;
      try {
        work(ctx);
      } catch (const std::exception& e) {
        error = *e.what() ? e.what() : "未知错误";
      } catch (...) {
        // Nothing may leave a worker thread (that ends the program); the run fails instead.
        error = "未知错误";
      }
      // The end marker: the GUI side joins the thread once it gets here.
      std::lock_guard<std::mutex> lk(ctx.q_->m);
      ctx.q_->error = std::move(error);
      ctx.q_->workDone = true;
      ctx.q_->scheduleLocked();
    });
    return run->id;
  }

  // The current run counts as running until it ends or is cancelled (a cancelled run no longer
  // blocks a new start; its rest is dropped once a new run starts).
  bool running() const { return current_ && !current_->ended && !current_->token.cancelled(); }
  // True while the current run's thread has not delivered its end, cancelled or not.
  bool busy() const { return current_ && !current_->ended; }
  std::uint64_t currentId() const { return current_ ? current_->id : 0; }
  void cancel() {
    if (current_) current_->token.cancel();
  }
  // The token of the latest run (cancelled once that run was stopped or retired).
  const CancelToken& token() const { return lastToken_; }

  // Cancels every run and waits for their threads (closing a window). Nothing queued is
  // delivered afterwards.
  void stopAll() {
    for (auto& r : runs_) r->token.cancel();
    for (auto& r : runs_) {
      if (r->thread.joinable()) r->thread.join();
      r->retired = true;
      std::lock_guard<std::mutex> lk(r->queue->m);
      r->queue->dead = true;  // a drain under way stops at its next step
      r->queue->room.notify_all();
    }
    runs_.clear();
    current_.reset();
  }

 private:
  struct Run {
    std::uint64_t id = 0;
    CancelToken token;
    std::thread thread;
    Finished finished;
    bool ended = false;    // end marker processed on the GUI thread
    bool retired = false;  // a newer run has started: deliveries are dropped
    std::shared_ptr<typename Context::Queue> queue;
  };

  void retireCurrent() {
    if (!current_) return;
    current_->token.cancel();
    current_->retired = true;
    current_.reset();
  }

  // GUI thread: hands over up to kRowsPerTurn rows and the callbacks between them.
  void drain(const std::shared_ptr<typename Context::Queue>& q) {
    Run* run = q->run;
    size_t budget = kRowsPerTurn;
    for (;;) {
      std::vector<Row> rows;
      std::function<void()> fn;
      bool end = false;
      {
        std::lock_guard<std::mutex> lk(q->m);
        if (q->dead) return;
        if (q->items.empty()) {
          if (q->workDone && !q->endSeen) {
            q->endSeen = true;
            end = true;
          } else {
            q->scheduled = false;
            return;
          }
        } else if (budget == 0) {
          q->scheduled = false;
          q->scheduleLocked();
          return;
        } else {
          Item& front = q->items.front();
          if (front.fn) {
            fn = std::move(front.fn);
            q->items.pop_front();
          } else {
            const size_t n = std::min(budget, front.rows.size());
            if (n == front.rows.size()) {
              rows = std::move(front.rows);
              q->items.pop_front();
            } else {
              rows.assign(std::make_move_iterator(front.rows.begin()),
                          std::make_move_iterator(front.rows.begin() + static_cast<std::ptrdiff_t>(n)));
              front.rows.erase(front.rows.begin(), front.rows.begin() + static_cast<std::ptrdiff_t>(n));
            }
            budget -= n;
            q->queued -= n;
            q->room.notify_all();
          }
        }
      }
      if (end) {
        finishRun(run);
        return;
      }
      if (run->retired) continue;  // an older run: its rows are dropped
      if (fn) fn();
      else if (!rows.empty() && sink_) sink_(rows);
    }
  }

  void finishRun(Run* run) {
    if (run->thread.joinable()) run->thread.join();
    run->ended = true;
    Finished done;
    if (!run->retired) done = std::move(run->finished);
    const bool cancelled = run->token.cancelled();
    std::string error;
    if (!run->retired) {
      std::lock_guard<std::mutex> lk(run->queue->m);
      error = run->queue->error;
    }
    // Keep the current run's record (running() reads it); forget retired ones.
    runs_.erase(std::remove_if(runs_.begin(), runs_.end(),
                               [run, this](const std::shared_ptr<Run>& r) {
                                 return r.get() == run && r != current_;
                               }),
                runs_.end());
    if (!error.empty() && errorSink_) errorSink_(error);
    if (done) done(cancelled);
  }

  QObject receiver_;  // destroyed last: queued deliveries target it
  RowSink sink_;
  std::function<void(const std::string&)> errorSink_;
  std::shared_ptr<Run> current_;
  std::vector<std::shared_ptr<Run>> runs_;
  std::uint64_t lastId_ = 0;
  size_t maxQueued_ = 0;
  CancelToken lastToken_;
};

template <class Row>
struct RunController<Row>::Context::Queue {
  std::mutex m;
  std::deque<Item> items;
  bool scheduled = false;
  bool workDone = false;
  bool endSeen = false;
  bool dead = false;  // the run has been stopped and forgotten
  size_t limit = 0;   // most undelivered rows (0: no bound)
  size_t queued = 0;  // undelivered rows
  std::condition_variable room;
  std::string error;
  RunController* owner = nullptr;
  Run* run = nullptr;
  QObject* receiver = nullptr;

  // Called with m held: at most one drain is queued at a time.
  void scheduleLocked() {
    if (scheduled) return;
    scheduled = true;
    // The receiver outlives every worker (the controller joins them before it goes).
    std::weak_ptr<Queue> self = selfRef;
    QMetaObject::invokeMethod(receiver, [self] {
      if (auto q = self.lock()) q->owner->drain(q);
    }, Qt::QueuedConnection);
  }
  std::weak_ptr<Queue> selfRef;
};

}  // namespace navrelo::ui
