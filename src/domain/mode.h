// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The naming modes, one row each: the word stored in 模式, the captions and control names the
// window gives them, the English words the command line accepts, the characters a run draws
// from, how many attempts a run makes, the score a name must beat and the main window's page
// that lists the names. Every other part takes these facts from here.
#include <array>
#include <optional>
#include <string_view>

namespace navrelo::domain {

enum class NameMode : int { Classic = 0, HighScore, Celebrity, Poetry, Combination };

// Where a mode's characters come from: the common pools, the celebrity pools, or (the pair
// modes) the characters the parent gives.
enum class ModePool { Common, Celebrity, Given };

struct NameModeRow {
  NameMode mode;
  std::string_view word;     // 模式 column: "经典" …
  std::string_view label;    // "经典模式" …: the mode radio button and the label 当前模式
  std::string_view radio;    // objectName of the main window's radio button
  std::array<std::string_view, 2> english;
  ModePool pool;
  int plannedAttempts;       // attempts of one run of a random mode; 0 for the pair modes
  // A listed name scores above this; the second figure holds for a two-character name or one
  // with a fixed character, whose score is held back by the fixed parts.
  int scoreFloor;
  int scoreFloorFixed;
  int resultPage;            // the main window's page with the mode's list; -1: its own window
  std::string_view listName; // objectName of that list
  std::string_view runStatus;  // the status line while a random mode's run starts
};

inline constexpr std::array<NameModeRow, 5> kNameModes = {{
    {NameMode::Classic, "经典", "经典模式", "单选框经典模式", {"classic", ""}, ModePool::Common, 5000, 0, 0, 7,
     "超级列表框经典模式", "正在生成经典名字，数据量较大，请稍候...."},
    {NameMode::HighScore, "高分", "高分模式", "单选框高分模式", {"highscore", "high-score"}, ModePool::Common, 2000,
     89, 80, 5, "超级列表框高分模式", "正在生成高分名字，数据量较大，请稍候....."},
    {NameMode::Celebrity, "明星", "明星字库", "单选框未来之星", {"celebrity", ""}, ModePool::Celebrity, 2000, 0, 0,
     9, "超级列表框明星模式", "正在生成明星名字，数据量较大，请稍候......"},
    {NameMode::Poetry, "诗词", "诗词模式", "单选框诗词模式", {"poetry", ""}, ModePool::Given, 0, 0, 0, -1,
     "超级列表框3", ""},
    {NameMode::Combination, "组合", "组合模式", "单选框组合模式", {"combination", ""}, ModePool::Given, 0, 0, 0, 6,
     "超级列表框组合模式", ""},
}};

constexpr const NameModeRow& modeRow(NameMode m) { return kNameModes[static_cast<size_t>(m)]; }
// The random modes draw characters from a pool; the pair modes combine the parent's own.
constexpr bool drawsFromPool(NameMode m) { return modeRow(m).pool != ModePool::Given; }
constexpr int resultPageOf(NameMode m) { return modeRow(m).resultPage; }
// The mode whose list a main window page holds; nullopt for any other page.
constexpr std::optional<NameMode> modeOfPage(int page) {
  for (const NameModeRow& r : kNameModes)
    if (r.resultPage >= 0 && r.resultPage == page) return r.mode;
  return std::nullopt;
}

// A mode from its word, its label or one of its English words; nullopt for anything else.
constexpr std::optional<NameMode> nameModeFromText(std::string_view t) {
  if (t.empty()) return std::nullopt;
  for (const NameModeRow& w : kNameModes)
    if (t == w.word || t == w.label || t == w.english[0] || t == w.english[1]) return w.mode;
  return std::nullopt;
}

// A mode from the objectName of its radio button; nullopt for any other.
constexpr std::optional<NameMode> nameModeFromRadio(std::string_view objectName) {
  for (const NameModeRow& w : kNameModes)
    if (objectName == w.radio) return w.mode;
  return std::nullopt;
}

// The rows are in enumerator order, so modeRow can index them.
static_assert([] {
  for (size_t i = 0; i < kNameModes.size(); ++i)
    if (static_cast<size_t>(kNameModes[i].mode) != i) return false;
  return true;
}());

}  // namespace navrelo::domain
