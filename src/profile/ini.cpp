// SPDX-License-Identifier: GPL-3.0-or-later
#include "profile/ini.h"

#include "text/gbk.h"
#include "text/utf8.h"

namespace navrelo::profile {

namespace {

// Folds only ASCII A–Z. UTF-8 bytes of Chinese names lie outside that range and must match byte
// for byte, while "Key" matches "kEY".
bool sameName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    char x = a[i], y = b[i];
    if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
    if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
    if (x != y) return false;
  }
  return true;
}

// "[name]" -> name (trimmed); nullopt for other lines.
std::optional<std::string> sectionOf(const std::string& line) {
  std::string t = text::trim(line);
  // Text after the first ']' is ignored, so "[生成] ; note" still names 生成. A line such as "[abc"
  // with no ']' is no section.
  if (t.size() < 2 || t.front() != '[') return std::nullopt;
  size_t close = t.find(']');
  if (close == std::string::npos) return std::nullopt;
  return text::trim(t.substr(1, close - 1));
}

// "key=value" -> key, value (both trimmed, surrounding double quotes removed from the value).
bool keyValue(const std::string& line, std::string& key, std::string& value) {
  std::string t = text::trim(line);
  // A line starting with ';' is a comment even when it holds '='.
  if (t.empty() || t[0] == ';') return false;
  size_t eq = t.find('=');
  if (eq == std::string::npos) return false;
  key = text::trim(t.substr(0, eq));
  value = text::trim(t.substr(eq + 1));
  // Only one pair of surrounding quotes is removed, so a value of two quotes alone becomes empty.
  if (value.size() >= 2 && value.front() == '"' && value.back() == '"') value = value.substr(1, value.size() - 2);
  return !key.empty();
}

}  // namespace

IniDocument IniDocument::parse(std::string_view utf8) {
  IniDocument d;
  std::string cur;
  for (char c : utf8) {
    if (c == '\n') {
      // Dropping one trailing CR makes CR LF and LF files give the same lines.
      if (!cur.empty() && cur.back() == '\r') cur.pop_back();
      d.lines_.push_back(cur);
      cur.clear();
    } else {
      cur += c;
    }
  }
  // A final line without a newline is kept. No empty line is added after a final newline, so a
  // parse and text() round trip does not grow the file.
  if (!cur.empty()) d.lines_.push_back(cur);
  // A UTF-8 byte-order mark is not part of the first line.
  if (!d.lines_.empty() && d.lines_[0].rfind("\xEF\xBB\xBF", 0) == 0) d.lines_[0].erase(0, 3);
  return d;
}

IniDocument IniDocument::fromGbk(std::string_view bytes) { return parse(text::gbkToUtf8(bytes)); }

std::optional<std::string> IniDocument::get(std::string_view section, std::string_view key) const {
  bool in = false;
  std::string k, v;
  for (const auto& line : lines_) {
    if (auto s = sectionOf(line)) {
      in = sameName(*s, section);
      continue;
    }
    if (in && keyValue(line, k, v) && sameName(k, key)) return v;
  }
  return std::nullopt;
}

void IniDocument::set(std::string_view section, std::string_view key, std::string_view value) {
  std::string entry = std::string(key) + "=" + std::string(value);
  bool in = false;
  std::optional<size_t> sectionEnd;  // index after the last line of the (first) matching section
  std::string k, v;
  for (size_t i = 0; i < lines_.size(); ++i) {
    if (auto s = sectionOf(lines_[i])) {
      // Stops at the header after the first matching section, so set() edits only that first
      // occurrence.
      if (in) break;
      in = sameName(*s, section);
      if (in) sectionEnd = i + 1;
      continue;
    }
    if (!in) continue;
    if (keyValue(lines_[i], k, v) && sameName(k, key)) {
      lines_[i] = entry;
      return;
    }
    // Only non-blank lines move the insertion point, so a new key lands after the section's last
    // entry and before its trailing blank lines. For example, with "[a]","x=1","","[b]",
    // sectionEnd is 2 and the entry goes before the blank line.
    if (!text::trim(lines_[i]).empty()) sectionEnd = i + 1;
  }
  if (sectionEnd) {
    lines_.insert(lines_.begin() + static_cast<long>(*sectionEnd), entry);
    return;
  }
  lines_.push_back("[" + std::string(section) + "]");
  lines_.push_back(entry);
}

std::string IniDocument::text() const {
  std::string out;
  // Every line gets CR LF, the last one included.
  for (const auto& l : lines_) out += l + "\r\n";
  return out;
}

std::string IniDocument::toGbk() const { return text::utf8ToGbk(text()); }

}  // namespace navrelo::profile
