// SPDX-License-Identifier: GPL-3.0-or-later
// The online lookups against a local server: exact requests, cuts of canned answers, and the
// local answer whenever the service is not set up, refuses, stays silent or changes its layout.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <functional>

#include "divination/local_answers.h"
#include "divination/lookups.h"
#include "support/local_http_server.h"
#include "text/gbk.h"

using namespace navrelo::divination;
using navrelo::test::LocalHttpServer;
using navrelo::test::RecordedRequest;

namespace {

// The lookups exchange GBK text, so UTF-8 test strings are converted before they are served.
std::string gbk(const std::string& utf8) { return navrelo::text::utf8ToGbk(utf8); }

// A port that accepts connections but never answers (the kernel completes the handshake).
class SilentServer {
 public:
  // The constructor binds a loopback port chosen by the kernel and listens, but never accepts.
  // Clients connect and then wait until their total timeout runs out.
  SilentServer() {
    fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a);
    ::listen(fd_, 16);
    socklen_t len = sizeof a;
    ::getsockname(fd_, reinterpret_cast<sockaddr*>(&a), &len);
    port_ = ntohs(a.sin_port);
  }
  // Closing the listener ends pending connections when the test finishes.
  ~SilentServer() { ::close(fd_); }
  std::string base() const { return "http://127.0.0.1:" + std::to_string(port_); }

 private:
  int fd_ = -1;
  int port_ = 0;
};

// A port nobody listens on.
std::string refusedBase() {
  // The socket is bound only to get a free port number from the kernel, then closed without
  // listening, so a later connection there finds no listener.
  int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  ::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
  socklen_t len = sizeof a;
  ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len);
  ::close(fd);
  return "http://127.0.0.1:" + std::to_string(ntohs(a.sin_port));
}

ServiceHosts hostsAt(const std::string& base) {
  // Only fortune1, fortune2, horoscope and surnameOrigin point at base; every other host keeps its
  // default.
  ServiceHosts h = DefaultServiceHosts();
  h.fortune1 = h.fortune2 = h.horoscope = h.surnameOrigin = base;
  return h;
}

// One lookup under test: how to run it, the exact request line and form body it must send, a
// canned page, the fields expected from that page, and a function that builds the fields of the
// local answer.
struct Feature {
  const char* name;
  std::function<LookupAnswer(const ServiceHosts&, const LookupOptions&)> run;
  std::string requestLine;
  std::string body;
  std::string canned;  // UTF-8; sent as GBK
  std::vector<std::pair<std::string, std::string>> online;
  // The local fields are built by the local-answer functions when compared, so these tests follow
  // any change in those texts.
  std::function<std::vector<std::pair<std::string, std::string>>()> local;
};

// The expected online fields show how each canned page is cut. Tags are dropped, <br> becomes
// CRLF, cells and parts are joined, and &nbsp; leaves spaces.
std::vector<Feature> features() {
  return {
      {"zodiac",
       [](const ServiceHosts& h, const LookupOptions& o) { return LookUpAnimalPairing(h, "鼠", "牛", o); },
       "POST /shengxiaopeidui.asp HTTP/1.1",
       "chk=shengxiaopeidui&p5=%CA%F3&p6=%C5%A3&Submit=%BF%EC%CB%D9%C5%E4%B6%D4",
       "<tr><td><b><font color=#FF0000>鼠&nbsp;牛</font></td></tr><td valign=\"middle\">相合<br>美满</td>"
       "<TD VALIGN=\"middle\">第二段</td>",
       {{"编辑框生肖查看", "鼠  牛\r\n相合\r\n美满第二段"}},
       [] { return std::vector<std::pair<std::string, std::string>>{{"编辑框生肖查看", LocalAnimalPairing("鼠", "牛")}}; }},
      {"blood",
       [](const ServiceHosts& h, const LookupOptions& o) { return LookUpBloodPairing(h, "A", "O", o); },
       "POST /xuexingpeidui.asp HTTP/1.1",
       "chk=xuexingpeidui&p3=%41&p4=%4F&Submit=%BF%EC%CB%D9%C5%E4%B6%D4",
       "<tr><td><font color=#FF6666>A型与O型</font></td><td><font color=#FF6666>很合适</font></td></tr></table>",
       {{"编辑框血型配对", "配对血型：\r\nA型与O型\r\n\r\n很合适"}},
       [] { return std::vector<std::pair<std::string, std::string>>{{"编辑框血型配对", LocalBloodPairing("A", "O")}}; }},
      {"number",
       [](const ServiceHosts& h, const LookupOptions& o) {
         // The number is checked as a phone number and sent with nullptr as the fourth argument.
         return LookUpNumber(h, "13900000080", NumberKind::Phone, nullptr, o);
       },
       "POST /yuce/hmjx.asp HTTP/1.1",
       "act=ok&word=13900000080&k=%CA%D6%BB%FA%BA%C5%C2%EB&Submit1=%C1%A2%BF%CC%B7%D6%CE%F6",
       "<td>您分析的号码：<SPAN class=\"red\">13900000080</span></td>"
       "<td><span class=\"red\">号码吉凶分析：<font color=blue><strong>大吉</strong></font></span></td>"
       "<td>主人个性分析：<font color=blue><strong>稳重</strong></font><span class=\"red\">可靠</span></td>",
       {{"编辑框分析号码结果", "您分析的号码：13900000080"},
        {"编辑框分析号码结果1", "号码吉凶分析：大吉"},
        {"编辑框分析号码结果2", "主人个性分析：稳重可靠"}},
       [] {
         const NumberReading r = LocalNumberReading("13900000080", std::nullopt);
         return std::vector<std::pair<std::string, std::string>>{
             {"编辑框分析号码结果", r.result}, {"编辑框分析号码结果1", r.result1}, {"编辑框分析号码结果2", r.result2}};
       }},
      {"sign",
       [](const ServiceHosts& h, const LookupOptions& o) { return LookUpSignPairing(h, "白羊座", "狮子座", o); },
       "POST /qinglv/pd_astro.asp HTTP/1.1",
       "act=ok&p1=%B0%D7%D1%F2%D7%F9&p2=%CA%A8%D7%D3%D7%F9&Submit1=%BF%AA%CA%BC%C5%E4%B6%D4",
       "<td>双方星座：<font color=blue>白羊座和狮子座</font><br><br><font color=red>天生<br>一对</font>"
       "<br><br>火火相投<br>热烈</td></tr>",
       {{"标签星座配对结果", "星座配对结果：白羊座和狮子座"},
        {"标签星座配对结果1", "天生\r\n一对"},
        {"编辑框星座配对结果", "\r\n\r\n火火相投\r\n热烈"}},
       [] {
         // The sign pairing's fallback fills three controls, the third taking the reading's text.
         const SignPairingReading r = LocalSignPairing("白羊座", "狮子座");
         return std::vector<std::pair<std::string, std::string>>{
             {"标签星座配对结果", r.result}, {"标签星座配对结果1", r.result1}, {"编辑框星座配对结果", r.text}};
       }},
      {"fingerprint",
       [](const ServiceHosts& h, const LookupOptions& o) { return LookUpFingerprint(h, "xxoox", o); },
       "POST /yuce/zwsm.asp HTTP/1.1",
       "act=ok&zwdm=xxoox&Submit1=%C1%A2%BF%CC%B2%E2%CB%E3",
       "<p>性格解析：<font color=ff1100>聪明果断</font></p>",
       {{"标签指纹代码为", "您的指纹代码为："}, {"标签指纹代码", "xxoox"}, {"标签性格解析", "聪明果断"}},
       [] {
         // The fingerprint fallback keeps the two label texts of the online answer and replaces
         // only the reading.
         return std::vector<std::pair<std::string, std::string>>{
             {"标签指纹代码为", "您的指纹代码为："}, {"标签指纹代码", "xxoox"}, {"标签性格解析", LocalFingerprintReading("xxoox")}};
       }},
      {"sex",
       [](const ServiceHosts& h, const LookupOptions& o) { return LookUpSexPrediction(h, "小红", "22", "1", o); },
       "POST /yuce/snsn.asp HTTP/1.1",
       "act=ok&cs=1&mqname=%D0%A1%BA%EC&nn=22&yue=1&sub=%BF%AA%CA%BC%CD%C6%CB%E3",
       "<font color=\"#0000FF\">亲爱的小红&nbsp;<FONT color=\"#FF0000\">男孩</font><BR>祝福</font><br><br>",
       {{"编辑框生男生女查询结果", "亲爱的小红男孩 \r\n祝福"}},
       [] {
         // The local prediction uses the same name, age and month that were sent online.
         return std::vector<std::pair<std::string, std::string>>{
             {"编辑框生男生女查询结果", LocalSexPrediction("小红", "22", "1")}};
       }},
  };
}

// This flattens the fields into (control, text) pairs in answer order, so one EXPECT_EQ compares a
// whole answer.
std::vector<std::pair<std::string, std::string>> fieldsOf(const LookupAnswer& a) {
  std::vector<std::pair<std::string, std::string>> out;
  for (const auto& f : a.fields) out.emplace_back(f.control, f.text);
  return out;
}

LookupOptions shortLimits() {
  LookupOptions o;
  o.limits.connectTimeoutMs = 300;
  o.limits.totalTimeoutMs = 400;
  return o;
}

}  // namespace

TEST(OnlineLookups, SendTheExactFormAndCutTheAnswer) {
  for (const Feature& f : features()) {
    // A new server per feature means requests() holds only that feature's request.
    LocalHttpServer server([&](const RecordedRequest&) { return LocalHttpServer::ok(gbk(f.canned)); });
    const LookupAnswer a = f.run(hostsAt(server.base()), {});
    const auto reqs = server.requests();
    ASSERT_EQ(reqs.size(), 1u) << f.name;
    // Only the head's first line, the request line, is compared.
    EXPECT_EQ(reqs[0].head.substr(0, reqs[0].head.find("\r\n")), f.requestLine) << f.name;
    EXPECT_EQ(reqs[0].body, f.body) << f.name;
    EXPECT_NE(reqs[0].head.find("Content-Type: application/x-www-form-urlencoded\r\n"), std::string::npos) << f.name;
    EXPECT_EQ(a.source, AnswerSource::Online) << f.name;
    EXPECT_EQ(fieldsOf(a), f.online) << f.name;
  }
}

TEST(OnlineLookups, EveryFailureGivesTheLocalAnswerWithinTheTimeLimit) {
  // A 200 answer without the expected markers is reported as NoMarkers.
  LocalHttpServer noMarkers([](const RecordedRequest&) { return LocalHttpServer::ok(gbk("<html>改版了</html>")); });
  SilentServer silent;
  struct Way {
    std::string base;
    FallbackReason reason;
  } ways[] = {{noMarkers.base(), FallbackReason::NoMarkers},
              {refusedBase(), FallbackReason::Failed},
              {silent.base(), FallbackReason::Failed},
              {"http://fortune.navrelo.invalid", FallbackReason::NotConfigured}};
  for (const Feature& f : features()) {
    for (const Way& w : ways) {
      const auto t0 = std::chrono::steady_clock::now();
      const LookupAnswer a = f.run(hostsAt(w.base), shortLimits());
      const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - t0);
      EXPECT_EQ(a.source, AnswerSource::Local) << f.name << " " << w.base;
      EXPECT_EQ(a.reason, w.reason) << f.name << " " << w.base;
      EXPECT_EQ(fieldsOf(a), f.local()) << f.name << " " << w.base;
      EXPECT_LT(ms.count(), 1500) << f.name << " " << w.base;
    }
  }
}

// An error page is no answer even when it carries the markers (a proxy's cached copy, a
// templated error page): every status outside 2xx gives the local answer, and the note says
// which status came back.
TEST(OnlineLookups, AnErrorPageIsNeverTheAnswer) {
  // A 3xx status counts as an error page just like 4xx and 5xx.
  const char* const statuses[] = {"500 Internal Server Error", "404 Not Found", "302 Found", "503 Service Unavailable"};
  for (const Feature& f : features()) {
    for (const char* status : statuses) {
      // The first three characters of the status give the code expected in httpStatus and in the
      // note.
      const std::string code = std::string(status).substr(0, 3);
      LocalHttpServer server([&](const RecordedRequest&) {
        const std::string body = gbk(f.canned);
        // The raw response sets the status line, and its Content-Length is the GBK body's byte
        // count.
        return "HTTP/1.1 " + std::string(status) + "\r\nContent-Length: " + std::to_string(body.size()) +
               "\r\nConnection: close\r\n\r\n" + body;
      });
      const LookupAnswer a = f.run(hostsAt(server.base()), shortLimits());
      EXPECT_EQ(a.source, AnswerSource::Local) << f.name << " " << status;
      EXPECT_EQ(a.reason, FallbackReason::ErrorStatus) << f.name << " " << status;
      EXPECT_EQ(a.httpStatus, std::stol(code)) << f.name << " " << status;
      EXPECT_EQ(fieldsOf(a), f.local()) << f.name << " " << status;
      EXPECT_NE(SourceNote(a.source, a.reason, a.httpStatus).find("HTTP " + code), std::string::npos) << f.name;
    }
  }
}

TEST(Horoscope, AnErrorPageIsNoHoroscope) {
  // The page carries the horoscope markers, so only the 500 status makes the result fail.
  const std::string site =
      "<dt><span>白羊座今日运势</span></dt><div>好运</div></div></div>"
      "<dt><img src=\"/static/images/a.png\">爱情★";
  LocalHttpServer server([&](const RecordedRequest&) {
    const std::string body = gbk(site);
    return "HTTP/1.1 500 Internal Server Error\r\nContent-Length: " + std::to_string(body.size()) +
           "\r\nConnection: close\r\n\r\n" + body;
  });
  ServiceHosts h = DefaultServiceHosts();
  h.horoscope = server.base();
  const HoroscopeResult r = LookUpHoroscope(h, "Aries", HoroscopePeriod::Today, "services.ini", shortLimits());
  EXPECT_FALSE(r.ok());
  // The failed result keeps the status it received.
  EXPECT_EQ(r.httpStatus, 500);
}

TEST(OnlineLookups, OfflineSendsNothing) {
  LocalHttpServer server([](const RecordedRequest&) { return LocalHttpServer::ok("x"); });
  LookupOptions o;
  o.offline = true;
  for (const Feature& f : features()) {
    const LookupAnswer a = f.run(hostsAt(server.base()), o);
    EXPECT_EQ(a.reason, FallbackReason::Offline) << f.name;
  }
  EXPECT_TRUE(server.requests().empty());
  // A note without a status names the NotConfigured reason in its text.
  EXPECT_EQ(SourceNote(AnswerSource::Local, FallbackReason::NotConfigured), "以上结果由本机按传统方法推算（在线服务未设置）。");
}

TEST(OnlineLookups, NumberKindsAndChecks) {
  // For the QQ kind, k carries "QQ" followed by the percent-encoded kind label.
  EXPECT_EQ(NumberRequest("12345", NumberKind::QQ).body,
            "act=ok&word=12345&k=QQ%BA%C5%C2%EB&Submit1=%C1%A2%BF%CC%B7%D6%CE%F6");
  // 其它号码: an empty k, then a second Submit1 without a value.
  EXPECT_EQ(NumberRequest("8848", NumberKind::Other).body, "act=ok&word=8848&k=&Submit1&Submit1=%C1%A2%BF%CC%B7%D6%CE%F6");
  EXPECT_EQ(NumberRequest("8848", NumberKind::None).body, "act=ok&word=8848&k=&Submit1=%C1%A2%BF%CC%B7%D6%CE%F6");
  // A typed "&" cannot add form keys.
  EXPECT_EQ(NumberRequest("1&k=2", NumberKind::None).body, "act=ok&word=1%26k%3D2&k=&Submit1=%C1%A2%BF%CC%B7%D6%CE%F6");

  // A ten-digit phone number is refused with this message and eleven digits pass. Any QQ length
  // passes, and an empty Other number passes too.
  EXPECT_EQ(CheckNumber("1391234567", NumberKind::Phone), std::optional<std::string>("请输入正确的手机号码!"));
  EXPECT_EQ(CheckNumber("13912345678", NumberKind::Phone), std::nullopt);
  EXPECT_EQ(CheckNumber("1", NumberKind::QQ), std::nullopt);
  EXPECT_EQ(CheckNumber("", NumberKind::Other), std::nullopt);

  // A refused code comes back as a ready answer: the code label holds the error text and the "为"
  // label is empty. An accepted code gives nullopt.
  const auto refused = CheckFingerprint("xxoo");
  ASSERT_TRUE(refused);
  EXPECT_EQ(*refused->text("标签指纹代码"), "指纹代码出错，请输入5个x或o的字母");
  EXPECT_EQ(*refused->text("标签指纹代码为"), "");
  EXPECT_FALSE(CheckFingerprint("xxoox"));
  EXPECT_FALSE(CheckFingerprint("abcdefg"));  // only the length is checked before sending
}

TEST(Horoscope, ReadsThePeriodPageAndBuildsThePage) {
  const std::string site =
      "<html><dt><span>今日运势</span><img src=\"/static/images/star.gif\"></div></div><p>尾</p>"
      "<dt><img src=\"/static/images/love.gif\">爱情甜蜜★</html>";
  LocalHttpServer server([&](const RecordedRequest&) { return LocalHttpServer::ok(gbk(site)); });
  const std::string host = server.base();
  // Period 0 asks for the sign folder itself; period N from 1 to 5 asks for N.html inside it.
  const char* paths[] = {"/fortune/Aries/", "/fortune/Aries/1.html", "/fortune/Aries/2.html",
                         "/fortune/Aries/3.html", "/fortune/Aries/4.html", "/fortune/Aries/5.html"};
  for (int p = 0; p < 6; ++p) {
    // The cast relies on HoroscopePeriod's values being 0..5 in this order.
    const auto r = LookUpHoroscope(hostsAt(host), "Aries", static_cast<HoroscopePeriod>(p), "services.ini");
    ASSERT_TRUE(r.ok()) << p;
    EXPECT_EQ(server.requests().back().head.substr(0, server.requests().back().head.find("\r\n")),
              std::string("GET ") + paths[p] + " HTTP/1.1");
  }
  // Each built page starts with this fixed GBK head, whose stylesheet path is placed under the
  // host.
  const std::string head = gbk(
      "<html>\r\n<head>\r\n<meta http-equiv=\"Content-Type\" content=\"text/html; charset=gb2312\" />\r\n"
      "<title>星座的运程</title>\r\n<link href=\"" + host +
      "/Static/css/fortune.css\" rel=\"stylesheet\" type=\"text/css\" />\r\n</head>\r\n<body>\r\n");
  // For Week, the page continues from the first <dt>: the image path gets the host in front, the
  // text is cut before the double </div>, and a fixed table close follows.
  EXPECT_EQ(*HoroscopePage(host, gbk(site), HoroscopePeriod::Week),
            head + "<dt>\t\t" + gbk("今日运势</span><img src=\"") + host + "/static/images/star.gif\"" +
                "</div></td>\r\n    </tr>\r\n</tbody>\r\n</table>\r\n</body></html>");
  // For Love, the second <dt> block is used, its image path gets the host, and the text stops
  // before the ★.
  EXPECT_EQ(*HoroscopePage(host, gbk(site), HoroscopePeriod::Love),
            head + "<dt><img src=\t\t" + gbk("\"") + host + "/static/images/love.gif\">" + gbk("爱情甜蜜"));
  // A page without the period's markers builds nothing.
  EXPECT_FALSE(HoroscopePage(host, gbk("<html>别的页面</html>"), HoroscopePeriod::Today));
}

TEST(Horoscope, WithoutASiteTheExplanationSaysHowToSetItUp) {
  // The default hosts have no horoscope site. The explanation names the given ini path, the
  // horoscope= key and the [服务] section.
  const auto r = LookUpHoroscope(DefaultServiceHosts(), "Leo", HoroscopePeriod::Today, "/data/services.ini");
  EXPECT_EQ(r.status, HoroscopeResult::Status::NotConfigured);
  EXPECT_NE(r.page.find("/data/services.ini"), std::string::npos);
  EXPECT_NE(r.page.find("horoscope="), std::string::npos);
  EXPECT_NE(r.page.find("[服务]"), std::string::npos);

  SilentServer silent;
  const auto t0 = std::chrono::steady_clock::now();
  // Against the silent server, the short limits end the lookup as Failed in under 1500 ms, and the
  // page says the site did not answer.
  const auto late = LookUpHoroscope(hostsAt(silent.base()), "Leo", HoroscopePeriod::Year, "s.ini", shortLimits());
  EXPECT_LT(std::chrono::steady_clock::now() - t0, std::chrono::milliseconds(1500));
  EXPECT_EQ(late.status, HoroscopeResult::Status::Failed);
  EXPECT_NE(late.page.find("运程网站没有回应"), std::string::npos);
  // An empty sign is reported as UnknownSign even though no site is set.
  EXPECT_EQ(LookUpHoroscope(DefaultServiceHosts(), "", HoroscopePeriod::Today, "s.ini").status,
            HoroscopeResult::Status::UnknownSign);
}

TEST(SurnameOrigin, OnlinePageElseTheStoredOrigin) {
  LocalHttpServer server([](const RecordedRequest&) { return LocalHttpServer::ok(gbk("<p>百家姓</p>")); });
  // The request line carries a fixed path without the surname.
  const LookupAnswer online = LookUpSurnameOrigin(hostsAt(server.base()), "张", nullptr);
  EXPECT_EQ(server.requests().at(0).head.substr(0, server.requests()[0].head.find("\r\n")), "GET /qm/xsqy/xsqy/ HTTP/1.1");
  EXPECT_EQ(online.source, AnswerSource::Online);
  // The GBK page comes back as UTF-8 text in the browser control.
  EXPECT_EQ(*online.text("超文本浏览框6"), "<p>百家姓</p>");

  const LookupAnswer local = LookUpSurnameOrigin(hostsAt(refusedBase()), "张", nullptr, shortLimits());
  EXPECT_EQ(local.source, AnswerSource::Local);
  EXPECT_EQ(local.reason, FallbackReason::Failed);
  // With nullptr as the stored origins, the local page says that the surname is not among them.
  EXPECT_EQ(*local.text("超文本浏览框6"), "<p>本机的姓氏起源资料中没有“张”姓。</p>");
}
