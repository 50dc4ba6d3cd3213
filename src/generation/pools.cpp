// SPDX-License-Identifier: GPL-3.0-or-later
#include "generation/pools.h"

#include <array>
#include <chrono>
#include <unordered_set>
#include <utility>

#include "domain/mode.h"
#include "generation_pools.inc"
#include "quality/name_quality.h"
#include "text/utf8.h"

namespace navrelo::generation {

// Holds the process-wide random source, seeded once from steady_clock milliseconds, and the
// character pools of the random modes. Each table is built lazily in a function-local static.
// GetPool splits the build-time pool text into characters, and ChoosePool selects by gender and by
// whether the mode's pool is the celebrity one. ChooseQualityPool, ChooseGivenNames and
// UsedInNames derive filtered tables from those pools and the reviewed given names. InfoOf joins
// the mode table with the waiting-panel lines, whose presence is checked at compile time.
Random& ProcessRandom() {
  static Random random(static_cast<uint64_t>(
      std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
          .count()));
  return random;
}

// Reseeding changes every later draw by any caller sharing ProcessRandom.
void SeedProcessRandom(uint64_t seed) { ProcessRandom().seed(seed); }

namespace {

// The waiting panel's lines of a mode, found by its word; a mode drawing from a pool must
// have them.
constexpr const data::ModeRow* linesOf(std::string_view word) {
  // A constexpr linear scan, so that the static_assert below can run it at compile time.
  for (const data::ModeRow& r : data::kModeRows)
    if (r.word == word) return &r;
  return nullptr;
}
// The build fails if any mode that draws from a pool lacks a row, so MakeInfo always finds lines
// for those modes.
static_assert([] {
  for (const domain::NameModeRow& m : domain::kNameModes)
    if (m.pool != domain::ModePool::Given && !linesOf(m.word)) return false;
  return true;
}(), "data/pools/modes.tsv needs a row for every mode that draws from a pool");

// Modes without a row keep empty lines.
ModeInfo MakeInfo(const domain::NameModeRow& m) {
  ModeInfo info{m.mode, m.word, m.plannedAttempts, {}};
  if (const data::ModeRow* r = linesOf(m.word)) info.lines = {r->line1, r->line2, r->line3};
  return info;
}

Pool MakePool(PoolId id, std::string_view text) { return {id, text, text::splitChars(text)}; }

}  // namespace

// Entry i is built from kNameModes[i] but read at the enum value, which relies on kNameModes being
// in enum order.
const ModeInfo& InfoOf(Mode mode) {
  static const auto infos = [] {
    std::array<ModeInfo, domain::kNameModes.size()> out{};
    for (size_t i = 0; i < out.size(); ++i) out[i] = MakeInfo(domain::kNameModes[i]);
    return out;
  }();
  return infos[static_cast<size_t>(mode)];
}

// The text lookup also accepts the pair modes; they are turned away here.
std::optional<Mode> ModeFromText(std::string_view t) {
  const auto mode = domain::nameModeFromText(t);
  if (!mode || !domain::drawsFromPool(*mode)) return std::nullopt;  // the pair modes draw from no pool
  return mode;
}

// The array order must match the PoolId enumerators, since the id is cast to an index.
const Pool& GetPool(PoolId id) {
  static const Pool pools[] = {MakePool(PoolId::Boy, data::kBoyPool), MakePool(PoolId::Girl, data::kGirlPool),
                               MakePool(PoolId::CelebrityBoy, data::kCelebrityBoyPool),
                               MakePool(PoolId::CelebrityGirl, data::kCelebrityGirlPool)};
  return pools[static_cast<int>(id)];
}

// Every mode whose pool is not Celebrity shares the plain boy and girl pools.
const Pool& ChoosePool(bool boy, Mode mode) {
  if (domain::modeRow(mode).pool == domain::ModePool::Celebrity)
    return GetPool(boy ? PoolId::CelebrityBoy : PoolId::CelebrityGirl);
  return GetPool(boy ? PoolId::Boy : PoolId::Girl);
}

// All four filtered pools are built at once and never freed. Each Pool::text view points into the
// string owned beside it, so it stays valid until exit. A character is kept only when it is one
// code point and DrawableFor accepts it for the pool's sex. The result may hold fewer than two
// characters.
const Pool& ChooseQualityPool(bool boy, Mode mode) {
  static const auto* pools = [] {
    auto* out = new std::array<std::pair<std::string, Pool>, 4>();
    for (int i = 0; i < 4; ++i) {
      const Pool& all = GetPool(static_cast<PoolId>(i));
      const bool boyPool = all.id == PoolId::Boy || all.id == PoolId::CelebrityBoy;
      auto& [text, pool] = (*out)[static_cast<size_t>(i)];
      pool.id = all.id;
      for (const std::string& c : all.characters) {
        const std::u32string cp = text::decode(c);
        if (cp.size() == 1 && quality::DrawableFor(cp[0], domain::sexOf(boyPool))) {
          text += c;
          pool.characters.push_back(c);
        }
      }
      pool.text = text;
    }
    return out;
  }();
  // Looked up by the id of the unfiltered pool ChoosePool would give.
  return (*pools)[static_cast<size_t>(ChoosePool(boy, mode).id)].second;
}

// Each character is matched by substring search in either gender's pool text, so a character from
// the other gender's pool still qualifies.
const std::vector<std::string>& ChooseGivenNames(bool boy, Mode mode) {
  // [mode pools: 0 classic/high score, 1 celebrity][0 girl, 1 boy]
  static const auto* lists = [] {
    auto* out = new std::array<std::array<std::vector<std::string>, 2>, 2>();
    for (int celebrity = 0; celebrity < 2; ++celebrity) {
      const Mode m = celebrity ? Mode::Celebrity : Mode::Classic;
      const Pool& boys = ChoosePool(true, m);
      const Pool& girls = ChoosePool(false, m);
      auto inPools = [&](const std::string& c) {
        return boys.text.find(c) != std::string_view::npos || girls.text.find(c) != std::string_view::npos;
      };
      for (const quality::GivenName& g : quality::ReviewedGivenNames()) {
        const std::string first = text::encode(g.first), second = text::encode(g.second);
        if (!inPools(first) || !inPools(second)) continue;
        const std::string name = first + second;
        // A name leaning neither way goes into both lists.
        if (g.lean != quality::Lean::Girl) (*out)[celebrity][1].push_back(name);
        if (g.lean != quality::Lean::Boy) (*out)[celebrity][0].push_back(name);
      }
    }
    return out;
  }();
  return (*lists)[domain::modeRow(mode).pool == domain::ModePool::Celebrity ? 1 : 0][boy ? 1 : 0];
}

// The set holds characters of reviewed names, plus pool characters whose facts are Fine and not
// standard. Favoured characters pass without being in the set.
bool UsedInNames(char32_t cp) {
  static const auto* chars = [] {
    auto* out = new std::unordered_set<char32_t>();
    for (const quality::GivenName& g : quality::ReviewedGivenNames()) out->insert({g.first, g.second});
    for (int i = 0; i < 4; ++i)
      for (const std::string& c : GetPool(static_cast<PoolId>(i)).characters) {
        const std::u32string cp32 = text::decode(c);
        if (cp32.size() != 1) continue;
        const quality::CharacterFacts f = quality::FactsOf(cp32[0]);
        if (f.suitability == quality::Suitability::Fine && !f.standard) out->insert(cp32[0]);
      }
    return out;
  }();
  return quality::FactsOf(cp).favoured || chars->count(cp) != 0;
}

// For N = 5, r runs from 1 to 8 and ⌊r/2⌋ gives index 0 once, indices 1 to 3 twice each, and index
// 4 once. N must be at least 2, because between needs a ≤ b.
const std::string& PickPoolCharacter(const Pool& pool, Random& random) {
  const int n = static_cast<int>(pool.characters.size());
  const int r = random.between(1, 2 * n - 2);
  return pool.characters[static_cast<size_t>(r / 2)];
}

}  // namespace navrelo::generation
