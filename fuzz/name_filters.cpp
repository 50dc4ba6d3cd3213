// SPDX-License-Identifier: GPL-3.0-or-later
// libFuzzer target: the filters' column readings and tests on arbitrary stored texts (a row of
// 生成名字 written by an older version or edited by hand must never crash a filter).
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "names/export.h"
#include "names/filters.h"

using namespace navrelo;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view in(reinterpret_cast<const char*>(data), size);
  std::vector<std::string> parts;
  size_t pos = 0;
  while (parts.size() < 7) {
    size_t e = in.find('\0', pos);
    parts.emplace_back(in.substr(pos, e == std::string_view::npos ? std::string_view::npos : e - pos));
    if (e == std::string_view::npos) break;
    pos = e + 1;
  }
  parts.resize(7);
  db::NameRecord r;
  r.name = parts[0];
  r.pinyin = parts[1];
  r.elements = parts[2];
  r.strokes = parts[3];
  r.kangxi = parts[4];
  r.grids = parts[5];
  r.score = size > 0 ? data[0] : 0;

  names::SuperFilterOptions o;
  o.second = names::ElementRow::Of("金木");
  o.last = names::ElementRow::Of("水火土");
  o.strokes = size % 2 ? names::StrokeColumn::Plain : names::StrokeColumn::Kangxi;
  o.secondStrokes = {true, 1, 30};
  o.totalStrokes = {true, 1, 80};
  o.anyPinyinOn = true;
  o.anyPinyin = parts[6];
  o.contains = parts[6];
  o.generation = names::GenerationChar::Last;
  o.lastIs = parts[6];
  (void)names::SuperFilter(o).accepts(r);

  names::NumerologyFilterOptions no;
  no.ren = parts[6];
  no.anyOf = names::ElementRow::Of("金");
  (void)names::NumerologyFilter(no).accepts(r);
  (void)names::NumerologyFilter(names::NumerologyFilterOptions{}).accepts(r);

  (void)names::TextExport(names::NameListHeaders(), {parts});
  (void)names::CsvExport({parts});
  return 0;
}
