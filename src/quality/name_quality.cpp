#include "quality/name_quality.h"

#include <algorithm>
#include <unordered_map>

#include "chartables.h"
#include "numerology/char_lookup.h"
#include "quality_tables.h"
#include "text/utf8.h"

namespace navrelo::quality {
namespace {

namespace ng = numerology::gen;

// Surname readings keyed by their code points (second 0 for a single surname), built once.
uint64_t surnameKey(char32_t a, char32_t b) { return static_cast<uint64_t>(a) << 21 | b; }

const std::unordered_map<uint64_t, const ng::SurnameReading*>& surnameTable() {
  static const auto* m = [] {
    auto* out = new std::unordered_map<uint64_t, const ng::SurnameReading*>();
    for (uint32_t i = 0; i < ng::kSurnameCount; ++i) {
      const std::u32string cps = text::decode(ng::kSurnames[i].surname);
      if (cps.size() == 1) out->emplace(surnameKey(cps[0], 0), &ng::kSurnames[i]);
      if (cps.size() == 2) out->emplace(surnameKey(cps[0], cps[1]), &ng::kSurnames[i]);
    }
    return out;
  }();
  return *m;
}

const ng::SurnameReading* surnameOf(char32_t a, char32_t b) {
  const auto& t = surnameTable();
  auto it = t.find(surnameKey(a, b));
  return it == t.end() ? nullptr : it->second;
}

// The n-th space-separated syllable of a surname reading.
std::string_view nthSyllable(std::string_view reading, size_t n) {
  for (size_t i = 0; i < n; ++i) {
    const size_t sp = reading.find(' ');
    if (sp == std::string_view::npos) return {};
    reading.remove_prefix(sp + 1);
  }
  return reading.substr(0, reading.find(' '));
}

bool levelTone(uint8_t t) { return t == 1 || t == 2; }
bool obliqueTone(uint8_t t) { return t == 3 || t == 4; }

// Initials that are easily confused when they meet before the same final.
bool confusableInitials(std::string_view a, std::string_view b) {
  static constexpr std::string_view kPairs[][2] = {
      {"z", "zh"}, {"c", "ch"}, {"s", "sh"}, {"n", "l"}, {"f", "h"}};
  for (const auto& p : kPairs)
    if ((a == p[0] && b == p[1]) || (a == p[1] && b == p[0])) return true;
  return false;
}

uint8_t initialOf(uint16_t syl) { return ng::kSyllables[syl].initial; }
uint8_t finalOf(uint16_t syl) { return ng::kSyllables[syl].final; }

uint8_t soundFlagsOf(const NameQuality& q) {
  const size_t n = q.size;
  for (size_t i = 0; i < n; ++i)
    if (!q.tones[i] || !q.syllables[i]) return 0;  // a character without a reading: no judgement
  uint8_t flags = 0;
  bool sameTone = true;
  for (size_t i = 1; i < n; ++i) sameTone = sameTone && q.tones[i] == q.tones[0];
  if (sameTone) flags |= kOneTone;
  for (size_t i = 0; i + 2 < n && !sameTone; ++i) {
    if (levelTone(q.tones[i]) && levelTone(q.tones[i + 1]) && levelTone(q.tones[i + 2])) flags |= kThreeLevel;
    if (obliqueTone(q.tones[i]) && obliqueTone(q.tones[i + 1]) && obliqueTone(q.tones[i + 2]))
      flags |= kThreeOblique;
  }
  // Clashes that touch the given name: three in a row sharing an initial or a final, or two
  // neighbours with the same final and initials the tongue confuses (zi zhi, nan lan).
  const size_t firstGiven = q.surnameLength;
  for (size_t i = 0; i + 2 < n; ++i) {
    if (i + 2 < firstGiven) continue;
    const uint16_t a = q.syllables[i], b = q.syllables[i + 1], c = q.syllables[i + 2];
    if (initialOf(a) && initialOf(a) == initialOf(b) && initialOf(b) == initialOf(c)) flags |= kHardToSay;
    if (finalOf(a) == finalOf(b) && finalOf(b) == finalOf(c)) flags |= kHardToSay;
  }
  for (size_t i = 0; i + 1 < n; ++i) {
    if (i + 1 < firstGiven) continue;
    const uint16_t a = q.syllables[i], b = q.syllables[i + 1];
    if (finalOf(a) == finalOf(b) && confusableInitials(ng::kInitials[initialOf(a)], ng::kInitials[initialOf(b)]))
      flags |= kHardToSay;
  }
  // One syllable twice, unless the given name doubles one character on purpose (子子).
  for (size_t i = 0; i < n; ++i)
    for (size_t j = i + 1; j < n; ++j) {
      if (q.syllables[i] != q.syllables[j]) continue;
      const bool doubled = i >= firstGiven && j == i + 1 && q.chars[i] == q.chars[j];
      if (!doubled) flags |= kRepeatedSyllable;
    }
  return flags;
}

bool wordIsRun(const gen::LexiconRow& row, const NameQuality& q, size_t start, size_t len) {
  std::string_view w(gen::kWordText + row.textOff, row.textLen);
  size_t i = 0;
  for (size_t k = 0; k < len; ++k) {
    if (i >= w.size() || text::nextCodePoint(w, i) != q.chars[start + k]) return false;
  }
  return i == w.size();
}

bool tonesAgree(uint16_t wordTones, const NameQuality& q, size_t start, size_t len) {
  for (size_t k = 0; k < len; ++k) {
    const uint8_t t = (wordTones >> (4 * k)) & 0xF;
    if (t != 5 && t != q.tones[start + k]) return false;
  }
  return true;
}

void addHomophone(NameQuality& q, const Homophone& h) {
  if (q.homophoneCount < NameQuality::kMaxHomophones) {
    q.homophones[q.homophoneCount++] = h;
    return;
  }
  if (!h.unfortunate) return;
  for (size_t i = 0; i < q.homophoneCount; ++i)
    if (!q.homophones[i].unfortunate) {
      q.homophones[i] = h;
      return;
    }
}

// Runs of the name against the lexicon: two or more syllables toneless, and single given-name
// syllables against the unfortunate words when the tones agree too.
void findHomophones(NameQuality& q) {
  const size_t n = q.size;
  const gen::LexiconRow* begin = gen::kLexicon;
  const gen::LexiconRow* end = gen::kLexicon + gen::kLexiconCount;
  for (size_t len = std::min<size_t>(n, 4); len >= 1; --len) {
    for (size_t start = 0; start + len <= n; ++start) {
      if (start + len <= q.surnameLength) continue;  // inside the surname
      if (len == 1 && start < q.surnameLength) continue;
      uint64_t key = static_cast<uint64_t>(len) << 40;
      bool known = true;
      for (size_t k = 0; k < len; ++k) {
        if (!q.syllables[start + k]) known = false;
        key |= static_cast<uint64_t>(q.syllables[start + k]) << (10 * k);
      }
      if (!known) continue;
      const gen::LexiconRow* it =
          std::lower_bound(begin, end, key, [](const gen::LexiconRow& r, uint64_t k) { return r.key < k; });
      const gen::LexiconRow* best = nullptr;
      bool bestTones = false;
      for (; it != end && it->key == key; ++it) {
        const bool unfortunate = it->unfortunate != 0;
        if (!unfortunate && wordIsRun(*it, q, start, len)) continue;  // the name's own word
        const bool tones = tonesAgree(it->tones, q, start, len);
        if (len == 1 && !(unfortunate && tones)) continue;
        if (!best || (unfortunate && !best->unfortunate) ||
            (unfortunate == (best->unfortunate != 0) && tones && !bestTones)) {
          best = it;
          bestTones = tones;
        }
      }
      if (best)
        addHomophone(q, Homophone{std::string_view(gen::kWordText + best->textOff, best->textLen),
                                  static_cast<uint8_t>(start), static_cast<uint8_t>(len), bestTones,
                                  best->unfortunate != 0});
    }
    if (len == 1) break;
  }
  std::stable_sort(q.homophones.begin(), q.homophones.begin() + q.homophoneCount,
                   [](const Homophone& a, const Homophone& b) {
                     if (a.unfortunate != b.unfortunate) return a.unfortunate;
                     return a.tonesMatch && !b.tonesMatch;
                   });
}

void judge(NameQuality& q) {
  q.soundFlags = soundFlagsOf(q);
  findHomophones(q);
  if (q.hasUnfortunateHomophone() || q.worstGivenLevel >= 4)
    q.verdict = Verdict::Caution;
  else if (q.worstGivenLevel > 1 || q.soundFlags)
    q.verdict = Verdict::Fair;
  else
    q.verdict = Verdict::Good;
}

// Fills characters, readings and levels; `rowAt(i)` is the character row or nullptr.
template <typename RowAt>
NameQuality assess(size_t n, size_t surnameLength, const char32_t* cps, RowAt rowAt) {
  NameQuality q;
  if (n < 2 || n > NameQuality::kMaxChars || surnameLength < 1 || surnameLength >= n) {
    q.verdict = Verdict::Caution;
    return q;
  }
  q.valid = true;
  q.size = static_cast<uint8_t>(n);
  q.surnameLength = static_cast<uint8_t>(surnameLength);
  for (size_t i = 0; i < n; ++i) {
    q.chars[i] = cps[i];
    if (const ng::CharRow* r = rowAt(i)) {
      q.readings[i] = std::string_view(ng::kReadingText + r->readOff, r->firstLen);
      q.tones[i] = r->tone;
      q.syllables[i] = r->syllable;
      q.levels[i] = r->level;
    }
  }
  if (const ng::SurnameReading* s = surnameOf(cps[0], surnameLength == 2 ? cps[1] : 0)) {
    for (size_t i = 0; i < surnameLength; ++i) {
      q.readings[i] = nthSyllable(s->reading, i);
      q.syllables[i] = s->syllable[i];
      q.tones[i] = s->tone[i];
    }
  }
  uint8_t worst = 1;
  for (size_t i = surnameLength; i < n; ++i) worst = std::max<uint8_t>(worst, q.levels[i] ? q.levels[i] : 4);
  q.worstGivenLevel = worst;
  judge(q);
  return q;
}

constexpr std::string_view kToneNames[] = {"", "阴平", "阳平", "上声", "去声", "轻声"};

std::string quoted(char32_t cp) { return "“" + text::encode(cp) + "”"; }

}  // namespace

std::string_view VerdictText(Verdict v) {
  switch (v) {
    case Verdict::Good: return "好";
    case Verdict::Fair: return "可";
    case Verdict::Caution: return "慎用";
  }
  return "可";
}

bool NameQuality::hasUnfortunateHomophone() const {
  for (size_t i = 0; i < homophoneCount; ++i)
    if (homophones[i].unfortunate) return true;
  return false;
}

NameQuality AssessName(std::string_view fullName) {
  std::array<char32_t, NameQuality::kMaxChars> cps{};
  size_t n = 0;
  for (size_t i = 0; i < fullName.size();) {
    const char32_t cp = text::nextCodePoint(fullName, i);
    if (cp == U' ' || cp == U'\u3000') continue;
    if (n == cps.size() || !text::isHan(cp)) {
      NameQuality bad;
      bad.verdict = Verdict::Caution;
      return bad;
    }
    cps[n++] = cp;
  }
  const size_t surnameLength = n >= 3 && surnameOf(cps[0], cps[1]) ? 2 : 1;
  return assess(n, surnameLength, cps.data(), [&](size_t i) { return numerology::detail::rowOf(cps[i]); });
}

NameQuality AssessName(const numerology::FullName& name) {
  const size_t n = name.size();
  if (n > NameQuality::kMaxChars || !name.allHan()) {
    NameQuality bad;
    bad.verdict = Verdict::Caution;
    return bad;
  }
  std::array<char32_t, NameQuality::kMaxChars> cps{};
  for (size_t i = 0; i < n; ++i) cps[i] = name[i].cp;
  return assess(n, name.surnameLength(), cps.data(), [&](size_t i) { return name[i].row; });
}

std::vector<std::string> ReasonsOf(const NameQuality& q) {
  std::vector<std::string> out;
  if (!q.valid) {
    out.push_back("不是由2到6个汉字组成的姓名");
    return out;
  }
  for (size_t i = 0; i < q.homophoneCount; ++i) {
    const Homophone& h = q.homophones[i];
    if (h.unfortunate)
      out.push_back("谐音“" + std::string(h.word) + "”" + (h.tonesMatch ? "（声调也相同）" : "（声调不同）"));
  }
  std::string outside, rare;
  for (size_t i = q.surnameLength; i < q.size; ++i) {
    if (q.levels[i] == 0) outside += quoted(q.chars[i]);
    else if (q.levels[i] > 1) rare += quoted(q.chars[i]);
  }
  if (!outside.empty()) out.push_back(outside + "不在通用规范汉字表中，很多人不认识");
  if (!rare.empty()) out.push_back(rare + "不是一级常用字，不够常见");
  const uint8_t f = q.soundFlags;
  if (f & kOneTone) out.push_back("全名同为" + std::string(kToneNames[q.tones[0]]) + "，读来平板");
  if (f & kThreeLevel) out.push_back("三个平声相连，缺少起伏");
  if (f & kThreeOblique) out.push_back("三个仄声相连，读来吃力");
  if (f & kHardToSay) out.push_back("声母或韵母相近，连读拗口");
  if (f & kRepeatedSyllable) out.push_back("有两个字同音，读来重复");
  return out;
}

std::string ToneNamesText(const NameQuality& q) {
  std::string out;
  for (size_t i = 0; i < q.size; ++i) {
    if (i) out += ' ';
    out += q.tones[i] ? std::string(kToneNames[q.tones[i]]) : "？";
  }
  return out;
}

std::string TonePatternText(const NameQuality& q) {
  std::string out;
  for (size_t i = 0; i < q.size; ++i) {
    const uint8_t t = q.tones[i];
    out += levelTone(t) ? "平" : obliqueTone(t) ? "仄" : t == 5 ? "轻" : "？";
  }
  return out;
}

bool Passes(const NameQuality& q, const QualitySwitches& s) {
  if (!s.any()) return true;
  if (!q.valid) return false;
  if (s.commonOnly && !q.commonOnly()) return false;
  if (s.tonesOk && !q.tonesOk()) return false;
  if (s.noHomophones && q.hasUnfortunateHomophone()) return false;
  return true;
}

Meaning MeaningOf(char32_t cp) {
  const gen::MeaningRow* end = gen::kMeanings + gen::kMeaningCount;
  const gen::MeaningRow* it =
      std::lower_bound(gen::kMeanings, end, cp, [](const gen::MeaningRow& r, char32_t c) { return r.cp < c; });
  if (it == end || it->cp != cp) return {};
  return {std::string_view(gen::kMeaningText + it->meaningOff, it->meaningLen),
          std::string_view(gen::kMeaningText + it->connotationOff, it->connotationLen)};
}

Meaning MeaningOf(std::string_view ch) {
  if (ch.empty()) return {};
  size_t i = 0;
  return MeaningOf(text::nextCodePoint(ch, i));
}

}  // namespace navrelo::quality
