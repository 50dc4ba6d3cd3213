// SPDX-License-Identifier: GPL-3.0-or-later
#include "names/super_filter.h"

#include <cctype>

#include "calendar/moment_text.h"
#include "domain/mode.h"
#include "names/name_lists.h"
#include "numerology/full_name.h"
#include "text/utf8.h"

namespace navrelo::names {

namespace {

// The count is an integer and the bounds are doubles, so the 1e-7 margin only matters for bounds
// that are not whole numbers. Both ends are inclusive: a range of 5-10 admits 5 and 10.
bool inRange(const StrokeRange& r, int n) { return n >= r.from - 1e-7 && n <= r.to + 1e-7; }

// Readings are stored tone-marked (zhāng); a typed "zhang" or "Zhang" must match them, so
// both sides are compared in lower case with the tone marks dropped (ü and its tones -> v).
std::string foldPinyin(std::string_view s) {
  std::string out;
  out.reserve(s.size());
  // ASCII bytes are lower-cased one at a time. Any other character is read whole and looked up in
  // kFold. If it is found, it becomes one Latin letter; otherwise its bytes are kept as they are.
  // For example, "Zhāng" becomes "zhang" and "lǜ" becomes "lv".
  for (size_t i = 0; i < s.size();) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    if (c < 0x80) {
      out += static_cast<char>(std::tolower(c));
      ++i;
      continue;
    }
    const size_t start = i;
    text::nextCodePoint(s, i);
    const std::string_view ch = s.substr(start, i - start);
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
    if (!folded) out += ch;
  }
  return out;
}

// The second and third items of the pinyin text split at single spaces.
void syllables(std::string_view py, std::string_view& second, std::string_view& third) {
  // Both outputs are cleared first, so text with no space yields two empty views. For example,
  // "zhāng wěi míng" gives "wěi" and "míng". "zhāng wěi" gives "wěi" and an empty third item. A
  // doubled space yields an empty item.
  second = third = {};
  size_t a = py.find(' ');
  if (a == std::string_view::npos) return;
  size_t b = py.find(' ', a + 1);
  second = py.substr(a + 1, b == std::string_view::npos ? std::string_view::npos : b - a - 1);
  if (b == std::string_view::npos) return;
  size_t c = py.find(' ', b + 1);
  third = py.substr(b + 1, c == std::string_view::npos ? std::string_view::npos : c - b - 1);
}

// Only ranges whose switch is on are tested. Each one reads its own part of the same "-" separated
// stroke text, which mayAccept takes from the column chosen in the options.
bool strokesPass(const SuperFilterOptions& o, std::string_view strokes) {
  if (o.secondStrokes.on && !inRange(o.secondStrokes, SecondStrokes(strokes))) return false;
  if (o.lastStrokes.on && !inRange(o.lastStrokes, LastStrokes(strokes))) return false;
  if (o.totalStrokes.on && !inRange(o.totalStrokes, TotalStrokes(strokes))) return false;
  return true;
}

}  // namespace

// The typed readings and characters are stripped of spaces, and the readings are folded, once
// here. Each row then compares against ready texts. For example, a typed "Zhang Wei" is stored as
// "zhangwei".
SuperFilter::SuperFilter(SuperFilterOptions o) : o_(std::move(o)) {
  secondPy_ = foldPinyin(text::removeSpaces(o_.secondPinyin));
  lastPy_ = foldPinyin(text::removeSpaces(o_.lastPinyin));
  anyPy_ = foldPinyin(text::removeSpaces(o_.anyPinyin));
  contains_ = text::removeSpaces(o_.contains);
  secondIs_ = text::removeSpaces(o_.secondIs);
  lastIs_ = text::removeSpaces(o_.lastIs);
}

// The element column is read only when some element row is switched on. The stroke text is read
// only from the chosen column. With StrokeColumn::None, no stroke test runs at all.
bool SuperFilter::mayAccept(const StoredColumns& row) const {
  const auto& o = o_;
  if (o.second.on || o.last.on || o.allWith.on || o.allWithout.on) {
    const std::string_view elements = row.text(NameColumn::Elements);
    if (!PositionRowsAdmit(o.second, o.last, elements)) return false;
    if (o.allWith.on && !o.allWith.allIn(elements)) return false;
    if (o.allWithout.on && !o.allWithout.noneIn(elements)) return false;
  }
  if (o.strokes == StrokeColumn::Plain && !strokesPass(o, row.text(NameColumn::Strokes))) return false;
  if (o.strokes == StrokeColumn::Kangxi && !strokesPass(o, row.text(NameColumn::Kangxi))) return false;
  return true;
}

bool SuperFilter::accepts(const db::NameView& r) const {
  const auto& o = o_;
  if (!mayAccept(ViewColumns(r))) return false;
  // Only the second and third items of the stored pinyin are compared, and each is folded per row.
  // The any-reading test joins the two folded syllables without a space and looks for the typed
  // text anywhere in the result. For example, "wěi míng" becomes "weiming", which contains "eimi".
  if (o.secondPinyinOn || o.lastPinyinOn || o.anyPinyinOn) {
    std::string_view s2, s3;
    syllables(r.pinyin, s2, s3);
    if (o.secondPinyinOn && foldPinyin(s2) != secondPy_) return false;
    if (o.lastPinyinOn && foldPinyin(s3) != lastPy_) return false;
    if (o.anyPinyinOn && (foldPinyin(s2) + foldPinyin(s3)).find(anyPy_) == std::string::npos) return false;
  }
  // The name column is split only when one of the character tests applies. The generation tests
  // apply only to the position chosen in o.generation.
  if (!contains_.empty() || (!secondIs_.empty() && o.generation == GenerationChar::Second) ||
      (!lastIs_.empty() && o.generation == GenerationChar::Last)) {
    const std::string_view given = text::afterFirstChar(r.name);
    if (!contains_.empty() && given.find(contains_) == std::string::npos) return false;
    if (!secondIs_.empty() && o.generation == GenerationChar::Second &&
        given.substr(0, given.size() - text::afterFirstChar(given).size()) != secondIs_)
      return false;
    if (!lastIs_.empty() && o.generation == GenerationChar::Last && text::lastChar(given) != lastIs_) return false;
  }
  // Name quality last: the dearest test, only for rows every cheaper test has let through.
  if (o.quality.any() || o.noCaution) {
    // A row with a surname is judged as surname and name together, so the surname's length reaches
    // the assessment.
    const quality::NameQuality q = r.surname.empty() ? quality::AssessName(r.name, o.sex)
                                                     : quality::AssessName(numerology::FullName(r.name, r.surname), o.sex);
    if (!quality::Passes(q, o.quality)) return false;
    if (o.noCaution && q.verdict == quality::Verdict::Caution) return false;
  }
  return true;
}

// The same record is refilled by the source for every row. The sink receives the 1-based count of
// rows listed so far together with the row. Cancellation is checked before each read, so at most
// the row in hand finishes after it is set.
int RunSuperFilter(const RowSource& rows, const SuperFilter& f, const CancelToken& cancel, const FilterRowSink& sink) {
  int listed = 0;
  db::NameRecord r;
  while (!cancel.cancelled() && rows(r))
    if (f.accepts(r)) sink(++listed, r);
  return listed;
}

namespace {

// Readings as typed in the pinyin boxes: a few Latin letters (ü as v or ü).
bool pinyinText(const std::string& s) {
  // An empty text, or one of more than eight characters, is refused. Each remaining character must
  // be a single-byte letter or "ü".
  if (s.empty() || text::length(s) > 8) return false;
  for (const auto& c : text::splitChars(s))
    if (!(c.size() == 1 && std::isalpha(static_cast<unsigned char>(c[0]))) && c != "ü") return false;
  return true;
}

// to_string writes six decimals, and trailing zeros and then a bare point are removed. For
// example, 5 goes "5.000000" → "5." → "5", and 7.5 goes to "7.5".
std::string number(double v) {
  std::string s = std::to_string(v);
  s.erase(s.find_last_not_of('0') + 1);
  if (!s.empty() && s.back() == '.') s.pop_back();
  return s;
}

}  // namespace

std::optional<SuperFilterProblem> CheckSuperFilterOptions(const SuperFilterOptions& o,
                                                          const SuperFilterFieldNames& names) {
  using F = SuperFilterField;
  auto name = [&](F f) { return std::string(names[static_cast<size_t>(f)]); };
  auto problem = [&](F f, std::string message) { return SuperFilterProblem{f, std::move(message)}; };
  const int minScore = MinScoreOf(o.minScore);
  // A parsed score of 0 is accepted only when the text, spaces removed, is exactly "0". Any other
  // text that comes back as 0 is reported as not a score.
  if (minScore == 0 && text::removeSpaces(o.minScore) != "0")
    return problem(F::MinScore, name(F::MinScore) + " 应为 0 至 100 之间的分数，例如 0、50 或 60，收到：" +
                                    calendar::QuotedInput(o.minScore));
  if (minScore > 100)
    return problem(F::MinScore,
                   name(F::MinScore) + " 应为 0 至 100 之间的分数，收到：" + calendar::QuotedInput(o.minScore));
  if (o.onlyMode) {
    bool known = false;
    std::string words;
    // The known words are joined as "A、B、C 或 D", with "或" before the last one.
    for (size_t i = 0; i < domain::kNameModes.size(); ++i) {
      known = known || o.modeWord == domain::kNameModes[i].word;
      words += (i == 0 ? "" : i + 1 == domain::kNameModes.size() ? " 或 " : "、");
      words += domain::kNameModes[i].word;
    }
    if (!known)
      return problem(F::Mode, name(F::Mode) + " 只能是 " + words + "，收到：" + calendar::QuotedInput(o.modeWord));
  }
  const struct {
    F field;
    const StrokeRange& range;
    int max;
  } ranges[] = {{F::SecondStrokes, o.secondStrokes, kMaxCharacterStrokes},
                {F::LastStrokes, o.lastStrokes, kMaxCharacterStrokes},
                {F::TotalStrokes, o.totalStrokes, kMaxTotalStrokes}};
  // This loop runs in full before any bounds are checked. So with no stroke column chosen, the
  // problem names the stroke column even when a range is also out of bounds.
  for (const auto& r : ranges)
    if (r.range.on && o.strokes == StrokeColumn::None) return problem(F::Strokes, "请先选择简体笔画或康熙笔画");
  // The allowed bounds are 1 to 30 for one character and 1 to 80 for the total. The message
  // rebuilds the range as "from-to" using number().
  for (const auto& r : ranges)
    if (r.range.on && (r.range.from < 1 || r.range.to > r.max))
      return problem(r.field, name(r.field) + " 应写作 起-止，在 1 至 " + std::to_string(r.max) + " 之间，收到：" +
                                  calendar::QuotedInput(number(r.range.from) + "-" + number(r.range.to)));
  // The any-position reading cannot be switched on together with either positional reading.
  if ((o.secondPinyinOn || o.lastPinyinOn) && o.anyPinyinOn)
    return problem(F::AnyPinyin, name(F::AnyPinyin) + " 不能与 " + name(F::SecondPinyin) + "、" +
                                     name(F::LastPinyin) + " 同用");
  const struct {
    F field;
    bool on;
    const std::string& text;
  } readings[] = {{F::SecondPinyin, o.secondPinyinOn, o.secondPinyin},
                  {F::LastPinyin, o.lastPinyinOn, o.lastPinyin},
                  {F::AnyPinyin, o.anyPinyinOn, o.anyPinyin}};
  // The texts are checked with spaces removed, the same form the constructor folds.
  for (const auto& r : readings)
    if (r.on && !pinyinText(text::removeSpaces(r.text)))
      return problem(r.field,
                     name(r.field) + " 应为拼音字母（至多8个），收到：" + calendar::QuotedInput(r.text));
  // An empty text means the test is off. Otherwise the text must be all Han characters, three at
  // most.
  if (!o.contains.empty() && (!text::isAllHan(o.contains) || text::length(o.contains) > 3))
    return problem(F::Contains, name(F::Contains) + " 应为一到三个汉字，收到：" + calendar::QuotedInput(o.contains));
  const struct {
    F field;
    GenerationChar which;
    const std::string& text;
  } generation[] = {{F::SecondIs, GenerationChar::Second, o.secondIs}, {F::LastIs, GenerationChar::Last, o.lastIs}};
  // Only the box of the chosen generation position is checked. It must hold exactly one Han
  // character.
  for (const auto& g : generation)
    if (o.generation == g.which && (text::length(g.text) != 1 || !text::isAllHan(g.text)))
      return problem(g.field, name(g.field) + " 应为一个汉字，收到：" + calendar::QuotedInput(g.text));
  return std::nullopt;
}

// An unknown radio name gives nullopt. A known one gives its row's label and query word.
std::optional<ModeWord> ModeWordOf(std::string_view radio) {
  const auto mode = domain::nameModeFromRadio(radio);
  if (!mode) return std::nullopt;
  const domain::NameModeRow& w = domain::modeRow(*mode);
  return ModeWord{std::string(w.label), std::string(w.word)};
}

}  // namespace navrelo::names
