// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The generation modes as the program names them: the word stored in 模式, the caption of the
// mode radio button and of the label 当前模式, the radio button's objectName, and the
// English words the command line accepts.
#include <array>
#include <optional>
#include <string_view>

namespace navrelo::domain {

enum class NameMode : int { Classic = 0, HighScore, Celebrity, Poetry, Combination };

struct NameModeWords {
  NameMode mode;
  std::string_view word;     // 模式 column: "经典" …
  std::string_view label;    // "经典模式" …
  std::string_view radio;    // objectName of the main window's radio button
  std::array<std::string_view, 2> english;
};

inline constexpr std::array<NameModeWords, 5> kNameModes = {{
    {NameMode::Classic, "经典", "经典模式", "单选框经典模式", {"classic", ""}},
    {NameMode::HighScore, "高分", "高分模式", "单选框高分模式", {"highscore", "high-score"}},
    {NameMode::Celebrity, "明星", "明星字库", "单选框未来之星", {"celebrity", ""}},
    {NameMode::Poetry, "诗词", "诗词模式", "单选框诗词模式", {"poetry", ""}},
    {NameMode::Combination, "组合", "组合模式", "单选框组合模式", {"combination", ""}},
}};

constexpr const NameModeWords& wordsOf(NameMode m) { return kNameModes[static_cast<size_t>(m)]; }

// A mode from its word, its label or one of its English words; nullopt for anything else.
constexpr std::optional<NameMode> nameModeFromText(std::string_view t) {
  if (t.empty()) return std::nullopt;
  for (const NameModeWords& w : kNameModes)
    if (t == w.word || t == w.label || t == w.english[0] || t == w.english[1]) return w.mode;
  return std::nullopt;
}

// A mode from the objectName of its radio button; nullopt for any other.
constexpr std::optional<NameMode> nameModeFromRadio(std::string_view objectName) {
  for (const NameModeWords& w : kNameModes)
    if (objectName == w.radio) return w.mode;
  return std::nullopt;
}

}  // namespace navrelo::domain
