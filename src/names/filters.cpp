/*
 * Tests stored generated names against the two filters and parses the text columns they read. A
 * row's element text is read at GBK byte offsets, its stroke texts are split at '-', its pinyin is
 * folded to toneless lower case and its grid text is split at commas. SuperFilter and
 * NumerologyFilter normalise their options once at construction; accepts() then runs its tests in
 * order and rejects at the first one that fails. RunSuperFilter and RunNumerologyFilter pull rows
 * from a RowSource through accepts() into a sink until the source is exhausted or cancelled. The
 * picker number classes, default lists, mode words and caption text follow at the end.
 */
#include "names/filters.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "text/utf8.h"

namespace navrelo::names {

// Box i of every ElementRow stands for kElementOrder[i], and ElementRow::Of, elementIsOneOf and
// both accepts() rely on this index order.
const std::array<const char*, 5> kElementOrder = {"金", "木", "水", "火", "土"};

// Comma-terminated like every list NumerologyFilter parses, so splitEntries finds no empty last
// entry.
const char* const kDefaultGridList =
    "1,3,5,6,7,8,11,13,15,16,17,18,21,23,24,25,27,29,30,31,32,33,35,37,38,39,41,45,47,48,49,51,52,55,57,58,61,63,"
    "65,67,71,72,75,77,81,";
// Each entry is a three-element text, matched as a substring against a row's elements with their
// '-' removed.
const char* const kDefaultTalentList =
    "土木木,土木火,土火木,土火火,土火土,土火金,土土火,土土土,土土金,土金土,土金金,金土木,金土火,金土土,金土金,金金土,"
    "金水金,水木木,水木火,水木土,木木木,木木火,木木土,木火木,木火火,木火土,木土火,木水木,木水水,火木木,火木火,火木土,"
    "火火木,火火火,火土木,火土火,火土土,水金土,水金金,";

// Every number from 1 to 81, each followed by a comma: "1,2,…,81,".
std::string AllNumbersList() {
  std::string s;
  for (int i = 1; i <= 81; ++i) s += std::to_string(i) + ",";
  return s;
}

// Switches the row on and ticks each element found anywhere in the text: "土-木-火" ticks 木, 火 and 土
// and leaves 金 and 水 unticked.
ElementRow ElementRow::Of(std::string_view elements) {
  ElementRow r;
  r.on = true;
  for (size_t i = 0; i < kElementOrder.size(); ++i)
    r.boxes[i] = elements.find(kElementOrder[i]) != std::string_view::npos;
  return r;
}

namespace {

// Length in bytes of the UTF-8 sequence led by c.
size_t seqLen(unsigned char c) {
  // A continuation byte or invalid lead byte counts as one byte, so every scan below still
  // advances by at least one.
  if (c < 0x80) return 1;
  if ((c & 0xE0) == 0xC0) return 2;
  if ((c & 0xF0) == 0xE0) return 3;
  if ((c & 0xF8) == 0xF0) return 4;
  return 1;
}

// GBK width of a UTF-8 character: ASCII 1, characters outside the BMP take GB18030's 4 bytes.
size_t gbkWidthOf(size_t len) { return len == 1 ? 1 : (len == 4 ? 4 : 2); }

// The character at GBK byte offset `off` (0-based) when a whole two-byte character starts there.
std::string_view charAtGbkOffset(std::string_view s, size_t off) {
  size_t g = 0;
  for (size_t i = 0; i < s.size();) {
    // The length is capped at the bytes left, so a sequence cut off at the end never reads past
    // the view.
    size_t len = std::min(seqLen(static_cast<unsigned char>(s[i])), s.size() - i);
    size_t w = gbkWidthOf(len);
    // Only a character that starts exactly at `off` counts. In "土-木-火" the GBK offsets are 土 0,
    // '-' 2 and 木 3, so offset 3 gives 木. In "土木火" the offsets run 0, 2, 4, so 3 is passed over
    // and the result is empty.
    if (g == off) return w == 2 ? s.substr(i, len) : std::string_view();
    if (g > off) return {};
    g += w;
    i += len;
  }
  return {};
}

std::string_view lastTwoByteChar(std::string_view s) {
  if (s.empty()) return {};
  // Steps back over continuation bytes to the lead byte of the last character; an empty text was
  // already answered with empty.
  size_t i = s.size() - 1;
  while (i > 0 && (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80) --i;
  std::string_view c = s.substr(i);
  // A one-byte character such as a trailing digit or '-', or a four-byte one, yields empty, so
  // only a two- or three-byte UTF-8 character is returned.
  return gbkWidthOf(c.size()) == 2 && c.size() > 1 ? c : std::string_view();
}

// The leading number of a text, the way a lenient numeric read takes "8-9" as 8 and "" as 0.
int leadingNumber(std::string_view s) {
  size_t i = 0;
  while (i < s.size() && s[i] == ' ') ++i;
  // Digits stop being added once the value reaches 100000000, which keeps it within int. "  12笔"
  // reads 12, and "-3" reads 0 because no sign is taken.
  long v = 0;
  while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i])) && v < 100000000) v = v * 10 + (s[i++] - '0');
  return static_cast<int>(v);
}

// Both bounds are inclusive and widened by 1e-7, so a bound a rounding error away from a whole
// number still admits that number.
bool inRange(const StrokeRange& r, int n) { return n >= r.from - 1e-7 && n <= r.to + 1e-7; }

// Readings are stored tone-marked (zhāng); a typed "zhang" or "Zhang" must match them, so
// both sides are compared in lower case with the tone marks dropped (ü and its tones -> v).
std::string foldPinyin(std::string_view s) {
  std::string out;
  out.reserve(s.size());
  for (size_t i = 0; i < s.size();) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    if (c < 0x80) {
      out += static_cast<char>(std::tolower(c));
      ++i;
      continue;
    }
    size_t len = std::min(seqLen(c), s.size() - i);
    std::string_view ch = s.substr(i, len);
    i += len;
    // Tone-marked letters map to the bare letter and every ü form maps to 'v', so "Lǜ" folds to
    // "lv" and "Zhāng" to "zhang".
    static const struct {
      const char* from;
      char to;
    } kFold[] = {{"ā", 'a'}, {"á", 'a'}, {"ǎ", 'a'}, {"à", 'a'}, {"ē", 'e'}, {"é", 'e'}, {"ě", 'e'}, {"è", 'e'},
                 {"ī", 'i'}, {"í", 'i'}, {"ǐ", 'i'}, {"ì", 'i'}, {"ō", 'o'}, {"ó", 'o'}, {"ǒ", 'o'}, {"ò", 'o'},
                 {"ū", 'u'}, {"ú", 'u'}, {"ǔ", 'u'}, {"ù", 'u'}, {"ü", 'v'}, {"ǖ", 'v'}, {"ǘ", 'v'}, {"ǚ", 'v'},
                 {"ǜ", 'v'}, {"Ā", 'a'}, {"Á", 'a'}, {"Ǎ", 'a'}, {"À", 'a'}, {"Ē", 'e'}, {"É", 'e'}, {"Ě", 'e'},
                 {"È", 'e'}, {"Ō", 'o'}, {"Ó", 'o'}, {"Ǒ", 'o'}, {"Ò", 'o'}, {"ń", 'n'}, {"ň", 'n'}, {"ǹ", 'n'},
                 {"ḿ", 'm'}};
    bool folded = false;
    for (const auto& f : kFold)
      if (ch == f.from) {
        out += f.to;
        folded = true;
        break;
      }
    // Characters outside the table, Chinese ones included, are copied unchanged.
    if (!folded) out += ch;
  }
  return out;
}

// The second and third items of the pinyin text split at single spaces.
void syllables(std::string_view py, std::string_view& second, std::string_view& third) {
  // Items are split at each single space, so "zhāng zǐ hán" gives "zǐ" and "hán". One syllable
  // leaves both empty, two leave the third empty, and a doubled space yields an empty item.
  second = third = {};
  size_t a = py.find(' ');
  if (a == std::string_view::npos) return;
  size_t b = py.find(' ', a + 1);
  second = py.substr(a + 1, b == std::string_view::npos ? std::string_view::npos : b - a - 1);
  if (b == std::string_view::npos) return;
  size_t c = py.find(' ', b + 1);
  third = py.substr(b + 1, c == std::string_view::npos ? std::string_view::npos : c - b - 1);
}

// Each range that is on is tested against its own reading of the stroke text, and one failing
// range rejects the row.
bool strokesPass(const SuperFilterOptions& o, std::string_view strokes) {
  if (o.secondStrokes.on && !inRange(o.secondStrokes, SecondStrokes(strokes))) return false;
  if (o.lastStrokes.on && !inRange(o.lastStrokes, LastStrokes(strokes))) return false;
  if (o.totalStrokes.on && !inRange(o.totalStrokes, TotalStrokes(strokes))) return false;
  return true;
}

// Rows 1 and 2: the element must be one of the ticked ones (no ticked box rejects).
bool elementIsOneOf(const ElementRow& row, std::string_view element) {
  // An empty element never matches, so when the row is on, a row whose element could not be read
  // at its position is rejected.
  for (size_t i = 0; i < 5; ++i)
    if (row.boxes[i] && !element.empty() && element.find(kElementOrder[i]) != std::string_view::npos) return true;
  return false;
}

// Unlike lastTwoByteChar, this returns the last UTF-8 character whatever its width.
std::string_view lastCharOf(std::string_view s) {
  if (s.empty()) return {};
  size_t i = s.size() - 1;
  while (i > 0 && (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80) --i;
  return s.substr(i);
}

bool contains(std::string_view hay, const char* needle) { return hay.find(needle) != std::string_view::npos; }

}  // namespace

std::string SecondElement(std::string_view elements) { return std::string(charAtGbkOffset(elements, 3)); }
std::string LastElement(std::string_view elements) { return std::string(lastTwoByteChar(elements)); }

// "14-3-9" has dashes at 2 and 4, so the middle "3" gives 3; a text with no dash or only one dash
// gives 0.
int SecondStrokes(std::string_view s) {
  size_t first = s.find('-');
  size_t last = s.rfind('-');
  if (first == std::string_view::npos || first == last) return 0;
  return leadingNumber(s.substr(first + 1, last - first - 1));
}

// With no dash the whole text is read: "14-3-9" gives 9 and "7" gives 7.
int LastStrokes(std::string_view s) {
  size_t last = s.rfind('-');
  return leadingNumber(last == std::string_view::npos ? s : s.substr(last + 1));
}

// Sums at most the first three dash-separated parts: "14-3-9" gives 26, a fourth part is ignored
// and an unreadable part adds 0.
int TotalStrokes(std::string_view s) {
  int sum = 0;
  size_t pos = 0;
  for (int k = 0; k < 3; ++k) {
    size_t e = s.find('-', pos);
    sum += leadingNumber(s.substr(pos, e == std::string_view::npos ? std::string_view::npos : e - pos));
    if (e == std::string_view::npos) break;
    pos = e + 1;
  }
  return sum;
}

// Drops only the first character, so "张子涵" gives "子涵", and with a two-character surname its second
// character stays in the result.
std::string GivenPart(std::string_view name) {
  if (name.empty()) return {};
  return std::string(name.substr(std::min(seqLen(static_cast<unsigned char>(name[0])), name.size())));
}

// Query texts are normalised once here rather than per row: pinyin texts have their spaces removed
// and are folded like the rows' syllables, while character texts only have their spaces removed.
SuperFilter::SuperFilter(SuperFilterOptions o) : o_(std::move(o)) {
  secondPy_ = foldPinyin(text::removeSpaces(o_.secondPinyin));
  lastPy_ = foldPinyin(text::removeSpaces(o_.lastPinyin));
  anyPy_ = foldPinyin(text::removeSpaces(o_.anyPinyin));
  contains_ = text::removeSpaces(o_.contains);
  secondIs_ = text::removeSpaces(o_.secondIs);
  lastIs_ = text::removeSpaces(o_.lastIs);
}

// Each failed test returns at once; an option that is off, or a character text left empty, tests
// nothing.
bool SuperFilter::accepts(const db::NameRecord& r) const {
  const auto& o = o_;
  if (o.second.on && !elementIsOneOf(o.second, charAtGbkOffset(r.elements, 3))) return false;
  if (o.last.on && !elementIsOneOf(o.last, lastTwoByteChar(r.elements))) return false;
  // allWith needs every ticked element somewhere in the row and allWithout rejects on any of them,
  // whereas the second and last tests look at one position only.
  if (o.allWith.on)
    for (size_t i = 0; i < 5; ++i)
      if (o.allWith.boxes[i] && !contains(r.elements, kElementOrder[i])) return false;
  if (o.allWithout.on)
    for (size_t i = 0; i < 5; ++i)
      if (o.allWithout.boxes[i] && contains(r.elements, kElementOrder[i])) return false;
  // The stroke ranges read the plain column or the Kangxi column as chosen; any other choice skips
  // them.
  if (o.strokes == StrokeColumn::Plain && !strokesPass(o, r.strokes)) return false;
  if (o.strokes == StrokeColumn::Kangxi && !strokesPass(o, r.kangxi)) return false;
  if (o.secondPinyinOn || o.lastPinyinOn || o.anyPinyinOn) {
    std::string_view s2, s3;
    syllables(r.pinyin, s2, s3);
    if (o.secondPinyinOn && foldPinyin(s2) != secondPy_) return false;
    if (o.lastPinyinOn && foldPinyin(s3) != lastPy_) return false;
    // The folded second and third syllables are joined without a space, so "zihan" matches "zǐ
    // hán" across the boundary, and a fragment such as "ih" matches too.
    if (o.anyPinyinOn && (foldPinyin(s2) + foldPinyin(s3)).find(anyPy_) == std::string::npos) return false;
  }
  if (!contains_.empty() || (!secondIs_.empty() && o.generation == GenerationChar::Second) ||
      (!lastIs_.empty() && o.generation == GenerationChar::Last)) {
    std::string_view given = r.name;
    // The given part is the name without its first character, as in GivenPart.
    if (!given.empty()) given.remove_prefix(std::min(seqLen(static_cast<unsigned char>(given[0])), given.size()));
    if (!contains_.empty() && given.find(contains_) == std::string::npos) return false;
    // The first character of the given part must equal secondIs_ exactly; the generation option
    // decides whether this test or the last-character test applies.
    if (!secondIs_.empty() && o.generation == GenerationChar::Second && given.substr(0, given.empty() ? 0 : seqLen(static_cast<unsigned char>(given[0]))) != secondIs_) return false;
    if (!lastIs_.empty() && o.generation == GenerationChar::Last && lastCharOf(given) != lastIs_)
      return false;
  }
  return true;
}

namespace {

// Entries of a comma-terminated list that are whole numbers, as a lookup table.
std::vector<std::string> splitEntries(std::string_view list) {
  std::vector<std::string> out;
  size_t pos = 0;
  while (pos < list.size()) {
    size_t e = list.find(',', pos);
    // A missing final comma still ends the last entry, while an empty field between two commas
    // yields an empty entry.
    if (e == std::string_view::npos) e = list.size();
    out.push_back(text::trim(list.substr(pos, e - pos)));
    pos = e + 1;
  }
  return out;
}

// A decimal number of at most four digits without a leading zero; -1 otherwise.
int smallNumber(std::string_view t) {
  // "81" gives 81, while "081", "12345", "" and "8a" give -1, so every accepted value indexes the
  // 10000-slot table.
  if (t.empty() || t.size() > 4 || (t.size() > 1 && t[0] == '0')) return -1;
  int v = 0;
  for (char c : t) {
    if (c < '0' || c > '9') return -1;
    v = v * 10 + (c - '0');
  }
  return v;
}

}  // namespace

// Lists 0 to 3 are 人, 地, 外 and 总 in that order, matching grid tokens 1 to 4 in accepts().
NumerologyFilter::NumerologyFilter(NumerologyFilterOptions o) : o_(std::move(o)) {
  const std::string* texts[4] = {&o_.ren, &o_.di, &o_.wai, &o_.zong};
  for (size_t k = 0; k < 4; ++k) {
    // Numbers go into a flag table for a direct look-up. Other non-empty entries, such as "07",
    // are kept as text and match only an identical grid token.
    lists_[k].numbers.assign(10000, false);
    for (auto& e : splitEntries(*texts[k])) {
      int n = smallNumber(e);
      if (n >= 0) lists_[k].numbers[static_cast<size_t>(n)] = true;
      else if (!e.empty()) lists_[k].others.push_back(std::move(e));
    }
  }
}

bool NumerologyFilter::listed(size_t k, std::string_view token) const {
  // The token is parsed by the same rule as the list, so "7" in a row finds 7 in the table. An
  // empty token finds nothing, since empty entries are never stored.
  int n = smallNumber(token);
  if (n >= 0) return lists_[k].numbers[static_cast<size_t>(n)];
  for (const auto& e : lists_[k].others)
    if (e == token) return true;
  return false;
}

bool NumerologyFilter::accepts(const db::NameRecord& r) const {
  const auto& o = o_;
  if (o.second.on && !elementIsOneOf(o.second, charAtGbkOffset(r.elements, 3))) return false;
  if (o.last.on && !elementIsOneOf(o.last, lastTwoByteChar(r.elements))) return false;
  // anyOf needs at least one ticked element present, so with no box ticked it rejects every row.
  if (o.anyOf.on) {
    bool any = false;
    for (size_t i = 0; i < 5; ++i)
      if (o.anyOf.boxes[i] && contains(r.elements, kElementOrder[i])) any = true;
    if (!any) return false;
  }
  if (o.noneOf.on)
    for (size_t i = 0; i < 5; ++i)
      if (o.noneOf.boxes[i] && contains(r.elements, kElementOrder[i])) return false;
  // 五格 is 天,人,地,外,总; 天格 is not tested.
  std::string_view g = r.grids;
  std::array<std::string_view, 5> grid{};
  size_t pos = 0;
  for (size_t k = 0; k < 5; ++k) {
    size_t e = g.find(',', pos);
    // After the last comma, pos is moved past the end, so later slots stay empty instead of taking
    // the tail again. "12,23,15,8,35" sets 天 12, 人 23, 地 15, 外 8 and 总 35.
    if (e == std::string_view::npos) {
      if (pos <= g.size()) grid[k] = g.substr(pos);
      pos = g.size() + 1;
      continue;
    }
    grid[k] = g.substr(pos, e - pos);
    pos = e + 1;
  }
  // Grid k+1 is checked against list k, which skips 天 in slot 0; an unlisted or missing grid
  // rejects the row.
  for (size_t k = 0; k < 4; ++k)
    if (!listed(k, grid[k + 1])) return false;
  // The elements with every '-' dropped ("土-木-火" becomes "土木火") must appear as a substring of the
  // talents text.
  std::string triple;
  triple.reserve(r.elements.size());
  for (char c : r.elements)
    if (c != '-') triple += c;
  if (o.talents.find(triple) == std::string::npos) return false;
  // The score must reach 80, with the same 1e-7 margin as inRange.
  return r.score >= 80 - 1e-7;
}

// Cancellation is checked before each pull, and the ordinal counts accepted rows only, so it runs
// 1, 2, 3 however many rows are skipped; the count of accepted rows is returned.
int RunSuperFilter(const RowSource& rows, const SuperFilter& f, const CancelToken& cancel, const FilterRowSink& sink) {
  int listed = 0;
  db::NameRecord r;
  while (!cancel.cancelled() && rows(r))
    if (f.accepts(r)) sink(++listed, r);
  return listed;
}

int RunNumerologyFilter(const RowSource& rows, const NumerologyFilter& f, const CancelToken& cancel,
                        const FilterRowSink& sink, const FilterProgress& progress) {
  int listed = 0;
  long examined = 0;
  db::NameRecord r;
  while (!cancel.cancelled() && rows(r)) {
    if (f.accepts(r)) sink(++listed, r);
    ++examined;
    // examined counts every row pulled, accepted or not, and progress is called after each one
    // only when it is set.
    if (progress) progress(examined);
  }
  return listed;
}

// The four zeros keep the text at least four characters long; -5 becomes "00-5".
std::string CounterText(long n) {
  std::string s = "0000" + std::to_string(n);
  return s.substr(s.size() - 4);
}

std::vector<std::string> ListCells(int ordinal, const db::NameRecord& r) {
  return {std::to_string(ordinal), r.name, r.pinyin, r.elements, r.strokes, r.kangxi, r.grids, std::to_string(r.score)};
}

}  // namespace navrelo::names

namespace navrelo::names {

// The numbers of kDefaultGridList with 26 and 68 added.
const char* const kGridPickerDefaultList =
    "1,3,5,6,7,8,11,13,15,16,17,18,21,23,24,25,26,27,29,30,31,32,33,35,37,38,39,41,45,47,48,49,51,52,55,57,58,61,"
    "63,65,67,68,71,72,75,77,81,";

std::vector<int> PickerClassNumbers(NumberClassBox box, bool tianPicker) {
  switch (box) {
    case NumberClassBox::DaJi: {
      std::vector<int> v = {1, 3, 5, 11, 13, 15, 16, 18, 21, 23, 24, 25, 31, 32, 33, 35,
                            37, 39, 41, 45, 47, 48, 52, 55, 57, 61, 63, 65, 67, 68, 81};
      // 68 stays in the DaJi set only for the tian picker and is erased for the others.
      if (!tianPicker) v.erase(std::find(v.begin(), v.end(), 68));
      return v;
    }
    case NumberClassBox::Ji:
      return {7, 8};
    case NumberClassBox::BanJi:
      return {6, 17, 26, 27, 29, 30, 38, 49, 51, 55, 58, 71, 72, 75, 77};
    case NumberClassBox::Xiong:
      return {4,  9,  10, 12, 14, 19, 20, 22, 28, 36, 40, 42, 43, 44, 46, 50,
              53, 54, 56, 59, 60, 62, 64, 66, 69, 70, 73, 74, 76, 78, 79, 80};
    case NumberClassBox::DaXiong:
      return {2, 34};
  }
  // An enum value outside the five cases yields an empty list.
  return {};
}

// Each checked text gets a trailing comma, which is the comma-terminated form the lists take; with
// nothing checked the result is "".
std::string PickerText(const std::vector<std::string>& checkedFirstColumns) {
  std::string s;
  for (const auto& c : checkedFirstColumns) s += c + ",";
  return s;
}

// Each radio name maps to a long word and a short word; any other name gives nullopt.
std::optional<ModeWord> ModeWordOf(std::string_view radio) {
  if (radio == "单选框经典模式") return ModeWord{"经典模式", "经典"};
  if (radio == "单选框高分模式") return ModeWord{"高分模式", "高分"};
  if (radio == "单选框未来之星") return ModeWord{"明星字库", "明星"};
  if (radio == "单选框诗词模式") return ModeWord{"诗词模式", "诗词"};
  if (radio == "单选框组合模式") return ModeWord{"组合模式", "组合"};
  return std::nullopt;
}

// The surname and its element text are placed inside the angle brackets as given, without
// trimming.
std::string NumerologyCaption(std::string_view surname, std::string_view surnameElements) {
  return "数理筛选     （姓氏<" + std::string(surname) + ">属性为<" + std::string(surnameElements) + ">）";
}

}  // namespace navrelo::names
