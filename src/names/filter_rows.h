// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What both filters hand out and read: the row source, the row and progress callbacks, the
// counter text and the list cells of a row.
#include <functional>
#include <string>
#include <vector>

#include "db/name_record.h"

namespace navrelo::names {

// Called with each accepted row and its 1-based ordinal.
using FilterRowSink = std::function<void(int ordinal, const db::NameRecord&)>;
// Called with the number of rows examined so far (the numerology counter).
using FilterProgress = std::function<void(long examined)>;

// Source of rows, best score first; returns false when exhausted.
using RowSource = std::function<bool(db::NameRecord&)>;

// The counter text of 标签超级筛选数: last four digits of "0000" + n ("0007", "2345" for 12345).
std::string CounterText(long n);

// The eight list cells of a row: ordinal and the seven texts.
std::vector<std::string> ListCells(int ordinal, const db::NameRecord& r);

}  // namespace navrelo::names
