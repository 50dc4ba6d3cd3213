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
  std::string character;
  int phrase = 0;  // p, from 1
  int index = 0;   // k within its phrase, from 1
  int left = 0;    // template left + 32k − 30
  int top = 0;     // template top + 16p − 10
};

// Character boxes of a poem text: punctuation ，,.。？? then a doubled line break become one
// line break; the code AA BD and all spaces go; the text splits into phrases at line breaks,
// the last phrase is dropped; every character with a reading gets a box.
std::vector<CharBox> LayoutPoem(std::string_view poemText, int templateLeft = 0, int templateTop = 0);

// "5、确认选中" asks first when the collected text already holds 100 bytes (50 characters).
bool CollectedNeedsQuestion(std::string_view collected);

}  // namespace navrelo::generation
