// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Cancellation token for long work (generation runs, filters, list fills). The owner of the
// work (a window, the command line) keeps it; the work checks it between steps.
#include <atomic>
#include <memory>

namespace navrelo {

class CancelToken {
 public:
  void cancel() { flag_->store(true, std::memory_order_relaxed); }
  bool cancelled() const { return flag_->load(std::memory_order_relaxed); }
  void reset() { flag_->store(false, std::memory_order_relaxed); }

 private:
  // Shared so that copies handed to a worker see the same flag.
  std::shared_ptr<std::atomic<bool>> flag_ = std::make_shared<std::atomic<bool>>(false);
};

}  // namespace navrelo
