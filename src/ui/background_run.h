#pragma once
// Runs one piece of long core work (a generation run, a list fill) on a worker thread and
// hands its rows to the GUI thread in batches through queued calls, so the window keeps
// painting and answering clicks. Widgets are only touched by the slots connected to rows()
// and finished(), which run on the GUI thread.
#include <QObject>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

#include "app/cancel.h"
#include "db/name_record.h"

namespace navrelo::ui {

class BackgroundRun : public QObject {
  Q_OBJECT
 public:
  // What the work reports: accepted rows and its attempt counter.
  struct Sink {
    std::function<void(db::NameRecord)> row;
    std::function<void(int done, int planned)> progress;
    // A message for the user (shown once, on the GUI thread).
    std::function<void(std::string)> notice;
  };
  using Work = std::function<void(const CancelToken&, const Sink&)>;

  explicit BackgroundRun(QObject* parent = nullptr);
  ~BackgroundRun() override;

  // Starts `work` on a fresh thread; false when a run is still going.
  bool start(Work work);
  void cancel();
  bool running() const { return running_; }
  // Cancels and waits for the thread (shut-down).
  void stopAndWait();

 signals:
  void rows(const std::vector<navrelo::db::NameRecord>& batch);
  void progress(int done, int planned);
  void notice(const QString& text);
  void finished(bool cancelled);

 private:
  void flush();
  void schedule();

  std::thread thread_;
  CancelToken token_;
  bool running_ = false;
  std::mutex mutex_;
  std::vector<db::NameRecord> pending_;
  int done_ = -1, planned_ = 0;
  std::vector<std::string> notices_;
  bool flushQueued_ = false;
  bool workDone_ = false;
};

}  // namespace navrelo::ui
