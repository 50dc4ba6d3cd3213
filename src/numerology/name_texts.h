#pragma once
// The column texts of a generated name (pinyin, elements, strokes, Kangxi strokes, five grids,
// score) in one call, as every generation mode stores them.
#include <string_view>

#include "db/name_record.h"

namespace navrelo::numerology {

// Fills name, surname, pinyin, elements, strokes, kangxi, grids and score; mode stays empty.
// Spaces are removed from both texts first.
db::NameRecord NameRecordOf(std::string_view fullName, std::string_view surname);

}  // namespace navrelo::numerology
