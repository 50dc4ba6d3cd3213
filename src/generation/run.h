// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Runs of the generation modes as core functions: the caller (a window's worker thread, the
// command line) hands in a settings snapshot, a cancellation token and a row callback; rows
// come back in order with their 序号, and accepted names go into 生成名字 through a writer.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "app/cancel.h"
#include "db/name_record.h"
#include "generation/candidate.h"
#include "generation/pools.h"
#include "generation/random.h"
#include "quality/name_quality.h"

namespace navrelo::generation {

class NameWriter;

struct GeneratedRow {
  int number = 0;  // 序号, from 1
  db::NameRecord record;
  std::string source;  // poetry runs: the 出处 of a pair that stands together in its poem
};
using RowCallback = std::function<void(const GeneratedRow&)>;
// Called at the start of attempt j (1 … planned), before the cancellation check: the
// celebrity page shows j and planned − j.
using AttemptCallback = std::function<void(int attempt, int planned)>;

struct RunReport {
  int planned = 0;
  int attempts = 0;   // attempts made (fewer than planned when cancelled)
  int accepted = 0;   // rows delivered
  int stored = 0;     // rows newly written to 生成名字
  bool cancelled = false;
  int settingErrors = 0;     // attempts that met a setting error
  std::string settingError;  // its message (the same for every attempt of a run)
};

// One run of a random mode: `planned` attempts (InfoOf(mode).plannedAttempts when 0 or less),
// each BuildCandidateName + EvaluateCandidate. The token is checked before every attempt, so a
// cancel after j attempts delivers and stores exactly the accepted rows among those j.
// `writer` may be null (nothing stored).
RunReport RunGeneration(const GenerationSettings& settings, Mode mode, int planned, const CancelToken& cancel,
                        const RowCallback& onRow, NameWriter* writer, Random& random = ProcessRandom(),
                        const AttemptCallback& onAttempt = {});

// Good names first: rows ordered by their quality verdict for a child of `sex` (好, 可, 慎用),
// then by score from the highest, ties in run order; 序号 renumbered from 1 in the new order.
// `chosen` is the parent's fixed character (not held against a name).
void OrderGoodFirst(std::vector<GeneratedRow>& rows, quality::Sex sex, char32_t chosen = 0);

// ---- poetry and combination ----

// The cleaning shared by poetry and combination: every character to full width, keep those
// that have a reading, back to half width. Letters, digits, spaces and punctuation drop out.
std::vector<std::string> CleanCollectedText(std::string_view text);

enum class PairMode { Poetry, Combination };
std::string_view PairModeWord(PairMode mode);  // "诗词" or "组合"

// The N × N full names surname + a + b, a and b running over the characters left to right.
std::vector<std::string> PairNames(std::string_view surname, const std::vector<std::string>& characters);

// Quality in the pair runs: they pair every character with every one, most pairs no parent
// would look at twice, so with `skipCaution` a name is listed and stored only when its characters
// are used in names (UsedInNames) and it is judged 好 for the child; in a combination also only
// when it is a reviewed name, a word, or does not read turned around (然浩: 然 ends names); in
// poetry only when the pair means something as a whole (a reviewed name, the poem's pair, a word);
// each once, the poem's pairs and the reviewed names first (a skipped pair's attempt still
// counts). Off, every pair is kept as before.
struct PairQuality {
  bool skipCaution = false;
  quality::Sex sex = quality::Sex::Unknown;
};

// Lists and stores every pair name (no threshold). `cancel` may be null: combination runs
// cannot be stopped; poetry runs stop on the LoopAbortFlag.
RunReport RunPairs(std::string_view surname, const std::vector<std::string>& characters, PairMode mode,
                   const CancelToken* cancel, const RowCallback& onRow, NameWriter* writer,
                   const PairQuality& judged = {});

struct PickedCharacter;
struct SourcePoem;

// A poetry run over characters that know their poems (see PlanPoetryPairs in poems.h): the
// pairs standing together in a line come first, each row with its 出处; the rest as RunPairs.
// The window and the `poetry` command both run through here.
RunReport RunPoetryPairs(std::string_view surname, const std::vector<PickedCharacter>& characters,
                         const std::vector<SourcePoem>& poems, const CancelToken* cancel, const RowCallback& onRow,
                         NameWriter* writer, const PairQuality& judged = {});

}  // namespace navrelo::generation
