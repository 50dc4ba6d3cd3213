// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Shared by the divination and almanac commands: a refusal goes through ctx.fail (message on
// stderr, with --json the error object on stdout).
#include <charconv>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>

#include "cli/registry.h"
#include "text/json.h"

namespace navrelo::cli::tools_cli {

inline int refuse(Context& ctx, const char* command, const std::string& message, int code = kBadInput) {
  return ctx.fail(static_cast<ExitCode>(code), "navrelo " + std::string(command) + ": " + message);
}

// A whole decimal number of 1 to `maxDigits` digits; nullopt for anything else.
template <class T = int>
std::optional<T> number(std::string_view s, size_t maxDigits) {
  if (s.empty() || s.size() > maxDigits) return std::nullopt;
  T v = 0;
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  if (ec != std::errc() || p != s.data() + s.size() || s[0] == '-' || s[0] == '+') return std::nullopt;
  return v;
}

// Line ends of a CR LF text as the terminal expects them.
inline std::string unixLines(std::string_view s) {
  std::string out;
  for (char c : s)
    if (c != '\r') out += c;
  return out;
}

}  // namespace navrelo::cli::tools_cli
