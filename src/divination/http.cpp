// SPDX-License-Identifier: GPL-3.0-or-later
#include "divination/http.h"

#include <curl/curl.h>
#include <dlfcn.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <mutex>

namespace navrelo::divination {

namespace {

// Casts to unsigned char before std::toupper, because passing a negative char value is undefined;
// used so "post" reaches checkedMethod as "POST".
std::string toUpper(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return out;
}

}  // namespace

void CookieJar::store(const std::string& host, std::string_view line) {
  while (!line.empty() && (line.back() == '\r' || line.back() == '\n')) line.remove_suffix(1);
  size_t eq = line.find('=');
  // A line with no '=' gives eq == npos, so substr takes the whole line as the name and the data
  // stays empty. "sid=abc; path=/" stores name "sid" with data "abc; path=/". A later cookie of
  // the same name on the same host replaces the earlier one.
  std::string name(line.substr(0, eq));
  std::string data = eq == std::string_view::npos ? std::string() : std::string(line.substr(eq + 1));
  std::lock_guard<std::mutex> lock(mu_);
  byHost_[host][name] = data;
}

std::string CookieJar::headerFor(const std::string& host) const {
  std::lock_guard<std::mutex> lock(mu_);
  auto it = byHost_.find(host);
  if (it == byHost_.end()) return {};
  std::string out;
  for (const auto& [name, data] : it->second) {
    if (!out.empty()) out += "; ";
    // Data is cut at its first ';' to drop attributes: "abc; path=/" is sent as "sid=abc". Cookies
    // come out in the map's name order, joined by "; ".
    out += name + "=" + data.substr(0, data.find(';'));
  }
  return out;
}

std::string CookieJar::get(const std::string& host, const std::string& name) const {
  std::lock_guard<std::mutex> lock(mu_);
  auto it = byHost_.find(host);
  if (it == byHost_.end()) return {};
  auto c = it->second.find(name);
  return c == it->second.end() ? std::string() : c->second;
}

size_t CookieJar::count(const std::string& host) const {
  std::lock_guard<std::mutex> lock(mu_);
  auto it = byHost_.find(host);
  // The number of distinct cookie names stored for the host, not the number of Set-Cookie lines
  // received.
  return it == byHost_.end() ? 0 : it->second.size();
}

void CookieJar::clear() {
  std::lock_guard<std::mutex> lock(mu_);
  byHost_.clear();
}

CookieJar& SharedCookieJar() {
  // A function-local static, constructed on first use; the mutex inside each call lets concurrent
  // requests share it.
  static CookieJar jar;
  return jar;
}

const char* const kHttpAgent = "Mozilla/4.0 (compatible; MSIE 6.0; Windows NT 5.0)";

std::string CompleteRequestHeaders(std::string_view url, std::string_view method, std::string_view headers,
                                   std::string_view body) {
  std::string h(headers);
  // Caller text of two or more characters that does not end in CR LF gets one, so the lines
  // appended below start on their own line.
  if (!h.empty() && h.size() >= 2 && h.compare(h.size() - 2, 2, "\r\n") != 0) h += "\r\n";
  // A header is added only when the caller's text does not already contain its name anywhere, so a
  // caller line overrides the default.
  auto has = [&h](std::string_view name) { return FindNoCase(h, name) != std::string::npos; };
  if (!has("Accept:"))
    h += "Accept: image/gif, image/x-xbitmap, image/jpeg, image/pjpeg, application/x-shockwave-flash, "
         "application/vnd.ms-excel, application/vnd.ms-powerpoint, application/msword, */*\r\n";
  if (!has("Referer:")) h += "Referer: " + std::string(url) + "\r\n";
  if (!has("Accept-Language:")) h += "Accept-Language: zh-cn\r\n";
  // Only POST gets a Content-Length, computed from the body's byte count: e.g. "a=1&b=2" gives
  // "Content-Length: 7". The form Content-Type is added only for a non-empty body.
  if (method == "POST") {
    if (!body.empty() && !has("Content-Type: ")) h += "Content-Type: application/x-www-form-urlencoded\r\n";
    h += "Content-Length: " + std::to_string(body.size()) + "\r\n";
  }
  return h;
}

namespace {

struct Transfer {
  std::string body;
  std::string headers;
  // Upper bound for the accumulated body; onBody checks it before appending each chunk.
  size_t maxBody = 0;
  bool tooLarge = false;
  const CancelToken* cancel = nullptr;
};

// Returning fewer bytes than were passed makes curl abort the transfer with a write error. The
// tooLarge flag records why, so HttpRequest can report the size limit instead of curl's generic
// message.
size_t onBody(char* data, size_t size, size_t n, void* user) {
  auto* t = static_cast<Transfer*>(user);
  size_t len = size * n;
  if (t->body.size() + len > t->maxBody) {
    t->tooLarge = true;
    return 0;  // aborts the transfer
  }
  t->body.append(data, len);
  return len;
}

size_t onHeader(char* data, size_t size, size_t n, void* user) {
  auto* t = static_cast<Transfer*>(user);
  t->headers.append(data, size * n);
  return size * n;
}

// A non-zero return aborts the transfer; this is how a CancelToken raised on another thread stops
// a request in flight.
int onProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
  auto* t = static_cast<Transfer*>(user);
  return (t->cancel && t->cancel->cancelled()) ? 1 : 0;
}

// libcurl and its TLS, Kerberos and LDAP stack cost a command that never goes online tens of
// milliseconds of loading: the library is opened the first time a request is made. Every build
// of libcurl 7/8 keeps the soname's major 4 and one C interface; the names differ by TLS backend.
struct CurlApi {
  // One pointer per libcurl function the client calls; easy_setopt and easy_getinfo keep their
  // variadic C signatures.
  CURLcode (*global_init)(long);
  CURL* (*easy_init)();
  CURLcode (*easy_setopt)(CURL*, CURLoption, ...);
  CURLcode (*easy_perform)(CURL*);
  CURLcode (*easy_getinfo)(CURL*, CURLINFO, ...);
  void (*easy_cleanup)(CURL*);
  const char* (*easy_strerror)(CURLcode);
  curl_slist* (*slist_append)(curl_slist*, const char*);
  void (*slist_free_all)(curl_slist*);
};

// Tried in order; the first soname that dlopen accepts is used.
constexpr const char* kCurlNames[] = {"libcurl.so.4", "libcurl-gnutls.so.4", "libcurl-nss.so.4"};

template <typename F>
bool bind(void* lib, const char* name, F& slot) {
  // Each pointer is checked after its dlsym lookup. The && chain below stops at the first symbol
  // that cannot be found.
  slot = reinterpret_cast<F>(dlsym(lib, name));
  return slot != nullptr;
}

// The loaded library, or nullptr when no libcurl can be opened (then every request fails).
const CurlApi* curlApi() {
  // The lambda runs once per process, and initialisation of a function-local static is thread-safe
  // in C++11. A failure is therefore remembered: later calls get nullptr without trying dlopen
  // again.
  static const CurlApi* api = []() -> const CurlApi* {
    void* lib = nullptr;
    for (const char* name : kCurlNames)
      if ((lib = dlopen(name, RTLD_NOW | RTLD_LOCAL))) break;
    if (!lib) return nullptr;
    // A static, so the returned pointer outlives the lambda. The library handle is never closed,
    // so the bound function pointers stay valid for the process.
    static CurlApi a{};
    const bool ok = bind(lib, "curl_global_init", a.global_init) && bind(lib, "curl_easy_init", a.easy_init) &&
                    bind(lib, "curl_easy_setopt", a.easy_setopt) && bind(lib, "curl_easy_perform", a.easy_perform) &&
                    bind(lib, "curl_easy_getinfo", a.easy_getinfo) && bind(lib, "curl_easy_cleanup", a.easy_cleanup) &&
                    bind(lib, "curl_easy_strerror", a.easy_strerror) && bind(lib, "curl_slist_append", a.slist_append) &&
                    bind(lib, "curl_slist_free_all", a.slist_free_all);
    if (!ok || a.global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK) return nullptr;
    return &a;
  }();
  return api;
}

const char* curlMessage(CURLcode rc) {
  const CurlApi* c = curlApi();
  // Without a library there is no easy_strerror to ask, so a fixed message naming the missing
  // library is returned instead.
  return c ? c->easy_strerror(rc) : "找不到 HTTP 库 libcurl (libcurl.so.4)";
}

// The easy handle and the header list of one request, released with their owner whatever
// path the request leaves by.
struct CurlHandle {
  const CurlApi& c;
  // Initialised from `c`, which works only because `c` is declared first. Reordering these members
  // would call through an unset reference. easy_init may return nullptr, which perform checks.
  CURL* curl = c.easy_init();
  curl_slist* headers = nullptr;
  explicit CurlHandle(const CurlApi& api) : c(api) {}
  CurlHandle(const CurlHandle&) = delete;
  CurlHandle& operator=(const CurlHandle&) = delete;
  ~CurlHandle() {
    // slist_free_all is called even when `headers` is still nullptr; the handle is cleaned up only
    // if easy_init gave one.
    c.slist_free_all(headers);
    if (curl) c.easy_cleanup(curl);
  }
};

// What one transfer gave: curl's outcome, the status line's code (0: no answer at all) and
// the texts received.
struct Outcome {
  // Starts as a failure, so the early returns in perform (no library, no handle) report an error
  // with status 0.
  CURLcode rc = CURLE_FAILED_INIT;
  long status = 0;
  bool tooLarge = false;
  std::string body, headers, host;
};

Outcome perform(std::string_view url, const std::string& method, std::string_view proxy,
                std::string_view headers, std::string_view body, const HttpLimits& limits, CookieJar* jar) {
  Outcome out;
  UrlParts parts = SplitUrl(url);
  out.host = parts.host;
  // The URL curl receives is rebuilt from SplitUrl's parts with the port always written out, while
  // the Referer default uses the URL exactly as given.
  const std::string target = parts.scheme + "://" + parts.host + ":" + std::to_string(parts.port) + parts.path;

  const CurlApi* api = curlApi();
  if (!api) return out;
  const CurlApi& c = *api;
  CurlHandle h(c);
  if (!h.curl) return out;

  std::string lines = CompleteRequestHeaders(url, method, headers, body);
  // Stored cookies for the host are added only when the caller's lines carry no Cookie header of
  // their own.
  if (jar) {
    std::string cookies = jar->headerFor(parts.host);
    if (!cookies.empty() && FindNoCase(lines, "Cookie:") == std::string::npos) lines += "Cookie: " + cookies + "\r\n";
  }
  size_t pos = 0;
  // Splits the header block at each CR LF into curl list entries, skipping empty lines. Stepping
  // pos past the two separator bytes ends the loop once the last line is taken.
  while (pos < lines.size()) {
    size_t e = lines.find("\r\n", pos);
    if (e == std::string::npos) e = lines.size();
    if (e > pos) h.headers = c.slist_append(h.headers, lines.substr(pos, e - pos).c_str());
    pos = e + 2;
  }
  // curl would otherwise send "Expect: 100-continue" for larger bodies.
  h.headers = c.slist_append(h.headers, "Expect:");

  Transfer t;
  t.maxBody = limits.maxBodyBytes;
  t.cancel = limits.cancel;
  std::string proxyText;
  // Spaces are removed from the proxy text. An empty result keeps the connection direct.
  for (char c : proxy)
    if (c != ' ') proxyText += c;

  CURL* curl = h.curl;
  c.easy_setopt(curl, CURLOPT_URL, target.c_str());
  c.easy_setopt(curl, CURLOPT_USERAGENT, kHttpAgent);
  c.easy_setopt(curl, CURLOPT_HTTPHEADER, h.headers);
  c.easy_setopt(curl, CURLOPT_PROXY, proxyText.c_str());  // "" = direct
  // Keeps curl's timeouts from using signals, which would otherwise interfere in a multi-threaded
  // process.
  c.easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
  c.easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, limits.connectTimeoutMs);
  c.easy_setopt(curl, CURLOPT_TIMEOUT_MS, limits.totalTimeoutMs);
  c.easy_setopt(curl, CURLOPT_WRITEFUNCTION, onBody);
  c.easy_setopt(curl, CURLOPT_WRITEDATA, &t);
  c.easy_setopt(curl, CURLOPT_HEADERFUNCTION, onHeader);
  c.easy_setopt(curl, CURLOPT_HEADERDATA, &t);
  c.easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, onProgress);
  c.easy_setopt(curl, CURLOPT_XFERINFODATA, &t);
  // Progress callbacks are off by default in curl; turning them on is what lets onProgress observe
  // cancellation.
  c.easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
  // https through curl's TLS with its default certificate checks; redirects are not followed.
  c.easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
  if (method == "POST") {
    c.easy_setopt(curl, CURLOPT_POST, 1L);
    // The size is set before COPYPOSTFIELDS so curl copies exactly that many bytes instead of
    // stopping at a NUL. The COPY variant is needed because the temporary std::string is destroyed
    // once the statement ends.
    c.easy_setopt(curl, CURLOPT_POSTFIELDSIZE, static_cast<long>(body.size()));
    c.easy_setopt(curl, CURLOPT_COPYPOSTFIELDS, std::string(body).c_str());
  }

  out.rc = c.easy_perform(curl);
  // When nothing answered, curl leaves the code at 0, which ProbeHost reads as "no answer at all".
  c.easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &out.status);
  out.tooLarge = t.tooLarge;
  out.body = std::move(t.body);
  out.headers = std::move(t.headers);

  if (jar) {
    size_t p = 0;
    while (p < out.headers.size()) {
      // Response headers are split on '\n'; the trailing '\r' is stripped later by
      // CookieJar::store. The offset 12 is the length of "Set-Cookie: ".
      size_t e = out.headers.find('\n', p);
      if (e == std::string::npos) e = out.headers.size();
      std::string_view line(out.headers.data() + p, e - p);
      size_t at = FindNoCase(line, "Set-Cookie: ");
      if (at != std::string_view::npos) jar->store(parts.host, line.substr(at + 12));
      p = e + 1;
    }
  }
  return out;
}

// Case-sensitive: an empty method defaults to GET, but "get" is rejected here. Only
// HttpRequestText upper-cases first.
Result<std::string> checkedMethod(std::string_view method) {
  std::string m(method);
  if (m.empty()) m = "GET";
  if (m != "GET" && m != "POST") return Error{"不支持的请求方式：" + m};
  return m;
}

}  // namespace

Result<HttpResponse> HttpRequest(std::string_view url, std::string_view method, std::string_view proxy,
                                 std::string_view headers, std::string_view body, const HttpLimits& limits,
                                 CookieJar* jar) {
  auto m = checkedMethod(method);
  if (!m) return Error{m.error()};
  if (SplitUrl(url).host.empty()) return Error{"网址中没有主机名：" + std::string(url)};
  Outcome o = perform(url, *m, proxy, headers, body, limits, jar);
  // Checked before rc, because an answer over the limit also ends with a curl write error; the
  // user then sees the size limit rather than that error's text.
  if (o.tooLarge) return Error{"服务器 " + o.host + " 的回答超过 " + std::to_string(limits.maxBodyBytes) + " 字节"};
  if (o.rc != CURLE_OK) return Error{"无法访问服务器 " + o.host + "：" + curlMessage(o.rc)};
  // A non-2xx status is still returned as a response; callers decide with succeeded() or
  // StatusFailure.
  return HttpResponse{o.status, std::move(o.body), std::move(o.headers)};
}

Result<long> ProbeHost(std::string_view url, const HttpLimits& limits) {
  if (SplitUrl(url).host.empty()) return Error{"网址中没有主机名：" + std::string(url)};
  // No proxy, no caller headers and no cookie jar, so a probe neither sends nor stores cookies.
  Outcome o = perform(url, "GET", "", "", "", limits, nullptr);
  // Decided by status rather than rc: an answer whose transfer failed later (too large, timed out)
  // still proves the host is reachable.
  if (o.status == 0) return Error{"无法连接服务器 " + o.host + "：" + curlMessage(o.rc)};
  return o.status;
}

std::string StatusFailure(std::string_view url, long status) {
  return "服务器 " + SplitUrl(url).host + " 回答了错误 HTTP " + std::to_string(status) + "，不是正常的页面";
}

Result<std::string> HttpRequestText(std::string_view url, std::string_view method, std::string_view body,
                                    const HttpLimits& limits) {
  // Sends no proxy and no extra headers, and uses the shared cookie jar through HttpRequest's
  // default argument.
  auto r = HttpRequest(url, toUpper(method), "", "", body, limits);
  if (!r) return Error{r.error()};
  if (!r->succeeded()) return Error{StatusFailure(url, r->status)};
  return std::move(r->body);
}

Result<std::string> HttpGet(std::string_view url, const HttpLimits& limits) {
  auto r = HttpRequest(url, "GET", "", "", "", limits);
  if (!r) return Error{r.error()};
  if (!r->succeeded()) return Error{StatusFailure(url, r->status)};
  return std::move(r->body);
}

}  // namespace navrelo::divination
