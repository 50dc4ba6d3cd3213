// SPDX-License-Identifier: GPL-3.0-or-later
// Any bytes through the text entry points: UTF-8 splitting, readings, grids, score, name texts.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "numerology/characters.h"
#include "numerology/grids.h"
#include "numerology/name_texts.h"
#include "text/utf8.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  namespace nu = navrelo::numerology;
  const std::string_view all(reinterpret_cast<const char*>(data), size);
  // The first byte splits the input into a full name and a surname.
  const size_t cut = size ? data[0] % (size + 1) : 0;
  const std::string_view name = all.substr(0, cut), surname = all.substr(cut);
  (void)navrelo::text::splitChars(all);
  (void)nu::SplitNameCharacters(all);
  (void)nu::PinyinOf(all, true);
  (void)nu::PinyinOf(name, false);
  (void)nu::TraditionalForm(all);
  (void)nu::ReadingsOf(all);
  (void)nu::KangxiStrokeCount(all);
  (void)nu::PlainStrokeCount(all);
  (void)nu::ElementOfCharacter(all);
  const nu::FiveGrids g = nu::ComputeFiveGrids(name, surname);
  (void)nu::ThreeTalentVerdict(nu::ThreeTalentKey(g));
  (void)nu::ThreeTalentVerdict(all);
  (void)nu::ScoreName(all, nu::GuessSurname(all));
  (void)nu::NameRecordOf(name, surname);
  (void)nu::IsCompoundSurname(all);
  return 0;
}
