// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "numerology/characters.h"
#include "numerology/full_name.h"
#include "numerology/grids.h"
#include "quality/name_quality.h"
#include "text/utf8.h"

using namespace navrelo;
using namespace navrelo::quality;

// The table level is 1 for 子, 涵 and 张 and 2 for 勰; the non-Han A gets 0 for both level and
// frequency.
TEST(CharacterTables, TableLevelAndFrequency) {
  struct Case {
    const char* ch;
    int level;
  } cases[] = {{"子", 1}, {"涵", 1}, {"张", 1}, {"勰", 2}, {"A", 0}};
  for (const auto& c : cases) EXPECT_EQ(numerology::CharacterLevel(c.ch), c.level) << c.ch;
  EXPECT_EQ(numerology::CharacterFrequency("子"), 1);
  EXPECT_GT(numerology::CharacterFrequency("涵"), 1);
  EXPECT_EQ(numerology::CharacterFrequency("A"), 0);
}

TEST(CharacterFactsTest, RecognisedAsPeopleReadNamesToday) {
  // Level 2 of the table with a frequency grade reads as common: today's name characters pass.
  for (char32_t c : {U'睿', U'萱', U'梓', U'琪', U'子', U'涵'})
    EXPECT_EQ(FactsOf(c).recognition, Recognition::Common) << text::encode(c);
  // These characters need only be anything but Common; only 瑎 is required to be Rare.
  for (char32_t c : {U'琤', U'瑎', U'暠'})
    EXPECT_NE(FactsOf(c).recognition, Recognition::Common) << text::encode(c);
  EXPECT_EQ(FactsOf(U'瑎').recognition, Recognition::Rare);
}

// commonOnly looks only at the given-name characters; one rare character, as in 张瑎, also makes the
// verdict Caution.
TEST(NameQualityTest, CommonCharactersOnly) {
  const NameQuality common = AssessName("张子涵");
  EXPECT_TRUE(common.commonOnly());
  EXPECT_TRUE(AssessName("王梓萱").commonOnly());
  EXPECT_TRUE(AssessName("李睿琪").commonOnly());
  const NameQuality rare = AssessName("张瑎");
  EXPECT_FALSE(rare.commonOnly());
  EXPECT_EQ(rare.verdict, Verdict::Caution);
  // The surname does not count against the given name.
  EXPECT_TRUE(AssessName("欧阳子涵").commonOnly());
  // 欧阳 is taken as a two-character surname, so only 子涵 is judged.
  EXPECT_EQ(AssessName("欧阳子涵").surnameLength, 2);
}

// The pattern maps tones 1 and 2 to 平 and tones 3 and 4 to 仄, so tones 1, 3, 2 give 平仄平.
TEST(NameQualityTest, TonesOfTheFullName) {
  struct Case {
    const char* name;
    std::vector<int> tones;
    const char* pattern;
  } cases[] = {
      {"张子涵", {1, 3, 2}, "平仄平"},
      {"王菲", {2, 1}, "平平"},
      {"张三丰", {1, 1, 1}, "平平平"},
      {"单田芳", {4, 2, 1}, "仄平平"},  // the surname is read with its surname reading (shàn)
  };
  for (const auto& c : cases) {
    const NameQuality q = AssessName(c.name);
    ASSERT_TRUE(q.valid) << c.name;
    // Only the first q.size entries of q.tones belong to the name, so the copy stops there.
    std::vector<int> tones(q.tones.begin(), q.tones.begin() + q.size);
    EXPECT_EQ(tones, c.tones) << c.name;
    EXPECT_EQ(TonePatternText(q), c.pattern) << c.name;
  }
}

// Sound rules as parents hear names: mixed level tones are fine, like tones three in a row are
// flat; a final repeats only when it sounds the same (the vowel of zi/si is not the i of li/yi).
TEST(NameQualityTest, SoundFlags) {
  // soundFlags is a set of bits, and each case lists every bit it expects. 张子子 repeats one
  // character and raises nothing, while 张诗时 uses two different characters with one syllable and
  // raises kRepeatedSyllable.
  struct Case {
    const char* name;
    uint8_t flags;
  } cases[] = {
      {"张博文", 0},  {"张文杰", 0},  {"张心怡", 0},  {"欧阳修", 0},  {"李思怡", 0},  {"李子怡", 0},
      {"张子涵", 0},  {"张子子", 0},  {"王菲", 0},    {"王明", 0},    {"欧阳子涵", 0},
      {"张三丰", kSameTones},         {"李小雨", kSameTones},           {"王明阳", kSameTones},
      {"张志忠", kHardToSay},         {"李奇一", kHardToSay},           {"张南兰", kHardToSay},
      {"张章", kEchoesSurname},       {"王旺", kEchoesSurname},         {"李丽", kEchoesSurname},
      {"张诗时", kRepeatedSyllable},
  };
  // The comparison is exact, so a name with an extra flag also fails.
  for (const auto& c : cases) EXPECT_EQ(AssessName(c.name).soundFlags, c.flags) << c.name;
  EXPECT_TRUE(AssessName("张子涵").tonesOk());
  // An echo of the surname is a fault to avoid; a flat run only costs the name its 好 (张三丰 is
  // also a famous name, which is worse).
  EXPECT_EQ(AssessName("张章").verdict, Verdict::Caution);
  // 张天星 reads tones 1, 1, 1, which is a flat run; that only lowers the verdict to Fair, while the
  // echo above gives Caution.
  EXPECT_EQ(AssessName("张天星").verdict, Verdict::Fair);
}

// Each character's lean alone is neutral. A name becomes Caution only when the stated sex opposes
// a character's lean, and the first reason then names the sex the character suits.
TEST(NameQualityTest, GenderLean) {
  EXPECT_EQ(FactsOf(U'丽').lean, Lean::Girl);
  EXPECT_EQ(FactsOf(U'刚').lean, Lean::Boy);
  EXPECT_EQ(FactsOf(U'子').lean, Lean::Neutral);
  EXPECT_EQ(AssessName("张丽", Sex::Boy).verdict, Verdict::Caution);
  EXPECT_TRUE(AssessName("张丽", Sex::Boy).genderMismatch());
  EXPECT_NE(AssessName("张丽", Sex::Girl).verdict, Verdict::Caution);
  EXPECT_NE(AssessName("张丽").verdict, Verdict::Caution);  // nobody said who the name is for
  EXPECT_EQ(AssessName("王志刚", Sex::Girl).verdict, Verdict::Caution);
  const auto why = ReasonsOf(AssessName("张丽", Sex::Boy));
  ASSERT_FALSE(why.empty());
  EXPECT_NE(why[0].find("女孩"), std::string::npos);
  // The parent's own fixed character is not held against the name.
  EXPECT_FALSE(AssessName(numerology::FullName("张丽华", "张"), Sex::Boy, U'丽').genderMismatch());
}

// An unwanted homophone must appear first in homophones, carry its word, be marked unfortunate and
// make the verdict Caution.
TEST(NameQualityTest, Homophones) {
  struct Case {
    const char* name;
    const char* word;  // nullptr: nothing unwanted
  } cases[] = {{"杜子腾", "肚子疼"}, {"范统", "饭桶"}, {"张子涵", nullptr}, {"史珍香", "屎真香"}};
  for (const auto& c : cases) {
    const NameQuality q = AssessName(c.name);
    EXPECT_EQ(q.hasUnfortunateHomophone(), c.word != nullptr) << c.name;
    if (!c.word) continue;
    ASSERT_GT(q.homophoneCount, 0) << c.name;
    EXPECT_TRUE(q.homophones[0].unfortunate);
    EXPECT_EQ(q.homophones[0].word, c.word) << c.name;
    EXPECT_EQ(q.verdict, Verdict::Caution) << c.name;
  }
  // 范统 and 饭桶 share their tones as well as their sounds, so tonesMatch is set.
  EXPECT_TRUE(AssessName("范统").homophones[0].tonesMatch);
  // A name that is its own ordinary word is no homophone of itself.
  for (size_t i = 0; i < AssessName("张建设").homophoneCount; ++i)
    EXPECT_NE(AssessName("张建设").homophones[i].word, "建设");
}

// The invalid inputs are an empty string, a surname alone, Latin letters, a mixed name and a name
// that is too long; each must still give at least one reason.
TEST(NameQualityTest, VerdictAndReasons) {
  const NameQuality good = AssessName("张子涵");
  EXPECT_EQ(good.verdict, Verdict::Good);
  EXPECT_TRUE(ReasonsOf(good).empty());
  const auto why = ReasonsOf(AssessName("杜子腾"));
  ASSERT_FALSE(why.empty());
  EXPECT_NE(why[0].find("肚子疼"), std::string::npos);
  EXPECT_EQ(VerdictText(Verdict::Good), "好");
  EXPECT_EQ(VerdictText(Verdict::Fair), "可");
  EXPECT_EQ(VerdictText(Verdict::Caution), "慎用");
  for (const char* bad : {"", "张", "abc", "张A涵", "张子涵张子涵张"}) {
    EXPECT_FALSE(AssessName(bad).valid) << bad;
    EXPECT_FALSE(ReasonsOf(AssessName(bad)).empty()) << bad;
  }
}

// Assessing from plain text must agree with assessing a FullName whose surname comes from
// GuessSurname, including the compound 欧阳.
TEST(NameQualityTest, DecodedNameAgreesWithText) {
  for (const char* n : {"张子涵", "杜子腾", "欧阳子涵", "张章"}) {
    const std::string s = n;
    const std::string surname = numerology::GuessSurname(s);
    const NameQuality a = AssessName(s), b = AssessName(numerology::FullName(s, surname));
    EXPECT_EQ(a.soundFlags, b.soundFlags) << n;
    EXPECT_EQ(a.homophoneCount, b.homophoneCount) << n;
    EXPECT_EQ(a.verdict, b.verdict) << n;
  }
}

// Passes checks only the switches that are on. The first covers common characters, the second
// sound and the third homophones, so a Caution name such as 张瑎 passes when only the homophone
// switch is on; an invalid name fails only once the first switch is on.
TEST(NameQualityTest, SwitchesPass) {
  struct Case {
    const char* name;
    QualitySwitches s;
    bool pass;
  } cases[] = {
      {"张子涵", {true, true, true}, true},  {"张瑎", {true, false, false}, false},
      {"张瑎", {false, false, true}, true},  {"张三丰", {false, true, false}, false},
      {"张博文", {false, true, false}, true}, {"杜子腾", {false, false, true}, false},
      {"杜子腾", {false, false, false}, true}, {"abc", {false, false, false}, true},
      {"abc", {true, false, false}, false},
  };
  for (const auto& c : cases) EXPECT_EQ(Passes(AssessName(c.name), c.s), c.pass) << c.name;
}

// Names a parent would turn down, each with what the reasons must name, and names a parent would
// happily shortlist: none of them may be judged 慎用.
TEST(NameQualityTest, KnownBadAndGoodNames) {
  struct Bad {
    const char* name;
    const char* named;
  } bad[] = {
      {"吴用", "吴用"},
      {"贾仁", "假人"},
      {"刘产", "流产"},
      {"张朗", "蟑螂"},
      {"梅良心", "没良心"},
      {"朱逸群", "猪一群"},
      {"杜子腾", "肚子疼"},
      {"范统", "饭桶"},
      {"史珍香", "屎真香"},
      {"秦寿生", "禽兽生"},
      {"吴仁耀", "无人要"},
      {"张龙钟", "龙钟"},
      {"李苍白", "苍白"},
      {"张皇", "张皇"},
      {"吴德", "无德"},
      {"吴能", "无能"},
      {"梅钱", "没钱"},
      {"吴芝", "无知"},
      {"梅用", "没用"},
      {"王可怜", "可怜"},
      {"李可笑", "可笑"},
      {"刘花心", "花心"},
      {"蔡鸟", "菜鸟"},
      {"王八", "王八"},
      {"秦寿", "禽兽"},
      {"刘芒", "流氓"},
      {"范剑", "犯贱"},
      {"吴赖", "无赖"},
      {"胡丽晶", "狐狸精"},
      {"夏建仁", "下贱人"},
      {"王白虎", "白虎"},
      {"李思春", "思春"},
      {"朱头", "猪头"},
      {"赖月京", "来月经"},
      {"殷道", "阴道"},
      {"庞光", "膀胱"},
      {"魏生津", "卫生巾"},
      {"杜琦燕", "肚脐眼"},
      {"龚厕", "公厕"},
      {"李月经", "月经"},
      {"王屁", "屁"},
      {"杨伟", "阳痿"},
      {"沈京兵", "神经病"},
      {"戴孝", "戴孝"},
      {"黄泉", "黄泉"},
      {"王天花", "天花"},
      {"王幽灵", "幽灵"},
      {"姜诗", "僵尸"},
      {"李中风", "中风"},
      {"王会长", "会长"},
      {"李主任", "主任"},
      {"张书记", "书记"},
      {"陈老板", "老板"},
      {"王司令", "司令"},
      {"李公主", "公主"},
      {"王太监", "太监"},
      {"王嘉宾", "嘉宾"},
      {"刘秀才", "秀才"},
      {"管家", "管家"},
      {"王格格", "格格"},
      {"王海尔", "海尔"},
      {"李奔驰", "奔驰"},
      {"张宝马", "宝马"},
      {"王雪碧", "雪碧"},
      {"李可乐", "可乐"},
      {"张华为", "华为"},
      {"杜康", "杜康"},
      {"李宁", "李宁"},
      {"李红利", "红利"},
      {"张松香", "松香"},
      {"王钢管", "钢管"},
      {"杨梅", "杨梅"},
      {"杨桃", "杨桃"},
      {"胡桃", "胡桃"},
      {"王美金", "美金"},
      {"许多", "许多"},
      {"王玉米", "玉米"},
      {"李白", "李白"},
      {"欧阳锋", "欧阳锋"},
      {"欧阳修", "欧阳修"},
      {"张飞", "张飞"},
      {"关羽", "关羽"},
      {"林黛玉", "林黛玉"},
      {"孙悟空", "孙悟空"},
      {"秦桧", "秦桧"},
      {"诸葛亮", "诸葛亮"},
      {"潘金莲", "潘金莲"},
      {"西门庆", "西门庆"},
      {"陈世美", "陈世美"},
      {"韦小宝", "韦小宝"},
      {"岳不群", "岳不群"},
      {"黄世仁", "黄世仁"},
      {"王苛", "苛"},
      {"李幂", "幂"},
      {"王暠", "暠"},
      {"王瑎", "瑎"},
      {"张劒", "剑"},
      {"张章", "同音"},
      {"王旺", "同音"},
      {"李崴", "崴"},
  };
  // Every name here must be Caution, and the text named in its case must appear in one of its
  // reasons.
  for (const auto& b : bad) {
    const NameQuality q = AssessName(b.name);
    EXPECT_EQ(q.verdict, Verdict::Caution) << b.name;
    std::string why;
    // The reasons are joined with a separator, so the search accepts a match in any of them, not
    // only the first.
    for (const auto& r : ReasonsOf(q)) why += r + "；";
    EXPECT_NE(why.find(b.named), std::string::npos) << b.name << ": " << why;
  }
  const char* good[] = {
      "张博文", "张文杰", "张心怡", "李思怡", "李子怡", "王浩宇", "王梓萱", "李睿", "陈雨桐", "王子涵", "李子轩", "胡子涵", "张子豪", "刘子琪", "陈思远",
      "杨海洋", "刘春华", "王思琪", "张欣怡", "李诗涵", "王诗诗", "刘雪梅", "王云宇", "王华欣", "吴勇", "吴永强", "吴志强", "张强健", "韩建国", "杨威",
      "杨翔", "李宁静", "刘翔宇", "张飞扬", "王维嘉", "马梓涵", "王浩然", "陈晓琪", "赵可馨", "孙可欣", "周子墨", "徐梓涵", "朱一鸣", "胡硕", "裴倩",
      "吴雅琪", "曹丹", "高超", "曾天华", "王胜天", "谢诗涵", "林晓", "陈明轩", "李佳怡", "王一诺", "张梓轩", "刘宇航", "陈俊杰", "杨紫涵", "赵雨晴",
      "黄子韬", "吴晨曦", "周欣然", "徐佳琪", "孙浩然", "马俊杰", "朱梓萱", "胡雨欣", "郭子墨", "林雨泽", "何欣怡", "高梓豪", "罗一帆", "梁晓彤",
      "宋佳宁", "郑博涛", "谢宇轩", "韩雪", "唐嘉怡", "冯子健", "于思远", "董欣妍", "萧雅", "程思雨", "曹梓睿", "袁晨", "邓佳慧", "许文博", "傅晓雯",
      "沈静怡", "彭一凡", "吕思彤", "苏文", "卢家豪", "蒋欣悦", "蔡雨萌", "贾思淼", "丁一", "魏子晨", "薛凯", "叶晴", "余佳", "潘雨婷", "杜宇航",
      "戴思远", "夏天宇", "钟子琪", "汪佳豪", "任思远", "姜文博", "范思哲", "方宇", "石磊", "姚佳琪", "谭晓", "廖俊", "邹雨涵", "熊文杰", "金晨",
      "陆子昂", "郝一鸣", "欧阳娜", "司马俊", "诸葛文", "上官婉", "王海洋", "李春华", "王嘉怡", "张思远", "陈博文", "刘心怡", "王雪", "李晓峰", "张伟",
      "王芳", "李娜", "刘洋", "陈静", "单子涵", "童子轩", "包子豪", "沈晶晶", "吴清", "吴庆", "刘雪", "王小雨", "史烨", "王瑞", "王欣", "吴欣",
      "王一群", "朱婷",
  };
  // None of these names may be Caution; the failure message shows the first reason when there is
  // one.
  for (const char* g : good) {
    const NameQuality q = AssessName(g);
    EXPECT_NE(q.verdict, Verdict::Caution) << g << ": " << (ReasonsOf(q).empty() ? "" : ReasonsOf(q)[0]);
  }
}

namespace {

// Reads every .txt file in data/pools, found relative to the test data folder, and joins their
// contents; files with other extensions are skipped.
std::string poolCharacters() {
  const std::filesystem::path pools = std::filesystem::path(NAVRELO_TEST_DATA) / ".." / ".." / "data" / "pools";
  std::string all;
  for (const auto& e : std::filesystem::directory_iterator(pools)) {
    if (e.path().extension() != ".txt") continue;
    std::ifstream f(e.path());
    std::stringstream ss;
    ss << f.rdbuf();
    all += ss.str();
  }
  return all;
}

}  // namespace

TEST(Meanings, EveryPoolCharacterHasPlainChineseTexts) {
  const std::string all = poolCharacters();
  ASSERT_FALSE(all.empty());
  std::string missing;
  // The for clause has no increment, so the loop relies on nextCodePoint moving i past each code
  // point, including the skipped non-Han ones.
  for (size_t i = 0; i < all.size();) {
    const char32_t cp = text::nextCodePoint(all, i);
    if (!text::isHan(cp)) continue;
    const Meaning m = MeaningOf(cp);
    // A character with no entry, or with an entry whose connotation is empty, is collected into
    // missing rather than failing at once, so one message lists them all.
    if (!m.found() || m.connotation.empty()) {
      missing += text::encode(cp);
      continue;
    }
    for (std::string_view t : {m.meaning, m.connotation}) {
      // Neither text may contain markup characters or a tab, and each must be at most 40
      // characters as counted by text::length.
      EXPECT_EQ(t.find_first_of("<>&\t"), std::string_view::npos) << text::encode(cp);
      EXPECT_LE(text::length(std::string(t)), 40u) << text::encode(cp);
    }
  }
  EXPECT_TRUE(missing.empty()) << "no meaning: " << missing;
  EXPECT_FALSE(MeaningOf(U'A').found());
}

#include "numerology/score_report.h"
#include "support/temp_folder.h"
#include "text/gbk.h"

// WriteScoreReport writes a full and a concise page into the data folder. Both are read as GBK and
// converted to UTF-8, and each must hold the quality section with its Caution verdict and
// homophone, and all four part headings.
TEST(NameQualityReport, ScoreReportHasTheSection) {
  navrelo::tests::TempFolder tmp;
  numerology::ReportContext ctx;
  ctx.dataFolder = tmp.path();
  ctx.surname = "杜";
  const auto rep = numerology::WriteScoreReport(ctx, "杜子腾");
  ASSERT_TRUE(rep) << rep.error();
  for (const auto& file : {rep->full, rep->concise}) {
    std::ifstream f(file, std::ios::binary);
    std::stringstream ss;
    ss << f.rdbuf();
    const std::string page = text::gbkToUtf8(ss.str());
    EXPECT_NE(page.find("名字品质"), std::string::npos) << file;
    EXPECT_NE(page.find("慎用"), std::string::npos) << file;
    EXPECT_NE(page.find("肚子疼"), std::string::npos) << file;
    // A 慎用 name is not praised for its numbers at the close.
    EXPECT_EQ(page.find("非常棒"), std::string::npos) << file;
    EXPECT_EQ(page.find("取得不错"), std::string::npos) << file;
    for (const char* part : {"用字", "音韵", "谐音", "字义"}) EXPECT_NE(page.find(part), std::string::npos) << part;
  }
}
