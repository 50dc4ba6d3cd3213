// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "db/schema.h"
#include "quality/name_quality.h"
#include "support/damaged_pages.h"
#include "support/local_http_server.h"
#include "support/temp_folder.h"
#include "text/gbk.h"
#include "tools/dictionary.h"

using namespace navrelo;
using navrelo::test::LocalHttpServer;
using navrelo::test::RecordedRequest;
using navrelo::tests::TempFolder;
using navrelo::tests::slurp;

namespace {
// Every page written declares its character set, so that a browser opening the file reads GBK.
const std::string kMeta = "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=gb2312\">";
// The head a page gets when it is built from a local 字典 row.
const std::string kHead = "<head>" + kMeta + "</head>";

// The Chinese meaning and 寓意 the page puts first (nothing when the character has none).
std::string meaningOf(const char* ch) {
  // Builds the expected prefix from the same MeaningOf table the code reads, so expectations
  // follow that table instead of fixed text.
  const quality::Meaning m = quality::MeaningOf(ch);
  if (!m.found()) return {};
  return "<b>释义</b>：" + std::string(m.meaning) + "<br><b>寓意</b>：" + std::string(m.connotation) + "<br>";
}
}  // namespace

TEST(Dictionary, CleansTheServiceAnswer) {
  std::string answer = "<html><head><title>t</title><meta name=\"robots\" content=x></head><body>"
                       "<DIV id=tagContent>word<img src=a.gif><DIV class=footer>mid<DIV class=footer>end";
  // The head is cut at the robots meta and closed with "\r\n</HEAD>\r\n<BODY>". The body runs from
  // tagContent and "<img" becomes "<hr " (hence two spaces). Everything from the last footer DIV
  // on is dropped, and the page is closed. Empty input gives only the fixed closing pieces.
  EXPECT_EQ(tools::CleanDictionaryAnswer(answer),
            "<html><head><title>t</title>\r\n</HEAD>\r\n<BODY><DIV id=tagContent>word<hr  src=a.gif>"
            "<DIV class=footer>mid\r\n</BODY>\r\n</HTML>");
  EXPECT_EQ(tools::CleanDictionaryAnswer(""), "\r\n</HEAD>\r\n<BODY>\r\n</BODY>\r\n</HTML>");
}

TEST(Dictionary, LocalRowFirstThenTheOnlineService) {
  TempFolder tmp;
  auto d = db::Database::open(tmp / "newdata.dll");
  db::createSchema(d);
  d.prepare("INSERT INTO 字典(id, zi, jijie, xiangjie) VALUES (1, '子', '子<br>zǐ', '')").run();

  LocalHttpServer srv([](const RecordedRequest&) {
    return LocalHttpServer::ok("<meta name=\"robots\"><DIV id=tagContent>\xD7\xD3<DIV class=footer>");
  });
  tools::LookupOptions o;
  o.dictionaryHost = srv.base();
  // " 子 " is trimmed and found in 字典. The page is the row wrapped in html, kHead and the meaning,
  // ending in CRLF and written as GBK, and the server sees no request.
  auto page = tools::LookUpCharacter(&d, " 子 ", o, tmp / "p.htm");
  ASSERT_TRUE(page) << page.error();
  EXPECT_EQ(slurp(*page), text::utf8ToGbk("<html>" + kHead + meaningOf("子") + "子<br>zǐ\r\n</html>"));
  EXPECT_TRUE(srv.requests().empty());

  page = tools::LookUpCharacter(&d, "子涵", o, tmp / "p.htm");  // one key: no row, goes online
  ASSERT_EQ(srv.requests().size(), 1u);
  // The query carries the UTF-8 bytes of 子涵 percent-encoded, plus c=2.
  EXPECT_EQ(srv.requests()[0].head.rfind("GET /search/?q=%E5%AD%90%E6%B6%B5&c=2 HTTP/1.1", 0), 0u);
  ASSERT_TRUE(page) << page.error();
  // The service's GBK bytes are written without conversion. kMeta goes in front and the head
  // before the robots meta is cut, which leaves it empty here.
  EXPECT_EQ(slurp(*page), kMeta + "\r\n</HEAD>\r\n<BODY><DIV id=tagContent>\xD7\xD3\r\n</BODY>\r\n</HTML>");

  // Input that is blank after trimming fails.
  EXPECT_FALSE(tools::LookUpCharacter(&d, "  ", o));  // nothing to look up, no path
  EXPECT_EQ(tools::DefaultDictionaryPage().filename().string(), "temp单字.htm");
}

// A row on a damaged page is never "no entry": the online dictionary may answer instead, and
// when it cannot the damage is the error, with its cause for the offer to repair.
TEST(Dictionary, DamagedTableIsNamedUnlessTheOnlineDictionaryAnswers) {
  TempFolder tmp;
  const auto file = tmp / "newdata.dll";
  {
    auto d = db::Database::open(file);
    db::createSchema(d);
    // 20000 letters that do not compress force the xiangjie value onto overflow pages. The
    // checkpoint brings any logged writes into the main file before its pages are wiped.
    d.prepare("INSERT INTO 字典(id, zi, jijie, xiangjie) VALUES (1, '李', 'x', ?)")
        .bindAll(tests::incompressibleText(20000))
        .run();
    d.exec("PRAGMA wal_checkpoint(TRUNCATE)");
  }
  // Only the overflow pages of 字典 are wiped, so the file still opens and only reading the row for
  // 李 meets the damage.
  const auto pages = tests::pagesOf(file, "SELECT pageno FROM dbstat WHERE name = '字典' AND pagetype = 'overflow'");
  if (!pages) GTEST_SKIP() << "no dbstat in this SQLite";
  tests::wipePages(file, *pages);
  auto d = db::Database::open(file);

  LocalHttpServer refusing([](const RecordedRequest&) {
    return std::string("HTTP/1.1 500 Internal Server Error\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
  });
  LocalHttpServer answering([](const RecordedRequest&) { return LocalHttpServer::ok("<DIV id=tagContent>li"); });
  const struct {
    std::string host;
    bool answered;
  } cases[] = {{"", false}, {refusing.base(), false}, {answering.base(), true}};
  for (const auto& c : cases) {
    tools::LookupOptions o;
    o.dictionaryHost = c.host;
    const auto page = tools::LookUpCharacter(&d, "李", o, tmp / "p.htm");
    EXPECT_EQ(page.ok(), c.answered) << c.host;
    if (c.answered) continue;
    EXPECT_EQ(page.cause(), Cause::Damaged) << c.host;
    EXPECT_NE(page.error().find("数据库已损坏"), std::string::npos) << page.error();
  }
}

// One file per looked-up character keeps a viewer's history; other input shares the default.
TEST(Dictionary, PagePerCharacter) {
  const auto fallback = tools::DefaultDictionaryPage();
  ASSERT_FALSE(fallback.empty());
  // The input is trimmed, and one or two characters get their own file beside the default page.
  // Empty input, Latin letters, a path piece and five characters fall back to the default page.
  EXPECT_EQ(tools::DictionaryPageFor(" 李 "), fallback.parent_path() / "temp单字-李.htm");
  EXPECT_EQ(tools::DictionaryPageFor("子轩"), fallback.parent_path() / "temp单字-子轩.htm");
  for (const char* other : {"", "abc", "../x", "一二三四五"}) EXPECT_EQ(tools::DictionaryPageFor(other), fallback) << other;
}

TEST(Dictionary, DefaultPageLivesInAPrivateFolderAndNeverFollowsALink) {
  TempFolder tmp;
  const std::filesystem::path shared = tmp / "shared";
  std::filesystem::create_directories(shared);
  const char* old = std::getenv("TMPDIR");
  const std::string saved = old ? old : "";
  ::setenv("TMPDIR", shared.c_str(), 1);

  auto d = db::Database::open(tmp / "newdata.dll");
  db::createSchema(d);
  d.prepare("INSERT INTO 字典(id, zi, jijie, xiangjie) VALUES (1, '子', '子', '')").run();

  // Someone else's link at the page path: the page replaces the link, the victim stays.
  const auto folder = tools::PrivateTemporaryFolder(shared);
  ASSERT_FALSE(folder.empty());
  // Only the owner may read, write or enter the folder.
  EXPECT_EQ(std::filesystem::status(folder).permissions() & std::filesystem::perms::all, std::filesystem::perms::owner_all);
  {
    std::ofstream(tmp / "victim") << "precious";
  }
  std::filesystem::create_symlink(tmp / "victim", folder / "temp单字.htm");
  // With no path given, the lookup writes the default page inside the private folder.
  const auto got = tools::LookUpCharacter(&d, "子", {});
  ASSERT_TRUE(got) << got.error();
  const auto page = *got;
  EXPECT_EQ(page, folder / "temp单字.htm");
  // The page is now a regular file in the link's place, and the file the link pointed to keeps its
  // bytes.
  EXPECT_FALSE(std::filesystem::is_symlink(page));
  EXPECT_EQ(slurp(page), text::utf8ToGbk("<html>" + kHead + meaningOf("子") + "子\r\n</html>"));
  EXPECT_EQ(slurp(tmp / "victim"), "precious");

  // A link planted where our folder goes is refused, not used.
  std::filesystem::remove_all(folder);
  // A directory link at the private folder's path makes PrivateTemporaryFolder return an empty
  // path and the lookup fail, and nothing is written into the link's target.
  std::filesystem::create_directory_symlink(tmp / "elsewhere", folder);
  std::filesystem::create_directories(tmp / "elsewhere");
  EXPECT_TRUE(tools::PrivateTemporaryFolder(shared).empty());
  EXPECT_FALSE(tools::LookUpCharacter(&d, "子", {}));
  EXPECT_TRUE(std::filesystem::is_empty(tmp / "elsewhere"));

  if (old) ::setenv("TMPDIR", saved.c_str(), 1);
  else ::unsetenv("TMPDIR");
}

TEST(Dictionary, MeaningFirstAndGlossLabelled) {
  TempFolder tmp;
  auto d = db::Database::open(tmp / "newdata.dll");
  db::createSchema(d);
  d.prepare("INSERT INTO 字典(id, zi, jijie, xiangjie) VALUES (1, '涵', '<b>涵</b><br>读音：hán<br>英文释义（参考）：soak', '')")
      .run();
  auto page = tools::LookUpCharacter(&d, "涵", {}, tmp / "p.htm");
  ASSERT_TRUE(page) << page.error();
  const std::string got = text::gbkToUtf8(slurp(*page));
  // The meaning is inserted after the first <br>, between the bolded character and the reading.
  EXPECT_EQ(got, "<html>" + kHead + "<b>涵</b><br>" + meaningOf("涵") + "读音：hán<br>英文释义（参考）：soak\r\n</html>");
}

TEST(Dictionary, OnlyChineseCharactersCanBeLookedUp) {
  TempFolder tmp;
  auto d = db::Database::open(tmp / "newdata.dll");
  db::createSchema(d);
  LocalHttpServer srv([](const RecordedRequest&) { return LocalHttpServer::ok("<DIV id=tagContent>x"); });
  tools::LookupOptions o;
  o.dictionaryHost = srv.base();
  for (const char* input : {"abc", "子1", "?"}) {
    std::string failure;
    // Input with a non-Chinese character still yields a page. Both the page and failure hold
    // 只能查询汉字, and no request reaches the server.
    auto page = tools::LookUpCharacter(&d, input, o, tmp / "p.htm", &failure);
    ASSERT_TRUE(page) << page.error();
    const std::string got = text::gbkToUtf8(slurp(*page));
    EXPECT_NE(got.find("只能查询汉字"), std::string::npos) << input << ": " << got;
    EXPECT_NE(failure.find("只能查询汉字"), std::string::npos) << input;
  }
  EXPECT_TRUE(srv.requests().empty());  // nothing is sent for such input
}
