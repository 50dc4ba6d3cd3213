/*
 * Runs one Work callable on a std::thread and hands what it reports to this object's own thread
 * through queued calls to flush. The worker's Sink callbacks append rows, progress and notices to
 * buffers under mutex_ and call schedule, which keeps at most one flush queued. Each flush takes
 * up to one batch of rows and emits progress and rows. Once the work has returned and no rows are
 * left, flush joins the thread, clears running_, and emits finished followed by the stored
 * notices. start, cancel and stopAndWait are called from the owning thread.
 */
#include "ui/background_run.h"

#include <QMetaObject>
#include <QPointer>
#include <QThread>
#include <iterator>

namespace navrelo::ui {

BackgroundRun::BackgroundRun(QObject* parent) : QObject(parent) {}

// Cancels and joins, so the worker never calls back into a destroyed object.
BackgroundRun::~BackgroundRun() { stopAndWait(); }

bool BackgroundRun::start(Work work) {
  if (running_) return false;
  // A finished thread that was never joined must be joined here, because assigning to a joinable
  // std::thread calls std::terminate.
  if (thread_.joinable()) thread_.join();
  token_ = CancelToken();
  running_ = true;
  {
    std::lock_guard<std::mutex> lk(mutex_);
    pending_.clear();
    notices_.clear();
    // -1 marks "no new progress since the last flush".
    done_ = -1;
    flushQueued_ = false;
    workDone_ = false;
  }
  CancelToken token = token_;
  thread_ = std::thread([this, token, work = std::move(work)] {
    Sink sink;
    sink.row = [this](db::NameRecord r) {
      std::lock_guard<std::mutex> lk(mutex_);
      pending_.push_back(std::move(r));
      schedule();
    };
    sink.progress = [this](int done, int planned) {
      std::lock_guard<std::mutex> lk(mutex_);
      done_ = done;
      planned_ = planned;
      schedule();
    };
    sink.notice = [this](std::string text) {
      std::lock_guard<std::mutex> lk(mutex_);
      notices_.push_back(std::move(text));
      schedule();
    };
    try {
      work(token, sink);
    } catch (...) {
      // Failures read as an early end; the rows delivered so far stay.
    }
    std::lock_guard<std::mutex> lk(mutex_);
    workDone_ = true;
    schedule();
  });
  return true;
}

// Called with mutex_ held: at most one queued flush is outstanding, so rows arrive in
// batches whatever the rate of the worker.
void BackgroundRun::schedule() {
  if (flushQueued_) return;
  flushQueued_ = true;
  QMetaObject::invokeMethod(this, &BackgroundRun::flush, Qt::QueuedConnection);
}

void BackgroundRun::flush() {
  // At most kBatch rows per turn, so one turn never keeps the event loop long.
  constexpr size_t kBatch = 300;
  std::vector<db::NameRecord> batch;
  std::vector<std::string> notes;
  int done, planned;
  bool finishedNow;
  {
    std::lock_guard<std::mutex> lk(mutex_);
    if (pending_.size() <= kBatch) {
      batch.swap(pending_);
    } else {
      batch.assign(std::make_move_iterator(pending_.begin()), std::make_move_iterator(pending_.begin() + kBatch));
      pending_.erase(pending_.begin(), pending_.begin() + kBatch);
    }
    done = done_;
    planned = planned_;
    done_ = -1;
    flushQueued_ = false;
    // For example, 750 pending rows go out as 300, 300, then 150, and finished is emitted only on
    // the turn that takes the last 150.
    finishedNow = workDone_ && pending_.empty();
    if (!pending_.empty()) schedule();
    if (finishedNow) notes.swap(notices_);
  }
  // After stopAndWait clears running_, any flushes still queued deliver nothing.
  if (!running_) return;
  if (done >= 0) emit progress(done, planned);
  if (!batch.empty()) emit rows(batch);
  if (finishedNow) {
    if (thread_.joinable()) thread_.join();
    running_ = false;
    emit finished(token_.cancelled());
    for (const auto& n : notes) emit notice(QString::fromStdString(n));
  }
}

void BackgroundRun::cancel() { token_.cancel(); }

void BackgroundRun::stopAndWait() {
  token_.cancel();
  if (thread_.joinable()) thread_.join();
  running_ = false;
}

}  // namespace navrelo::ui
