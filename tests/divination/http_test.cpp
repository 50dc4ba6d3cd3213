// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <thread>

#include "divination/http.h"
#include "divination/services.h"
#include "support/local_http_server.h"

using namespace navrelo::divination;
using navrelo::test::LocalHttpServer;
using navrelo::test::RecordedRequest;

TEST(SplitUrl, FollowsTheHostAndPathRules) {
  struct Case {
    const char* url;
    const char* host;
    int port;
    const char* path;
  } cases[] = {
      {"http://WWW.Example.com/a/b?x=1", "www.example.com", 80, "/a/b?x=1"},
      {"Example.COM", "example.com", 80, "/"},
      {"http://host:8080/p/q", "host", 8080, "/p/q"},
      {"host:8080", "host", 8080, "/"},
      {"xx http://h.cn/z", "h.cn", 80, "/z"},
      {"HTTP://h.cn/z", "http", 80, "//h.cn/z"},  // the scheme is matched case-sensitively
      {"https://Secure.Example/p?q=1", "secure.example", 443, "/p?q=1"},
      {"https://h.cn:8443", "h.cn", 8443, "/"},
      {"https://h.cn:x/", "h.cn", 443, "/"},
      {"https://a.cn/r?u=http://b.cn/", "a.cn", 443, "/r?u=http://b.cn/"},
  };
  for (const auto& c : cases) {
    UrlParts p = SplitUrl(c.url);
    EXPECT_EQ(p.scheme, std::string(c.url).starts_with("https://") ? "https" : "http") << c.url;
    EXPECT_EQ(p.host, c.host) << c.url;
    EXPECT_EQ(p.port, c.port) << c.url;
    EXPECT_EQ(p.path, c.path) << c.url;
  }
}

// The first start marker is found, then the first end marker after it. An empty start means from
// the beginning, an empty end means to the end, and both empty give "". A missing marker also
// gives "".
TEST(Extract, BetweenCoversEveryMarkerCombination) {
  const std::string t = "aa<b>x</b>yy<b>z</b>";
  EXPECT_EQ(ExtractBetween(t, "<b>", "</b>"), "x");
  EXPECT_EQ(ExtractBetween(t, "", "<b>"), "aa");
  EXPECT_EQ(ExtractBetween(t, "</b>yy", ""), "<b>z</b>");
  EXPECT_EQ(ExtractBetween(t, "", ""), "");
  EXPECT_EQ(ExtractBetween(t, "<B>", "</b>"), "");   // case-sensitive
  // "aa" occurs only before "z", so no end follows the start.
  EXPECT_EQ(ExtractBetween(t, "z", "aa"), "");       // end never follows the start
  EXPECT_EQ(ExtractBetween(t, "<i>", "</b>"), "");
}

TEST(Extract, AllIsCaseInsensitiveAndInOrder) {
  // The markers match in any case. The trailing "<td>3" has no closing marker and is dropped.
  EXPECT_EQ(ExtractAll("<TD>1</td><td>2</TD><td>3", "<td>", "</td>"), (std::vector<std::string>{"1", "2"}));
  EXPECT_TRUE(ExtractAll("abc", "<td>", "</td>").empty());
}

TEST(Encode, PercentRules) {
  // Every byte is encoded, letters included, as '%' plus uppercase hex with no padding. So byte
  // 0x0A gives "%A", not "%0A".
  EXPECT_EQ(PercentEncodeAll("\xD5\xC5\x0A"), "%D5%C5%A");
  EXPECT_EQ(PercentEncodeAll("a "), "%61%20");
  // Letters, digits and *,-./@_ pass through unchanged. Space becomes %20, '+' becomes %2B, and a
  // high byte becomes %XX.
  EXPECT_EQ(UrlEncode("aZ9*,-./@_ +\xE5"), "aZ9*,-./@_%20%2B%E5");
}

// store keeps, per host, the name and everything after the '=' with a trailing CR removed, so
// "sid" holds "1; path=/". headerFor sends only each value up to its first ';', joined by "; ". A
// host with nothing stored gives "".
TEST(CookieJarTest, StoresPerHostAndSendsValuesOnly) {
  CookieJar jar;
  jar.store("a.cn", "sid=1; path=/\r");
  jar.store("a.cn", "u=zz");
  jar.store("b.cn", "x=9");
  EXPECT_EQ(jar.get("a.cn", "sid"), "1; path=/");
  EXPECT_EQ(jar.headerFor("a.cn"), "sid=1; u=zz");
  EXPECT_EQ(jar.headerFor("c.cn"), "");
}

TEST(RequestHeaders, AreCompletedWithoutDuplicates) {
  // The caller's lowercase "referer" counts as a Referer header, so no second Referer naming the
  // URL is added.
  std::string h = CompleteRequestHeaders("http://h/x", "GET", "referer: http://o/\r\n", "");
  EXPECT_EQ(h.find("Referer: http://h/x"), std::string::npos);
  EXPECT_NE(h.find("Accept: image/gif"), std::string::npos);
  EXPECT_NE(h.find("Accept-Language: zh-cn\r\n"), std::string::npos);
  // A request without a body gets no Content-Length.
  EXPECT_EQ(h.find("Content-Length"), std::string::npos);

  // A POST gets the URL as Referer, then the form Content-Type followed directly by
  // Content-Length. The length is 3, the byte count of "a=1".
  std::string p = CompleteRequestHeaders("http://h/x", "POST", "", "a=1");
  EXPECT_NE(p.find("Referer: http://h/x\r\n"), std::string::npos);
  EXPECT_NE(p.find("Content-Type: application/x-www-form-urlencoded\r\nContent-Length: 3\r\n"), std::string::npos);
}

// The cookie jar is shared by the whole process, so it is cleared before each test to keep one
// test's cookies out of another's requests.
class HttpClient : public ::testing::Test {
 protected:
  void SetUp() override { SharedCookieJar().clear(); }
};

TEST_F(HttpClient, GetWithEmptyMethodSendsTheAgentAndReturnsBody) {
  LocalHttpServer srv([](const RecordedRequest&) { return LocalHttpServer::ok("\xD5\xC5 body"); });
  // An empty method string is sent as GET.
  auto r = HttpRequest(srv.base() + "/p?q=1", "", "", "", "");
  ASSERT_TRUE(r) << r.error();
  EXPECT_EQ(r->status, 200);
  // The body comes back byte for byte, with its non-ASCII bytes unconverted.
  EXPECT_EQ(r->body, "\xD5\xC5 body");
  auto reqs = srv.requests();
  ASSERT_EQ(reqs.size(), 1u);
  // rfind(…, 0) == 0 checks that the head starts with the request line, with the query kept in the
  // path.
  EXPECT_EQ(reqs[0].head.rfind("GET /p?q=1 HTTP/1.1\r\n", 0), 0u);
  EXPECT_NE(reqs[0].head.find(std::string("User-Agent: ") + kHttpAgent), std::string::npos);
  EXPECT_NE(reqs[0].head.find("Referer: " + srv.base() + "/p?q=1\r\n"), std::string::npos);
}

TEST_F(HttpClient, PostSendsFormBodyAndCookiesGoBackToTheirHostOnly) {
  LocalHttpServer srv([](const RecordedRequest&) {
    // Every answer sets two cookies, one of them carrying a path attribute.
    return LocalHttpServer::ok("ok", "Set-Cookie: a=1; path=/\r\nSet-Cookie: b=2\r\n");
  });
  auto r = HttpRequest(srv.base() + "/form", "POST", "", "", "x=%D5%C5");
  ASSERT_TRUE(r) << r.error();
  EXPECT_EQ(SharedCookieJar().count("127.0.0.1"), 2u);
  EXPECT_EQ(HttpRequestText(srv.base() + "/again", "post", "y=1").value(), "ok");
  auto reqs = srv.requests();
  ASSERT_EQ(reqs.size(), 2u);
  EXPECT_EQ(reqs[0].body, "x=%D5%C5");
  EXPECT_NE(reqs[0].head.find("Content-Type: application/x-www-form-urlencoded"), std::string::npos);
  // The length is 8, the byte count of "x=%D5%C5" as sent; the body is not encoded again.
  EXPECT_NE(reqs[0].head.find("Content-Length: 8"), std::string::npos);
  // The jar was empty when the first request went out, so that request carries no Cookie header.
  EXPECT_EQ(reqs[0].head.find("Cookie:"), std::string::npos);
  EXPECT_EQ(reqs[1].head.rfind("POST /again", 0), 0u);
  EXPECT_NE(reqs[1].head.find("Cookie: a=1; b=2"), std::string::npos);
  // Cookies are keyed by host text, so "localhost" finds nothing although it names the same
  // machine.
  EXPECT_EQ(SharedCookieJar().headerFor("localhost"), "");
}

TEST_F(HttpClient, FailuresAreErrorsNamingTheCause) {
  // The handler sleeps 800 ms. With a 200 ms total limit the call must return before 700 ms, so
  // the limit covers the whole exchange.
  LocalHttpServer slow([](const RecordedRequest&) {
    std::this_thread::sleep_for(std::chrono::milliseconds(800));
    return LocalHttpServer::ok("late");
  });
  HttpLimits quick;
  quick.totalTimeoutMs = 200;
  auto t0 = std::chrono::steady_clock::now();
  auto timedOut = HttpRequest(slow.base() + "/", "GET", "", "", "", quick);
  EXPECT_LT(std::chrono::steady_clock::now() - t0, std::chrono::milliseconds(700));
  ASSERT_FALSE(timedOut);
  // The timeout error names the host it was talking to.
  EXPECT_NE(timedOut.error().find("127.0.0.1"), std::string::npos) << timedOut.error();

  LocalHttpServer big([](const RecordedRequest&) { return LocalHttpServer::ok(std::string(5000, 'x')); });
  HttpLimits small;
  small.maxBodyBytes = 1000;
  auto tooLarge = HttpRequest(big.base() + "/", "GET", "", "", "", small);
  ASSERT_FALSE(tooLarge);
  // The size error names the limit that was exceeded.
  EXPECT_NE(tooLarge.error().find("1000"), std::string::npos) << tooLarge.error();
  // PUT is refused as a method.
  EXPECT_FALSE(HttpRequest(big.base() + "/", "PUT", "", "", ""));
  // HttpGet with the default limits accepts the full 5000 bytes.
  EXPECT_EQ(HttpGet(big.base() + "/").value().size(), 5000u);
  // The probe takes any answer, even one over the limit, as a reachable host.
  EXPECT_EQ(ProbeHost(big.base() + "/", small).value(), 200);
  // A probe that gets no answer from the port is an error, not a status.
  EXPECT_FALSE(ProbeHost("http://127.0.0.1:9/", quick));
}

TEST(Services, IniOverridesDefaults) {
  // The process id in the folder name keeps concurrent test runs from sharing one folder.
  auto dir = std::filesystem::temp_directory_path() / ("navrelo_services_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  // A folder with no services.ini gives the default hosts.
  EXPECT_EQ(LoadServiceHosts(dir).search, DefaultServiceHosts().search);
  std::ofstream(dir / "services.ini") << "[其他]\ndictionary=http://no\n[服务]\ndictionary = http://127.0.0.1:9/\n";
  ServiceHosts h = LoadServiceHosts(dir);
  EXPECT_EQ(h.dictionary, "http://127.0.0.1:9");
  EXPECT_EQ(h.horoscope, DefaultServiceHosts().horoscope);
  // The name is appended after "/s?q=" as it stands; its space is not encoded.
  EXPECT_EQ(SameNameSearchUrl(h, "张 子"), h.search + "/s?q=张 子");
  std::filesystem::remove_all(dir);
}

// The hosts of a data folder are kept between calls; an edit of services.ini (or its removal)
// is seen at the next call.
TEST(Services, KeptPerDataFolderUntilTheFileChanges) {
  auto dir = std::filesystem::temp_directory_path() / ("navrelo_services_kept_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  EXPECT_EQ(ServiceHostsOf(dir).search, DefaultServiceHosts().search);
  std::ofstream(dir / "services.ini") << "[服务]\nsearch=http://first\n";
  // A second call without a change returns the same stored hosts.
  EXPECT_EQ(ServiceHostsOf(dir).search, "http://first");
  EXPECT_EQ(ServiceHostsOf(dir).search, "http://first");
  std::ofstream(dir / "services.ini") << "[服务]\nsearch=http://second.example\n";
  // The rewritten file is read again at the next call.
  EXPECT_EQ(ServiceHostsOf(dir).search, "http://second.example");
  std::filesystem::remove(dir / "services.ini");
  // Once the file is removed, the defaults come back.
  EXPECT_EQ(ServiceHostsOf(dir).search, DefaultServiceHosts().search);
  std::filesystem::remove_all(dir);
}

// An https address is spoken to with TLS: the first bytes the server sees are a TLS handshake
// record (0x16 0x03), not an HTTP request line; a server that does not answer with TLS is a
// failure, never a page.
TEST(Https, RequestsStartATlsHandshake) {
  // A raw listener is used instead of LocalHttpServer so the test can see the very first bytes the
  // client sends.
  int listener = ::socket(AF_INET, SOCK_STREAM, 0);
  ASSERT_GE(listener, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  // Port 0 in the zeroed address lets the kernel choose a free port; getsockname reads the chosen
  // port back.
  ASSERT_EQ(::bind(listener, reinterpret_cast<sockaddr*>(&a), sizeof a), 0);
  ASSERT_EQ(::listen(listener, 1), 0);
  socklen_t len = sizeof a;
  ::getsockname(listener, reinterpret_cast<sockaddr*>(&a), &len);
  std::string first;
  std::thread server([&] {
    int c = ::accept(listener, nullptr, nullptr);
    if (c < 0) return;
    char b[2];
    size_t got = 0;
    // recv may return fewer bytes than asked, so it loops until two bytes arrive or the peer
    // closes.
    while (got < sizeof b) {
      ssize_t n = ::recv(c, b + got, sizeof b - got, 0);
      if (n <= 0) break;
      got += static_cast<size_t>(n);
    }
    first.assign(b, got);
    ::close(c);  // no TLS answer: the handshake fails
  });
  HttpLimits quick;
  // The limits are generous so the failure comes from the closed connection, not from a timeout.
  quick.connectTimeoutMs = 3000;
  quick.totalTimeoutMs = 5000;
  const auto r = HttpGet("https://127.0.0.1:" + std::to_string(ntohs(a.sin_port)) + "/", quick);
  server.join();
  ::close(listener);
  EXPECT_FALSE(r);
  EXPECT_EQ(first, std::string("\x16\x03", 2));
}
