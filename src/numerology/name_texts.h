// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The column texts of a generated name (pinyin, elements, strokes, Kangxi strokes, five grids,
// score) in one call: the single place a stored name record is built.
#include <string_view>

#include "db/name_record.h"
#include "numerology/full_name.h"

namespace navrelo::numerology {

// Fills name, surname, pinyin, elements, strokes, kangxi, grids and score; mode stays empty.
// The surname text is stored with its spaces removed.
db::NameRecord NameRecordOf(const FullName& name, std::string_view surname);
// The same for a text decoded here; spaces are removed from both texts first.
db::NameRecord NameRecordOf(std::string_view fullName, std::string_view surname);

}  // namespace navrelo::numerology
