#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "db/schema.h"
#include "support/local_http_server.h"
#include "support/temp_folder.h"
#include "text/gbk.h"
#include "tools/dictionary.h"

using namespace navrelo;
using navrelo::test::LocalHttpServer;
using navrelo::test::RecordedRequest;
using navrelo::tests::TempFolder;

namespace {
std::string slurp(const std::filesystem::path& p) {
  std::ifstream f(p, std::ios::binary);
  std::stringstream s;
  s << f.rdbuf();
  return s.str();
}
}  // namespace

TEST(Dictionary, CleansTheServiceAnswer) {
  std::string answer = "<html><head><title>t</title><meta name=\"robots\" content=x></head><body>"
                       "<DIV id=tagContent>word<img src=a.gif><DIV class=footer>mid<DIV class=footer>end";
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
  auto page = tools::LookUpCharacter(&d, " 子 ", o, tmp / "p.htm");
  ASSERT_TRUE(page) << page.error();
  EXPECT_EQ(slurp(*page), text::utf8ToGbk("<html>子<br>zǐ\r\n</html>"));
  EXPECT_TRUE(srv.requests().empty());

  page = tools::LookUpCharacter(&d, "子涵", o, tmp / "p.htm");  // one key: no row, goes online
  ASSERT_EQ(srv.requests().size(), 1u);
  EXPECT_EQ(srv.requests()[0].head.rfind("GET /search/?q=%E5%AD%90%E6%B6%B5&c=2 HTTP/1.1", 0), 0u);
  ASSERT_TRUE(page) << page.error();
  EXPECT_EQ(slurp(*page), "\r\n</HEAD>\r\n<BODY><DIV id=tagContent>\xD7\xD3\r\n</BODY>\r\n</HTML>");

  EXPECT_FALSE(tools::LookUpCharacter(&d, "  ", o));  // nothing to look up, no path
  EXPECT_EQ(tools::DefaultDictionaryPage().filename().string(), "temp单字.htm");
}
