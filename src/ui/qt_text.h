// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The core's texts are UTF-8 std::strings; the windows show QStrings. These two cross between
// them, one name each way for every window and page.
#include <QString>
#include <string>
#include <string_view>

namespace navrelo::ui {

inline QString ToQString(std::string_view utf8) {
  return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}
inline std::string ToUtf8(const QString& text) { return text.toStdString(); }

}  // namespace navrelo::ui
