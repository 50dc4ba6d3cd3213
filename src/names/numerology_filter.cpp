// SPDX-License-Identifier: GPL-3.0-or-later
#include "names/numerology_filter.h"

#include <algorithm>

#include "text/utf8.h"

namespace navrelo::names {

// Builds the numerology filter's default list texts and picker ticks, and tests stored rows
// against the chosen lists. The constructor parses the 人, 地, 外 and 总 list texts once into lookup
// tables. accepts() then runs the cheap element checks of mayAccept, splits the stored 五格 text on
// commas and looks grids 1 to 4 up in their tables, strips dashes from the elements to find the 三才
// triple in the talent text, and last requires a score of 80. RunNumerologyFilter pulls rows until
// the source is empty or the run is cancelled.
const char* const kDefaultTalentList =
    "土木木,土木火,土火木,土火火,土火土,土火金,土土火,土土土,土土金,土金土,土金金,金土木,金土火,金土土,金土金,金金土,"
    "金水金,水木木,水木火,水木土,木木木,木木火,木木土,木火木,木火火,木火土,木土火,木水木,木水水,火木木,火木火,火木土,"
    "火火木,火火火,火土木,火土火,火土土,水金土,水金金,";

std::string DefaultGridList() {
  // The picker's default ticks less 26 and 68, which the boxes do not start with.
  std::string s;
  for (int n : GridPickerDefaultNumbers())
    if (n != 26 && n != 68) s += std::to_string(n) + ",";
  return s;
}

std::string AllNumbersList() {
  std::string s;
  for (int i = 1; i <= 81; ++i) s += std::to_string(i) + ",";
  return s;
}

namespace {

// Entries of a comma-terminated list that are whole numbers, as a lookup table.
std::vector<std::string> splitEntries(std::string_view list) {
  std::vector<std::string> out;
  size_t pos = 0;
  // Each comma ends an entry, so a trailing comma adds no empty entry: "5,13," gives "5" and "13".
  // Entries are trimmed, and "5,,6" yields an empty entry, which the constructor drops.
  while (pos < list.size()) {
    size_t e = list.find(',', pos);
    if (e == std::string_view::npos) e = list.size();
    out.push_back(text::trim(list.substr(pos, e - pos)));
    pos = e + 1;
  }
  return out;
}

// A decimal number of at most four digits without a leading zero; -1 otherwise.
int smallNumber(std::string_view t) {
  // Results stay within 0..9999, the size of each lookup table. "07" gives -1, so it becomes a
  // text entry that matches only the token "07".
  if (t.empty() || t.size() > 4 || (t.size() > 1 && t[0] == '0')) return -1;
  int v = 0;
  for (char c : t) {
    if (c < '0' || c > '9') return -1;
    v = v * 10 + (c - '0');
  }
  return v;
}

}  // namespace

NumerologyFilter::NumerologyFilter(NumerologyFilterOptions o) : o_(std::move(o)) {
  const std::string* texts[4] = {&o_.ren, &o_.di, &o_.wai, &o_.zong};
  for (size_t k = 0; k < 4; ++k) {
    // Every index smallNumber can return fits, so marking and lookup never go past the table.
    lists_[k].numbers.assign(10000, false);
    for (auto& e : splitEntries(*texts[k])) {
      int n = smallNumber(e);
      if (n >= 0) lists_[k].numbers[static_cast<size_t>(n)] = true;
      else if (!e.empty()) lists_[k].others.push_back(std::move(e));
    }
  }
}

bool NumerologyFilter::listed(size_t k, std::string_view token) const {
  int n = smallNumber(token);
  // Whole numbers are looked up by value; any other token must equal a stored text entry exactly.
  if (n >= 0) return lists_[k].numbers[static_cast<size_t>(n)];
  for (const auto& e : lists_[k].others)
    if (e == token) return true;
  return false;
}

bool NumerologyFilter::mayAccept(const StoredColumns& row) const {
  const auto& o = o_;
  // With no element row switched on, there is nothing to test.
  if (!o.second.on && !o.last.on && !o.anyOf.on && !o.noneOf.on) return true;
  const std::string_view elements = row.text(NameColumn::Elements);
  if (!PositionRowsAdmit(o.second, o.last, elements)) return false;
  if (o.anyOf.on && !o.anyOf.anyIn(elements)) return false;
  if (o.noneOf.on && !o.noneOf.noneIn(elements)) return false;
  return true;
}

bool NumerologyFilter::accepts(const db::NameView& r) const {
  const auto& o = o_;
  if (!mayAccept(ViewColumns(r))) return false;
  // 五格 is 天,人,地,外,总; 天格 is not tested.
  std::string_view g = r.grids;
  std::array<std::string_view, 5> grid{};
  size_t pos = 0;
  // A missing field stays empty. For "1,2", grids 2 to 4 are empty, and no empty token is ever
  // listed, so such a row is rejected.
  for (size_t k = 0; k < 5; ++k) {
    size_t e = g.find(',', pos);
    if (e == std::string_view::npos) {
      if (pos <= g.size()) grid[k] = g.substr(pos);
      pos = g.size() + 1;
      continue;
    }
    grid[k] = g.substr(pos, e - pos);
    pos = e + 1;
  }
  // Index k+1 skips 天格, so table k is checked against grids 1 to 4.
  for (size_t k = 0; k < 4; ++k)
    if (!listed(k, grid[k + 1])) return false;
  // The elements without their dashes; a stored text too long for the buffer is built on the heap.
  char buf[64];
  std::string longer;
  size_t n = 0;
  std::string_view triple;
  // At most 64 bytes are copied, so the stack buffer always holds the stripped text.
  if (r.elements.size() <= sizeof buf) {
    for (char c : r.elements)
      if (c != '-') buf[n++] = c;
    triple = std::string_view(buf, n);
  } else {
    for (char c : r.elements)
      if (c != '-') longer += c;
    triple = longer;
  }
  // Searches the whole comma-separated talent text for the stripped triple.
  if (o.talents.find(triple) == std::string::npos) return false;
  // The small tolerance lets a stored score that rounds to 80 pass.
  return r.score >= 80 - 1e-7;
}

int RunNumerologyFilter(const RowSource& rows, const NumerologyFilter& f, const CancelToken& cancel,
                        const FilterRowSink& sink, const FilterProgress& progress) {
  int listed = 0;
  long examined = 0;
  db::NameRecord r;
  // Cancellation is checked before each read. The sink gets the 1-based count of accepted rows,
  // and progress gets every examined row.
  while (!cancel.cancelled() && rows(r)) {
    if (f.accepts(r)) sink(++listed, r);
    ++examined;
    if (progress) progress(examined);
  }
  return listed;
}

std::vector<int> PickerClassNumbers(NumberClassBox box, bool tianPicker) {
  std::vector<int> v(domain::luckList(box).begin(), domain::luckList(box).end());
  // Only the 天格 picker's 大吉 box ticks 68.
  if (box == NumberClassBox::DaJi && !tianPicker) std::erase(v, 68);
  return v;
}

std::vector<int> GridPickerDefaultNumbers() {
  std::vector<int> v;
  for (NumberClassBox c : {NumberClassBox::DaJi, NumberClassBox::Ji, NumberClassBox::BanJi})
    v.insert(v.end(), domain::luckList(c).begin(), domain::luckList(c).end());
  std::sort(v.begin(), v.end());
  // A number listed under two classes, such as 55, appears only once after sorting.
  v.erase(std::unique(v.begin(), v.end()), v.end());
  return v;
}

std::string PickerText(const std::vector<std::string>& checkedFirstColumns) {
  std::string s;
  // The trailing comma matches the comma-terminated form the filter lists parse.
  for (const auto& c : checkedFirstColumns) s += c + ",";
  return s;
}

std::string NumerologyCaption(std::string_view surname, std::string_view surnameElements) {
  return "数理筛选     （姓氏<" + std::string(surname) + ">属性为<" + std::string(surnameElements) + ">）";
}

}  // namespace navrelo::names
