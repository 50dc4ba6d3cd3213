// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Character facts used by every numerological judgement: Kangxi and plain stroke counts,
// readings, elements and traditional forms. All lookups are O(1) over tables generated at
// build time from Unihan and OpenCC; pure functions, safe from any thread.
#include <string>
#include <string_view>
#include <vector>

#include "numerology/full_name.h"

namespace navrelo::numerology {

// Kangxi (naming) stroke count of one character; 0 when unknown.
int KangxiStrokeCount(std::string_view ch);
// Plain stroke count of the first character of `text`; 0 for ASCII or unknown.
int PlainStrokeCount(std::string_view text);
// Readings of every character; with `spacing` each reading (the last included) is followed
// by one space. A full name whose surname is polyphonic is read with the surname reading.
std::string PinyinOf(std::string_view text, bool spacing);
// All readings of one character, most common first (tone-marked).
std::vector<std::string> ReadingsOf(std::string_view ch);
// "金", "木", "水", "火", "土" or empty.
std::string ElementOfCharacter(std::string_view ch);
// Level in the 2013 general standard character table: 1, 2, 3; 0 when not in the table.
int CharacterLevel(std::string_view ch);
// Unihan frequency class: 1 most frequent .. 5; 0 when unknown.
int CharacterFrequency(std::string_view ch);
// Character-for-character simplified -> traditional conversion.
std::string TraditionalForm(std::string_view text);
// Element of a grid number: 1-2 木, 3-4 火, 5-6 土, 7-8 金, 9-10 水 (last digit above 10).
std::string ElementOfNumber(int n);

// Name-level texts: characters of a name, and the per-character values joined by "-".
std::vector<std::string> SplitNameCharacters(std::string_view name);
std::string ElementsOfName(std::string_view name);
std::string StrokesOfName(std::string_view name);
std::string KangxiStrokesOfName(std::string_view name);
// The same texts of a name decoded once.
std::string PinyinOf(const FullName& name, bool spacing);
std::string ElementsOfName(const FullName& name);
std::string StrokesOfName(const FullName& name);
std::string KangxiStrokesOfName(const FullName& name);

}  // namespace navrelo::numerology
