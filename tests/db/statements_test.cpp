// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "db/compressed_block.h"
#include "db/schema.h"
#include "db/statements.h"
#include "support/temp_folder.h"
#include "text/gbk.h"

using namespace navrelo::db;

namespace {

NameRecord rec(const std::string& name, int score, const std::string& mode, const std::string& surname) {
  // Only the name, score, mode and surname vary between records. The other fields are fixed so
  // that stored values can be compared.
  NameRecord r;
  r.name = name;
  r.pinyin = "zhang san ";
  r.elements = "火-金";
  r.strokes = "7-3";
  r.kangxi = "11-3";
  r.grids = "12,14,21,19,32";
  r.score = score;
  r.mode = mode;
  r.surname = surname;
  return r;
}

std::vector<std::string> names(const std::vector<NameRecord>& rs) {
  std::vector<std::string> out;
  for (const auto& r : rs) out.push_back(r.name);
  return out;
}

// Each test gets its own temporary folder with a new database file and the full schema.
class Statements : public ::testing::Test {
 protected:
  void SetUp() override {
    db = std::make_unique<Database>(Database::open(tmp / "newdata.dll"));
    createSchema(*db);
  }
  navrelo::tests::TempFolder tmp;
  std::unique_ptr<Database> db;
};

}  // namespace

TEST_F(Statements, SchemaHasEveryTableAndIsIdempotent) {
  // A second createSchema on the same file must succeed, and the journal mode must be WAL.
  createSchema(*db);
  EXPECT_TRUE(hasFullSchema(*db));
  auto st = db->prepare("PRAGMA journal_mode");
  ASSERT_TRUE(st.step());
  EXPECT_EQ(st.text(0), "wal");
}

TEST_F(Statements, NameIsStoredOnceWhateverModeOrSurname) {
  EXPECT_TRUE(insertName(*db, rec("张三丰", 90, "经典", "张")));
  // The name is a unique key. A second insert with a different score, mode and surname returns
  // false, and the first row is kept unchanged.
  EXPECT_FALSE(insertName(*db, rec("张三丰", 95, "高分", "李")));
  EXPECT_TRUE(nameExists(*db, "张三丰"));
  EXPECT_FALSE(nameExists(*db, "张三"));
  auto all = namesOfSurname(*db, "张");
  ASSERT_EQ(all.size(), 1u);
  EXPECT_EQ(all[0].score, 90);
  EXPECT_EQ(all[0].mode, "经典");
  EXPECT_EQ(all[0].grids, "12,14,21,19,32");
  EXPECT_TRUE(namesOfSurname(*db, "李").empty());
}

TEST_F(Statements, ListsAreByScoreDescendingThenInsertionOrder) {
  insertNames(*db, {rec("张一", 80, "经典", "张"), rec("张二", 95, "高分", "张"), rec("张三", 80, "明星", "张"),
                    rec("张四", 99, "明星", "张"), rec("李一", 100, "明星", "李")});
  // Ties keep insertion order: 张一 and 张三 both score 80, and 张一 was inserted first.
  EXPECT_EQ(names(namesOfSurname(*db, "张")), (std::vector<std::string>{"张四", "张二", "张一", "张三"}));
  EXPECT_EQ(names(namesOfSurnameAndMode(*db, "张", "明星")), (std::vector<std::string>{"张四", "张三"}));
  // The score bound is strict, so 80 leaves out both names scored 80. The mode filter keeps modes
  // containing 星, so with a bound of 79 it leaves out 张二 (高分). countNames counts every surname.
  EXPECT_EQ(names(namesAboveScore(*db, 80, "张")), (std::vector<std::string>{"张四", "张二"}));
  EXPECT_EQ(names(namesAboveScore(*db, 79, "张", std::string_view("星"))), (std::vector<std::string>{"张四", "张三"}));
  EXPECT_EQ(countNames(*db), 5);
}

TEST_F(Statements, DeleteBySurnameTouchesOnlyThatSurname) {
  insertNames(*db, {rec("张一", 80, "经典", "张"), rec("李一", 80, "经典", "李"), rec("欧阳一", 80, "经典", "欧阳")});
  // The return value is the number of rows deleted, and the 李 and 欧阳 rows remain.
  EXPECT_EQ(deleteNamesOfSurname(*db, "张"), 1);
  EXPECT_EQ(countNames(*db), 2);
}

// Values that would break or widen a pasted statement are plain data once bound.
TEST_F(Statements, HostileValuesNeverWidenAQueryOrDelete) {
  insertNames(*db, {rec("张一", 80, "经典", "张"), rec("李一", 80, "经典", "李")});
  // The quote, wildcard and comment characters are compared as plain text. Nothing matches and
  // nothing is deleted, and an apostrophe in a stored surname is found exactly.
  for (const char* v : {"' OR '1'='1", "%", "_", "\"; DELETE FROM 生成名字; --", "张' --", "%张%"}) {
    SCOPED_TRACE(v);
    EXPECT_EQ(deleteNamesOfSurname(*db, v), 0);
    EXPECT_TRUE(namesOfSurname(*db, v).empty());
    EXPECT_TRUE(namesAboveScore(*db, 0, "张", std::string_view(v)).empty());
    EXPECT_EQ(deleteFavouritesContaining(*db, v), 0);
  }
  EXPECT_EQ(countNames(*db), 2);
  insertName(*db, rec("O'Neil", 1, "组合", "O'"));
  EXPECT_EQ(names(namesOfSurname(*db, "O'")), (std::vector<std::string>{"O'Neil"}));
}

TEST_F(Statements, Favourites) {
  // favouriteEntry joins the name and pinyin with "_", which is why the later insert of "张三_zhang
  // san " is a duplicate.
  insertFavourite(*db, favouriteEntry("张三", "zhang san "), "zhang san .htm");
  insertFavourite(*db, "李四_li si ", "li si .htm");
  EXPECT_FALSE(insertFavourite(*db, "张三_zhang san ", "zhang san .htm"));  // the entry is a unique key
  insertFavourite(*db, "100%_x ", "x .htm");
  EXPECT_EQ(favouriteEntries(*db), (std::vector<std::string>{"张三_zhang san ", "李四_li si ", "100%_x "}));
  // The containing search ignores ASCII case, and it treats % as a literal character. Entries are
  // listed in insertion order.
  EXPECT_EQ(favouriteEntriesContaining(*db, "ZHANG"), (std::vector<std::string>{"张三_zhang san "}));
  EXPECT_EQ(favouriteEntriesContaining(*db, "%"), (std::vector<std::string>{"100%_x "}));
  auto f = favourite(*db, "李四_li si ");
  ASSERT_TRUE(f);
  EXPECT_EQ(f->fileName, "li si .htm");
  // A favourite inserted without a surname reads back with an empty surname.
  EXPECT_EQ(f->surname, "");
  EXPECT_EQ(deleteFavourite(*db, "张三_zhang san "), 1);
  // "si" occurs only in 李四's entry, so exactly one row goes.
  EXPECT_EQ(deleteFavouritesContaining(*db, "si"), 1);
  EXPECT_EQ(favouriteEntries(*db), (std::vector<std::string>{"100%_x "}));
}

TEST_F(Statements, PoemQueries) {
  db->exec(
      "INSERT INTO 诗词 VALUES (1,'唐','李白','静夜思','床前明月光，疑是地上霜。');"
      "INSERT INTO 诗词 VALUES (2,'唐','杜甫','春望','国破山河在，城春草木深。');"
      "INSERT INTO 诗词 VALUES (3,'宋','苏轼','水调歌头','明月几时有，把酒问青天。');"
      "INSERT INTO 诗词 VALUES (4,'唐','李白','将进酒','君不见黄河之水天上来，奔流到海不复回。');");
  // Poets are listed once each, in the order they first appear. A "%" title prefix matches
  // nothing, because it is taken literally.
  EXPECT_EQ(poets(*db), (std::vector<std::string>{"李白", "杜甫", "苏轼"}));
  EXPECT_EQ(poetsOfDynasty(*db, "宋"), (std::vector<std::string>{"苏轼"}));
  EXPECT_EQ(poetsByDynastyContaining(*db, "唐"), (std::vector<std::string>{"李白", "杜甫"}));
  EXPECT_EQ(titlesOfPoet(*db, "李白"), (std::vector<std::string>{"静夜思", "将进酒"}));
  EXPECT_EQ(titlesByPoetContaining(*db, "李"), (std::vector<std::string>{"静夜思", "将进酒"}));
  auto p = poemsWithTitle(*db, "春望");
  ASSERT_EQ(p.size(), 1u);
  EXPECT_EQ(p[0].poet, "杜甫");
  EXPECT_EQ(poemsByTitlePrefixAndPoet(*db, "水调", "苏").size(), 1u);
  EXPECT_TRUE(poemsByTitlePrefixAndPoet(*db, "%", "").empty());
}

TEST_F(Statements, ReferenceLookups) {
  db->exec(
      "INSERT INTO N81 VALUES ('1','（太极之数）万物开泰','大吉','大吉运','x');"
      "INSERT INTO SC (title, jx) VALUES ('木火土','吉');"
      "INSERT INTO 字典 VALUES (1,'张','zhang','xtay','弓',7,'zhàng,zhāng','<br>张','');");
  auto st = db->prepare("INSERT INTO 姓氏起源 VALUES (?,?,1)");
  // The surname origin is stored as GBK text compressed with deflateBlock. surnameOriginText trims
  // the spaces around the surname, inflates the text and gives back UTF-8.
  st.bindAll(std::string("李")).bindBlob(2, deflateBlock(navrelo::text::utf8ToGbk("<b>姓氏起源</b>：李")));
  st.run();

  ASSERT_TRUE(n81Row(*db, 1));
  EXPECT_EQ(n81Row(*db, 1)->as, "大吉运");
  EXPECT_FALSE(n81Row(*db, 82));
  EXPECT_EQ(scRow(*db, "木火土")->jx, "吉");
  EXPECT_FALSE(scRow(*db, "木火"));
  EXPECT_EQ(dictRow(*db, "张")->bihua, 7);
  // dictPage wraps the stored fragment as <html>…\r\n</html>. More than one character, or an
  // unknown one, gives an empty page.
  EXPECT_EQ(dictPage(*db, "张"), "<html><br>张\r\n</html>");
  EXPECT_EQ(dictPage(*db, "张三"), "");
  EXPECT_EQ(surnameOriginText(*db, " 李 "), "<b>姓氏起源</b>：李");
  EXPECT_EQ(surnameOriginText(*db, "王"), "");
}

TEST(Database, TransactionRollsBackUnlessCommitted) {
  auto d = Database::memory();
  createSchema(d);
  {
    // A transaction left at the end of its scope without commit rolls back, so the count stays 0.
    // Preparing a query on an unknown table throws DbError.
    auto tx = d.transaction();
    insertName(d, rec("张一", 1, "经典", "张"));
  }
  EXPECT_EQ(countNames(d), 0);
  {
    auto tx = d.transaction();
    insertName(d, rec("张一", 1, "经典", "张"));
    tx.commit();
  }
  EXPECT_EQ(countNames(d), 1);
  EXPECT_THROW(d.prepare("SELECT * FROM 没有这张表"), DbError);
}
