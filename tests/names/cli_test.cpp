// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "db/schema.h"
#include "db/statements.h"
#include "support/local_http_server.h"
#include "support/reference_rows.h"
#include "support/run_navrelo.h"
#include "support/temp_folder.h"
#include "text/gbk.h"

using namespace navrelo;
using navrelo::tests::TempFolder;
using navrelo::tests::slurp;

namespace {


// Builds a classic-mode 张 row whose pinyin, stroke and kangxi cells are the same for every name;
// only name, elements, grids and score vary, and the pinyin keeps its trailing space.
db::NameRecord rec(const char* name, const char* el, const char* grids, int score) {
  db::NameRecord r;
  r.name = name;
  r.pinyin = "zhāng zǐ hán ";
  r.elements = el;
  r.strokes = "7-3-11";
  r.kangxi = "11-3-12";
  r.grids = grids;
  r.score = score;
  r.mode = "经典";
  r.surname = "张";
  return r;
}

// A data root whose newdata.dll holds the schema and a few names of 张.
class CliNames : public ::testing::Test {
 protected:
  // data is vaviza/data under the temporary root, the folder the report and lookup checks below
  // use; the three names score 95, 85 and 60.
  void SetUp() override {
    data = tmp.path() / "vaviza" / "data";
    auto d = tests::makeDataFolder(tmp.path());
    db::insertNames(d, {rec("张子涵", "火-水-水", "12,14,15,13,26", 95), rec("张木林", "火-木-木", "12,15,16,13,31", 85),
                        rec("张火", "火-火", "12,15,5,2,15", 60)});
  }
  navrelo::tests::CliResult run(const std::string& args) { return navrelo::tests::RunNavreloIn(tmp.path(), args); }
  TempFolder tmp;
  std::filesystem::path data;
};

}  // namespace

// JSON output trims the pinyin's trailing space and splits stroke and grid cells into number
// arrays; a missing surname, the element 石, a --total-strokes range or an unknown filter each exit
// with 2.
TEST_F(CliNames, FiltersPrintListRows) {
  auto r = run("filter super --surname 张 --second 水 --json");
  EXPECT_EQ(r.code, 0);
  EXPECT_EQ(r.out,
            "{\"ok\":true,\"filter\":\"super\",\"rows\":[{\"number\":1,\"name\":\"张子涵\",\"pinyin\":\"zhāng zǐ hán\","
            "\"elements\":\"火-水-水\",\"strokes\":[7,3,11],\"kangxiStrokes\":[11,3,12],\"grids\":[12,14,15,13,26],"
            "\"score\":95}]}\n");
  r = run("filter numerology --surname 张 --json");
  EXPECT_NE(r.out.find("张木林"), std::string::npos);  // 火木木 and 15,16,13,31 are listed
  EXPECT_EQ(r.out.find("张子涵"), std::string::npos);  // 人格 14 is not in the default list
  EXPECT_NE(run("filter super --surname 张 --min 0").out.find("张火"), std::string::npos);
  EXPECT_EQ(run("filter super --surname 张").out.find("张火"), std::string::npos);  // 60 is not above 60
  EXPECT_EQ(run("filter super").code, 2);
  EXPECT_EQ(run("filter super --surname 张 --second 石").code, 2);
  EXPECT_EQ(run("filter super --surname 张 --total-strokes 5-10").code, 2);
  EXPECT_EQ(run("filter other --surname 张").code, 2);
}

// Exported files are GBK with CRLF line ends; decoded, the stroke cells show ― between numbers and
// the pinyin keeps its trailing space. A doc format is rejected with 2.
TEST_F(CliNames, ExportWritesGbkFiles) {
  auto out = tmp.path() / "n.csv";
  EXPECT_EQ(run("export --surname 张 --format csv --out " + out.string()).code, 0);
  std::string csv = text::gbkToUtf8(slurp(out));
  EXPECT_EQ(csv.substr(0, csv.find("\r\n")), "序号,名字,汉字拼音,汉字五行,汉字笔画,康熙笔画,天格,人格,地格,外格,总格,评分");
  EXPECT_NE(csv.find("\r\n1,张子涵,zhāng zǐ hán ,火-水-水,7―3―11,11―3―12,12,14,15,13,26,95\r\n"), std::string::npos);
  EXPECT_EQ(run("export --surname 张 --format doc --out " + out.string()).code, 2);
}

TEST_F(CliNames, ReportFavouritesAndLookup) {
  auto r = run("report 张子涵");
  EXPECT_EQ(r.code, 0);
  // report prints the three page paths it wrote in the data folder, one per line; a surname alone
  // is rejected.
  EXPECT_EQ(r.out, (data / "mzpf.htm").string() + "\n" + (data / "mzpfjj.htm").string() + "\n" +
                       (data / "xsqy.htm").string() + "\n");
  EXPECT_EQ(run("report 张").code, 2);

  EXPECT_EQ(run("favourites add 张子涵").code, 0);
  r = run("favourites list --surname 张");
  // rfind at position 0 tests for a prefix: the entry is the name, an underscore and more, and
  // that line without its newline is passed back to remove.
  ASSERT_EQ(r.out.rfind("张子涵_", 0), 0u);
  std::string entry = r.out.substr(0, r.out.size() - 1);
  EXPECT_EQ(run("favourites remove '" + entry + "'").code, 0);
  EXPECT_EQ(run("favourites list").out, "");
  EXPECT_EQ(run("favourites bogus").code, 2);

  // A local server answers every request with a fixed page; services.ini points the dictionary at
  // it, and lookup writes a page holding the server's body bytes to --out and prints that path.
  test::LocalHttpServer srv([](const test::RecordedRequest&) {
    return test::LocalHttpServer::ok("<DIV id=tagContent>\xD7\xD3<DIV class=footer>");
  });
  std::ofstream(data / "services.ini") << "[服务]\ndictionary=" << srv.base() << "\n";
  auto page = tmp.path() / "zi.htm";
  r = run("lookup 子 --out " + page.string());
  EXPECT_EQ(r.out, page.string() + "\n");
  EXPECT_NE(slurp(page).find("\xD7\xD3"), std::string::npos);
}
