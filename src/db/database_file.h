// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The database's file name in the data folder. Its lock, markers and the repair's files are
// named after it (newdata.dll.lock, newdata.dll.repair, …).
#include <string>
#include <string_view>

namespace navrelo::db {

inline constexpr std::string_view kDatabaseFile = "newdata.dll";

// kDatabaseFile followed by `suffix` (".lock", ".block", …).
inline std::string DatabaseFileWith(std::string_view suffix) {
  return std::string(kDatabaseFile) + std::string(suffix);
}

}  // namespace navrelo::db
