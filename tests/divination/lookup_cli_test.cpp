// SPDX-License-Identifier: GPL-3.0-or-later
// The pair, number, fingerprint and horoscope commands against a local server and offline.
#include <gtest/gtest.h>

#include <fstream>

#include "support/local_http_server.h"
#include "support/run_navrelo.h"
#include "support/temp_folder.h"
#include "text/gbk.h"

using navrelo::test::LocalHttpServer;
using navrelo::test::RecordedRequest;
using navrelo::tests::RunNavreloIn;
using navrelo::tests::TempFolder;

namespace {

// A data root whose services.ini sends every lookup to `base`.
void pointServicesAt(const TempFolder& root, const std::string& base) {
  // services.ini is written under vaviza/data in the root; the runs below rely on the program
  // reading it from there.
  const auto dir = root.path() / "vaviza" / "data";
  std::filesystem::create_directories(dir);
  // Only fortune1, fortune2 and horoscope are pointed at the local server; the other services keep
  // their defaults.
  std::ofstream(dir / "services.ini") << "[服务]\nfortune1=" << base << "\nfortune2=" << base << "\nhoroscope=" << base
                                      << "\n";
}

// The local server answers the way the services do, in GBK, so the canned UTF-8 text is converted
// first.
std::string gbk(const std::string& s) { return navrelo::text::utf8ToGbk(s); }

}  // namespace

TEST(CliLookups, OnlineAnswerWhenTheServiceAnswers) {
  LocalHttpServer server([](const RecordedRequest&) {
    // The two <td> cells give the two output lines, with the font tag stripped.
    return LocalHttpServer::ok(gbk("<td><font color=#FF0000>好配</font></td><td valign=\"middle\">很好</td>"));
  });
  TempFolder root;
  pointServicesAt(root, server.base());
  const auto r = RunNavreloIn(root.path(), "pair zodiac 鼠 牛 --json");
  EXPECT_EQ(r.code, 0);
  // --json prints one object and a newline. source "online" and the note mark an answer that came
  // from the service.
  EXPECT_EQ(r.out, "{\"ok\":true,\"source\":\"online\",\"lines\":[\"好配\",\"很好\"],\"note\":\"以上结果来自在线服务。\"}\n");
  ASSERT_EQ(server.requests().size(), 1u);
  // The body carries the two animals as percent-encoded GBK bytes.
  EXPECT_EQ(server.requests()[0].body, "chk=shengxiaopeidui&p5=%CA%F3&p6=%C5%A3&Submit=%BF%EC%CB%D9%C5%E4%B6%D4");
}

TEST(CliLookups, LocalAnswerOfflineOrWhenTheServiceFails) {
  // A page without the expected markers makes the command fall back to its local answer; the note
  // says the reply was not understood.
  LocalHttpServer server([](const RecordedRequest&) { return LocalHttpServer::ok("<html></html>"); });
  TempFolder root;
  pointServicesAt(root, server.base());
  // The blood types are accepted in lowercase and shown in uppercase.
  auto r = RunNavreloIn(root.path(), "pair blood a o --json");
  EXPECT_EQ(r.code, 0);
  EXPECT_EQ(r.out.rfind("{\"ok\":true,\"source\":\"local\",\"lines\":[\"配对血型：\",\"男方A型 — 女方O型\",\"\",", 0), 0u)
      << r.out;
  EXPECT_NE(r.out.find("在线服务的答复无法识别"), std::string::npos);

  const size_t before = server.requests().size();
  // With --offline, the English sign name is shown as its Chinese name in the output.
  r = RunNavreloIn(root.path(), "pair sign Aries 狮子座 --offline");
  EXPECT_EQ(r.code, 0);
  EXPECT_EQ(r.out.rfind("星座配对结果：白羊座（火象）与狮子座（火象）\n同属火象", 0), 0u) << r.out;
  r = RunNavreloIn(root.path(), "number 13900000160 --offline --json");
  EXPECT_EQ(r.code, 0);
  EXPECT_NE(r.out.find("对应八十一数中的第80数"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("\"luckLines\":[\"号码吉凶分析：凶"), std::string::npos) << r.out;
  r = RunNavreloIn(root.path(), "fingerprint ooooo --offline --json");
  EXPECT_EQ(r.code, 0);
  EXPECT_NE(r.out.find("\"lines\":[\"五个都是o。"), std::string::npos) << r.out;
  // The count taken before the offline runs shows that none of them sent a request.
  EXPECT_EQ(server.requests().size(), before);
}

TEST(CliLookups, ChecksRefuseBeforeSending) {
  LocalHttpServer server([](const RecordedRequest&) { return LocalHttpServer::ok(""); });
  TempFolder root;
  pointServicesAt(root, server.base());
  // A ten-digit phone number is refused with exit code 2 and the badInput code.
  auto r = RunNavreloIn(root.path(), "number 1391234567 --kind 手机 --json");
  EXPECT_EQ(r.code, 2);
  EXPECT_EQ(r.out, "{\"ok\":false,\"error\":\"请输入正确的手机号码!\",\"code\":\"badInput\"}\n");
  r = RunNavreloIn(root.path(), "fingerprint xxoo --json");
  EXPECT_EQ(r.code, 2);
  EXPECT_EQ(r.out, "{\"ok\":false,\"error\":\"指纹代码出错，请输入5个x或o的字母\",\"code\":\"badInput\"}\n");
  for (const char* bad : {"pair zodiac 猫 牛", "pair blood C A", "pair sign 白羊座 X", "pair moon 鼠 牛", "pair zodiac 鼠",
                          "number 123 --kind 座机", "horoscope Aries --period never", "horoscope Dragon"})
    EXPECT_EQ(RunNavreloIn(root.path(), bad).code, 2) << bad;
  EXPECT_TRUE(server.requests().empty());
  // A QQ number of any length is sent.
  EXPECT_EQ(RunNavreloIn(root.path(), "number 12 --kind QQ").code, 0);
  EXPECT_EQ(server.requests().size(), 1u);
}

TEST(CliLookups, HoroscopeOnlineOrAFailureThatSaysHowToSetItUp) {
  LocalHttpServer server([](const RecordedRequest&) {
    return LocalHttpServer::ok(gbk("<dt><span>狮子座本周</span></div></div>"));
  });
  TempFolder root;
  pointServicesAt(root, server.base());
  auto r = RunNavreloIn(root.path(), "horoscope 狮子座 --period week --json");
  EXPECT_EQ(r.code, 0);
  // The page is returned inside the "html" array, and the sign is reported by its English name
  // "Leo".
  EXPECT_EQ(r.out.rfind("{\"ok\":true,\"source\":\"online\",\"sign\":\"Leo\",\"period\":\"week\",\"html\":[\"<html>", 0), 0u)
      << r.out;
  EXPECT_NE(r.out.find("狮子座本周"), std::string::npos);
  // The week period maps to /fortune/Leo/2.html.
  EXPECT_EQ(server.requests().at(0).head.rfind("GET /fortune/Leo/2.html HTTP/1.1\r\n", 0), 0u);

  // A fresh root has no services.ini. Since the horoscope has no local answer, the run exits 1 and
  // says where to set the service up.
  TempFolder bare;
  r = RunNavreloIn(bare.path(), "horoscope Leo --json");
  EXPECT_EQ(r.code, 1);
  EXPECT_EQ(r.out.rfind("{\"ok\":false,\"error\":\"星座运程服务尚未设置：请在 ", 0), 0u) << r.out;
  EXPECT_NE(r.out.find("services.ini"), std::string::npos);
  // --offline cannot produce a horoscope either, so the run also exits 1.
  EXPECT_EQ(RunNavreloIn(root.path(), "horoscope Leo --offline").code, 1);
}
