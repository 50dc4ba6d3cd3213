// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Reading the stored texts of a generated name the way the filters test them, without
// recomputing anything: the element column by GBK byte position, the stroke columns by their
// "-" separated numbers, and the ticked element rows held against the element column.
#include <array>
#include <string>
#include <string_view>

#include "db/name_record.h"

namespace navrelo::names {

// The texts of a stored row read one column at a time, when a test asks for them: the filters'
// first test looks at one or two columns of each row and reads the rest only for the rows it
// lets through.
enum class NameColumn { Name, Pinyin, Elements, Strokes, Kangxi, Grids };
class StoredColumns {
 public:
  virtual std::string_view text(NameColumn c) const = 0;

 protected:
  ~StoredColumns() = default;
};

// The columns of a row already read whole.
class ViewColumns final : public StoredColumns {
 public:
  explicit ViewColumns(const db::NameView& v) : v_(v) {}
  std::string_view text(NameColumn c) const override {
    switch (c) {
      case NameColumn::Name: return v_.name;
      case NameColumn::Pinyin: return v_.pinyin;
      case NameColumn::Elements: return v_.elements;
      case NameColumn::Strokes: return v_.strokes;
      case NameColumn::Kangxi: return v_.kangxi;
      case NameColumn::Grids: return v_.grids;
    }
    return {};
  }

 private:
  const db::NameView& v_;
};

// Stored-column readings (elements "火-金-火", strokes "7-8-9").
std::string SecondElement(std::string_view elements);  // bytes 4-5; empty when not a whole character
std::string LastElement(std::string_view elements);    // last two bytes
int SecondStrokes(std::string_view strokes);           // between the first and the last "-"
int LastStrokes(std::string_view strokes);             // after the last "-"
int TotalStrokes(std::string_view strokes);            // first three numbers
std::string GivenPart(std::string_view name);          // the name without its first character

// The same element readings as views into the stored text (no copy: the filters' hot path).
std::string_view SecondElementOf(std::string_view elements);
std::string_view LastElementOf(std::string_view elements);

// One row of element boxes and its switch.
struct ElementRow {
  bool on = false;
  std::array<bool, 5> boxes{};  // 金 木 水 火 土
  // "金水" -> the boxes of 金 and 水 ticked and the switch on.
  static ElementRow Of(std::string_view elements);
  // The element is one of the ticked ones (no ticked box rejects everything).
  bool admits(std::string_view element) const;
  // Every ticked element occurs in the text / none does / at least one does.
  bool allIn(std::string_view elements) const;
  bool noneIn(std::string_view elements) const;
  bool anyIn(std::string_view elements) const;
};

// The first two element rows of both filters: the second and the last character's element
// must be among the ticked ones, each row only when its switch is on.
bool PositionRowsAdmit(const ElementRow& second, const ElementRow& last, std::string_view elements);

}  // namespace navrelo::names
