// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "db/schema.h"
#include "db/statements.h"
#include "names/favourites.h"
#include "numerology/characters.h"
#include "numerology/score_report.h"
#include "support/temp_folder.h"
#include "text/gbk.h"

using namespace navrelo;
using navrelo::tests::TempFolder;
using navrelo::tests::slurp;

namespace {


// Each test gets its own temporary folder and database with the schema created. The fixture fills
// N81 with rows 1 to 81 whose texts carry their own number, so a page that shows 详14 must have
// used row 14.
class ReportTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The database lives in the same temporary folder that is later set as the data folder, so
    // report pages and the database sit together.
    d = std::make_unique<db::Database>(db::Database::open(tmp / "newdata.dll"));
    db::createSchema(*d);
    // Each row's columns are built from n: yy is "（数n）", jx is "吉<BR>", the as column is "标n" and
    // content is "详n<BR>". The as column is quoted because AS is an SQL keyword.
    auto ins = d->prepare("INSERT INTO N81(num, yy, jx, \"as\", content) VALUES (?,?,?,?,?)");
    for (int n = 1; n <= 81; ++n) {
      ins.bindAll(std::to_string(n), "（数" + std::to_string(n) + "）", "吉<BR>", "标" + std::to_string(n),
                  "详" + std::to_string(n) + "<BR>");
      ins.run();
      // Resetting lets the one prepared insert run again with the next number's values.
      ins.reset(true);
    }
    // Every report in these tests uses the fixed surname 张. The surname-origin text is expected
    // word for word in the full page and in xsqy.htm.
    ctx.dataFolder = tmp.path();
    ctx.db = d.get();
    ctx.surname = "张";
    ctx.surnameOrigin = "<b>姓氏起源</b>：张姓";
  }
  // Members are destroyed in reverse order, so the database closes before the temporary folder
  // goes.
  TempFolder tmp;
  std::unique_ptr<db::Database> d;
  numerology::ReportContext ctx;
};

}  // namespace

// rfind(start, 0) == 0 checks that the comment begins with the phrase. Each band is checked at
// both ends: 100 and 90, 89 and 80, down to 60. 59 is the first score below the lowest band.
TEST(ScoreComment, Bands) {
  struct Case {
    int score;
    const char* start;
  } cases[] = {{100, "你的名字取得非常棒"}, {90, "你的名字取得非常棒"}, {89, "你的名字取得不错"},
               {80, "你的名字取得不错"},    {79, "你的名字可能不太理想"}, {70, "你的名字可能不太理想"},
               {69, "你的名字可能不太好"},  {60, "你的名字可能不太好"},   {59, "你的名字可能不是很好"}};
  for (const auto& c : cases) EXPECT_EQ(numerology::ScoreComment(c.score).rfind(c.start, 0), 0u) << c.score;
}

// Rows come one per character, surname characters included. A surname that is not the start of the
// name gives no rows, and so does a five-character name. Buttons hold only the given-name
// characters.
TEST(ScoreReportRows, CompoundSurnameAndButtons) {
  auto rows = numerology::CharacterRows("欧阳子涵", "欧阳");
  ASSERT_EQ(rows.size(), 4u);
  EXPECT_EQ(rows[1].character, "阳");
  EXPECT_EQ(rows[3].reading, numerology::PinyinOf("涵", true));
  EXPECT_TRUE(numerology::CharacterRows("张子涵", "张三丰").empty());
  EXPECT_TRUE(numerology::CharacterRows("张子涵子涵", "张").empty());
  EXPECT_EQ(numerology::GivenNameButtons("张涵", "张"), (std::vector<std::string>{"涵"}));
  EXPECT_EQ(numerology::GivenNameButtons("欧阳子涵", "欧阳"), (std::vector<std::string>{"子", "涵"}));
}

// The space in "张 子涵" is ignored: the score matches ScoreName of "张子涵".
TEST_F(ReportTest, WritesGbkPagesWithSectionsInOrder) {
  auto written = numerology::WriteScoreReport(ctx, "张 子涵");
  ASSERT_TRUE(written && written->written) << written.error();
  const numerology::ScoreReport& rep = *written;
  EXPECT_EQ(rep.score, numerology::ScoreName("张子涵", "张"));
  // Pages are written in GBK and converted to UTF-8 so the UTF-8 literals below can be searched
  // for.
  std::string full = text::gbkToUtf8(slurp(tmp / "mzpf.htm"));
  EXPECT_NE(full.find("charset=gb2312"), std::string::npos);
  EXPECT_NE(full.find("<title>名字评分</title>"), std::string::npos);
  const auto& g = rep.grids;
  // Each search starts at the previous part's position, so the parts must appear in this order.
  // For example, 总评及建议 has to come after the surname origin.
  size_t last = 0;
  for (std::string part : {std::string("天格") + std::to_string(g.tian) + "的解析：",
                           "人格" + std::to_string(g.ren) + "的解析：", "地格" + std::to_string(g.di) + "的解析：",
                           "总格" + std::to_string(g.zong) + "的解析：", "外格" + std::to_string(g.wai) + "的解析：",
                           std::string("对三才数理的影响："), "人格" + std::to_string(g.ren) + "有以下数理暗示",
                           std::string("<b>姓氏起源</b>：张姓"), std::string("总评及建议："), rep.comment,
                           std::string("姓名五格评分：")}) {
    size_t at = full.find(part, last);
    ASSERT_NE(at, std::string::npos) << part;
    last = at;
  }
  // The jx value "吉<BR>" appears in the page as "（吉）".
  EXPECT_NE(full.find("（吉）"), std::string::npos);  // <BR> removed from jx
  EXPECT_NE(full.find("详" + std::to_string(g.ren)), std::string::npos);

  // The concise page shows the row's short text "标n", but not its detail or the surname origin.
  std::string concise = text::gbkToUtf8(slurp(tmp / "mzpfjj.htm"));
  EXPECT_NE(concise.find("标" + std::to_string(g.ren)), std::string::npos);
  EXPECT_EQ(concise.find("详" + std::to_string(g.ren)), std::string::npos);
  EXPECT_EQ(concise.find("姓氏起源"), std::string::npos);
  // The surname origin is also written alone to xsqy.htm, with no markup added.
  EXPECT_EQ(text::gbkToUtf8(slurp(tmp / "xsqy.htm")), ctx.surnameOrigin);

  ctx.surnameOrigin.clear();
  // A surname with no given name is a value, not an error, with written false. The report is not
  // written.
  EXPECT_FALSE(numerology::WriteScoreReport(ctx, "张")->written);
  ASSERT_TRUE(numerology::WriteScoreReport(ctx, "张三"));
  // With the origin cleared, xsqy.htm is still written, but it is empty.
  EXPECT_EQ(slurp(tmp / "xsqy.htm"), "");
}

// The page is written to the folder, its path is returned, and it starts with the heading.
TEST_F(ReportTest, NoWomenPageIsPlainGbk) {
  auto p = numerology::WriteNoWomenPage(tmp.path());
  ASSERT_TRUE(p) << p.error();
  std::string t = text::gbkToUtf8(slurp(*p));
  EXPECT_EQ(t.rfind("关于女性不宜数理:", 0), 0u);
  EXPECT_NE(t.find("21、23、26、28、29、33、39"), std::string::npos);
}

// Adding copies the current full report into a file named after the name. The entry is the name,
// an underscore and the spaced readings.
TEST_F(ReportTest, FavouritesAddListAndDelete) {
  auto a = names::AddToFavourites(ctx, "张子涵");
  ASSERT_TRUE(a.added);
  EXPECT_EQ(a.message, "名字  张子涵  加入成功！");
  std::string readings = numerology::PinyinOf("张子涵", true);
  EXPECT_EQ(a.entry, "张子涵_" + readings);
  EXPECT_EQ(a.file.filename().string(), "张子涵.htm");
  EXPECT_EQ(slurp(a.file), slurp(tmp / "mzpf.htm"));
  // A second add of the same name still counts as added, sets alreadyThere, and points at the same
  // file.
  auto again = names::AddToFavourites(ctx, "张子涵");  // twice: one row, one file, a notice
  EXPECT_TRUE(again.added && again.alreadyThere);
  EXPECT_EQ(again.message, "名字  张子涵  已在自选列表中");
  EXPECT_EQ(again.file, a.file);
  {
    // The braces end this statement before the ones that follow.
    auto rows = d->prepare("SELECT COUNT(*) FROM 自选列表");
    ASSERT_TRUE(rows.step());
    EXPECT_EQ(rows.integer(0), 1);
  }
  ctx.surname = "李";
  names::AddToFavourites(ctx, "李张");
  auto all = names::FavouriteEntries(*d, "").value();
  EXPECT_EQ(all.size(), 2u);
  // The leading space in the filter does not stop a match. Because the filter is found anywhere in
  // the name, 李张 matches 张 as well.
  EXPECT_EQ(names::FavouriteEntries(*d, " 张")->size(), 2u);  // 李张 contains 张 too
  EXPECT_EQ(names::FavouriteFile(*d, tmp.path(), a.entry).value(), a.file);
  // The caption keeps the entry only up to and including its underscore.
  EXPECT_EQ(names::DeleteMenuCaption(a.entry), "删除 张子涵_");

  // Deleting removes the report file and its row. It returns a blank page that exists and is
  // empty.
  auto blank = names::DeleteFavourite(*d, tmp.path(), a.entry)->blankPage;
  EXPECT_FALSE(std::filesystem::exists(a.file));
  EXPECT_EQ(slurp(blank), "");
  EXPECT_EQ(names::FavouriteEntries(*d, "")->size(), 1u);

  // The only entry left is 李张. Deleting by surname drops its row but keeps its report file.
  auto li = names::FavouriteFile(*d, tmp.path(), names::FavouriteEntries(*d, "").value()[0]).value();
  EXPECT_EQ(names::DeleteFavouritesOfSurname(*d, tmp.path(), "李").value(), 1);
  EXPECT_TRUE(std::filesystem::exists(li));  // files of a surname's deletion stay
  EXPECT_TRUE(names::FavouriteEntries(*d, "")->empty());
}

TEST_F(ReportTest, FailedInsertLeavesNoFile) {
  // The second argument is 61 characters, over the limit of 50. The check comes before any file is
  // written, so no report file and no row remain.
  auto r = names::AddToFavourites(ctx, "张子涵", std::string(60, 'a') + " ");
  EXPECT_FALSE(r.added);
  EXPECT_NE(r.error.find("超过 50 个字"), std::string::npos) << r.error;
  EXPECT_EQ(r.cause, Cause::BadInput);
  EXPECT_FALSE(std::filesystem::exists(r.file));
  EXPECT_TRUE(names::FavouriteEntries(*d, "")->empty());
}

TEST_F(ReportTest, BatchAddSkipsEmptyNames) {
  // The empty name is skipped, so only two names are added.
  EXPECT_EQ(names::AddAllToFavourites(ctx, {"张子涵", "", "张三"}).added, 2);
  EXPECT_EQ(names::FavouriteEntries(*d, "")->size(), 2u);
}

// A batch is never reported as done when names were not added: the failures are counted and the
// first cause named, the names after it still tried.
TEST_F(ReportTest, BatchAddCountsAndNamesFailures) {
  // A regular file stands where the folder should be, so writing mzpf.htm inside it fails. Each
  // name is still tried, both count as failures, and the first message names the page.
  ctx.dataFolder = tmp / "not-a-folder";  // a file where the folder should be: no report is written
  std::ofstream(ctx.dataFolder) << "x";
  const auto r = names::AddAllToFavourites(ctx, {"张子涵", "张三"});
  EXPECT_EQ(r.added, 0);
  EXPECT_EQ(r.failed, 2);
  EXPECT_NE(r.first.message.find("mzpf.htm"), std::string::npos) << r.first.message;
}

// A report that cannot be written is a failure naming the file, never a report marked written.
TEST_F(ReportTest, UnwritableFolderIsReported) {
  // The missing folder is not created. Both the score report and the no-women page fail.
  ctx.dataFolder = tmp / "missing";
  auto rep = numerology::WriteScoreReport(ctx, "张子涵");
  ASSERT_FALSE(rep);
  EXPECT_NE(rep.error().find("mzpf.htm"), std::string::npos) << rep.error();
  EXPECT_FALSE(numerology::WriteNoWomenPage(tmp / "missing"));
}

// Both names have the same readings. Files are named by the name, not the readings, so the second
// add cannot overwrite the first, and deleting one leaves the other.
TEST_F(ReportTest, NamesThatReadAlikeKeepTheirOwnReports) {
  ASSERT_EQ(numerology::PinyinOf("张子涵", true), numerology::PinyinOf("张梓涵", true));
  auto a = names::AddToFavourites(ctx, "张子涵");
  const std::string reportA = slurp(a.file);
  auto b = names::AddToFavourites(ctx, "张梓涵");
  ASSERT_TRUE(a.added && b.added);
  EXPECT_NE(a.file, b.file);
  EXPECT_EQ(slurp(a.file), reportA);  // not replaced by the second name's report
  EXPECT_NE(slurp(b.file), reportA);
  EXPECT_TRUE(names::DeleteFavourite(*d, tmp.path(), a.entry));
  EXPECT_FALSE(std::filesystem::exists(a.file));
  EXPECT_TRUE(std::filesystem::exists(b.file));
  EXPECT_EQ(names::FavouriteFile(*d, tmp.path(), b.entry).value(), b.file);
}

TEST_F(ReportTest, ClearingASurnameTakesOnlyNamesOfThatSurname) {
  for (const char* n : {"张子涵", "李张伟", "王文张", "欧阳张"}) {
    // With no surname in the context, it is guessed from each name. Only 张子涵 gets 张, and 欧阳张 gets
    // the compound 欧阳.
    ctx.surname = "";  // the surname comes from the name itself
    ASSERT_TRUE(names::AddToFavourites(ctx, n).added) << n;
  }
  EXPECT_EQ(names::DeleteFavouritesOfSurname(*d, tmp.path(), "张").value(), 1);
  std::vector<std::string> left;
  const auto entries = names::FavouriteEntries(*d, "");
  // The text before '_' is the name, and the list comes back in the order the names were added.
  for (const auto& e : entries.value()) left.push_back(e.substr(0, e.find('_')));
  EXPECT_EQ(left, (std::vector<std::string>{"李张伟", "王文张", "欧阳张"}));
  EXPECT_EQ(names::DeleteFavouritesOfSurname(*d, tmp.path(), "欧阳").value(), 1);
}

TEST_F(ReportTest, RowsOfOlderVersionsGetTheirSurnameAndOwnCopy) {
  // Two rows that shared one copy by their common reading, and no surname.
  const std::string readings = numerology::PinyinOf("张子涵", true);
  // This sets up the older layout by hand: one report named by the shared readings, and two rows
  // pointing to it with no surname.
  const auto folder = names::FavouritesFolder(tmp.path());
  std::filesystem::create_directories(folder);
  std::ofstream(folder / (readings + ".htm"), std::ios::binary) << "old report";
  db::insertFavourite(*d, "张子涵_" + readings, readings + ".htm");
  db::insertFavourite(*d, "李张伟_" + numerology::PinyinOf("李张伟", true), readings + ".htm");

  const auto entries = names::FavouriteEntries(*d, "").value();
  ASSERT_EQ(entries.size(), 2u);
  // Looking up each entry gives it its own file, named by the name, with the old content. The
  // shared file is gone once both are looked up, and the second row now has the surname 李.
  const auto first = names::FavouriteFile(*d, tmp.path(), entries[0]).value();
  const auto second = names::FavouriteFile(*d, tmp.path(), entries[1]).value();
  EXPECT_EQ(first.filename().string(), "张子涵.htm");
  EXPECT_EQ(second.filename().string(), "李张伟.htm");
  EXPECT_EQ(slurp(first), "old report");
  EXPECT_EQ(slurp(second), "old report");
  EXPECT_FALSE(std::filesystem::exists(folder / (readings + ".htm")));
  EXPECT_EQ(db::favourite(*d, entries[1])->surname, "李");
  // Only the 张 row is deleted, and the 李张伟 copy stays.
  EXPECT_EQ(names::DeleteFavouritesOfSurname(*d, tmp.path(), "张").value(), 1);
  EXPECT_TRUE(std::filesystem::exists(second));
}

TEST_F(ReportTest, SourceLineWhenTheGivenNameStandsTogetherInAPoem) {
  // The ID and the three texts are bound, and the dynasty is fixed in the SQL.
  auto ins = d->prepare("INSERT INTO 诗词(ID, 朝代, 诗人, 诗名, 诗句) VALUES (?, '唐', ?, ?, ?)");
  ins.bindAll(2, "李白", "行路难", "长风破浪会有时，直挂云帆济沧海。");
  ins.run();
  struct Case {
    const char* name;
    const char* source;
  } cases[] = {{"张长风", "李白《行路难》：长风破浪会有时"},
               {"张 沧海", "李白《行路难》：直挂云帆济沧海"},
               {"张风长", ""},     // the other way round
               {"张时直", ""},     // across the comma
               {"张长", ""},       // one character
               {"张长风破", ""}};  // three
  for (const auto& c : cases) {
    auto rep = numerology::WriteScoreReport(ctx, c.name);
    ASSERT_TRUE(rep && rep->written) << c.name;
    EXPECT_EQ(rep->source, c.source) << c.name;
    // Both the full and concise pages show the source line when there is one. When there is none,
    // neither page has any 出处 line.
    for (const char* page : {"mzpf.htm", "mzpfjj.htm"}) {
      const std::string html = text::gbkToUtf8(slurp(tmp / page));
      if (*c.source)
        EXPECT_NE(html.find(std::string("<span class=\"title\">出处：</span>") + c.source), std::string::npos) << page;
      else
        EXPECT_EQ(html.find("出处："), std::string::npos) << c.name << page;
    }
  }
  // An unreadable poem table fails the report naming it: a report without the line would say the
  // name stands together in no poem.
  d->exec("DROP TABLE 诗词");
  // With the poem table gone, the report fails, and the error names the table.
  auto rep = numerology::WriteScoreReport(ctx, "张长风");
  ASSERT_FALSE(rep);
  EXPECT_NE(rep.error().find("诗词"), std::string::npos) << rep.error();
}
