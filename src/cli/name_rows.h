// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Output of generated-name rows on the command line: one tab-separated line per row, or the
// JSON object of a run.
#include <ostream>
#include <string>

#include "cli/registry.h"
#include "db/name_record.h"
#include "generation/run.h"
#include "text/json.h"

namespace navrelo::cli {

// One listed name: {"number":1,"name":…,"pinyin":…,"elements":…,"strokes":[…],"kangxiStrokes":[…],
// "grids":[…],"score":88}, the stored columns of 生成名字 in English (schemas/rows.json).
text::Json NameRowJson(int number, const db::NameRecord& r);
// A generated row; with `source` also "source" (empty for a pair that does not stand together
// in its poem).
text::Json RowJson(const generation::GeneratedRow& row, bool source = false);
// The header line and a row line of the text output; with `source` a last column 出处.
void PrintRowHeader(std::ostream& out, bool source = false);
void PrintRow(std::ostream& out, const generation::GeneratedRow& row, bool source = false);
// The closing line of a run in text form.
void PrintRunSummary(std::ostream& out, const generation::RunReport& report);
// {"mode":…,"planned":…,"attempts":…,"accepted":N,"rows":[rows],"stored":…}
text::Json RunJson(std::string_view modeWord, const generation::RunReport& report, text::Json rows);

// Runs a poetry or combination pair run on the data folder's database and prints it. A poetry
// run may name the poem the characters come from as "诗人/诗名" (`poem`); its adjacent pairs
// then come first, with their 出处. Quality is as the profile page keeps it (names judged 慎用
// for the child skipped), unless `--no-quality`; `--gender` 男/女 overrides the saved profile's.
int RunPairCommand(Context& ctx, const Args& args, const std::string& surname, const std::string& collected,
                   generation::PairMode mode, const std::string& poem = {});

}  // namespace navrelo::cli
