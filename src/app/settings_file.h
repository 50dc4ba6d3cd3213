// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The plain checks every settings file of the data folder gets before it is used (services.ini,
// navrelo.ini; vaviza.ini adds its own value checks): a damaged file is named, never read as
// if it held the defaults.
#include <filesystem>
#include <functional>
#include <set>
#include <string>

namespace navrelo::app {

// "" when `file` is missing (nothing set) or is a readable INI text whose lines are blank,
// comments (";" "#"), "[section]" or "key=value" — with `knownKeys` given, every key of
// `section` among them. Otherwise one line naming the file and the first fault, e.g.
// "设置文件 /…/services.ini 已损坏：第 3 行不是“键=值”". With `checkValue`, every non-empty value of
// `section` is given to it; what it returns ("" when the value is fine) is the fault of that line.
using ValueCheck = std::function<std::string(const std::string& key, const std::string& value)>;
std::string settingsFileProblem(const std::filesystem::path& file, const std::string& section = {},
                                const std::set<std::string>& knownKeys = {}, const ValueCheck& checkValue = {});

}  // namespace navrelo::app
