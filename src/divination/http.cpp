#include "divination/http.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>

namespace navrelo::divination {

namespace {

char lower(char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); }

std::string toLower(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = lower(c);
  return out;
}

// ASCII case-insensitive search; answers are GBK, whose lead bytes are never ASCII letters.
size_t findNoCase(std::string_view hay, std::string_view needle, size_t from = 0) {
  if (needle.empty()) return from <= hay.size() ? from : std::string_view::npos;
  if (hay.size() < needle.size()) return std::string_view::npos;
  for (size_t i = from; i + needle.size() <= hay.size(); ++i) {
    size_t k = 0;
    while (k < needle.size() && lower(hay[i + k]) == lower(needle[k])) ++k;
    if (k == needle.size()) return i;
  }
  return std::string_view::npos;
}

}  // namespace

UrlParts SplitUrl(std::string_view url) {
  UrlParts p;
  size_t start = url.find("http://");
  start = start == std::string_view::npos ? 0 : start + 7;
  size_t slash = url.find('/', start);
  std::string_view hostPart = url.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start);
  size_t colon = hostPart.find(':');
  if (colon != std::string_view::npos) {
    std::string_view digits = hostPart.substr(colon + 1);
    int port = 0;
    size_t i = 0;
    while (i < digits.size() && i < 6 && std::isdigit(static_cast<unsigned char>(digits[i])))
      port = port * 10 + (digits[i++] - '0');
    p.port = (i == 0 || port > 65535) ? 80 : port;
    hostPart = hostPart.substr(0, colon);
  }
  p.host = toLower(hostPart);
  size_t at = findNoCase(url, p.host);
  size_t pathStart = at == std::string_view::npos ? std::string_view::npos : url.find('/', at);
  p.path = pathStart == std::string_view::npos ? std::string("/") : std::string(url.substr(pathStart));
  return p;
}

std::string ExtractBetween(std::string_view text, std::string_view start, std::string_view end) {
  if (!start.empty() && !end.empty()) {
    size_t s = text.find(start);
    if (s == std::string_view::npos) return {};
    s += start.size();
    size_t e = text.find(end, s);
    if (e == std::string_view::npos) return {};
    return std::string(text.substr(s, e - s));
  }
  if (!end.empty()) {
    size_t e = text.find(end);
    return e == std::string_view::npos ? std::string() : std::string(text.substr(0, e));
  }
  if (!start.empty()) {
    size_t s = text.find(start);
    return s == std::string_view::npos ? std::string() : std::string(text.substr(s + start.size()));
  }
  return {};
}

std::vector<std::string> ExtractAll(std::string_view text, std::string_view start, std::string_view end) {
  std::vector<std::string> out;
  if (start.empty() || end.empty()) return out;
  size_t pos = 0;
  while (true) {
    size_t s = findNoCase(text, start, pos);
    if (s == std::string_view::npos) break;
    size_t from = s + start.size();
    size_t e = findNoCase(text, end, from);
    if (e == std::string_view::npos) break;  // no later start can have an end either
    out.emplace_back(text.substr(from, e - from));
    pos = from;
  }
  return out;
}

std::string PercentEncodeAll(std::string_view bytes) {
  static const char kHex[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(bytes.size() * 3);
  for (unsigned char b : bytes) {
    out += '%';
    if (b >= 0x10) out += kHex[b >> 4];
    out += kHex[b & 0x0F];
  }
  return out;
}

std::string UrlEncode(std::string_view bytes) {
  static const char kHex[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(bytes.size() * 3);
  for (unsigned char b : bytes) {
    if (std::isalnum(b) && b < 0x80) {
      out += static_cast<char>(b);
    } else if (b == '*' || b == ',' || b == '-' || b == '.' || b == '/' || b == '@' || b == '_') {
      out += static_cast<char>(b);
    } else {
      out += '%';
      out += kHex[b >> 4];
      out += kHex[b & 0x0F];
    }
  }
  return out;
}

void CookieJar::store(const std::string& host, std::string_view line) {
  while (!line.empty() && (line.back() == '\r' || line.back() == '\n')) line.remove_suffix(1);
  size_t eq = line.find('=');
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
  return it == byHost_.end() ? 0 : it->second.size();
}

void CookieJar::clear() {
  std::lock_guard<std::mutex> lock(mu_);
  byHost_.clear();
}

CookieJar& SharedCookieJar() {
  static CookieJar jar;
  return jar;
}

const char* const kHttpAgent = "Mozilla/4.0 (compatible; MSIE 6.0; Windows NT 5.0)";

std::string CompleteRequestHeaders(std::string_view url, std::string_view method, std::string_view headers,
                                   std::string_view body) {
  std::string h(headers);
  if (!h.empty() && h.size() >= 2 && h.compare(h.size() - 2, 2, "\r\n") != 0) h += "\r\n";
  auto has = [&h](std::string_view name) { return findNoCase(h, name) != std::string::npos; };
  if (!has("Accept:"))
    h += "Accept: image/gif, image/x-xbitmap, image/jpeg, image/pjpeg, application/x-shockwave-flash, "
         "application/vnd.ms-excel, application/vnd.ms-powerpoint, application/msword, */*\r\n";
  if (!has("Referer:")) h += "Referer: " + std::string(url) + "\r\n";
  if (!has("Accept-Language:")) h += "Accept-Language: zh-cn\r\n";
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
  size_t maxBody = 0;
  bool tooLarge = false;
  const CancelToken* cancel = nullptr;
};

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

int onProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
  auto* t = static_cast<Transfer*>(user);
  return (t->cancel && t->cancel->cancelled()) ? 1 : 0;
}

void globalInit() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

}  // namespace

HttpResponse HttpRequest(std::string_view url, std::string_view method, std::string_view proxy,
                         std::string_view headers, std::string_view body, const HttpLimits& limits,
                         CookieJar* jar) {
  HttpResponse r;
  std::string m(method);
  if (m.empty()) m = "GET";
  if (m != "GET" && m != "POST") return r;

  UrlParts parts = SplitUrl(url);
  if (parts.host.empty()) return r;
  std::string target = "http://" + parts.host + ":" + std::to_string(parts.port) + parts.path;

  globalInit();
  CURL* curl = curl_easy_init();
  if (!curl) return r;

  std::string lines = CompleteRequestHeaders(url, m, headers, body);
  if (jar) {
    std::string cookies = jar->headerFor(parts.host);
    if (!cookies.empty() && findNoCase(lines, "Cookie:") == std::string::npos) lines += "Cookie: " + cookies + "\r\n";
  }
  curl_slist* list = nullptr;
  size_t pos = 0;
  while (pos < lines.size()) {
    size_t e = lines.find("\r\n", pos);
    if (e == std::string::npos) e = lines.size();
    if (e > pos) list = curl_slist_append(list, lines.substr(pos, e - pos).c_str());
    pos = e + 2;
  }
  // curl would otherwise send "Expect: 100-continue" for larger bodies.
  list = curl_slist_append(list, "Expect:");

  Transfer t;
  t.maxBody = limits.maxBodyBytes;
  t.cancel = limits.cancel;
  std::string proxyText;
  for (char c : proxy)
    if (c != ' ') proxyText += c;

  curl_easy_setopt(curl, CURLOPT_URL, target.c_str());
  curl_easy_setopt(curl, CURLOPT_USERAGENT, kHttpAgent);
  curl_easy_setopt(curl, CURLOPT_HTTPHEADER, list);
  curl_easy_setopt(curl, CURLOPT_PROXY, proxyText.c_str());  // "" = direct
  curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, limits.connectTimeoutMs);
  curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, limits.totalTimeoutMs);
  curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, onBody);
  curl_easy_setopt(curl, CURLOPT_WRITEDATA, &t);
  curl_easy_setopt(curl, CURLOPT_HEADERFUNCTION, onHeader);
  curl_easy_setopt(curl, CURLOPT_HEADERDATA, &t);
  curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, onProgress);
  curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &t);
  curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
  curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http");
  if (m == "POST") {
    curl_easy_setopt(curl, CURLOPT_POST, 1L);
    curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE, static_cast<long>(body.size()));
    curl_easy_setopt(curl, CURLOPT_COPYPOSTFIELDS, std::string(body).c_str());
  }

  CURLcode rc = curl_easy_perform(curl);
  curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &r.status);
  curl_slist_free_all(list);
  curl_easy_cleanup(curl);

  r.headers = std::move(t.headers);
  if (jar) {
    size_t p = 0;
    while (p < r.headers.size()) {
      size_t e = r.headers.find('\n', p);
      if (e == std::string::npos) e = r.headers.size();
      std::string_view line(r.headers.data() + p, e - p);
      size_t at = findNoCase(line, "Set-Cookie: ");
      if (at != std::string_view::npos) jar->store(parts.host, line.substr(at + 12));
      p = e + 1;
    }
  }
  if (rc != CURLE_OK || t.tooLarge) return r;
  r.ok = true;
  r.body = std::move(t.body);
  return r;
}

std::string HttpRequestText(std::string_view url, std::string_view method, std::string_view body,
                            const HttpLimits& limits) {
  std::string m = toLower(method);
  for (char& c : m) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return HttpRequest(url, m, "", "", body, limits).body;
}

std::string HttpGet(std::string_view url, const HttpLimits& limits) {
  return HttpRequest(url, "GET", "", "", "", limits).body;
}

}  // namespace navrelo::divination
