#pragma once
// The super filter and the numerology filter: tests over the stored texts of a generated name
// (never recomputed), applied in a fixed order, and the engines that stream a surname's rows,
// best score first, through them.
#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/cancel.h"
#include "db/name_record.h"

namespace navrelo::names {

// Elements in the order of the boxes: 金 木 水 火 土.
extern const std::array<const char*, 5> kElementOrder;

struct ElementRow {
  bool on = false;
  std::array<bool, 5> boxes{};  // 金 木 水 火 土
  // "金水" -> the boxes of 金 and 水 ticked and the switch on.
  static ElementRow Of(std::string_view elements);
};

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
};

// Default allowed lists of the numerology filter.
extern const char* const kDefaultGridList;    // 人格 地格 外格 总格
extern const char* const kDefaultTalentList;  // 三才
std::string AllNumbersList();                 // "1,2,...,81," (天格 box)

struct NumerologyFilterOptions {
  ElementRow second, last, anyOf, noneOf;  // row 3 here: at least one ticked element
  std::string tian = AllNumbersList();     // shown, never tested
  std::string ren = kDefaultGridList, di = kDefaultGridList, wai = kDefaultGridList, zong = kDefaultGridList;
  std::string talents = kDefaultTalentList;
};

// Column readings (stored texts, read by GBK byte position).
std::string SecondElement(std::string_view elements);  // bytes 4-5; empty when not a whole character
std::string LastElement(std::string_view elements);    // last two bytes
int SecondStrokes(std::string_view strokes);           // between the first and the last "-"
int LastStrokes(std::string_view strokes);             // after the last "-"
int TotalStrokes(std::string_view strokes);            // first three numbers
std::string GivenPart(std::string_view name);          // the name without its first character

// Compiled forms: text options parsed once per run.
class SuperFilter {
 public:
  explicit SuperFilter(SuperFilterOptions o);
  bool accepts(const db::NameRecord& r) const;
  const SuperFilterOptions& options() const { return o_; }

 private:
  SuperFilterOptions o_;
  std::string secondPy_, lastPy_, anyPy_, contains_, secondIs_, lastIs_;
};

class NumerologyFilter {
 public:
  explicit NumerologyFilter(NumerologyFilterOptions o);
  bool accepts(const db::NameRecord& r) const;  // includes the score floor of 80

 private:
  bool listed(size_t k, std::string_view token) const;
  NumerologyFilterOptions o_;
  struct GridList {
    std::vector<bool> numbers;          // whole-number entries, by value
    std::vector<std::string> others;    // any other entry text
  };
  std::array<GridList, 4> lists_;  // 人 地 外 总
};

// Called with each accepted row and its 1-based ordinal.
using FilterRowSink = std::function<void(int ordinal, const db::NameRecord&)>;
// Called with the number of rows examined so far (the numerology counter).
using FilterProgress = std::function<void(long examined)>;

// Source of rows, best score first; returns false when exhausted.
using RowSource = std::function<bool(db::NameRecord&)>;

// Runs over a source until it ends or `cancel` is set; returns the number of rows listed.
int RunSuperFilter(const RowSource& rows, const SuperFilter& f, const CancelToken& cancel, const FilterRowSink& sink);
int RunNumerologyFilter(const RowSource& rows, const NumerologyFilter& f, const CancelToken& cancel,
                        const FilterRowSink& sink, const FilterProgress& progress = {});

// The counter text of 标签超级筛选数: last four digits of "0000" + n ("0007", "2345" for 12345).
std::string CounterText(long n);

// The eight list cells of a row: ordinal and the seven texts.
std::vector<std::string> ListCells(int ordinal, const db::NameRecord& r);

}  // namespace navrelo::names

namespace navrelo::names {

// The number pickers of the numerology filter: the class boxes' hard-coded lists (the 天格
// picker's 大吉 list also holds 68; 55 is in 大吉 although the table calls it 半吉).
enum class NumberClassBox { DaJi, Ji, BanJi, Xiong, DaXiong };
std::vector<int> PickerClassNumbers(NumberClassBox box, bool tianPicker);
// The ticks the shared grid picker starts with (大吉, 吉, 半吉 with 26 and 68).
extern const char* const kGridPickerDefaultList;
// "确定" of a picker: each checked row's first column followed by ",".
std::string PickerText(const std::vector<std::string>& checkedFirstColumns);

// The main window's mode radio button -> the label `当前模式` and the mode word of the query.
struct ModeWord {
  std::string label;  // "经典模式" …
  std::string word;   // "经典" …
};
// objectName of the ticked radio button (单选框经典模式, 单选框高分模式, 单选框未来之星,
// 单选框诗词模式, 单选框组合模式); nullopt for any other.
std::optional<ModeWord> ModeWordOf(std::string_view radioObjectName);

// The numerology window's caption for a surname and its elements (ElementsOfName).
std::string NumerologyCaption(std::string_view surname, std::string_view surnameElements);

}  // namespace navrelo::names
