// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The super filter: the tests of its window over the stored texts of a generated name, applied
// in a fixed order, and the run that streams a surname's rows through them.
#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "app/cancel.h"
#include "names/filter_rows.h"
#include "names/stored_columns.h"
#include "quality/name_quality.h"

namespace navrelo::names {

struct StrokeRange {
  bool on = false;
  double from = 5;
  double to = 10;
};

enum class StrokeColumn { None, Plain, Kangxi };
enum class GenerationChar { None, Second, Last };

struct SuperFilterOptions {
  std::string minScore = "60";  // rows with 评分 above this
  bool onlyMode = false;
  std::string modeWord;         // 经典 高分 明星 诗词 组合
  ElementRow second, last, allWith, allWithout;
  StrokeColumn strokes = StrokeColumn::None;
  StrokeRange secondStrokes, lastStrokes;
  StrokeRange totalStrokes;
  bool secondPinyinOn = false, lastPinyinOn = false, anyPinyinOn = false;
  std::string secondPinyin, lastPinyin, anyPinyin;
  std::string contains;         // 编辑框必须含某个字
  GenerationChar generation = GenerationChar::None;
  std::string secondIs, lastIs; // 编辑框5, 编辑框6
  quality::QualitySwitches quality;  // name-quality tab: common characters, tones, homophones
  bool noCaution = false;            // no name judged 慎用
  quality::Sex sex = quality::Sex::Unknown;  // the child the names are judged for
};

// The highest stroke count a range may name: one character, and the whole name with its surname.
inline constexpr int kMaxCharacterStrokes = 30;
inline constexpr int kMaxTotalStrokes = 80;

// The options a face names when it refuses one; each face gives its own names (an option of
// the command line, a control's caption in the window).
enum class SuperFilterField {
  MinScore, Mode, Strokes, SecondStrokes, LastStrokes, TotalStrokes,
  SecondPinyin, LastPinyin, AnyPinyin, Contains, SecondIs, LastIs, Count
};
using SuperFilterFieldNames = std::array<std::string_view, static_cast<size_t>(SuperFilterField::Count)>;
struct SuperFilterProblem {
  SuperFilterField field;
  std::string message;  // starts with, or holds, the face's name of the field
};
// The rules options must meet before a run, checked in the order of the fields: a score of 0
// to 100, a known mode word, a stroke column for any range and ranges within it, pinyin of a
// few Latin letters and the any-character pinyin alone, one to three Han characters to contain,
// one Han character for the generation character. The first broken rule; nullopt when none is.
std::optional<SuperFilterProblem> CheckSuperFilterOptions(const SuperFilterOptions& o,
                                                          const SuperFilterFieldNames& names);

// Text options parsed once per run.
class SuperFilter {
 public:
  explicit SuperFilter(SuperFilterOptions o);
  bool accepts(const db::NameView& r) const;
  // The element and stroke tests of accepts() alone, reading only those columns: false means
  // accepts() is false too, so a run reads the other columns only where this holds.
  bool mayAccept(const StoredColumns& row) const;
  bool accepts(const db::NameRecord& r) const { return accepts(db::NameView::of(r)); }
  const SuperFilterOptions& options() const { return o_; }

 private:
  SuperFilterOptions o_;
  std::string secondPy_, lastPy_, anyPy_, contains_, secondIs_, lastIs_;
};

// Runs over a source until it ends or `cancel` is set; returns the number of rows listed.
int RunSuperFilter(const RowSource& rows, const SuperFilter& f, const CancelToken& cancel, const FilterRowSink& sink);

// The main window's mode radio button -> the label `当前模式` and the mode word of the query.
struct ModeWord {
  std::string label;  // "经典模式" …
  std::string word;   // "经典" …
};
// objectName of the ticked radio button (单选框经典模式, 单选框高分模式, 单选框未来之星,
// 单选框诗词模式, 单选框组合模式); nullopt for any other.
std::optional<ModeWord> ModeWordOf(std::string_view radioObjectName);

}  // namespace navrelo::names
