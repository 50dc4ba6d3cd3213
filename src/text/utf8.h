#pragma once
// UTF-8 helpers. Inside the program a "character" is one Unicode code point.
#include <string>
#include <string_view>
#include <vector>

namespace navrelo::text {

// Decodes UTF-8 into code points. Invalid bytes become U+FFFD, one per bad byte, so that
// any input decodes without throwing.
std::u32string decode(std::string_view s);
std::string encode(char32_t cp);
std::string encode(std::u32string_view s);

// The characters of a text, each as its own UTF-8 string.
std::vector<std::string> splitChars(std::string_view s);
// Number of code points.
size_t length(std::string_view s);
// First character (UTF-8) or empty.
std::string firstChar(std::string_view s);

// Removes every space (ASCII space and the full-width space U+3000): user-entered texts are
// always used without spaces.
std::string removeSpaces(std::string_view s);

// True for a CJK ideograph (the characters a name may be made of).
bool isHan(char32_t cp);
// True when every character of s is a CJK ideograph and s is not empty.
bool isAllHan(std::string_view s);

// Width of a text counted the way a GBK byte string would be: ASCII 1, everything else 2.
size_t gbkWidth(std::string_view s);

std::string trim(std::string_view s);
std::vector<std::string> split(std::string_view s, std::string_view sep);
std::string join(const std::vector<std::string>& parts, std::string_view sep);

}  // namespace navrelo::text
