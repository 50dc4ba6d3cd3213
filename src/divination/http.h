// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The program's small HTTP client on libcurl. Bodies are byte strings: answers are GBK and are
// not converted. The page routines live in page_text.h.
#include <cstddef>
#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "app/cancel.h"
#include "divination/page_text.h"
#include "domain/result.h"

namespace navrelo::divination {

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
  long status = 0;      // the status line's code
  std::string body;     // raw bytes
  std::string headers;  // raw response header lines, CR LF separated
  // A 2xx answer: only such a page is an answer; an error page (404, 500, a redirect) is not.
  bool succeeded() const { return status >= 200 && status < 300; }
};

// "服务器 example.org 回答了错误 HTTP 500": why a response that did not succeed is no answer.
std::string StatusFailure(std::string_view url, long status);

extern const char* const kHttpAgent;

// One request: method "" or "GET" (no body), "POST" (form body); any other method fails.
// `headers` are caller lines "Name: value\r\n"; Accept, Referer and Accept-Language are added
// when missing. Cookies of the host are sent and Set-Cookie answers stored in `jar`. A transfer
// that does not complete (no connection, timeout, cancelled, answer over the limit) is an error.
Result<HttpResponse> HttpRequest(std::string_view url, std::string_view method, std::string_view proxy,
                                 std::string_view headers, std::string_view body,
                                 const HttpLimits& limits = {}, CookieJar* jar = &SharedCookieJar());
// Can the host be reached at all: the status of any answer, even one cut short by the limits;
// an error when nothing answered.
Result<long> ProbeHost(std::string_view url, const HttpLimits& limits);
// The lookups' form: upper-cases the method and returns the body of a 2xx answer (any other
// status is an error).
Result<std::string> HttpRequestText(std::string_view url, std::string_view method, std::string_view body,
                                    const HttpLimits& limits = {});
// Whole-URL read: a plain GET returning the body of a 2xx answer.
Result<std::string> HttpGet(std::string_view url, const HttpLimits& limits = {});

// The header lines HttpRequest sends besides those curl writes itself (for tests).
std::string CompleteRequestHeaders(std::string_view url, std::string_view method,
                                   std::string_view headers, std::string_view body);

}  // namespace navrelo::divination
