#pragma once
// The program's small HTTP client (on libcurl) and the routines that cut the interesting part
// out of an answer page. Texts here are byte strings: answers are GBK and are not converted.
#include <cstddef>
#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "app/cancel.h"

namespace navrelo::divination {

struct UrlParts {
  std::string host;  // lower case, no port
  int port = 80;
  std::string path;  // from the first "/" after the host, query included; "/" when none
};

// Host after the first "http://" (or from the start) up to the next "/"; ":port" split off.
UrlParts SplitUrl(std::string_view url);

// Case-sensitive cut: both markers -> text after the first start up to the next end; only end
// -> text before the first end; only start -> text after the first start. Else empty.
std::string ExtractBetween(std::string_view text, std::string_view start, std::string_view end);
// Case-insensitive: every text between an occurrence of start and the next end after it.
std::vector<std::string> ExtractAll(std::string_view text, std::string_view start, std::string_view end);

// Form-body encoding: every byte as "%" + upper-case hex without a leading zero ("%A", "%D5").
std::string PercentEncodeAll(std::string_view bytes);
// Query encoding: letters, digits and * , - . / @ _ stay; every other byte is "%XX".
std::string UrlEncode(std::string_view bytes);

// Cookies received per host, sent back to that host only.
class CookieJar {
 public:
  // `line` is the text after "Set-Cookie: ": name before the first "=", data after it.
  void store(const std::string& host, std::string_view line);
  // "Cookie: a=1; b=2" value for a host (attributes dropped); empty when none.
  std::string headerFor(const std::string& host) const;
  // Stored data (attributes included) of one cookie; empty when none.
  std::string get(const std::string& host, const std::string& name) const;
  size_t count(const std::string& host) const;
  void clear();

 private:
  mutable std::mutex mu_;
  std::map<std::string, std::map<std::string, std::string>> byHost_;
};

// The jar shared by the program's requests (tests clear it).
CookieJar& SharedCookieJar();

struct HttpLimits {
  long connectTimeoutMs = 5000;
  long totalTimeoutMs = 15000;        // no request hangs longer than this
  size_t maxBodyBytes = 8u << 20;     // a larger answer counts as a failure
  const CancelToken* cancel = nullptr;  // stops the transfer when cancelled
};

struct HttpResponse {
  bool ok = false;
  long status = 0;
  std::string body;     // raw bytes; empty on failure
  std::string headers;  // raw response header lines, CR LF separated
};

extern const char* const kHttpAgent;

// One request: method "" or "GET" (no body), "POST" (form body); any other method fails.
// `headers` are caller lines "Name: value\r\n"; Accept, Referer and Accept-Language are added
// when missing. Cookies of the host are sent and Set-Cookie answers stored in `jar`.
HttpResponse HttpRequest(std::string_view url, std::string_view method, std::string_view proxy,
                         std::string_view headers, std::string_view body,
                         const HttpLimits& limits = {}, CookieJar* jar = &SharedCookieJar());
// The lookups' form: upper-cases the method and returns the body as text.
std::string HttpRequestText(std::string_view url, std::string_view method, std::string_view body,
                            const HttpLimits& limits = {});
// Whole-URL read: a plain GET returning the body (empty on failure).
std::string HttpGet(std::string_view url, const HttpLimits& limits = {});

// The header lines HttpRequest sends besides those curl writes itself (for tests).
std::string CompleteRequestHeaders(std::string_view url, std::string_view method,
                                   std::string_view headers, std::string_view body);

}  // namespace navrelo::divination
