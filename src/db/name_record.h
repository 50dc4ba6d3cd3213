// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// One row of 生成名字: a generated name with the texts shown in every name list.
#include <string>
#include <string_view>

namespace navrelo::db {

struct NameRecord {
  std::string name;      // 名字: full name, surname included
  std::string pinyin;    // 汉字拼音: each reading followed by one space
  std::string elements;  // 汉字五行: e.g. "火-金-火"
  std::string strokes;   // 汉字笔画: plain counts, e.g. "7-3-4"
  std::string kangxi;    // 康熙笔画: e.g. "11-3-18"
  std::string grids;     // 五格: "天,人,地,外,总"
  int score = 0;         // 评分
  std::string mode;      // 模式: 经典 高分 明星 诗词 组合
  std::string surname;   // 姓氏: spaces removed
};

// The same row as views into bytes owned elsewhere (a statement's current row, an arena):
// what the filters test, so that only the rows that pass are ever copied.
struct NameView {
  std::string_view name, pinyin, elements, strokes, kangxi, grids;
  int score = 0;
  std::string_view mode, surname;

  static NameView of(const NameRecord& r) {
    return {r.name, r.pinyin, r.elements, r.strokes, r.kangxi, r.grids, r.score, r.mode, r.surname};
  }
  void copyTo(NameRecord& r) const {
    r.name.assign(name);
    r.pinyin.assign(pinyin);
    r.elements.assign(elements);
    r.strokes.assign(strokes);
    r.kangxi.assign(kangxi);
    r.grids.assign(grids);
    r.score = score;
    r.mode.assign(mode);
    r.surname.assign(surname);
  }
};

}  // namespace navrelo::db
