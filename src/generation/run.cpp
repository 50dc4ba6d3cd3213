// SPDX-License-Identifier: GPL-3.0-or-later
#include "generation/run.h"

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <unordered_map>
#include <unordered_set>

#include "domain/mode.h"
#include "generation/poems.h"
#include "generation/storage.h"
#include "numerology/characters.h"
#include "numerology/name_texts.h"
#include "text/utf8.h"

namespace navrelo::generation {

RunReport RunGeneration(const GenerationSettings& settings, Mode mode, int planned, const CancelToken& cancel,
                        const RowCallback& onRow, NameWriter* writer, Random& random,
                        const AttemptCallback& onAttempt) {
  RunReport report;
  report.planned = planned > 0 ? planned : InfoOf(mode).plannedAttempts;
  // The pool (gender and mode) is fixed for the whole run.
  const Pool* pool = &ChoosePool(settings.boy, mode);
  if (settings.skipCaution && ChooseQualityPool(settings.boy, mode).characters.size() >= 2)
    pool = &ChooseQualityPool(settings.boy, mode);
  std::optional<GoodNameDrawer> good;
  if (settings.skipCaution) good.emplace(settings, *pool, ChooseGivenNames(settings.boy, mode));
  // Good names come from a reviewed list, so draws repeat: a run shows each name once.
  std::unordered_set<std::string> seen;
  const int storedBefore = writer ? writer->stored() : 0;
  GeneratedRow row;
  for (int j = 1; j <= report.planned; ++j) {
    if (onAttempt) onAttempt(j, report.planned);
    if (cancel.cancelled()) {
      report.cancelled = true;
      break;
    }
    BuiltName built = good ? good->build(random) : BuildCandidateName(settings, *pool, random);
    if (!built.settingError.empty()) {
      ++report.settingErrors;
      report.settingError = built.settingError;
    }
    const bool repeated = good && !seen.insert(built.name).second;
    if (auto rec = repeated ? std::nullopt : EvaluateCandidate(built.name, settings, mode)) {
      row.number = ++report.accepted;
      row.record = std::move(*rec);
      if (onRow) onRow(row);
      if (writer) writer->store(row.record);
    }
    report.attempts = j;
    if (writer) writer->attemptDone();
  }
  if (writer) {
    writer->commit();
    report.stored = writer->stored() - storedBefore;
  }
  return report;
}

void OrderGoodFirst(std::vector<GeneratedRow>& rows, quality::Sex sex, char32_t chosen) {
  const std::vector<size_t> order = quality::GoodFirstOrder(rows.size(), [&](size_t i) {
    const db::NameRecord& r = rows[i].record;
    return std::pair(quality::AssessName(numerology::FullName(r.name, r.surname), sex, chosen).verdict,
                     static_cast<double>(r.score));
  });
  std::vector<GeneratedRow> out;
  out.reserve(rows.size());
  for (size_t i : order) {
    out.push_back(std::move(rows[i]));
    out.back().number = static_cast<int>(out.size());
  }
  rows = std::move(out);
}

std::vector<std::string> CleanCollectedText(std::string_view input) {
  std::vector<std::string> kept;
  for (char32_t cp : text::decode(input)) {
    // To full width: printable ASCII moves to U+FF01…, the space to U+3000.
    if (cp == U' ') cp = 0x3000;
    else if (cp > 0x20 && cp < 0x7F) cp += 0xFEE0;
    std::string ch = text::encode(cp);
    if (numerology::ReadingsOf(ch).empty()) continue;
    // Back to half width (a character with a reading is never one of the moved ones).
    if (cp == 0x3000) cp = U' ';
    else if (cp > 0xFF00 && cp < 0xFF5F) cp -= 0xFEE0;
    kept.push_back(text::encode(cp));
  }
  return kept;
}

std::string_view PairModeWord(PairMode mode) {
  return domain::modeRow(mode == PairMode::Poetry ? domain::NameMode::Poetry : domain::NameMode::Combination).word;
}

std::vector<std::string> PairNames(std::string_view surname, const std::vector<std::string>& chars) {
  const std::string s = text::removeSpaces(surname);
  std::vector<std::string> names;
  names.reserve(chars.size() * chars.size());
  for (const auto& a : chars)
    for (const auto& b : chars) names.push_back(s + a + b);
  return names;
}

namespace {

bool namedWithNameCharacters(const std::string& given) {
  for (char32_t cp : text::decode(given))
    if (!UsedInNames(cp)) return false;
  return true;
}

bool reviewedFor(const std::string& given, quality::Sex sex) {
  const std::u32string cps = text::decode(given);
  if (cps.size() != 2) return false;
  static const auto* leans = [] {
    auto* out = new std::unordered_map<uint64_t, quality::Lean>();
    for (const quality::GivenName& g : quality::ReviewedGivenNames())
      out->emplace((uint64_t{g.first} << 32) | g.second, g.lean);
    return out;
  }();
  const auto it = leans->find((uint64_t{cps[0]} << 32) | cps[1]);
  if (it == leans->end()) return false;
  return !((sex == quality::Sex::Boy && it->second == quality::Lean::Girl) ||
           (sex == quality::Sex::Girl && it->second == quality::Lean::Boy));
}

// Where a character stands in the reviewed two-character names: 然 萱 轩 涵 end names (浩然,
// 梓萱), 梓 思 若 子 begin them. A character seen at least four times, nine in ten at one end,
// keeps to that end.
struct Ends {
  std::unordered_set<char32_t> endOnly, startOnly;
};

const Ends& reviewedEnds() {
  static const Ends* ends = [] {
    std::unordered_map<char32_t, std::pair<int, int>> seen;  // first, second
    for (const quality::GivenName& g : quality::ReviewedGivenNames()) {
      ++seen[g.first].first;
      ++seen[g.second].second;
    }
    auto* out = new Ends();
    for (const auto& [cp, n] : seen) {
      if (n.second >= 4 && n.first * 10 <= n.second) out->endOnly.insert(cp);
      if (n.first >= 4 && n.second * 10 <= n.first) out->startOnly.insert(cp);
    }
    return out;
  }();
  return *ends;
}

// A typed pair read the wrong way round: its first character only ends names, or its second
// only begins them (然浩, 萱梓, 轩思).
bool turnedAround(const std::string& given) {
  const std::u32string cps = text::decode(given);
  if (cps.size() != 2) return false;
  const Ends& e = reviewedEnds();
  return e.endOnly.count(cps[0]) || e.startOnly.count(cps[1]);
}

// With quality on a pair is kept once, when it is judged 好 and its characters are used in
// names; a combination keeps such a pair (the parent typed its characters) when it is a
// reviewed name, a word, or not turned around. A poetry pair
// must also mean something as a whole: a reviewed given name, or a literary word of the lexicon
// (沧海, 清泉: its characters may be seldom seen in names), or the poem's own neighbours (云帆)
// unless they make a word of everyday speech (有时, 明天, 光明). The rest of an N × N run reads
// as two characters side by side (有帆, 霜思).
bool keepPair(const std::string& surname, const PoetryPair& pair, PairMode mode, const PairQuality& judged,
              std::unordered_set<std::string>& listed) {
  if (!listed.insert(pair.given).second) return false;
  const quality::NameQuality q = quality::AssessName(numerology::FullName(surname + pair.given, surname), judged.sex);
  if (q.verdict != quality::Verdict::Good) return false;
  const bool nameCharacters = namedWithNameCharacters(pair.given);
  if (mode == PairMode::Combination)
    return nameCharacters && (reviewedFor(pair.given, judged.sex) || quality::GivenNameIsWord(q, false) ||
                              !turnedAround(pair.given));
  if (quality::GivenNameIsWord(q, false)) return true;
  if (!nameCharacters) return false;
  if (reviewedFor(pair.given, judged.sex)) return true;
  return !pair.source.empty() && !quality::GivenNameIsWord(q, true);
}

RunReport runNamedPairs(const std::string& surname, std::vector<PoetryPair> pairs, PairMode mode,
                        const CancelToken* cancel, const RowCallback& onRow, NameWriter* writer,
                        const PairQuality& judged) {
  // Good names first: after the pairs that stand together in their poem come the reviewed
  // given names, then the rest, each part in its own order.
  if (judged.skipCaution)
    std::stable_partition(pairs.begin(), pairs.end(), [&](const PoetryPair& p) {
      return !p.source.empty() || reviewedFor(p.given, judged.sex);
    });
  RunReport report;
  report.planned = static_cast<int>(pairs.size());
  const int storedBefore = writer ? writer->stored() : 0;
  GeneratedRow row;
  std::unordered_set<std::string> listed;
  for (const PoetryPair& pair : pairs) {
    if (cancel && cancel->cancelled()) {
      report.cancelled = true;
      break;
    }
    if (judged.skipCaution && !keepPair(surname, pair, mode, judged, listed)) {
      if (writer) writer->attemptDone();
      ++report.attempts;
      continue;
    }
    row.number = ++report.accepted;
    row.record = numerology::NameRecordOf(surname + pair.given, surname);
    row.record.mode = std::string(PairModeWord(mode));
    row.source = pair.source;
    if (onRow) onRow(row);
    if (writer) {
      writer->store(row.record);
      writer->attemptDone();
    }
    ++report.attempts;
  }
  if (writer) {
    writer->commit();
    report.stored = writer->stored() - storedBefore;
  }
  return report;
}

}  // namespace

RunReport RunPairs(std::string_view surname, const std::vector<std::string>& chars, PairMode mode,
                   const CancelToken* cancel, const RowCallback& onRow, NameWriter* writer,
                   const PairQuality& judged) {
  std::vector<PoetryPair> pairs;
  pairs.reserve(chars.size() * chars.size());
  for (const auto& a : chars)
    for (const auto& b : chars) pairs.push_back({a + b, {}});
  return runNamedPairs(text::removeSpaces(surname), std::move(pairs), mode, cancel, onRow, writer, judged);
}

RunReport RunPoetryPairs(std::string_view surname, const std::vector<PickedCharacter>& chars,
                         const std::vector<SourcePoem>& poems, const CancelToken* cancel, const RowCallback& onRow,
                         NameWriter* writer, const PairQuality& judged) {
  return runNamedPairs(text::removeSpaces(surname), PlanPoetryPairs(chars, poems), PairMode::Poetry, cancel, onRow,
                       writer, judged);
}

}  // namespace navrelo::generation
