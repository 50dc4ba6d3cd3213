// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Export of a name list as the list shows it, written in slices on the window thread: each
// turn of the event loop encodes and writes a few thousand rows, so a list of a million names
// never freezes the window, shows its progress and can be cancelled, and no second copy of the
// list is made: each row's cells are read from the list's model as they are written. A list
// that fits in one slice is written at once.
#include <QString>
#include <functional>
#include <string>
#include <vector>

#include "app/file_write.h"

namespace navrelo::ui {

class NameList;

// Rows read and written per turn of the event loop.
inline constexpr int kExportRowsPerSlice = 5000;

// Writes the rows the list holds now to `path` (CSV or the padded text table with `headers`)
// and calls `done` with the outcome; a cancelled export calls `cancelled` instead. Neither is
// called once the list has gone, and an unfinished export leaves no file.
void ExportListRows(NameList* list, const QString& path, bool csv, const std::vector<std::string>& headers,
                    std::function<void(const app::WriteOutcome&)> done, std::function<void()> cancelled = {});

}  // namespace navrelo::ui
