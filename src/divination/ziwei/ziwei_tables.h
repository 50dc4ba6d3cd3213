// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The placement rules of the Zi Wei Dou Shu chart as constant data. Every star has one rule
// row; branch tables are written as rows of branch characters and checked while compiling, so
// a typo in a row fails the build instead of misplacing a star.
//
// Numbering: stems 甲 = 1 … 癸 = 10, branches 子 = 1 … 亥 = 12, stars 1 … 62 in the order that
// also fixes their order inside a palace.
#include <array>
#include <cstdint>
#include <string_view>

#include "domain/ganzhi.h"

namespace navrelo::divination::ziwei::tables {

// Row of N branch characters ("丑子亥…") -> branch numbers. A character that is not a branch
// makes .value() throw, which is not allowed while compiling.
template <size_t N>
constexpr std::array<std::uint8_t, N> branches(std::string_view row) {
  std::array<std::uint8_t, N> out{};
  if (row.size() != 3 * N) throw "row length";
  for (size_t i = 0; i < N; ++i)
    out[i] = static_cast<std::uint8_t>(domain::branchFromText(row.substr(3 * i, 3)).value().number);
  return out;
}

inline constexpr int kStarCount = 62;
inline constexpr int kMainStarCount = 14;       // 紫微 … 破军
inline constexpr int kAuxiliaryStarCount = 26;  // … 陀罗
inline constexpr int kStarColumns = 10;         // rows 3–12 of a palace cell
inline constexpr int kLuCun = 24;               // 禄存: the 博士 cycle starts from it

// Where a rule starts counting from.
enum class Base : std::uint8_t {
  Fixed,         // the branch `arg`
  Star,          // the place of star `arg` (always an earlier star)
  Mirror,        // branch (6 − place of star `arg`) mod 12, 0 read as 12
  Ziwei,         // from the 局 and the lunar day
  Ming,          // the 命宫
  Shen,          // the 身宫
  ByStem,        // row `arg` of kByStem, by year stem
  ByMonth,       // row `arg` of kByMonth, by lunar month
  ByYearBranch,  // row `arg` of kByYearBranch, by year branch
  ByYearGroup,   // row `arg` of kByYearGroup, by year branch mod 4
};

// The number that moves a star from its base: place = base + step × (value − 1) + offset.
enum class Var : std::uint8_t {
  None,        // value 1
  Month,       // lunar month 1–12
  Hour,        // hour branch 1–12
  Day,         // lunar day 1–30
  YearBranch,  // year branch 1–12
  Direction,   // 1 forward, 2 backward
};

struct StarRule {
  std::string_view name;
  Base base;
  int arg = 0;
  Var var = Var::None;
  int step = 0;
  int offset = 0;
};

constexpr int B(std::string_view branch) { return domain::branchFromText(branch).value().number; }

inline constexpr std::array<StarRule, kStarCount> kStars = {{
    {"紫微", Base::Ziwei},
    {"天机", Base::Star, 1, Var::None, 0, -1},
    {"太阳", Base::Star, 1, Var::None, 0, -3},
    {"武曲", Base::Star, 1, Var::None, 0, -4},
    {"天同", Base::Star, 1, Var::None, 0, -5},
    {"廉贞", Base::Star, 1, Var::None, 0, -8},
    {"天府", Base::Mirror, 1},
    {"太阴", Base::Star, 7, Var::None, 0, 1},
    {"贪狼", Base::Star, 7, Var::None, 0, 2},
    {"巨门", Base::Star, 7, Var::None, 0, 3},
    {"天相", Base::Star, 7, Var::None, 0, 4},
    {"天梁", Base::Star, 7, Var::None, 0, 5},
    {"七杀", Base::Star, 7, Var::None, 0, 6},
    {"破军", Base::Star, 7, Var::None, 0, 10},
    {"左辅", Base::Fixed, B("辰"), Var::Month, 1},
    {"右弼", Base::Fixed, B("戌"), Var::Month, -1},
    {"文昌", Base::Fixed, B("戌"), Var::Hour, -1},
    {"文曲", Base::Fixed, B("辰"), Var::Hour, 1},
    {"火星", Base::ByYearGroup, 0, Var::Hour, 1},
    {"铃星", Base::ByYearGroup, 1, Var::Hour, 1},
    {"天魁", Base::ByStem, 0},
    {"天钺", Base::ByStem, 1},
    {"天马", Base::ByMonth, 0},
    {"禄存", Base::ByStem, 2},
    {"擎羊", Base::Star, 24, Var::None, 0, 1},
    {"陀罗", Base::Star, 24, Var::None, 0, -1},
    {"红鸾", Base::ByYearBranch, 0},
    {"天喜", Base::Star, 27, Var::None, 0, 6},
    {"天刑", Base::Fixed, B("酉"), Var::Month, 1},
    {"天姚", Base::Star, 29, Var::None, 0, 4},
    {"咸池", Base::ByYearBranch, 1},
    {"天官", Base::ByStem, 3},
    {"天福", Base::ByStem, 4},
    {"龙池", Base::Fixed, B("辰"), Var::YearBranch, 1},
    {"凤阁", Base::Fixed, B("戌"), Var::YearBranch, -1},
    {"天德", Base::Fixed, B("酉"), Var::YearBranch, 1},
    {"解神", Base::Fixed, B("戌"), Var::YearBranch, -1},
    {"天哭", Base::Fixed, B("午"), Var::YearBranch, -1},
    {"天虚", Base::Fixed, B("午"), Var::YearBranch, 1},
    {"孤辰", Base::ByYearBranch, 2},
    {"寡宿", Base::ByYearBranch, 3},
    {"华盖", Base::ByYearBranch, 4},
    {"劫杀", Base::ByYearBranch, 5},
    {"月德", Base::Fixed, B("巳"), Var::YearBranch, 1},
    {"蜚廉", Base::ByYearBranch, 6},
    {"大耗", Base::ByYearBranch, 7},
    {"破碎", Base::ByYearBranch, 8},
    {"天巫", Base::ByMonth, 1},
    {"天月", Base::ByMonth, 2},
    {"阴杀", Base::ByMonth, 3},
    {"地空", Base::Fixed, B("亥"), Var::Hour, -1},
    {"地劫", Base::Fixed, B("亥"), Var::Hour, 1},
    {"台辅", Base::Fixed, B("午"), Var::Hour, 1},
    {"封诰", Base::Fixed, B("寅"), Var::Hour, 1},
    {"三台", Base::Star, 15, Var::Day, 1},
    {"八座", Base::Star, 16, Var::Day, -1},
    {"恩光", Base::Star, 17, Var::Day, 1, -1},
    {"天贵", Base::Star, 18, Var::Day, 1, -1},
    // 奴仆宫 and 疾厄宫 trade places when the chart runs backward.
    {"天伤", Base::Ming, 0, Var::Direction, 2, 5},
    {"天使", Base::Ming, 0, Var::Direction, -2, 7},
    {"天才", Base::Ming, 0, Var::YearBranch, 1},
    {"天寿", Base::Shen, 0, Var::YearBranch, 1},
}};

// Stars placed for each chart detail (0 极简盘 … 3 完整盘): the first n of kStars.
inline constexpr std::array<int, 4> kStarsPlaced = {26, 31, 62, 62};

// By year stem 甲 … 癸: 天魁, 天钺, 禄存, 天官, 天福.
inline constexpr std::array<std::array<std::uint8_t, 10>, 5> kByStem = {
    branches<10>("丑子亥亥丑子丑午卯卯"),
    branches<10>("未申酉酉未申未寅巳巳"),
    branches<10>("寅卯巳午巳午申酉亥子"),
    branches<10>("未辰巳寅卯酉亥酉戌午"),
    branches<10>("酉申子亥卯寅午巳午巳"),
};

// By lunar month 1 … 12: 天马, 天巫, 天月, 阴杀.
inline constexpr std::array<std::array<std::uint8_t, 12>, 4> kByMonth = {
    branches<12>("申巳寅亥申巳寅亥申巳寅亥"),
    branches<12>("巳申寅亥巳申寅亥巳申寅亥"),
    branches<12>("戌巳辰寅未卯亥未寅午戌寅"),
    branches<12>("寅子戌申午辰寅子戌申午辰"),
};

// By year branch 子 … 亥: 红鸾, 咸池, 孤辰, 寡宿, 华盖, 劫杀, 蜚廉, 大耗, 破碎.
inline constexpr std::array<std::array<std::uint8_t, 12>, 9> kByYearBranch = {
    branches<12>("卯寅丑子亥戌酉申未午巳辰"),
    branches<12>("酉午卯子酉午卯子酉午卯子"),
    branches<12>("寅寅巳巳巳申申申亥亥亥寅"),
    branches<12>("戌戌丑丑丑辰辰辰未未未戌"),
    branches<12>("辰丑戌未辰丑戌未辰丑戌未"),
    branches<12>("巳寅亥申巳寅亥申巳寅亥申"),
    branches<12>("申酉戌巳午未寅卯辰亥子丑"),
    branches<12>("未午酉申亥戌丑子卯寅巳辰"),
    branches<12>("巳丑酉巳丑酉巳丑酉巳丑酉"),
};

// 火星 and 铃星 start by the year's branch group, indexed by year branch mod 4:
// 0 亥卯未, 1 申子辰, 2 巳酉丑, 3 寅午戌.
inline constexpr std::array<std::array<std::uint8_t, 4>, 2> kByYearGroup = {
    branches<4>("酉寅卯丑"),
    branches<4>("戌戌戌卯"),
};

// 四化 by year stem 甲 … 癸: star numbers of 化禄, 化权, 化科, 化忌.
inline constexpr std::array<std::string_view, 5> kHuaTexts = {"", "禄", "权", "科", "忌"};
inline constexpr std::array<std::array<std::uint8_t, 4>, 10> kHua = {{
    {6, 14, 4, 3},    // 甲 廉贞 破军 武曲 太阳
    {2, 12, 1, 8},    // 乙 天机 天梁 紫微 太阴
    {5, 2, 17, 6},    // 丙 天同 天机 文昌 廉贞
    {8, 5, 2, 10},    // 丁 太阴 天同 天机 巨门
    {9, 8, 16, 2},    // 戊 贪狼 太阴 右弼 天机
    {4, 9, 12, 18},   // 己 武曲 贪狼 天梁 文曲
    {3, 4, 8, 5},     // 庚 太阳 武曲 太阴 天同
    {10, 3, 18, 17},  // 辛 巨门 太阳 文曲 文昌
    {12, 1, 15, 4},   // 壬 天梁 紫微 左辅 武曲
    {14, 10, 8, 9},   // 癸 破军 巨门 太阴 贪狼
}};

// Brightness of stars 1–26 by branch 子 … 亥. Letters: M 庙, W 旺, P 平, X 陷, '_' none (two
// spaces), 'o' one ideographic space.
enum class Brightness : std::uint8_t { None, Temple, Prosperous, Level, Fallen, Blank, WideBlank };
inline constexpr std::array<std::string_view, 7> kBrightnessTexts = {"", "庙", "旺", "平", "陷", "  ", "　"};

constexpr Brightness brightnessLetter(char c) {
  switch (c) {
    case 'M': return Brightness::Temple;
    case 'W': return Brightness::Prosperous;
    case 'P': return Brightness::Level;
    case 'X': return Brightness::Fallen;
    case '_': return Brightness::Blank;
    case 'o': return Brightness::WideBlank;
    default: throw "brightness letter";
  }
}
constexpr std::array<Brightness, 12> brightnessRow(std::string_view row) {
  std::array<Brightness, 12> out{};
  if (row.size() != 12) throw "row length";
  for (size_t i = 0; i < 12; ++i) out[i] = brightnessLetter(row[i]);
  return out;
}

inline constexpr std::array<std::array<Brightness, 12>, kAuxiliaryStarCount> kBrightness = {{
    //            子丑寅卯辰巳午未申酉戌亥
    brightnessRow("PMMWXWMMWP_W"),  // 紫微
    brightnessRow("MXWWMPMXPWMP"),  // 天机
    brightnessRow("XXWMWWMP__XX"),  // 太阳
    brightnessRow("WM_XMPWMPWMP"),  // 武曲
    brightnessRow("WX_MPMXXWPPM"),  // 天同
    brightnessRow("PWM_WXPMMPWX"),  // 廉贞
    brightnessRow("MMMPMPWMPXMW"),  // 天府
    brightnessRow("MM_X_XXPPWWM"),  // 太阴
    brightnessRow("WMPWMXWMPPMX"),  // 贪狼
    brightnessRow("WWMMPPWXMMWW"),  // 巨门
    brightnessRow("MMMXWPW_MX_P"),  // 天相
    brightnessRow("MWMMWXMWXWWX"),  // 天梁
    brightnessRow("WMMXWPWWM_MP"),  // 七杀
    brightnessRow("MWXWWoMMXXWP"),  // 破军
    brightnessRow("WMMXMPWMPXM_"),  // 左辅
    brightnessRow("MMWXMPWM_XMP"),  // 右弼
    brightnessRow("WMXPWMXPWMXW"),  // 文昌
    brightnessRow("MMPWMMXWPMXW"),  // 文曲
    brightnessRow("PWMP_WM_XXMP"),  // 火星
    brightnessRow("XXMMWWMWWXMM"),  // 铃星
    brightnessRow("WW_M__M____W"),  // 天魁
    brightnessRow("__W__W_WMM__"),  // 天钺
    brightnessRow("__W__P__W__P"),  // 天马
    brightnessRow("W_MW_MW_MW_M"),  // 禄存
    brightnessRow("XM_XM_PM_XM_"),  // 擎羊
    brightnessRow("_MX_MX_MX_MX"),  // 陀罗
}};

// 五行局 by the 命宫's stem pair (甲乙, 丙丁, 戊己, 庚辛, 壬癸) and branch pair (子丑 … 戌亥).
inline constexpr std::array<std::array<std::string_view, 6>, 5> kJu = {{
    {"金四局(海中金)", "水二局(大溪水)", "火六局(覆灯火)", "金四局(沙中金)", "水二局(泉中水)", "火六局(山头火)"},
    {"水二局(涧下水)", "火六局(炉中火)", "土五局(沙中土)", "水二局(天河水)", "火六局(山下火)", "土五局(屋上土)"},
    {"火六局(霹雳火)", "土五局(城头土)", "木三局(大林木)", "火六局(天上火)", "土五局(大驿土)", "木三局(平地木)"},
    {"土五局(壁上土)", "木三局(松柏木)", "金四局(白蜡金)", "土五局(路傍土)", "木三局(石榴木)", "金四局(钗钏金)"},
    {"木三局(桑柘木)", "金四局(金箔金)", "水二局(长流水)", "木三局(杨柳木)", "金四局(剑锋金)", "水二局(大海水)"},
}};
// 局 number by the element that opens the 局 text, in the shared element order 金 木 水 火 土.
inline constexpr std::array<int, 5> kJuNumberByElement = {4, 3, 2, 6, 5};
// 长生 starts by 局 number (index 2 … 6): 水 申, 木 亥, 金 巳, 土 申, 火 寅.
inline constexpr std::array<int, 7> kChangshengStart = {0, 0, B("申"), B("亥"), B("巳"), B("申"), B("寅")};

// Palace names from the 命宫 forward; each is six bytes wide.
inline constexpr std::array<std::string_view, 12> kPalaceNames = {
    "命  宫", "父母宫", "福德宫", "田宅宫", "事业宫", "奴仆宫",
    "迁移宫", "疾厄宫", "财帛宫", "子女宫", "夫妻宫", "兄弟宫"};

// 命主 by the 命宫 branch, 身主 by the year branch (子 … 亥).
inline constexpr std::array<std::string_view, 12> kMingZhu = {
    "贪狼星", "巨门星", "禄存星", "文曲星", "廉贞星", "武曲星",
    "破军星", "武曲星", "廉贞星", "文曲星", "禄存星", "巨门星"};
inline constexpr std::array<std::string_view, 12> kShenZhu = {
    "铃  星", "天相星", "天梁星", "天同星", "文昌星", "天机星",
    "火  星", "天相星", "天梁星", "天同星", "文昌星", "天机星"};

// 截空 by year stem pair (甲己, 乙庚, 丙辛, 丁壬, 戊癸): the first is 正空 in a yang year.
inline constexpr std::array<std::array<std::uint8_t, 2>, 5> kJiekong = {
    branches<2>("申酉"), branches<2>("午未"), branches<2>("辰巳"), branches<2>("寅卯"), branches<2>("子丑")};

// The twelve-step cycles, each as its row text (one-character stages carry two leading spaces).
inline constexpr std::array<std::string_view, 12> kChangsheng = {
    "长生", "沐浴", "冠带", "临官", "帝旺", "  衰", "  病", "  死", "  墓", "  绝", "  胎", "  养"};
inline constexpr std::array<std::string_view, 12> kBoshi = {
    "博士", "力士", "青龙", "小耗", "将军", "奏书", "飞廉", "喜神", "病符", "大耗", "伏兵", "官符"};
inline constexpr std::array<std::string_view, 12> kSuiqian = {
    "太岁", "晦气", "丧门", "贯索", "官符", "小耗", "岁破", "龙德", "白虎", "天德", "吊客", "病符"};

}  // namespace navrelo::divination::ziwei::tables
