// SPDX-License-Identifier: GPL-3.0-or-later
#include "generation/poems.h"

#include <algorithm>

#include "generation/run.h"
#include "numerology/characters.h"
#include "quality/character_facts.h"
#include "text/gbk.h"
#include "text/utf8.h"

namespace navrelo::generation {

// Supports poetry mode. It queries poets, titles and poems, falling back to looser queries. It
// splits a poem text into phrases, lays out character boxes and ties collected characters to the
// poems they were picked from. It then plans two-character pairs together with their 出处. PoemLines
// is the one splitter used by LayoutPoem, PlanPoetryPairs and PairSourceIn, so box rows and source
// lines agree. Characters are compared in their standard form so that a variant written in a poem
// matches the collected character.
const std::vector<std::string>& DynastyCaptions() {
  static const std::vector<std::string> captions = {
      "0、全部", "1.先秦", "2.汉", "3.魏晋", "4.南北朝", "5.隋",  "6.唐",    "7.宋",
      "8.元",    "9.辽",   "10.金", "11.明", "12.清",    "13.现当代", "14.不详"};
  return captions;
}

// Skips leading ASCII digits, then strips one "." or "、". For example, "14.不详" stops at index 2
// and its rest ".不详" becomes "不详". Text with no leading digit comes back unchanged.
std::string DynastyOfCaption(std::string_view caption) {
  size_t i = 0;
  while (i < caption.size() && caption[i] >= '0' && caption[i] <= '9') ++i;
  if (i == 0) return std::string(caption);
  std::string_view rest = caption.substr(i);
  if (rest.starts_with(".")) rest.remove_prefix(1);
  else if (rest.starts_with("、")) rest.remove_prefix(std::string_view("、").size());
  return std::string(rest);
}

// Dynasty is checked first, then title, then poet, so a dynasty hides the other two fields.
// fallback is set only when the exact query returned nothing, and the looser query may return
// nothing as well.
PoemQueryResult QueryPoems(db::Database& db, const PoemQuery& q) {
  PoemQueryResult r;
  if (!q.dynasty.empty()) {
    r.kind = PoemQueryResult::Kind::Poets;
    if (q.dynasty == "全部") {
      r.names = db::poets(db);
    } else {
      r.names = db::poetsOfDynasty(db, q.dynasty);
      if (r.names.empty()) {
        r.names = db::poetsByDynastyContaining(db, q.dynasty);
        r.fallback = true;
      }
    }
  } else if (!q.title.empty()) {
    r.kind = PoemQueryResult::Kind::Poems;
    r.poems = db::poemsWithTitle(db, q.title);
    if (r.poems.empty()) {
      r.poems = db::poemsByTitlePrefixAndPoet(db, q.title, q.poet);
      r.fallback = true;
    }
  } else if (!q.poet.empty()) {
    r.kind = PoemQueryResult::Kind::Titles;
    r.names = db::titlesOfPoet(db, q.poet);
    if (r.names.empty()) {
      r.names = db::titlesByPoetContaining(db, q.poet);
      r.fallback = true;
    }
  } else {
    // Only reached when all three fields are empty; kind stays Nothing.
    r.message = std::string(kNoQueryArgument);
  }
  return r;
}

namespace {

// Builds a new string and resumes searching after each hit, so inserted text is never rescanned.
// An empty pattern returns early, because it would match at every position and never advance.
void replaceAll(std::string& s, std::string_view from, std::string_view to) {
  if (from.empty()) return;
  std::string out;
  out.reserve(s.size());
  size_t pos = 0;
  for (size_t hit; (hit = s.find(from, pos)) != std::string::npos; pos = hit + from.size()) {
    out.append(s, pos, hit - pos);
    out.append(to);
  }
  out.append(s, pos, std::string::npos);
  s = std::move(out);
}

}  // namespace

std::vector<std::string> PoemLines(std::string_view poemText) {
  std::string t(poemText);
  // The order matters: marks become "\r\n" first, so a mark followed by an existing line break
  // gives "\r\n\r\n", which the last pattern folds into one break.
  for (std::string_view p : {"，", ",", ".", "。", "？", "?", "\r\n\r\n"}) replaceAll(t, p, "\r\n");
  // A stray code point some poem texts carry (GBK AA BD, a user-defined code).
  static const std::string kStray = text::gbkToUtf8("\xAA\xBD");
  replaceAll(t, kStray, "");
  t = text::removeSpaces(t);
  std::vector<std::string> phrases = text::split(t, "\r\n");
  // The piece after the last break is dropped whether it is empty or not, so a text that ends
  // without a mark loses its final phrase.
  if (!phrases.empty()) phrases.pop_back();
  return phrases;
}

namespace {

// Only a single code point is mapped; an empty or multi-code-point string is returned as it is.
std::string standardForm(std::string_view ch) {
  const std::u32string cps = text::decode(ch);
  if (cps.size() != 1) return std::string(ch);
  return text::encode(quality::StandardFormOf(cps.front()));
}

}  // namespace

// k counts only boxed characters, so skipped characters leave no gap. For example, phrase 2, box 3
// gives left = templateLeft + 66 and top = templateTop + 22.
std::vector<CharBox> LayoutPoem(std::string_view poemText, int templateLeft, int templateTop) {
  const std::vector<std::string> phrases = PoemLines(poemText);
  std::vector<CharBox> boxes;
  for (size_t p = 0; p < phrases.size(); ++p) {
    int k = 0;
    for (const std::string& original : text::splitChars(phrases[p])) {
      if (original.size() == 1) continue;  // one-byte characters are not read as characters
      // A variant is offered (and so collected) as the form a name writes today.
      std::string ch = standardForm(original);
      // A character without a reading gets no box and does not advance k.
      if (numerology::ReadingsOf(ch).empty()) continue;
      ++k;
      const int phrase = static_cast<int>(p) + 1;
      boxes.push_back({std::move(ch), phrase, k, templateLeft + 32 * k - 30, templateTop + 16 * phrase - 10});
    }
  }
  return boxes;
}

bool CollectedNeedsQuestion(std::string_view collected) { return text::gbkWidth(collected) >= 100; }

// The same cleaning is applied to the line as well as to the poet and title, so line breaks inside
// any of them vanish.
std::string SourceText(std::string_view poet, std::string_view title, std::string_view line) {
  auto plain = [](std::string_view s) {
    std::string out;
    for (char c : s) {
      if (c == ',') out += "，";
      else if (c == '"') out += "”";
      else if (c == '\r' || c == '\n') continue;
      else out += c;
    }
    return out;
  };
  return plain(poet) + "《" + plain(title) + "》：" + plain(line);
}

// next only moves forward, so each pick is used at most once and in order. With picks 山(0), 水(1),
// 山(2) and text "山山水", the first 山 takes pick 0, the second takes pick 2, and 水 finds nothing
// after index 3 and gets -1.
std::vector<PickedCharacter> AttachPicks(std::string_view collected, const std::vector<PickedCharacter>& picks) {
  std::vector<PickedCharacter> out;
  size_t next = 0;
  for (std::string& ch : CleanCollectedText(collected)) {
    int poem = -1;
    // Picks whose characters were deleted from the text are passed over.
    for (size_t k = next; k < picks.size(); ++k)
      if (picks[k].character == ch) {
        poem = picks[k].poem;
        next = k + 1;
        break;
      }
    out.push_back({std::move(ch), poem});
  }
  return out;
}

// The poem's characters are sorted once so that each collected character is a binary search. Every
// occurrence of a matching character gets the same poem index.
std::vector<PickedCharacter> PickFromPoem(std::string_view text, const SourcePoem& source, int poem) {
  std::vector<std::string> inPoem;
  for (const std::string& ch : text::splitChars(source.text)) inPoem.push_back(standardForm(ch));
  std::sort(inPoem.begin(), inPoem.end());
  std::vector<PickedCharacter> out;
  for (std::string& ch : CleanCollectedText(text)) {
    const bool found = std::binary_search(inPoem.begin(), inPoem.end(), standardForm(ch));
    out.push_back({std::move(ch), found ? poem : -1});
  }
  return out;
}

// listed is an n × n table indexed i·n + j over pick indices, so each ordered pair of picks is
// emitted once. pickOf returns the first pick only, so a repeated character maps to one pick. For
// example, picks 云 and 帆 from poem 0 and the line 云帆济沧海 give 云帆 with its source, then 云云, 帆云 and
// 帆帆 without one.
std::vector<PoetryPair> PlanPoetryPairs(const std::vector<PickedCharacter>& chars,
                                        const std::vector<SourcePoem>& poems) {
  const size_t n = chars.size();
  std::vector<PoetryPair> out;
  out.reserve(n * n);
  std::vector<bool> listed(n * n, false);
  std::vector<std::string> standard;
  for (const PickedCharacter& c : chars) standard.push_back(standardForm(c.character));
  // The first pick of a character (standard form) from poem p.
  auto pickOf = [&](const std::string& ch, int p) -> size_t {
    for (size_t i = 0; i < n; ++i)
      if (chars[i].poem == p && standard[i] == ch) return i;
    return n;
  };
  for (size_t p = 0; p < poems.size(); ++p) {
    const int poem = static_cast<int>(p);
    // Poems with no pick cannot yield a pair, so their text is never split.
    if (std::none_of(chars.begin(), chars.end(), [&](const PickedCharacter& c) { return c.poem == poem; })) continue;
    for (const std::string& line : PoemLines(poems[p].text)) {
      const std::vector<std::string> cs = text::splitChars(line);
      for (size_t k = 0; k + 1 < cs.size(); ++k) {
        const size_t i = pickOf(standardForm(cs[k]), poem);
        // j is looked up only when i is a valid pick; n marks "no pick" for both.
        const size_t j = i < n ? pickOf(standardForm(cs[k + 1]), poem) : n;
        if (j >= n || listed[i * n + j]) continue;
        listed[i * n + j] = true;
        out.push_back({chars[i].character + chars[j].character, SourceText(poems[p].poet, poems[p].title, line)});
      }
    }
  }
  // The rest are added in row-major order, diagonal included, so the full set always holds n²
  // pairs.
  for (size_t i = 0; i < n; ++i)
    for (size_t j = 0; j < n; ++j)
      if (!listed[i * n + j]) out.push_back({chars[i].character + chars[j].character, {}});
  return out;
}

// Only a given name of exactly two characters is searched. The result is empty when no line of the
// first matching poem contains the pair.
std::string PairSourceIn(db::Database& db, std::string_view given) {
  const std::string pair = text::removeSpaces(given);
  if (text::length(pair) != 2) return {};
  const auto poem = db::firstPoemContaining(db, pair);
  if (!poem) return {};
  for (const std::string& line : PoemLines(poem->text))
    if (line.find(pair) != std::string::npos) return SourceText(poem->poet, poem->title, line);
  return {};
}

}  // namespace navrelo::generation
