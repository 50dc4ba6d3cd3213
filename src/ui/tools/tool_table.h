// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The tool pages, one row each in menu order: the shell builds its menu and inner pages from
// this table, and a new page is one more row.
#include <span>

#include "ui/tools/dictionary_page.h"
#include "ui/tools/tool_page.h"

namespace navrelo::ui {

class LookupRunner;

// What a page may need from the shell.
struct ToolPageEnv {
  LookupRunner& lookups;
  DictionaryPage::Lookup lookUp;
  DictionaryPage::AsyncLookup asyncLookUp;
};

struct ToolPageRow {
  enum class Placement {
    Tab,           // a page of the inner tab control
    ScrollingTab,  // a wide page: it scrolls in a narrow window
    OverTabs,      // lies over the inner tab control, whose own page stays empty
  };
  ToolsItem item;       // the menu row and inner page index
  const char* caption;  // the menu item and the inner page's caption
  ToolPage* (*make)(const ToolPageEnv& env);
  Placement placement;
};

std::span<const ToolPageRow> toolPageRows();

}  // namespace navrelo::ui
