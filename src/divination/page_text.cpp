// SPDX-License-Identifier: GPL-3.0-or-later
#include "divination/page_text.h"

#include <cctype>

namespace navrelo::divination {

namespace {

// The unsigned char cast keeps GBK bytes 0x80–0xFF from reaching std::tolower as negative values,
// which it does not accept.
char lower(char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); }

std::string toLower(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = lower(c);
  return out;
}

}  // namespace

size_t FindNoCase(std::string_view hay, std::string_view needle, size_t from) {
  // An empty needle matches at `from` itself, as std::string_view::find does, and a `from` past
  // the end finds nothing; otherwise every start is tried and compared byte by byte after lowering
  // both sides.
  if (needle.empty()) return from <= hay.size() ? from : std::string_view::npos;
  if (hay.size() < needle.size()) return std::string_view::npos;
  for (size_t i = from; i + needle.size() <= hay.size(); ++i) {
    size_t k = 0;
    while (k < needle.size() && lower(hay[i + k]) == lower(needle[k])) ++k;
    if (k == needle.size()) return i;
  }
  return std::string_view::npos;
}

UrlParts SplitUrl(std::string_view url) {
  UrlParts p;
  const size_t plain = url.find("http://"), secure = url.find("https://");
  size_t start = 0;
  if (secure != std::string_view::npos && (plain == std::string_view::npos || secure < plain)) {
    p.scheme = "https";
    p.port = 443;
    start = secure + 8;
  } else if (plain != std::string_view::npos) {
    start = plain + 7;
  }
  const int schemePort = p.port;
  size_t slash = url.find('/', start);
  std::string_view hostPart = url.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start);
  size_t colon = hostPart.find(':');
  if (colon != std::string_view::npos) {
    std::string_view digits = hostPart.substr(colon + 1);
    int port = 0;
    size_t i = 0;
    // Reads at most six leading digits and ignores what follows them: ":8080x" gives 8080, while
    // ":", ":abc" and ":70000" fall back to the scheme's port kept above.
    while (i < digits.size() && i < 6 && std::isdigit(static_cast<unsigned char>(digits[i])))
      port = port * 10 + (digits[i++] - '0');
    p.port = (i == 0 || port > 65535) ? schemePort : port;
    hostPart = hostPart.substr(0, colon);
  }
  p.host = toLower(hostPart);
  size_t at = FindNoCase(url, p.host);
  size_t pathStart = at == std::string_view::npos ? std::string_view::npos : url.find('/', at);
  p.path = pathStart == std::string_view::npos ? std::string("/") : std::string(url.substr(pathStart));
  return p;
}

std::string BaseUrlProblem(std::string_view url) {
  for (unsigned char c : url)
    if (c <= ' ' || c == 0x7F) return "含有空格或控制字符";
  std::string_view rest = url;
  if (const size_t sep = url.find("://"); sep != std::string_view::npos) {
    const std::string_view scheme = url.substr(0, sep);
    if (scheme != "http" && scheme != "https") return "只支持 http:// 或 https:// 开头的地址";
    rest = url.substr(sep + 3);
  }
  const size_t slash = rest.find('/');
  std::string_view hostPort = rest.substr(0, slash);
  std::string_view host = hostPort;
  if (const size_t colon = hostPort.find(':'); colon != std::string_view::npos) {
    host = hostPort.substr(0, colon);
    const std::string_view digits = hostPort.substr(colon + 1);
    long port = 0;
    if (digits.empty() || digits.size() > 5) return "端口号无效";
    for (char c : digits) {
      if (c < '0' || c > '9') return "端口号无效";
      port = port * 10 + (c - '0');
    }
    if (port < 1 || port > 65535) return "端口号须在 1 到 65535 之间";
  }
  if (host.empty()) return "没有主机名";
  if (host.size() > 253) return "主机名过长";
  // Labels of letters, digits and "-" (not at either end), separated by single dots.
  size_t labelStart = 0;
  for (size_t i = 0; i <= host.size(); ++i) {
    if (i < host.size() && host[i] != '.') {
      const char c = host[i];
      const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-';
      if (!ok) return "主机名含有不允许的字符";
      continue;
    }
    const std::string_view label = host.substr(labelStart, i - labelStart);
    if (label.empty() || label.size() > 63) return "主机名格式不对";
    if (label.front() == '-' || label.back() == '-') return "主机名格式不对";
    labelStart = i + 1;
  }
  return {};
}

// A missing marker and an empty text between the markers both give ""; the end is looked for only
// after the start, so "</b>x<b>y</b>" cut by <b> and </b> gives "y".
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
    // The next search resumes right after the previous start marker, not after its end, so cuts
    // can overlap: "[a[b]" cut by [ and ] gives "a[b" and "b".
    size_t s = FindNoCase(text, start, pos);
    if (s == std::string_view::npos) break;
    size_t from = s + start.size();
    size_t e = FindNoCase(text, end, from);
    if (e == std::string_view::npos) break;  // no later start can have an end either
    out.emplace_back(text.substr(from, e - from));
    pos = from;
  }
  return out;
}

namespace {

// "%" and the byte in upper-case hex; the form bodies drop the leading zero, queries keep it.
void appendEscaped(std::string& out, unsigned char b, bool leadingZero) {
  static const char kHex[] = "0123456789ABCDEF";
  out += '%';
  // Bytes below 0x10 lose the high digit only when leadingZero is false: 0x0A is "%A" in a form
  // body and "%0A" in a query.
  if (leadingZero || b >= 0x10) out += kHex[b >> 4];
  out += kHex[b & 0x0F];
}

bool keptInQuery(unsigned char b) {
  // The b < 0x80 test keeps std::isalnum to ASCII, so every byte of a multi-byte GBK or UTF-8
  // character is escaped; a space becomes "%20", never "+".
  return (b < 0x80 && std::isalnum(b)) || b == '*' || b == ',' || b == '-' || b == '.' || b == '/' || b == '@' ||
         b == '_';
}

}  // namespace

std::string PercentEncodeAll(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size() * 3);
  for (unsigned char b : bytes) appendEscaped(out, b, false);
  return out;
}

std::string UrlEncode(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size() * 3);
  for (unsigned char b : bytes) {
    if (keptInQuery(b)) out += static_cast<char>(b);
    else appendEscaped(out, b, true);
  }
  return out;
}

}  // namespace navrelo::divination
