#include "generation/poems.h"

#include "numerology/characters.h"
#include "text/gbk.h"
#include "text/utf8.h"

namespace navrelo::generation {

const std::vector<std::string>& DynastyCaptions() {
  static const std::vector<std::string> captions = {
      "0、全部", "1.先秦", "2.汉", "3.魏晋", "4.南北朝", "5.隋",  "6.唐",    "7.宋",
      "8.元",    "9.辽",   "10.金", "11.明", "12.清",    "13.现当代", "14.不详"};
  return captions;
}

std::string DynastyOfCaption(std::string_view caption) {
  size_t i = 0;
  while (i < caption.size() && caption[i] >= '0' && caption[i] <= '9') ++i;
  if (i == 0) return std::string(caption);
  std::string_view rest = caption.substr(i);
  if (rest.starts_with(".")) rest.remove_prefix(1);
  else if (rest.starts_with("、")) rest.remove_prefix(std::string_view("、").size());
  return std::string(rest);
}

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
    r.message = std::string(kNoQueryArgument);
  }
  return r;
}

namespace {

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

std::vector<CharBox> LayoutPoem(std::string_view poemText, int templateLeft, int templateTop) {
  std::string t(poemText);
  for (std::string_view p : {"，", ",", ".", "。", "？", "?", "\r\n\r\n"}) replaceAll(t, p, "\r\n");
  // A stray code point some poem texts carry (GBK AA BD, a user-defined code).
  static const std::string kStray = text::gbkToUtf8("\xAA\xBD");
  replaceAll(t, kStray, "");
  t = text::removeSpaces(t);
  std::vector<std::string> phrases = text::split(t, "\r\n");
  if (!phrases.empty()) phrases.pop_back();

  std::vector<CharBox> boxes;
  for (size_t p = 0; p < phrases.size(); ++p) {
    int k = 0;
    for (const std::string& ch : text::splitChars(phrases[p])) {
      if (ch.size() == 1) continue;  // one-byte characters are not read as characters
      if (numerology::ReadingsOf(ch).empty()) continue;
      ++k;
      const int phrase = static_cast<int>(p) + 1;
      boxes.push_back({ch, phrase, k, templateLeft + 32 * k - 30, templateTop + 16 * phrase - 10});
    }
  }
  return boxes;
}

bool CollectedNeedsQuestion(std::string_view collected) { return text::gbkWidth(collected) >= 100; }

}  // namespace navrelo::generation
