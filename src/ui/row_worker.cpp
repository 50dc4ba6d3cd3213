#include "ui/row_worker.h"

#include <QCoreApplication>
#include <QElapsedTimer>

namespace navrelo::ui {

bool RowWorker::stop(int ms) {
  token_.cancel();
  if (!thread_.joinable()) return true;
  QElapsedTimer t;
  t.start();
  while (state_ && !state_->done.load() && t.elapsed() < ms) {
    if (QCoreApplication::instance()) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  bool ended = !state_ || state_->done.load();
  // A run that has not noticed the token yet ends on its own; it holds no reference to us.
  if (ended) thread_.join();
  else thread_.detach();
  return ended;
}

}  // namespace navrelo::ui
