// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "names/active_list.h"

using namespace navrelo::names;

// With no filter window open, the current page decides: page 7 maps to ClassicPage and page 5 to
// HighScorePage. An open numerology filter outranks the page, and the attributes window outranks
// it only for Score from the main menu.
TEST(ActiveNameList, PrefersOpenFilterWindowsThenTheCurrentPage) {
  OpenWindows o;
  o.mainPage = 7;
  EXPECT_EQ(ActiveNameList(MenuOwner::MainMenu, ListAction::Score, o), NameListId::ClassicPage);
  o.numerologyFilter = true;
  EXPECT_EQ(ActiveNameList(MenuOwner::MainMenu, ListAction::Score, o), NameListId::NumerologyFilter);
  o = {};
  o.nameAttributes = true;
  o.mainPage = 5;
  // The panel skips the attributes window for scoring; the menu does not.
  EXPECT_EQ(ActiveNameList(MenuOwner::MainMenu, ListAction::Score, o), NameListId::NameAttributes);
  EXPECT_EQ(ActiveNameList(MenuOwner::MainPanel, ListAction::Score, o), NameListId::HighScorePage);
  EXPECT_EQ(ActiveNameList(MenuOwner::MainMenu, ListAction::Copy, o), NameListId::HighScorePage);
}

// The attributes and poetry menus act on their own lists, except Score from the attributes menu,
// which goes to the numerology filter; Search from these owners and AddToFavourites from the main
// menu resolve to None.
TEST(ActiveNameList, OwnListsAndInertCases) {
  OpenWindows o;
  o.nameAttributes = o.superFilter = o.numerologyFilter = o.poetry = true;
  EXPECT_EQ(ActiveNameList(MenuOwner::NameAttributes, ListAction::Copy, o), NameListId::NameAttributes);
  EXPECT_EQ(ActiveNameList(MenuOwner::NameAttributes, ListAction::Score, o), NameListId::NumerologyFilter);
  EXPECT_EQ(ActiveNameList(MenuOwner::Poetry, ListAction::DoubleClick, o), NameListId::Poetry);
  EXPECT_EQ(ActiveNameList(MenuOwner::NumerologyFilter, ListAction::Search, o), NameListId::None);
  EXPECT_EQ(ActiveNameList(MenuOwner::MainPanel, ListAction::Search, o), NameListId::None);
  o = {};
  o.mainPage = 3;
  EXPECT_EQ(ActiveNameList(MenuOwner::MainMenu, ListAction::AddToFavourites, o), NameListId::None);
  EXPECT_EQ(NameColumnOf(NameListId::ClassicPage), 0);
  EXPECT_EQ(NameColumnOf(NameListId::CelebrityPage), 1);
}
