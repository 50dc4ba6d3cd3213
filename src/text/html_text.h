#pragma once
// The readable text of the small HTML pages the program carries and writes (dictionary pages,
// surname origins): tags dropped, line-breaking tags become line ends, the common entities read.
#include <string>
#include <string_view>

namespace navrelo::text {

// Lines end with "\n"; runs of blank lines become one, leading and trailing blank lines go.
std::string HtmlToText(std::string_view html);

// The page with its character set declared, so that a browser opening the file reads it right:
// a page that names none gets <meta http-equiv="Content-Type" content="text/html; charset=…">
// in its head (made when the page has <html> but no head; a fragment gets the meta first).
std::string WithCharset(std::string_view html, std::string_view charset);

// The charset our GBK pages declare: browsers read the label as GBK (GB18030 decoding).
inline constexpr std::string_view kGbkCharset = "gb2312";

}  // namespace navrelo::text
