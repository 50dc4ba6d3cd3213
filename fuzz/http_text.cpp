// SPDX-License-Identifier: GPL-3.0-or-later
// libFuzzer target: the HTTP client's text routines on arbitrary bytes: URL splitting,
// ExtractBetween / ExtractAll with arbitrary markers, and both percent-encodings.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "divination/http.h"

using namespace navrelo::divination;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view in(reinterpret_cast<const char*>(data), size);
  // Three parts separated by NUL bytes: text, start marker, end marker.
  size_t a = in.find('\0');
  std::string_view text = in.substr(0, a);
  std::string_view start = a == std::string_view::npos ? "" : in.substr(a + 1);
  size_t b = start.find('\0');
  std::string_view end = b == std::string_view::npos ? "" : start.substr(b + 1);
  start = start.substr(0, b);

  UrlParts u = SplitUrl(text);
  if (u.path.empty() || u.port < 0 || u.port > 65535) __builtin_trap();
  for (char c : u.host)
    if (c >= 'A' && c <= 'Z') __builtin_trap();

  std::string cut = ExtractBetween(text, start, end);
  if (cut.size() > text.size()) __builtin_trap();
  size_t total = 0;
  for (const auto& piece : ExtractAll(text, start, end)) total += piece.size();
  (void)total;

  std::string pe = PercentEncodeAll(text);
  if (pe.size() < 2 * text.size() || pe.size() > 3 * text.size()) __builtin_trap();
  std::string ue = UrlEncode(text);
  if (ue.size() < text.size() || ue.size() > 3 * text.size()) __builtin_trap();
  (void)CompleteRequestHeaders(text, "POST", start, end);
  return 0;
}
