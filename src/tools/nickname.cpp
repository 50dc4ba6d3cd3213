// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/nickname.h"

#include <algorithm>
#include <charconv>

#include "db/statements.h"
#include "generation/pools.h"
#include "numerology/characters.h"
#include "numerology/grids.h"
#include "quality/character_facts.h"
#include "text/gbk.h"
#include "text/utf8.h"

namespace navrelo::tools {

namespace {

using numerology::ElementOfCharacter;
using numerology::KangxiStrokeCount;

// Readings of each character on its own: a nickname has no surname, so no surname reading.
std::string readings(const std::vector<std::string>& chars) {
  // PinyinOf's readings are concatenated as returned, with no separator added here.
  std::string out;
  for (const auto& c : chars) out += numerology::PinyinOf(c, true);
  return out;
}

std::string elements(const std::vector<std::string>& chars) {
  std::vector<std::string> parts;
  for (const auto& c : chars) parts.push_back(ElementOfCharacter(c));
  return text::join(parts, " ");
}

// "a+b=s" (or "a+b+d=s"); one character gives its bare count. Returns the sum in `sum`.
std::string strokeText(const std::vector<std::string>& chars, int& sum) {
  sum = 0;
  std::string out;
  for (size_t i = 0; i < chars.size(); ++i) {
    int n = KangxiStrokeCount(chars[i]);
    sum += n;
    if (i) out += "+";
    out += std::to_string(n);
  }
  if (chars.size() > 1) out += "=" + std::to_string(sum);
  return out;
}

void evaluate(NicknameRow& row, int total, const NumberTexts& texts) {
  row.total = total;
  // The table has 82 slots, so 81 indexes it directly. A total of 0 or above 81 gets no text but
  // is still classified.
  row.text = total >= 1 && total <= 81 ? texts[static_cast<size_t>(total)] : std::string();
  row.cls = numerology::ClassifyNumber(total);
  row.evaluated = true;
}

// `counted` gives the elements and strokes, and `read` gives the pinyin. The surname's strokes are
// added to the nickname's, so 7+7=14 with a surname of 12 gives a total of 26.
NicknameRow rowOf(const std::vector<std::string>& counted, std::string nickname,
                  const std::vector<std::string>& read, int surnameStrokes, const NumberTexts& texts, int index) {
  NicknameRow row;
  row.index = index;
  row.nickname = std::move(nickname);
  row.pinyin = readings(read);
  row.elements = elements(counted);
  int sum = 0;
  row.strokes = strokeText(counted, sum);
  evaluate(row, sum + surnameStrokes, texts);
  return row;
}

}  // namespace

std::string NicknameRow::clipboardText() const {
  return nickname + "  " + pinyin + "  " + text + "  " + cls;
}

std::optional<NicknamePattern> NicknamePatternFromText(std::string_view t) {
  std::string s = text::removeSpaces(t);
  // Every bracket and 型 is removed wherever it stands, so the caption 【AA型】 becomes "AA".
  for (const char* strip : {"【", "】", "型"}) {
    for (size_t p; (p = s.find(strip)) != std::string::npos;) s.erase(p, std::string_view(strip).size());
  }
  if (s == "AA" || s == "aa") return NicknamePattern::Double;
  if (s == "小A" || s == "小a") return NicknamePattern::Little;
  if (s == "A儿" || s == "a儿") return NicknamePattern::Er;
  return std::nullopt;
}

NumberTexts LoadNumberTexts(db::Database& d) {
  NumberTexts texts;
  for (const auto& r : db::allN81(d)) {
    int n = 0;
    // The whole field must parse as a number. A later row with the same number replaces an earlier
    // one.
    const auto [end, ec] = std::from_chars(r.num.data(), r.num.data() + r.num.size(), n);
    // A row that is not one of the 81 numbers names none of them.
    if (ec == std::errc() && end == r.num.data() + r.num.size() && n >= 1 && n <= 81)
      texts[static_cast<size_t>(n)] = r.yy;
  }
  return texts;
}

namespace {
// There are 43 values each way, so 43 × 43 = 1,849 codes.
constexpr int kFirstByte = 0xB0, kLastByte = 0xDA;  // rows and columns of the draws
}  // namespace

bool SuitsANickname(char32_t cp) {
  const std::string utf8 = text::encode(cp);
  const std::string gbk = text::utf8ToGbk(utf8);
  // Characters outside GBK, and one-byte ones, stop here. Both bytes must also lie in the drawn
  // block.
  if (gbk.size() != 2) return false;
  for (unsigned char b : gbk)
    if (b < kFirstByte || b > kLastByte) return false;
  if (kBannedNicknameCharacters.find(utf8) != std::string_view::npos) return false;
  const quality::CharacterFacts f = quality::FactsOf(cp);
  return f.known && !f.standard && f.recognition == quality::Recognition::Common &&
         (f.suitability == quality::Suitability::Fine || f.suitability == quality::Suitability::Unusual) &&
         generation::UsedInNames(cp);
}

const std::vector<std::string>& NicknameCharacters() {
  // Built once on first use. Taking the high byte and then the low byte gives GB2312 order, and
  // codes that do not convert to exactly one code point are skipped.
  static const std::vector<std::string> chars = [] {
    std::vector<std::string> out;
    for (int high = kFirstByte; high <= kLastByte; ++high)
      for (int low = kFirstByte; low <= kLastByte; ++low) {
        const char bytes[2] = {static_cast<char>(high), static_cast<char>(low)};
        std::string ch = text::gbkToUtf8(std::string_view(bytes, 2));
        const std::u32string cp = text::decode(ch);
        if (cp.size() == 1 && SuitsANickname(cp[0])) out.push_back(std::move(ch));
      }
    return out;
  }();
  return chars;
}

std::string DrawNicknameCharacter(generation::Random& random) {
  const std::vector<std::string>& chars = NicknameCharacters();
  // The bounds 0 and size − 1 cover every index of the list.
  return chars[static_cast<size_t>(random.between(0, static_cast<int>(chars.size()) - 1))];
}

int SurnameStrokes(std::string_view surname) {
  int sum = 0;
  for (const auto& c : text::splitChars(text::removeSpaces(surname))) sum += KangxiStrokeCount(c);
  return sum;
}

// Er falls out of the switch to the final return. It displays as "A 儿" yet counts and reads the
// two characters A and 儿. Little counts the strokes of 小 too.
NicknameRow BuildNicknameRow(NicknamePattern pattern, std::string_view a, int surnameStrokes,
                             const NumberTexts& texts, int index) {
  const std::string A(a);
  switch (pattern) {
    case NicknamePattern::Double:
      return rowOf({A, A}, A + A, {A, A}, surnameStrokes, texts, index);
    case NicknamePattern::Little:
      return rowOf({"小", A}, "小" + A, {"小", A}, surnameStrokes, texts, index);
    case NicknamePattern::Er:
      break;
  }
  return rowOf({A, "儿"}, A + " 儿", {A, "儿"}, surnameStrokes, texts, index);
}

std::string CustomNicknameProblem(std::string_view typed) {
  auto chars = text::splitChars(text::removeSpaces(typed));
  for (const auto& c : chars) {
    char32_t cp = text::decode(c).front();
    // Characters are checked in order and the first problem is returned; empty input has no
    // problem.
    if (!text::isHan(cp)) return "“" + c + "”不是汉字，小名只能由汉字组成";
    // Stroke counts are checked only for one to three characters, the lengths that
    // EvaluateCustomNickname judges.
    if (chars.size() <= 3 && KangxiStrokeCount(c) == 0) return "查不到“" + c + "”的笔画，无法测算";
  }
  return {};
}

NicknameRow EvaluateCustomNickname(std::string_view typed, int surnameStrokes, const NumberTexts& texts) {
  const std::string t = text::removeSpaces(typed);
  auto chars = text::splitChars(t);
  // Empty input and four or more characters fall through to a row with only the ordinal, nickname
  // and readings; total stays 0 and evaluated stays false.
  if (!chars.empty() && chars.size() <= 3) return rowOf(chars, t, chars, surnameStrokes, texts, 1);
  NicknameRow row;
  row.index = 1;
  row.nickname = t;
  row.pinyin = readings(chars);
  return row;
}

void SortNicknamesByClass(std::vector<NicknameRow>& rows) {
  std::vector<std::pair<std::string, size_t>> keys;
  keys.reserve(rows.size());
  // Each key pairs the class in GBK with the row's position, so the sort moves keys and not rows.
  for (size_t i = 0; i < rows.size(); ++i) keys.emplace_back(text::utf8ToGbk(rows[i].cls), i);
  std::stable_sort(keys.begin(), keys.end(), [](const auto& x, const auto& y) {
    // Compare as unsigned bytes, the way the class texts order in GBK.
    return std::lexicographical_compare(x.first.begin(), x.first.end(), y.first.begin(), y.first.end(),
                                        [](char p, char q) { return static_cast<unsigned char>(p) < static_cast<unsigned char>(q); });
  });
  std::vector<NicknameRow> sorted;
  sorted.reserve(rows.size());
  // Every position occurs once, so each row is moved exactly once.
  for (const auto& k : keys) sorted.push_back(std::move(rows[k.second]));
  rows = std::move(sorted);
}

std::vector<NicknameRow> GenerateNicknames(NicknamePattern pattern, int count, int surnameStrokes,
                                           const NumberTexts& texts, generation::Random& random,
                                           const CancelToken& cancel,
                                           const std::function<void(const NicknameRow&)>& onRow) {
  std::vector<NicknameRow> rows;
  // A negative count reserves nothing and makes no rows.
  rows.reserve(static_cast<size_t>(std::max(count, 0)));
  // Cancellation is checked before each row, so a cancelled run returns the rows made so far,
  // still sorted. onRow sees them in index order, before sorting.
  for (int i = 1; i <= count && !cancel.cancelled(); ++i) {
    NicknameRow row = BuildNicknameRow(pattern, DrawNicknameCharacter(random), surnameStrokes, texts, i);
    if (onRow) onRow(row);
    rows.push_back(std::move(row));
  }
  SortNicknamesByClass(rows);
  return rows;
}

}  // namespace navrelo::tools
