// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Rows of texts packed one after another, each text behind its length (a varint: 7 bits a byte,
// low first), in large blocks that never move once written: a row's bytes stay where they were
// put, and growing the store never copies it (nor needs twice its size while doing so). The name
// lists and the filters' table-order scans keep their rows here.
#include <algorithm>
#include <cstddef>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace navrelo::text {

// The most bytes a varint of a size_t takes.
inline constexpr std::size_t kMaxVarintBytes = 10;

// Writes n at p; returns the byte after it.
inline char* putVarint(char* p, std::size_t n) {
  while (n >= 0x80) {
    *p++ = static_cast<char>(0x80 | (n & 0x7F));
    n >>= 7;
  }
  *p++ = static_cast<char>(n);
  return p;
}
inline void appendVarint(std::string& out, std::size_t n) {
  char buf[kMaxVarintBytes];
  out.append(buf, static_cast<std::size_t>(putVarint(buf, n) - buf));
}
// Reads the varint at p and moves p past it.
inline std::size_t takeVarint(const char*& p) {
  std::size_t n = 0;
  for (int shift = 0;; shift += 7) {
    const auto b = static_cast<unsigned char>(*p++);
    n |= static_cast<std::size_t>(b & 0x7F) << shift;
    if (b < 0x80) return n;
  }
}
// A text written as its length and its bytes; the reading moves p past it.
inline char* putText(char* p, std::string_view t) {
  p = putVarint(p, t.size());
  if (!t.empty()) std::memcpy(p, t.data(), t.size());
  return p + t.size();
}
inline std::string_view takeText(const char*& p) {
  const std::size_t n = takeVarint(p);
  const std::string_view t(p, n);
  p += n;
  return t;
}

class PackedRows {
 public:
  explicit PackedRows(std::size_t blockBytes) : blockBytes_(blockBytes) {}

  // Room for a row of at most `need` bytes (a row longer than a block gets a block of its own);
  // the row written there is kept once done() is told where it ends.
  char* room(std::size_t need) {
    if (blocks_.empty() || capacity_ - used_ < need) {
      capacity_ = std::max(blockBytes_, need);
      blocks_.push_back(std::make_unique<char[]>(capacity_));
      total_ += capacity_;
      used_ = 0;
    }
    return blocks_.back().get() + used_;
  }
  void done(const char* end) { used_ = static_cast<std::size_t>(end - blocks_.back().get()); }
  // Copies `bytes` in as one row; returns where it lies.
  const char* add(std::string_view bytes) {
    char* p = room(bytes.size());
    if (!bytes.empty()) std::memcpy(p, bytes.data(), bytes.size());
    done(p + bytes.size());
    return p;
  }
  void clear() {
    blocks_.clear();
    blocks_.shrink_to_fit();
    used_ = capacity_ = total_ = 0;
  }
  // The memory the blocks take.
  std::size_t bytes() const { return total_ + blocks_.capacity() * sizeof(blocks_[0]); }

 private:
  std::size_t blockBytes_;
  std::vector<std::unique_ptr<char[]>> blocks_;
  std::size_t used_ = 0, capacity_ = 0, total_ = 0;
};

}  // namespace navrelo::text
