// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A Windows-style INI document: "[section]" lines and "key=value" lines, read and written the
// way the profile functions of the platform do it: section and key names compare without
// regard to ASCII case, the first occurrence wins, values are trimmed, lines that are neither
// are kept as they are. Setting a key replaces its value in place or appends it to its
// section (creating the section at the end), so other content of the file survives a save.
//
// The document holds UTF-8; `fromGbk`/`toGbk` convert the file bytes (vaviza.ini is GBK).
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace navrelo::profile {

class IniDocument {
 public:
  IniDocument() = default;
  static IniDocument parse(std::string_view utf8);
  static IniDocument fromGbk(std::string_view bytes);

  std::optional<std::string> get(std::string_view section, std::string_view key) const;
  // A missing key reads as the empty text.
  std::string value(std::string_view section, std::string_view key) const { return get(section, key).value_or(""); }
  void set(std::string_view section, std::string_view key, std::string_view value);

  std::string text() const;  // UTF-8, CR LF line ends
  std::string toGbk() const;

 private:
  std::vector<std::string> lines_;
};

}  // namespace navrelo::profile
