#pragma once
// One row of 生成名字: a generated name with the texts shown in every name list.
#include <string>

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

}  // namespace navrelo::db
