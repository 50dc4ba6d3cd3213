// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Routines over answer pages and request texts, apart from any transfer: splitting a URL,
// cutting the interesting part out of a page, and the two percent-encodings the services
// expect. Texts are byte strings (answers are GBK and are not converted).
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace navrelo::divination {

// ASCII case-insensitive search from `from`; GBK lead bytes are never ASCII letters, so GBK
// pages can be searched this way.
size_t FindNoCase(std::string_view hay, std::string_view needle, size_t from = 0);

struct UrlParts {
  std::string scheme = "http";  // "http" or "https"
  std::string host;  // lower case, no port
  int port = 80;     // the scheme's port (80, 443) when none is given
  std::string path;  // from the first "/" after the host, query included; "/" when none
};

// Host after the first "http://" or "https://" (or from the start) up to the next "/"; ":port"
// split off.
UrlParts SplitUrl(std::string_view url);
// Why `url` cannot be a service's base address ("" when it can): it is "http://" or "https://"
// (or neither, meaning http) followed by a host name or IPv4 address, an optional ":port"
// (1–65535) and an optional path starting with "/", without spaces or control characters.
std::string BaseUrlProblem(std::string_view url);

// Case-sensitive cut: both markers -> text after the first start up to the next end; only end
// -> text before the first end; only start -> text after the first start. Else empty.
std::string ExtractBetween(std::string_view text, std::string_view start, std::string_view end);
// Case-insensitive: every text between an occurrence of start and the next end after it.
std::vector<std::string> ExtractAll(std::string_view text, std::string_view start, std::string_view end);

// Form-body encoding: every byte as "%" + upper-case hex without a leading zero ("%A", "%D5").
std::string PercentEncodeAll(std::string_view bytes);
// Query encoding: letters, digits and * , - . / @ _ stay; every other byte is "%XX".
std::string UrlEncode(std::string_view bytes);

}  // namespace navrelo::divination
