// SPDX-License-Identifier: GPL-3.0-or-later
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

// A syllable as the ear hears it: y and w are no initials (yan is the final ian, wei is uei),
// u after j q x y is ü, and the vowel of zi ci si and of zhi chi shi ri is neither i nor each
// other. Spelling alone would call 李子怡 a run of one final and 南兰 no clash at all.
struct Sound {
  std::string_view initial;
  std::string final;
};

Sound soundOf(const ng::Syllable& syl) {
  std::string_view ini = ng::kInitials[syl.initial];
  std::string fin = ng::kFinals[syl.final];
  const bool palatal = ini == "j" || ini == "q" || ini == "x" || ini == "y";
  if (palatal && fin.starts_with('u')) fin = "v" + fin.substr(1);
  if (ini == "y") {
    if (fin != "i" && fin != "in" && fin != "ing" && !fin.starts_with('v')) fin = "i" + fin;
    if (fin == "iou") fin = "iu";
    ini = "";
  } else if (ini == "w") {
    if (fin != "u") fin = "u" + fin;
    if (fin == "uei") fin = "ui";
    if (fin == "uen") fin = "un";
    ini = "";
  }
  if (fin == "i" && (ini == "z" || ini == "c" || ini == "s")) fin = "-i1";
  if (fin == "i" && (ini == "zh" || ini == "ch" || ini == "sh" || ini == "r")) fin = "-i2";
  return {ini, fin};
}

const std::vector<Sound>& sounds() {
  static const auto* table = [] {
    // Indexed by syllable id; [0], no reading, stays empty.
    auto* t = new std::vector<Sound>(ng::kSyllableCount);
    for (uint32_t i = 1; const ng::Syllable* syl = numerology::detail::syllableOf(i); ++i) (*t)[i] = soundOf(*syl);
    return t;
  }();
  return *table;
}

// Initials that are easily confused when they meet before the same final.
bool confusableInitials(std::string_view a, std::string_view b) {
  static constexpr std::string_view kPairs[][2] = {
      {"z", "zh"}, {"c", "ch"}, {"s", "sh"}, {"n", "l"}, {"f", "h"}};
  for (const auto& p : kPairs)
    if ((a == p[0] && b == p[1]) || (a == p[1] && b == p[0])) return true;
  return false;
}

uint8_t soundFlagsOf(const NameQuality& q) {
  const size_t n = q.size;
  for (size_t i = 0; i < n; ++i)
    if (!q.tones[i] || !q.syllables[i]) return 0;  // a character without a reading: no judgement
  const auto& snd = sounds();
  const size_t firstGiven = q.surnameLength;
  uint8_t flags = 0;
  // Runs that touch the given name; the surname alone is the family's, not the parents' choice.
  for (size_t i = 0; i + 2 < n; ++i) {
    if (i + 2 < firstGiven) continue;
    const uint8_t t = q.tones[i];
    if (t != 5 && t == q.tones[i + 1] && t == q.tones[i + 2]) flags |= kSameTones;
    const Sound &a = snd[q.syllables[i]], &b = snd[q.syllables[i + 1]], &c = snd[q.syllables[i + 2]];
    if (!a.initial.empty() && a.initial == b.initial && b.initial == c.initial) flags |= kHardToSay;
    if (a.final == b.final && b.final == c.final) flags |= kHardToSay;
  }
  for (size_t i = 0; i + 1 < n; ++i) {
    if (i + 1 < firstGiven) continue;
    const Sound &a = snd[q.syllables[i]], &b = snd[q.syllables[i + 1]];
    if (a.final == b.final && confusableInitials(a.initial, b.initial)) flags |= kHardToSay;
  }
  for (size_t i = 0; i < n; ++i)
    for (size_t j = std::max(i + 1, firstGiven); j < n; ++j) {
      if (q.syllables[i] != q.syllables[j]) continue;
      // 张章 and 王旺 stumble; 杨海洋 only repeats a sound at a distance.
      if (i < firstGiven && j == firstGiven) flags |= kEchoesSurname;
      else if (!(j == i + 1 && q.chars[i] == q.chars[j])) flags |= kRepeatedSyllable;  // 子子 is meant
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

// The tones as a listener takes them: a neutral tone in the word agrees with any, and the 2nd and
// 3rd tones pass for each other (3-3 sandhi: 张朗 zhāng lǎng is heard as 蟑螂 zhāng láng).
bool tonesHeardAlike(uint16_t wordTones, const NameQuality& q, size_t start, size_t len) {
  for (size_t k = 0; k < len; ++k) {
    const uint8_t t = (wordTones >> (4 * k)) & 0xF, n = q.tones[start + k];
    if (t != 5 && t != n && !((t == 2 || t == 3) && (n == 2 || n == 3))) return false;
  }
  return true;
}

// How strongly a lexicon row speaks against the run: 3 an unwanted word by its class's rule with
// the tones agreeing, 2 without them, 1 an ordinary word it sounds like, 0 nothing to say. A short
// word is only heard in the name when the tones are heard alike; a long one is heard regardless.
int weightOf(const gen::LexiconRow& row, const NameQuality& q, size_t start, size_t len, bool same, bool tones) {
  const auto cls = static_cast<WordClass>(row.wordClass);
  if (cls == WordClass::None) return same ? 0 : 1;
  if (same) return tones ? 3 : 2;
  if (!MatchesBySound(cls)) return 0;
  if (len <= 2 && !tonesHeardAlike(row.tones, q, start, len)) return 0;
  return tones ? 3 : 2;
}

// The first lexicon row of `key` (end when there is none): one probe of the generated hash
// index, where a binary search over every word would take a cache miss per step.
const gen::LexiconRow* firstRowOf(uint64_t key) {
  constexpr uint32_t kEmpty = 0xFFFFFFFF, kMask = (1u << gen::kLexiconSlotBits) - 1;
  for (uint32_t s = gen::LexiconSlot(key);; s = (s + 1) & kMask) {
    const uint32_t i = gen::kLexiconSlots[s];
    if (i == kEmpty) return gen::kLexicon + gen::kLexiconCount;
    if (gen::kLexicon[i].key == key) return gen::kLexicon + i;
  }
}

}  // namespace

bool GivenNameIsWord(const NameQuality& q, bool everyday) {
  const size_t start = q.surnameLength, len = static_cast<size_t>(q.size) - q.surnameLength;
  if (!q.valid || len < 2 || len > 4) return false;
  uint64_t key = static_cast<uint64_t>(len) << 40;
  for (size_t k = 0; k < len; ++k) {
    if (!q.syllables[start + k]) return false;
    key |= static_cast<uint64_t>(q.syllables[start + k]) << (10 * k);
  }
  const gen::LexiconRow* end = gen::kLexicon + gen::kLexiconCount;
  for (const gen::LexiconRow* it = firstRowOf(key); it != end && it->key == key; ++it)
    if (wordIsRun(*it, q, start, len) && (everyday || !it->everyday)) return true;
  return false;
}

namespace {

// Runs of the name against the lexicon: two or more syllables, and single given-name syllables
// against the unwanted words of the sound classes when the tones agree too.
void findHomophones(NameQuality& q) {
  const size_t n = q.size;
  const gen::LexiconRow* end = gen::kLexicon + gen::kLexiconCount;
  for (size_t len = std::min<size_t>(n, 4); len >= 1; --len) {
    for (size_t start = 0; start + len <= n; ++start) {
      if (start + len <= q.surnameLength) continue;  // inside the surname
      if (len == 1 && start < q.surnameLength) continue;
      // The surname with the first given character is a word only when it is the whole name:
      // 张飞 is the general, 张飞扬 is not.
      if (start == 0 && len == q.surnameLength + 1u && len < n) continue;
      uint64_t key = static_cast<uint64_t>(len) << 40;
      bool known = true;
      for (size_t k = 0; k < len; ++k) {
        if (!q.syllables[start + k]) known = false;
        key |= static_cast<uint64_t>(q.syllables[start + k]) << (10 * k);
      }
      if (!known) continue;
      const gen::LexiconRow* it = firstRowOf(key);
      const gen::LexiconRow* best = nullptr;
      int bestWeight = 0;
      bool bestTones = false, bestSame = false;
      for (; it != end && it->key == key; ++it) {
        const bool same = wordIsRun(*it, q, start, len);
        const bool tones = tonesAgree(it->tones, q, start, len);
        int w = weightOf(*it, q, start, len, same, tones);
        if (len == 1 && w < 3) w = 0;  // one syllable: only an unwanted word, the tones agreeing
        if (w > bestWeight || (w == bestWeight && w == 1 && tones && !bestTones)) {
          best = it;
          bestWeight = w;
          bestTones = tones;
          bestSame = same;
        }
      }
      if (best)
        addHomophone(q, Homophone{std::string_view(gen::kWordText + best->textOff, best->textLen),
                                  static_cast<uint8_t>(start), static_cast<uint8_t>(len), bestTones, bestSame,
                                  static_cast<WordClass>(best->wordClass), bestWeight >= 2});
    }
    if (len == 1) break;
  }
  // Unfortunate first, then tones matching, otherwise in the order found: an insertion sort of
  // at most kMaxHomophones, where std::stable_sort would take a buffer from the heap.
  auto before = [](const Homophone& a, const Homophone& b) {
    if (a.unfortunate != b.unfortunate) return a.unfortunate;
    return a.tonesMatch && !b.tonesMatch;
  };
  for (size_t i = 1; i < q.homophoneCount; ++i)
    for (size_t j = i; j > 0 && before(q.homophones[j], q.homophones[j - 1]); --j)
      std::swap(q.homophones[j], q.homophones[j - 1]);
}

bool leansAgainst(Lean lean, Sex sex) {
  return (sex == Sex::Boy && lean == Lean::Girl) || (sex == Sex::Girl && lean == Lean::Boy);
}

void judge(NameQuality& q) {
  q.soundFlags = soundFlagsOf(q);
  findHomophones(q);
  bool caution = q.hasUnfortunateHomophone() || (q.soundFlags & kEchoesSurname) || q.genderMismatch() ||
                 q.worstRecognition == Recognition::Rare;
  bool fair = (q.soundFlags & ~kEchoesSurname) != 0 || q.worstRecognition == Recognition::Uncommon ||
              q.doubledGivenName();
  for (size_t i = q.surnameLength; i < q.size; ++i) {
    const CharacterFacts& f = q.facts[i];
    if (f.standard || f.suitability == Suitability::Never) caution = true;
    if (f.suitability == Suitability::Caution || f.suitability == Suitability::Unusual) fair = true;
  }
  q.verdict = caution ? Verdict::Caution : fair ? Verdict::Fair : Verdict::Good;
}

// Fills characters, readings, levels and facts; `rowAt(i)` is the character row or nullptr.
template <typename RowAt>
NameQuality assess(size_t n, size_t surnameLength, const char32_t* cps, Sex sex, char32_t chosen, RowAt rowAt) {
  NameQuality q;
  if (n < 2 || n > NameQuality::kMaxChars || surnameLength < 1 || surnameLength >= n) {
    q.verdict = Verdict::Caution;
    return q;
  }
  q.valid = true;
  q.size = static_cast<uint8_t>(n);
  q.surnameLength = static_cast<uint8_t>(surnameLength);
  q.sex = sex;
  for (size_t i = 0; i < n; ++i) {
    q.chars[i] = cps[i];
    if (const ng::CharRow* r = rowAt(i)) {
      q.readings[i] = std::string_view(ng::kReadingText + r->readOff, r->firstLen);
      q.tones[i] = r->tone;
      q.syllables[i] = r->syllable;
      q.levels[i] = r->level;
    }
    if (i >= surnameLength) q.facts[i] = FactsOf(cps[i]);
    if (i >= surnameLength && chosen && cps[i] == chosen) {
      q.facts[i] = CharacterFacts{};
      q.facts[i].known = true;
      q.facts[i].recognition = Recognition::Common;
    }
  }
  if (const ng::SurnameReading* s = surnameOf(cps[0], surnameLength == 2 ? cps[1] : 0)) {
    for (size_t i = 0; i < surnameLength; ++i) {
      q.readings[i] = nthSyllable(s->reading, i);
      q.syllables[i] = s->syllable[i];
      q.tones[i] = s->tone[i];
    }
  }
  Recognition worst = Recognition::Common;
  for (size_t i = surnameLength; i < n; ++i) worst = std::max(worst, q.facts[i].recognition);
  q.worstRecognition = worst;
  judge(q);
  return q;
}

constexpr std::string_view kToneNames[] = {"", "阴平", "阳平", "上声", "去声", "轻声"};

std::string quoted(char32_t cp) { return "“" + text::encode(cp) + "”"; }

std::string runText(const NameQuality& q, const Homophone& h) {
  std::string s;
  for (size_t k = 0; k < h.length; ++k) s += text::encode(q.chars[h.start + k]);
  return s;
}

std::string wordReason(const NameQuality& q, const Homophone& h) {
  const std::string w = "“" + std::string(h.word) + "”";
  if (!h.sameCharacters)
    return runText(q, h) + "谐音" + w + "（" + std::string(WordClassText(h.wordClass)) + "）" +
           (h.tonesMatch ? "，声调也相同" : "");
  switch (h.wordClass) {
    case WordClass::Person: return w + "是名人的名字，易被比较或取笑";
    case WordClass::Brand: return w + "是品牌名";
    case WordClass::Title: return w + "是称谓或职务";
    case WordClass::Object: return w + "是物品名称";
    default: return w + "是" + std::string(WordClassText(h.wordClass)) + "词语";
  }
}

}  // namespace

std::string_view VerdictText(Verdict v) {
  switch (v) {
    case Verdict::Good: return "好";
    case Verdict::Fair: return "可";
    case Verdict::Caution: return "慎用";
  }
  return "可";
}

std::string_view WordClassText(WordClass c) {
  switch (c) {
    case WordClass::None: return "";
    case WordClass::Vulgar: return "粗俗";
    case WordClass::Bodily: return "身体";
    case WordClass::IllnessDeath: return "疾病死亡";
    case WordClass::Negative: return "负面";
    case WordClass::Brand: return "品牌";
    case WordClass::Title: return "称谓职务";
    case WordClass::Object: return "物品";
    case WordClass::Person: return "名人";
  }
  return "";
}

bool MatchesBySound(WordClass c) {
  return c == WordClass::Vulgar || c == WordClass::Bodily || c == WordClass::IllnessDeath || c == WordClass::Negative;
}

bool NameQuality::commonOnly() const {
  if (!valid || worstRecognition != Recognition::Common) return false;
  for (size_t i = surnameLength; i < size; ++i)
    if (facts[i].standard) return false;
  return true;
}

bool NameQuality::hasUnfortunateHomophone() const {
  for (size_t i = 0; i < homophoneCount; ++i)
    if (homophones[i].unfortunate) return true;
  return false;
}

bool NameQuality::genderMismatch() const {
  for (size_t i = surnameLength; i < size; ++i)
    if (leansAgainst(facts[i].lean, sex)) return true;
  return false;
}

NameQuality AssessName(std::string_view fullName, Sex sex) {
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
  return assess(n, surnameLength, cps.data(), sex, 0, [&](size_t i) { return numerology::detail::rowOf(cps[i]); });
}

NameQuality AssessName(const numerology::FullName& name, Sex sex, char32_t chosen) {
  const size_t n = name.size();
  if (n > NameQuality::kMaxChars || !name.allHan()) {
    NameQuality bad;
    bad.verdict = Verdict::Caution;
    return bad;
  }
  std::array<char32_t, NameQuality::kMaxChars> cps{};
  for (size_t i = 0; i < n; ++i) cps[i] = name[i].cp;
  return assess(n, name.surnameLength(), cps.data(), sex, chosen, [&](size_t i) { return name[i].row; });
}

std::vector<std::string> ReasonsOf(const NameQuality& q) {
  std::vector<std::string> out;
  if (!q.valid) {
    out.push_back("不是由2到6个汉字组成的姓名");
    return out;
  }
  // Weightiest first: what makes a name 慎用, then what makes it only 可.
  for (size_t i = 0; i < q.homophoneCount; ++i)
    if (q.homophones[i].unfortunate) out.push_back(wordReason(q, q.homophones[i]));
  std::string variants, rare, outside, never, lean, uncommon;
  std::vector<std::string> caution, unusual;
  for (size_t i = q.surnameLength; i < q.size; ++i) {
    const CharacterFacts& f = q.facts[i];
    const char32_t c = q.chars[i];
    const Meaning m = MeaningOf(c);
    if (f.standard) variants += quoted(c) + "是异体字，今写作" + quoted(f.standard) + "；";
    else if (f.recognition == Recognition::Rare) (q.levels[i] ? rare : outside) += quoted(c);
    else if (f.recognition == Recognition::Uncommon) uncommon += quoted(c);
    if (f.suitability == Suitability::Never) never += quoted(c) + (m.found() ? std::string(m.connotation) : "不宜入名") + "；";
    if (f.suitability == Suitability::Caution) caution.push_back(quoted(c) + std::string(m.connotation));
    if (f.suitability == Suitability::Unusual) unusual.push_back(quoted(c) + std::string(m.connotation));
    if (leansAgainst(f.lean, q.sex)) lean += quoted(c);
  }
  auto trimSemicolon = [](std::string s) {
    if (s.ends_with("；")) s.resize(s.size() - std::string("；").size());
    return s;
  };
  if (!never.empty()) out.push_back(trimSemicolon(never));
  if (!lean.empty()) out.push_back(lean + (q.sex == Sex::Boy ? "多用于女孩名" : "多用于男孩名"));
  if (!variants.empty()) out.push_back(trimSemicolon(variants));
  if (!outside.empty()) out.push_back(outside + "不在通用规范汉字表中，很多人不认识");
  if (!rare.empty()) out.push_back(rare + "是生僻字，很多人不认识");
  const uint8_t f = q.soundFlags;
  if (f & kEchoesSurname) out.push_back("名字中有字与姓氏同音，读来重复");
  for (auto& s : caution) out.push_back(std::move(s));
  for (auto& s : unusual) out.push_back(std::move(s));
  if (!uncommon.empty()) out.push_back(uncommon + "不够常见，别人初见可能读不准");
  if (f & kSameTones) out.push_back("三个字声调相同，读来平板");
  if (f & kHardToSay) out.push_back("声母或韵母重复，连读拗口");
  if (f & kRepeatedSyllable) out.push_back("姓名中有两个字同音，读来重复");
  if (q.doubledGivenName()) out.push_back("叠字名，听来像小名");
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

std::vector<size_t> GoodFirstOrder(size_t count, const std::function<std::pair<Verdict, double>(size_t)>& keyOf) {
  std::vector<std::pair<Verdict, double>> keys;
  keys.reserve(count);
  std::vector<size_t> order(count);
  for (size_t i = 0; i < count; ++i) {
    keys.push_back(keyOf(i));
    order[i] = i;
  }
  std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
    return keys[a].first != keys[b].first ? keys[a].first < keys[b].first : keys[a].second > keys[b].second;
  });
  return order;
}

bool DrawableFor(char32_t cp, Sex sex) {
  const CharacterFacts f = FactsOf(cp);
  return f.known && f.favoured && !f.standard && f.recognition == Recognition::Common &&
         f.suitability == Suitability::Fine && !leansAgainst(f.lean, sex);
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
