// SPDX-License-Identifier: GPL-3.0-or-later
#include "generation/run.h"

#include <algorithm>
#include <cstdlib>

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
  const int storedBefore = writer ? writer->stored() : 0;
  GeneratedRow row;
  for (int j = 1; j <= report.planned; ++j) {
    if (onAttempt) onAttempt(j, report.planned);
    if (cancel.cancelled()) {
      report.cancelled = true;
      break;
    }
    BuiltName built = BuildCandidateName(settings, *pool, random);
    if (!built.settingError.empty()) {
      ++report.settingErrors;
      report.settingError = built.settingError;
    }
    if (auto rec = EvaluateCandidate(built.name, settings, mode)) {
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
  struct Keyed {
    int rank;
    double score;
    size_t index;
  };
  std::vector<Keyed> keys;
  keys.reserve(rows.size());
  for (size_t i = 0; i < rows.size(); ++i) {
    const db::NameRecord& r = rows[i].record;
    const auto q = quality::AssessName(numerology::FullName(r.name, r.surname), sex, chosen);
    keys.push_back({static_cast<int>(q.verdict), static_cast<double>(r.score), i});
  }
  std::stable_sort(keys.begin(), keys.end(), [](const Keyed& a, const Keyed& b) {
    return a.rank != b.rank ? a.rank < b.rank : a.score > b.score;
  });
  std::vector<GeneratedRow> out;
  out.reserve(rows.size());
  for (const Keyed& k : keys) {
    out.push_back(std::move(rows[k.index]));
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
  return domain::wordsOf(mode == PairMode::Poetry ? domain::NameMode::Poetry : domain::NameMode::Combination).word;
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

RunReport runNamedPairs(const std::string& surname, const std::vector<PoetryPair>& pairs, PairMode mode,
                        const CancelToken* cancel, const RowCallback& onRow, NameWriter* writer) {
  RunReport report;
  report.planned = static_cast<int>(pairs.size());
  const int storedBefore = writer ? writer->stored() : 0;
  GeneratedRow row;
  for (const PoetryPair& pair : pairs) {
    if (cancel && cancel->cancelled()) {
      report.cancelled = true;
      break;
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
                   const CancelToken* cancel, const RowCallback& onRow, NameWriter* writer) {
  std::vector<PoetryPair> pairs;
  pairs.reserve(chars.size() * chars.size());
  for (const auto& a : chars)
    for (const auto& b : chars) pairs.push_back({a + b, {}});
  return runNamedPairs(text::removeSpaces(surname), pairs, mode, cancel, onRow, writer);
}

RunReport RunPoetryPairs(std::string_view surname, const std::vector<PickedCharacter>& chars,
                         const std::vector<SourcePoem>& poems, const CancelToken* cancel, const RowCallback& onRow,
                         NameWriter* writer) {
  return runNamedPairs(text::removeSpaces(surname), PlanPoetryPairs(chars, poems), PairMode::Poetry, cancel, onRow,
                       writer);
}

}  // namespace navrelo::generation
