// SPDX-License-Identifier: GPL-3.0-or-later
// Exports written row by row: the same bytes as the whole-list export, nothing left behind on
// a failure, and flat memory over a million stored names (measured in a child process).
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <fcntl.h>
#include <spawn.h>
#include <unistd.h>

#include <cerrno>
#include <fstream>
#include <sstream>

#include "app/file_write.h"
#include "db/schema.h"
#include "db/statements.h"
#include "names/name_lists.h"
#include "support/reference_rows.h"
#include "support/temp_folder.h"
#include "text/gbk.h"

extern char** environ;

using namespace navrelo;
using navrelo::tests::TempFolder;
using navrelo::tests::slurp;

namespace {


// The CSV export as it was written before rows were streamed: each cell encoded on its own,
// the stroke cells' "-" swapped for A8 44 in the encoded bytes.
std::string csvCellByCell(const std::vector<names::ListRow>& rows) {
  std::string out = text::utf8ToGbk("序号,名字,汉字拼音,汉字五行,汉字笔画,康熙笔画,天格,人格,地格,外格,总格,评分") + "\r\n";
  for (const auto& row : rows) {
    for (size_t i = 0; i < row.size(); ++i) {
      if (i > 0) out += ',';
      std::string cell = text::utf8ToGbk(row[i]);
      if (i == 4 || i == 5) {
        std::string swapped;
        for (char c : cell) swapped += c == '-' ? std::string("\xA8\x44") : std::string(1, c);
        cell = swapped;
      }
      out += cell;
    }
    out += "\r\n";
  }
  return out;
}

db::NameRecord rec(std::string name, std::string pinyin, std::string strokes, int score) {
  db::NameRecord r;
  r.name = std::move(name);
  r.pinyin = std::move(pinyin);
  r.elements = "火-金-火";
  r.strokes = std::move(strokes);
  r.kangxi = "11-8-" + std::to_string(score % 30);
  r.grids = "12,19,16,10,26";
  r.score = score;
  r.mode = "经典";
  r.surname = "张";
  return r;
}

class StreamedExport : public ::testing::Test {
 protected:
  void SetUp() override {
    db::createSchema(d);
    // Tone marks, a character beyond GBK (four GB18030 bytes), a euro sign, a dash run, an
    // empty cell, a byte that is not UTF-8, and enough rows to span several write batches.
    db::insertNames(d, {rec("张子涵", "zhāng zǐ hán ", "7-3-11", 95), rec("张𠀀", "zhāng ", "7--", 90),
                        rec("张€", "", "-", 90), rec("张\xE4", "zh\xC3 ", "7-\xE4-", 80)});
    auto tx = d.transaction();
    for (int i = 0; i < 6000; ++i)
      db::insertName(d, rec("张" + std::to_string(i), "zhāng lǘ ", "7-" + std::to_string(i % 20) + "-9", 60 + i % 7));
    tx.commit();
  }
  TempFolder tmp;
  db::Database d = db::Database::open(tmp / "newdata.dll");
};

}  // namespace

TEST_F(StreamedExport, WritesTheBytesOfTheWholeListExport) {
  const auto rows = names::AttributesList(d, "张").value();
  ASSERT_EQ(rows.size(), 6004u);
  const std::string before = csvCellByCell(rows);
  EXPECT_EQ(names::CsvExport(rows), before);  // the list windows' export

  std::vector<long> progress;
  auto done = names::ExportStoredNames(d, " 张", names::ExportFormat::Csv, tmp / "out.csv", {},
                                       [&](long n) { progress.push_back(n); });
  ASSERT_TRUE(done) << done.error();
  EXPECT_EQ(*done, 6004);
  EXPECT_EQ(slurp(tmp / "out.csv"), before);
  ASSERT_FALSE(progress.empty());
  EXPECT_EQ(progress.back(), 6004);

  ASSERT_TRUE(names::ExportStoredNames(d, "张", names::ExportFormat::Text, tmp / "out.txt"));
  EXPECT_EQ(slurp(tmp / "out.txt"), names::TextExport(names::NameListHeaders(), rows));
}

TEST_F(StreamedExport, AFailedOrCancelledExportLeavesNoFile) {
  const auto target = tmp / "out.csv";
  {
    std::ofstream(target) << "old";
  }
  {
    app::ScopedWriteFault fault([](const std::filesystem::path&) { return ENOSPC; });
    auto done = names::ExportStoredNames(d, "张", names::ExportFormat::Csv, target);
    EXPECT_FALSE(done);
    EXPECT_EQ(done.cause(), Cause::Failed);
    EXPECT_NE(done.error().find("磁盘空间不足"), std::string::npos) << done.error();
  }
  EXPECT_EQ(slurp(target), "old");

  CancelToken cancel;
  auto done = names::ExportStoredNames(d, "张", names::ExportFormat::Csv, target, cancel, [&](long) { cancel.cancel(); });
  EXPECT_FALSE(done);
  EXPECT_EQ(done.error(), "导出已取消");
  EXPECT_EQ(slurp(target), "old");

  EXPECT_FALSE(names::ExportStoredNames(d, "张", names::ExportFormat::Csv, tmp / "missing" / "out.csv"));
  EXPECT_FALSE(names::ExportStoredNames(d, "张", names::ExportFormat::Text, tmp.path() / ""));

  // Only the database's own files and the old export remain: no temporary is left behind.
  for (const auto& e : std::filesystem::directory_iterator(tmp.path()))
    EXPECT_EQ(e.path().filename().string().find(".tmp-"), std::string::npos) << e.path();
}

namespace {

// Runs the program with `args`, standard output to `out`; returns its exit code and peak
// resident memory in kilobytes.
std::pair<int, long> runMeasured(const std::vector<std::string>& args, const std::filesystem::path& out) {
  std::vector<char*> argv;
  std::string bin = NAVRELO_BINARY;
  argv.push_back(bin.data());
  std::vector<std::string> copy = args;
  for (auto& a : copy) argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t fa;
  posix_spawn_file_actions_init(&fa);
  posix_spawn_file_actions_addopen(&fa, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_addopen(&fa, 2, "/dev/null", O_WRONLY, 0);
  pid_t pid = 0;
  const int rc = posix_spawn(&pid, bin.c_str(), &fa, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&fa);
  if (rc != 0) return {-1, 0};
  int status = 0;
  rusage ru{};
  while (::wait4(pid, &status, 0, &ru) < 0 && errno == EINTR) {
  }
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, ru.ru_maxrss};
}

}  // namespace

// A million names of one surname (made inside SQLite, a few seconds): the export keeps its
// memory flat, and a filter that keeps every row stays within bounds on the command line.
TEST(StreamedExportMemory, AMillionNamesInBoundedMemory) {
  TempFolder tmp;
  {
    auto d = tests::makeDataFolder(tmp.path());
    d.exec(
        "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 999999) "
        "INSERT INTO 生成名字(名字, 汉字拼音, 汉字五行, 汉字笔画, 康熙笔画, 五格, 评分, 模式, 姓氏) "
        "SELECT '张' || char(19968 + i / 1000) || char(19968 + i % 1000), 'zhāng zǐ hán ', "
        "'火-' || substr('金木水火土', 1 + i % 5, 1) || '-' || substr('金木水火土', 1 + i / 5 % 5, 1), "
        "'7-' || (1 + i % 20) || '-' || (1 + i / 20 % 20), '11-' || (2 + i % 20) || '-' || (2 + i / 20 % 20), "
        "'12,' || (12 + i % 20) || ',' || (3 + i % 20 + i / 20 % 20) || ',' || (3 + i / 20 % 20) || ',' || "
        "(14 + i % 20 + i / 20 % 20), 54 + i % 47, '经典', '张' FROM n");
  }
  const std::string root = tmp.path().string();

  auto [code, kb] = runMeasured({"--data-root", root, "export", "--surname", "张", "--format", "csv", "--out",
                                 (tmp.path() / "all.csv").string()},
                                tmp.path() / "export.out");
  ASSERT_EQ(code, 0);
  EXPECT_LE(kb, 50 * 1024) << "peak resident memory of the export: " << kb << " kB";
  const auto size = std::filesystem::file_size(tmp.path() / "all.csv");
  EXPECT_GT(size, 1000000u * 50);
  std::ifstream csv(tmp.path() / "all.csv", std::ios::binary);
  std::string line;
  long lines = 0;
  while (std::getline(csv, line)) ++lines;
  EXPECT_EQ(lines, 1000001);

  std::tie(code, kb) = runMeasured({"--data-root", root, "filter", "super", "--surname", "张", "--min", "0"},
                                   tmp.path() / "filter.out");
  ASSERT_EQ(code, 0);
  EXPECT_LE(kb, 120 * 1024) << "peak resident memory of the filter: " << kb << " kB";
  EXPECT_GT(std::filesystem::file_size(tmp.path() / "filter.out"), 1000000u * 50);
}
