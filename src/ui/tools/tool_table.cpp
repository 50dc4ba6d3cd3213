// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/tools/tool_table.h"

#include "ui/tools/animal_pages.h"
#include "ui/tools/calendar_pages.h"
#include "ui/tools/fingerprint_page.h"
#include "ui/tools/gender_page.h"
#include "ui/tools/number_page.h"
#include "ui/tools/pairing_page.h"
#include "ui/tools/surname_origin_page.h"

namespace navrelo::ui {

namespace {

using P = ToolPageRow::Placement;
using Env = ToolPageEnv;

// The rows must run in ToolsItem order, since each row's index is also its menu row, its inner tab
// and its slot in the page list. Pages that query services take the shared LookupRunner from the
// env. The dictionary takes both character lookups. The almanac and 生男生女 pages scroll, and the
// dictionary lies over the tabs.
constexpr ToolPageRow kRows[] = {
    {ToolsAlmanac, "黄道吉日", [](const Env&) -> ToolPage* { return new AlmanacPage; }, P::ScrollingTab},
    {ToolsFestivals, "节日大全", [](const Env&) -> ToolPage* { return new FestivalsPage; }, P::Tab},
    {ToolsGender, "生男生女", [](const Env& e) -> ToolPage* { return new GenderPage(e.lookups); }, P::ScrollingTab},
    {ToolsBloodPairing, "血型配对",
     [](const Env& e) -> ToolPage* { return new PairingPage(e.lookups, bloodPairing()); }, P::Tab},
    {ToolsAnimalYear, "2016年生肖运程", [](const Env&) -> ToolPage* { return new AnimalYearPage; }, P::Tab},
    {ToolsAnimalTable, "生肖纪年对照表", [](const Env&) -> ToolPage* { return new AnimalTablePage; }, P::Tab},
    {ToolsFingerprint, "指纹预测", [](const Env& e) -> ToolPage* { return new FingerprintPage(e.lookups); }, P::Tab},
    {ToolsSignPairing, "星座配对",
     [](const Env& e) -> ToolPage* { return new PairingPage(e.lookups, signPairing()); }, P::Tab},
    {ToolsDictionary, "汉字字典",
     [](const Env& e) -> ToolPage* { return new DictionaryPage(e.lookUp, e.asyncLookUp); }, P::OverTabs},
    {ToolsNumber, "号码分析", [](const Env& e) -> ToolPage* { return new NumberPage(e.lookups); }, P::Tab},
    {ToolsAnimalPairing, "生肖配对",
     [](const Env& e) -> ToolPage* { return new PairingPage(e.lookups, animalPairing()); }, P::Tab},
    {ToolsSurnameOrigin, "姓氏起源", [](const Env& e) -> ToolPage* { return new SurnameOriginPage(e.lookups); },
     P::Tab},
};

// Each row's item is its place: the enum, the menu and the inner pages agree.
constexpr bool rowsInOrder() {
  // Compares each row's item with its index. A row that is inserted, dropped or moved fails the
  // build through the static_assert below, not at run time.
  for (int i = 0; i < static_cast<int>(std::size(kRows)); ++i)
    if (kRows[i].item != i) return false;
  return true;
}
static_assert(rowsInOrder());

}  // namespace

// The span views the static array, so it stays valid for the whole program.
std::span<const ToolPageRow> toolPageRows() { return kRows; }

}  // namespace navrelo::ui
