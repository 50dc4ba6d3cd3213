// SPDX-License-Identifier: GPL-3.0-or-later
#include "names/active_list.h"

namespace navrelo::names {

namespace {
using L = NameListId;
}

namespace {

// One row per (owner, action): the lists tried in order. A pair not in the table offers nothing.
struct CandidateRow {
  MenuOwner owner;
  ListAction action;
  std::vector<NameListId> lists;
};

const std::vector<CandidateRow>& candidateTable() {
  using O = MenuOwner;
  using A = ListAction;
  // Lists are tried front to back. From the main menu with both filter windows closed and the
  // name-attributes window open, Score lands on NameAttributes before any main-window page; Copy
  // skips it, since mainCopy leaves it out.
  const std::vector<NameListId> mainScore = {L::NumerologyFilter, L::SuperFilter, L::NameAttributes, L::HighScorePage,
                                             L::CombinationPage, L::ClassicPage, L::CelebrityPage};
  const std::vector<NameListId> mainCopy = {L::NumerologyFilter, L::SuperFilter, L::HighScorePage, L::CombinationPage, L::ClassicPage, L::CelebrityPage};
  const std::vector<NameListId> mainAdd = {L::NumerologyFilter, L::SuperFilter, L::ClassicPage, L::CombinationPage, L::HighScorePage, L::CelebrityPage};
  const std::vector<NameListId> filterScore = {L::NumerologyFilter, L::SuperFilter, L::NameAttributes};
  // Built on the first call and kept. Some pairs have no row, so ActionCandidates returns an empty
  // list and the action does nothing there: every ShowFavourites, MainPanel with Search, and
  // NumerologyFilter with Search.
  static const std::vector<CandidateRow> table = {
      {O::MainMenu, A::Score, mainScore},
      {O::MainMenu, A::DoubleClick, mainScore},
      {O::MainMenu, A::Copy, mainCopy},
      {O::MainMenu, A::AddToFavourites, mainAdd},
      {O::MainMenu, A::Search, mainAdd},
      {O::MainPanel, A::Score, mainCopy},
      {O::MainPanel, A::DoubleClick, mainCopy},
      {O::MainPanel, A::Copy, mainCopy},
      {O::MainPanel, A::AddToFavourites, mainAdd},
      {O::NameAttributes, A::Score, filterScore},
      {O::NameAttributes, A::DoubleClick, filterScore},
      {O::NameAttributes, A::Copy, {L::NameAttributes}},
      {O::NameAttributes, A::AddToFavourites, {L::NameAttributes, L::SuperFilter}},
      {O::NameAttributes, A::Search, {L::NameAttributes, L::SuperFilter}},
      {O::SuperFilter, A::Score, filterScore},
      {O::SuperFilter, A::DoubleClick, filterScore},
      {O::SuperFilter, A::Copy, {L::SuperFilter}},
      {O::SuperFilter, A::AddToFavourites, {L::NumerologyFilter, L::SuperFilter}},
      {O::SuperFilter, A::Search, {L::NumerologyFilter, L::SuperFilter}},
      {O::NumerologyFilter, A::Score, filterScore},
      {O::NumerologyFilter, A::DoubleClick, filterScore},
      {O::NumerologyFilter, A::Copy, {L::NumerologyFilter}},
      {O::NumerologyFilter, A::AddToFavourites, {L::NumerologyFilter, L::SuperFilter}},
      {O::Poetry, A::Score, {L::Poetry, L::SuperFilter, L::NameAttributes}},
      {O::Poetry, A::DoubleClick, {L::Poetry}},
      {O::Poetry, A::Copy, {L::Poetry}},
      {O::Poetry, A::AddToFavourites, {L::Poetry, L::SuperFilter}},
      {O::Poetry, A::Search, {L::Poetry, L::SuperFilter}},
  };
  return table;
}

}  // namespace

// A linear scan that takes the first row matching both owner and action. It returns a copy of that
// row's list.
std::vector<NameListId> ActionCandidates(MenuOwner owner, ListAction action) {
  for (const CandidateRow& r : candidateTable())
    if (r.owner == owner && r.action == action) return r.lists;
  return {};
}

namespace {

// The four page lists count as open only when mainPage equals the result page of their own mode.
// ModeOfList gives a mode for each of those four cases, so the dereference below always has a
// value.
bool isOpen(NameListId l, const OpenWindows& o) {
  switch (l) {
    case L::NumerologyFilter: return o.numerologyFilter;
    case L::SuperFilter: return o.superFilter;
    case L::NameAttributes: return o.nameAttributes;
    case L::Poetry: return o.poetry;
    case L::HighScorePage:
    case L::CombinationPage:
    case L::ClassicPage:
    case L::CelebrityPage: return o.mainPage == domain::resultPageOf(*ModeOfList(l));
    case L::None: return false;
  }
  // Reached only for a value outside the enum's named members.
  return false;
}

}  // namespace

std::optional<domain::NameMode> ModeOfList(NameListId list) {
  switch (list) {
    case L::HighScorePage: return domain::NameMode::HighScore;
    case L::CombinationPage: return domain::NameMode::Combination;
    case L::ClassicPage: return domain::NameMode::Classic;
    case L::CelebrityPage: return domain::NameMode::Celebrity;
    default: return std::nullopt;
  }
}

// Example: MainMenu with Copy, the numerology filter closed, the super filter open and the classic
// page current. NumerologyFilter fails, so SuperFilter is returned, even though ClassicPage would
// also match later in the list.
NameListId ActiveNameList(MenuOwner owner, ListAction action, const OpenWindows& open) {
  for (NameListId l : ActionCandidates(owner, action))
    if (isOpen(l, open)) return l;
  return L::None;
}

int NameColumnOf(NameListId list) { return list == L::ClassicPage ? 0 : 1; }

// Poetry and the four page lists take their control names from the mode table. None, and any value
// outside the enum, give an empty view.
std::string_view ListControlName(NameListId list) {
  switch (list) {
    case L::NumerologyFilter: return "超级列表框超吉生成";
    case L::SuperFilter: return "超级列表框超级生成";
    case L::NameAttributes: return "超级列表框查看各名字属性";
    case L::Poetry: return domain::modeRow(domain::NameMode::Poetry).listName;
    case L::HighScorePage:
    case L::CombinationPage:
    case L::ClassicPage:
    case L::CelebrityPage: return domain::modeRow(*ModeOfList(list)).listName;
    case L::None: break;
  }
  return "";
}

}  // namespace navrelo::names
