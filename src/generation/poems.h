// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Poetry mode outside its window: the poem queries with their fallbacks, the dynasty
// captions, and the layout of a poem's character boxes.
#include <string>
#include <string_view>
#include <vector>

#include "db/database.h"
#include "db/statements.h"

namespace navrelo::generation {

// Captions of the fifteen dynasty buttons, "0、全部" … "14.不详".
const std::vector<std::string>& DynastyCaptions();
// The dynasty word of a caption: "6.唐" -> "唐", "0、全部" -> "全部"; other text unchanged.
std::string DynastyOfCaption(std::string_view caption);

inline constexpr std::string_view kNoQueryArgument = "你没提供子程序的参数";
inline constexpr std::string_view kNothingCollected = "您没有选择诗词！";
inline constexpr std::string_view kTooManyQuestion = "一次选择太多汉字将生成很久，本次选择是否加入！";

struct PoemQuery {
  std::string dynasty;
  std::string poet;
  std::string title;
};

struct PoemQueryResult {
  enum class Kind { Nothing, Poets, Titles, Poems } kind = Kind::Nothing;
  std::vector<std::string> names;    // poets or titles, in the order returned
  std::vector<db::PoemRow> poems;    // Kind::Poems
  bool fallback = false;             // the looser query gave the rows
  std::string message;               // kNoQueryArgument when all three are empty
};

// The first non-empty of dynasty, poet and title decides (a title goes with the poet):
//   dynasty 全部 -> all poets; dynasty D -> poets of D, else poets whose dynasty contains D;
//   poet P -> titles of P, else titles of poets containing P;
//   poet P and title T -> poems titled T, else titles starting with T by poets containing P.
// Throws db::DbError when the database fails.
PoemQueryResult QueryPoems(db::Database& db, const PoemQuery& query);

struct CharBox {
  std::string character;  // its standard form when the poem writes a variant (劒 -> 剑)
  int phrase = 0;  // p, from 1
  int index = 0;   // k within its phrase, from 1
  int left = 0;    // template left + 32k − 30
  int top = 0;     // template top + 16p − 10
};

// Character boxes of a poem text: punctuation ，,.。？? then a doubled line break become one
// line break; the code AA BD and all spaces go; the text splits into phrases at line breaks,
// the last phrase is dropped; every character with a reading gets a box, showing the form a
// name writes today.
std::vector<CharBox> LayoutPoem(std::string_view poemText, int templateLeft = 0, int templateTop = 0);

// The phrases of a poem text as LayoutPoem splits them (box row p is phrase p − 1), with the
// poem's own characters.
std::vector<std::string> PoemLines(std::string_view poemText);

// ---- where the characters of a poetry run came from ----

struct SourcePoem {
  std::string poet;
  std::string title;
  std::string text;  // 诗句
};

// A collected character and the poem it was picked from (an index into the run's poems), or
// -1 when it was typed or its poem is unknown.
struct PickedCharacter {
  std::string character;
  int poem = -1;
};

// The 出处 of a name: "李白《行路难》：长风破浪会有时". ASCII commas and quotes in the poet or
// title become full-width, so the text is one plain cell in a CSV row.
std::string SourceText(std::string_view poet, std::string_view title, std::string_view line);

// The characters of `collected` (cleaned as CleanCollectedText does) with their poems: each
// character takes the next pick (in the order they were made) with the same character, picks
// passed over are dropped; a character typed in between has no poem.
std::vector<PickedCharacter> AttachPicks(std::string_view collected, const std::vector<PickedCharacter>& picks);

// Every character of `text` that occurs in the poem (both compared in their standard forms)
// is taken as picked from poem `poem`.
std::vector<PickedCharacter> PickFromPoem(std::string_view text, const SourcePoem& source, int poem);

// A name of a poetry run and, for a pair that stands next to each other in a line of its
// poem, that line's 出处.
struct PoetryPair {
  std::string given;   // the two characters after the surname
  std::string source;  // empty for the other pairs
};

// The pairs of a poetry run: first the pairs whose characters stand next to each other in a
// line of the poem both were picked from, poem by poem and line by line in the order they occur
// (each pair of picks once), then every other pair in the N × N order of PairNames. Without
// such pairs the order is exactly PairNames'.
std::vector<PoetryPair> PlanPoetryPairs(const std::vector<PickedCharacter>& characters,
                                        const std::vector<SourcePoem>& poems);

// The 出处 of a two-character given name: the first poem (by ID) that has the two characters
// next to each other in one of its lines; empty when none has. Throws db::DbError.
std::string PairSourceIn(db::Database& db, std::string_view given);

// "5、确认选中" asks first when the collected text already holds 100 bytes (50 characters).
bool CollectedNeedsQuestion(std::string_view collected);

}  // namespace navrelo::generation
