// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The random source of the generation modes. There is one per process (ProcessRandom), seeded
// from the clock on first use; tests and `--seed` reseed it to make runs repeatable.
#include <cstdint>
#include <mutex>
#include <random>

namespace navrelo::generation {

class Random {
 public:
  explicit Random(uint64_t seed) : engine_(static_cast<std::mt19937::result_type>(seed)) {}
  void seed(uint64_t s) {
    std::lock_guard<std::mutex> lock(mutex_);
    engine_.seed(static_cast<std::mt19937::result_type>(s));
  }
  uint32_t next() {
    std::lock_guard<std::mutex> lock(mutex_);
    return static_cast<uint32_t>(engine_());
  }
  // An integer in [a, b]: a + (next value mod (b - a + 1)). Requires a <= b.
  int between(int a, int b) { return a + static_cast<int>(next() % static_cast<uint32_t>(b - a + 1)); }

 private:
  std::mutex mutex_;  // a run on a worker and a window handler may draw at the same time
  std::mt19937 engine_;
};

Random& ProcessRandom();
void SeedProcessRandom(uint64_t seed);

}  // namespace navrelo::generation
