// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The numerology filter: its default allowed lists and the class lists of its number pickers,
// the tests over the stored texts of a generated name, and the run that streams a surname's
// rows through them.
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "app/cancel.h"
#include "domain/luck.h"
#include "names/filter_rows.h"
#include "names/stored_columns.h"

namespace navrelo::names {

// Default allowed lists of the numerology filter.
std::string DefaultGridList();                // 人格 地格 外格 总格
extern const char* const kDefaultTalentList;  // 三才
std::string AllNumbersList();                 // "1,2,...,81," (天格 box)

struct NumerologyFilterOptions {
  ElementRow second, last, anyOf, noneOf;  // row 3 here: at least one ticked element
  std::string tian = AllNumbersList();     // shown, never tested
  std::string ren = DefaultGridList(), di = ren, wai = ren, zong = ren;
  std::string talents = kDefaultTalentList;
};

class NumerologyFilter {
 public:
  explicit NumerologyFilter(NumerologyFilterOptions o);
  bool accepts(const db::NameView& r) const;  // includes the score floor of 80
  // The element tests of accepts() alone, reading only that column: false means accepts() is
  // false too.
  bool mayAccept(const StoredColumns& row) const;
  bool accepts(const db::NameRecord& r) const { return accepts(db::NameView::of(r)); }

 private:
  bool listed(size_t k, std::string_view token) const;
  NumerologyFilterOptions o_;
  struct GridList {
    std::vector<bool> numbers;          // whole-number entries, by value
    std::vector<std::string> others;    // any other entry text
  };
  std::array<GridList, 4> lists_;  // 人 地 外 总
};

int RunNumerologyFilter(const RowSource& rows, const NumerologyFilter& f, const CancelToken& cancel,
                        const FilterRowSink& sink, const FilterProgress& progress = {});

// The number pickers of the numerology filter: a class box ticks the numbers its class lists
// (domain/luck.h; 55 is under 大吉 and 半吉); only the 天格 picker's 大吉 box ticks 68.
using NumberClassBox = domain::LuckClass;
std::vector<int> PickerClassNumbers(NumberClassBox box, bool tianPicker);
// The ticks the shared grid picker starts with (大吉, 吉, 半吉 with 26 and 68), ascending.
std::vector<int> GridPickerDefaultNumbers();
// "确定" of a picker: each checked row's first column followed by ",".
std::string PickerText(const std::vector<std::string>& checkedFirstColumns);

// The numerology window's caption for a surname and its elements (ElementsOfName).
std::string NumerologyCaption(std::string_view surname, std::string_view surnameElements);

}  // namespace navrelo::names
