#pragma once
// Damage made on purpose: pages of a database file overwritten in place with zero bytes, as a
// failing disk or a torn write leaves them, and rows long enough to hold pages of their own
// (overflow pages, which only a read of that row meets).
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "db/database.h"

namespace navrelo::tests {

// Letters that do not compress: as a row's text or inside a compressed block they spill over
// several pages.
inline std::string incompressibleText(size_t n) {
  std::mt19937 random(7);
  std::string s(n, 'a');
  for (char& c : s) c = static_cast<char>('a' + random() % 26);
  return s;
}

// The page numbers `sql` lists (first column), read from `file`; nullopt when this SQLite has
// no dbstat table to ask.
inline std::optional<std::vector<int64_t>> pagesOf(const std::filesystem::path& file, const std::string& sql) {
  std::vector<int64_t> pages;
  try {
    auto d = db::Database::open(file, db::Database::Mode::ReadOnly);
    auto st = d.prepare(sql);
    while (st.step()) pages.push_back(st.integer(0));
  } catch (const db::DbError&) {
    return std::nullopt;
  }
  return pages;
}

// Overwrites the pages (1-based) with zero bytes.
inline void wipePages(const std::filesystem::path& file, const std::vector<int64_t>& pages) {
  int64_t pageSize;
  {
    auto d = db::Database::open(file, db::Database::Mode::ReadOnly);
    auto st = d.prepare("PRAGMA page_size");
    st.step();
    pageSize = st.integer(0);
  }
  std::fstream f(file, std::ios::in | std::ios::out | std::ios::binary);
  const std::string zeros(static_cast<size_t>(pageSize), '\0');
  for (int64_t p : pages) {
    f.seekp((p - 1) * pageSize);
    f.write(zeros.data(), static_cast<std::streamsize>(zeros.size()));
  }
}

}  // namespace navrelo::tests
