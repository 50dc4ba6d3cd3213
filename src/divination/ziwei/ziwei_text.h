// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The chart laid out as a 4 × 4 box-drawing grid of CR LF lines. The text is UTF-8, and it is
// laid out on display widths (an ASCII character one column, any other character two), so that
// every line is exactly kZiweiLineBytes bytes once converted to GBK.
#include <string>
#include <string_view>

#include "divination/ziwei/ziwei_chart.h"

namespace navrelo::divination::ziwei {

inline constexpr size_t kZiweiLineBytes = 90;  // GBK bytes of a line, without CR LF

std::string ziweiChartText(const ZiweiChart& chart);

// The part of `s` that starts `from` columns in and is `width` columns wide, padded with spaces
// when `s` is shorter; a two-column character cut by either edge becomes spaces.
std::string columnSlice(std::string_view s, size_t from, size_t width);

}  // namespace navrelo::divination::ziwei
