#include "names/active_list.h"

namespace navrelo::names {

namespace {
using L = NameListId;
}

std::vector<NameListId> ActionCandidates(MenuOwner owner, ListAction action) {
  switch (owner) {
    case MenuOwner::MainMenu:
      switch (action) {
        case ListAction::Score:
        case ListAction::DoubleClick:
          return {L::NumerologyFilter, L::SuperFilter, L::NameAttributes, L::Page5, L::Page6, L::Page7, L::Page9};
        case ListAction::Copy:
          return {L::NumerologyFilter, L::SuperFilter, L::Page5, L::Page6, L::Page7, L::Page9};
        case ListAction::AddToFavourites:
        case ListAction::Search:
          return {L::NumerologyFilter, L::SuperFilter, L::Page7, L::Page6, L::Page5, L::Page9};
      }
      break;
    case MenuOwner::MainPanel:
      switch (action) {
        case ListAction::Score:
        case ListAction::DoubleClick:
        case ListAction::Copy:
          return {L::NumerologyFilter, L::SuperFilter, L::Page5, L::Page6, L::Page7, L::Page9};
        case ListAction::AddToFavourites:
          return {L::NumerologyFilter, L::SuperFilter, L::Page7, L::Page6, L::Page5, L::Page9};
        case ListAction::Search:
          return {};
      }
      break;
    case MenuOwner::NameAttributes:
      switch (action) {
        case ListAction::Score:
        case ListAction::DoubleClick:
          return {L::NumerologyFilter, L::SuperFilter, L::NameAttributes};
        case ListAction::Copy:
          return {L::NameAttributes};
        case ListAction::AddToFavourites:
        case ListAction::Search:
          return {L::NameAttributes, L::SuperFilter};
      }
      break;
    case MenuOwner::SuperFilter:
      switch (action) {
        case ListAction::Score:
        case ListAction::DoubleClick:
          return {L::NumerologyFilter, L::SuperFilter, L::NameAttributes};
        case ListAction::Copy:
          return {L::SuperFilter};
        case ListAction::AddToFavourites:
        case ListAction::Search:
          return {L::NumerologyFilter, L::SuperFilter};
      }
      break;
    case MenuOwner::NumerologyFilter:
      switch (action) {
        case ListAction::Score:
        case ListAction::DoubleClick:
          return {L::NumerologyFilter, L::SuperFilter, L::NameAttributes};
        case ListAction::Copy:
          return {L::NumerologyFilter};
        case ListAction::AddToFavourites:
          return {L::NumerologyFilter, L::SuperFilter};
        case ListAction::Search:
          return {};
      }
      break;
    case MenuOwner::Poetry:
      switch (action) {
        case ListAction::Score:
          return {L::Poetry, L::SuperFilter, L::NameAttributes};
        case ListAction::DoubleClick:
        case ListAction::Copy:
          return {L::Poetry};
        case ListAction::AddToFavourites:
        case ListAction::Search:
          return {L::Poetry, L::SuperFilter};
      }
      break;
  }
  return {};
}

namespace {

bool isOpen(NameListId l, const OpenWindows& o) {
  switch (l) {
    case L::NumerologyFilter: return o.numerologyFilter;
    case L::SuperFilter: return o.superFilter;
    case L::NameAttributes: return o.nameAttributes;
    case L::Poetry: return o.poetry;
    case L::Page5: return o.mainPage == 5;
    case L::Page6: return o.mainPage == 6;
    case L::Page7: return o.mainPage == 7;
    case L::Page9: return o.mainPage == 9;
    case L::None: return false;
  }
  return false;
}

}  // namespace

NameListId ActiveNameList(MenuOwner owner, ListAction action, const OpenWindows& open) {
  for (NameListId l : ActionCandidates(owner, action))
    if (isOpen(l, open)) return l;
  return L::None;
}

int NameColumn(NameListId list) { return list == L::Page7 ? 0 : 1; }

std::string_view ListControlName(NameListId list) {
  switch (list) {
    case L::NumerologyFilter: return "超级列表框超吉生成";
    case L::SuperFilter: return "超级列表框超级生成";
    case L::NameAttributes: return "超级列表框查看各名字属性";
    case L::Poetry: return "超级列表框3";
    case L::Page5: return "超级列表框高分模式";
    case L::Page6: return "超级列表框组合模式";
    case L::Page7: return "超级列表框经典模式";
    case L::Page9: return "超级列表框明星模式";
    case L::None: break;
  }
  return "";
}

}  // namespace navrelo::names
