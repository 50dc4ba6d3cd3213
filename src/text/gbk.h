// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// GBK is used exactly where bytes are stored or sent (ini file, pages, exports, HTTP bodies).
// Encoding goes through GB18030, byte-identical to GBK for every GBK character, so that no
// character is ever lost.
#include <string>
#include <string_view>

namespace navrelo::text {

std::string utf8ToGbk(std::string_view utf8);
// Decodes GBK/GB18030 bytes; undecodable bytes become U+FFFD.
std::string gbkToUtf8(std::string_view gbk);

}  // namespace navrelo::text
