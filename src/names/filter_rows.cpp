// SPDX-License-Identifier: GPL-3.0-or-later
#include "names/filter_rows.h"

namespace navrelo::names {

// Prefixing four zeros keeps the text at least four characters long, so the substr start never
// wraps below zero.
std::string CounterText(long n) {
  std::string s = "0000" + std::to_string(n);
  return s.substr(s.size() - 4);
}

std::vector<std::string> ListCells(int ordinal, const db::NameRecord& r) {
  return {std::to_string(ordinal), r.name, r.pinyin, r.elements, r.strokes, r.kangxi, r.grids, std::to_string(r.score)};
}

}  // namespace navrelo::names
