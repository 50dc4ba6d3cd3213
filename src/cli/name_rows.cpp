// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/name_rows.h"

#include "app/data_directory.h"
#include "calendar/moment_text.h"
#include "cli/gender_option.h"
#include "db/statements.h"
#include "generation/poems.h"
#include "generation/storage.h"
#include "profile/baby_profile.h"
#include "profile/generation_quality.h"
#include "profile/validation.h"
#include "text/utf8.h"

namespace navrelo::cli {

// The strokes, Kangxi strokes and grids columns are text, which NumberList splits into numbers;
// pinyin is trimmed here, while PrintRow writes it exactly as stored.
text::Json NameRowJson(int number, const db::NameRecord& r) {
  return text::Json::object()
      .set("number", number)
      .set("name", r.name)
      .set("pinyin", text::trim(r.pinyin))
      .set("elements", r.elements)
      .set("strokes", NumberList(r.strokes))
      .set("kangxiStrokes", NumberList(r.kangxi))
      .set("grids", NumberList(r.grids))
      .set("score", r.score);
}

// The source member is added only when asked, and the poetry run is the only one here that asks.
text::Json RowJson(const generation::GeneratedRow& row, bool source) {
  text::Json j = NameRowJson(row.number, row.record);
  if (source) j.set("source", row.source);
  return j;
}

// The header's columns follow the order PrintRow writes, with 出处 last only for poetry runs.
void PrintRowHeader(std::ostream& out, bool source) {
  out << "序号\t名字\t汉字拼音\t汉字五行\t汉字笔画\t康熙笔画\t五格\t评分" << (source ? "\t出处\n" : "\n");
}

void PrintRow(std::ostream& out, const generation::GeneratedRow& row, bool source) {
  const auto& r = row.record;
  out << row.number << '\t' << r.name << '\t' << r.pinyin << '\t' << r.elements << '\t' << r.strokes << '\t'
      << r.kangxi << '\t' << r.grids << '\t' << r.score;
  if (source) out << '\t' << row.source;
  out << '\n';
}

void PrintRunSummary(std::ostream& out, const generation::RunReport& r) {
  out << "尝试 " << r.attempts << " 次（计划 " << r.planned << " 次），列出 " << r.accepted << " 个名字，新存入 "
      << r.stored << " 个\n";
}

// The members come in the order set here, with rows before stored.
text::Json RunJson(std::string_view modeWord, const generation::RunReport& report, text::Json rows) {
  return text::Json::object()
      .set("mode", std::string(modeWord))
      .set("planned", report.planned)
      .set("attempts", report.attempts)
      .set("accepted", report.accepted)
      .set("rows", std::move(rows))
      .set("stored", report.stored);
}

using namespace navrelo::generation;

// Shared by `poetry` and `combine`: pair every kept character with every kept character.
int RunPairCommand(Context& ctx, const Args& args, const std::string& surname, const std::string& collected,
                   PairMode mode, const std::string& poem) {
  // Checks run in this order, surname, then gender, then length, then emptiness, and the first
  // failure is the one reported; the data folder is not opened until all of them pass.
  if (std::string why = profile::surnameProblem(surname); !why.empty()) return ctx.fail(kBadInput, why);
  const std::optional<std::string> gender = args.value("--gender");
  if (gender)
    if (const std::string why = GenderOptionProblem(*gender); !why.empty()) return ctx.fail(kBadInput, why);
  // Every kept character pairs with every one: 100 give 10,000 names, which is plenty.
  if (collected.size() > 4000 || CleanCollectedText(collected).size() > 100)
    return ctx.fail(kBadInput, "收集的文字过长（至多100个有读音的汉字）");
  // Cleaning drops letters, digits, punctuation and spaces, so an input made only of those is
  // refused here with the raw text quoted.
  if (CleanCollectedText(collected).empty())
    return ctx.fail(kBadInput, "没有可以组合的汉字（字母、数字、标点和空格不计）：" + calendar::QuotedInput(collected));
  const bool poetry = mode == PairMode::Poetry;
  std::string poet, title;
  // --poem is split at its first slash and spaces are removed from both sides; "李白/" or a text
  // without a slash leaves poet or title empty and is refused.
  if (!poem.empty()) {
    const size_t slash = poem.find('/');
    if (slash != std::string::npos) {
      poet = text::removeSpaces(poem.substr(0, slash));
      title = text::removeSpaces(poem.substr(slash + 1));
    }
    if (poet.empty() || title.empty())
      return ctx.fail(kBadInput, "--poem 应写作 诗人/诗名，例如 李白/行路难：" + poem);
  }
  app::AppData data = app::openAppData(ctx.dataRoot);
  if (!data.resetMessage.empty()) ctx.err << data.resetMessage << "\n";
  if (!data.ok()) return ctx.fail(kFailed, data.message);
  std::vector<SourcePoem> poems;
  if (!poet.empty()) {
    try {
      // The poet's poem of that title, else the first of the titles starting with it by a poet
      // of that name, else by a poet whose name contains it (行路难 finds 行路难三首一).
      auto pick = [&](const std::vector<db::PoemRow>& rows, bool anyPoet) -> std::optional<db::PoemRow> {
        // Returns the first row whose poet matches exactly; only with anyPoet does it fall back to
        // the first row of any poet.
        for (const db::PoemRow& p : rows)
          if (p.poet == poet) return p;
        if (anyPoet && !rows.empty()) return rows.front();
        return std::nullopt;
      };
      // The exact-title query must match the poet; only the title-prefix query may fall back to
      // any poet.
      std::optional<db::PoemRow> row = pick(db::poemsWithTitle(*data.db, title), false);
      if (!row) row = pick(db::poemsByTitlePrefixAndPoet(*data.db, title, poet), true);
      if (row) poems.push_back({row->poet, row->title, row->text});
    } catch (const db::DbError& e) {
      return ctx.fail(kFailed, std::string("诗词表无法读取：") + e.what());
    }
    // A named poem that cannot be found is a not-found refusal (exit 2), not an environment
    // failure.
    if (poems.empty()) return ctx.notFound("未找到诗词：" + poet + "《" + title + "》");
  }
  PairQuality judged;
  // Skipping names judged 慎用 follows the program settings' skipFailing, unless --no-quality turns
  // it off for this run.
  judged.skipCaution = !args.flag("--no-quality") &&
                       profile::loadGenerationQuality(data.dir.file(profile::kProgramSettingsFile)).skipFailing;
  // --gender wins; otherwise the saved profile's gender is used, and without a saved profile that
  // of a default BabyProfile.
  const std::string childGender =
      gender ? *gender
             : profile::loadProfileFile(data.dir.file(profile::kIniFile)).value_or(profile::BabyProfile{}).gender;
  judged.sex = quality::SexFromText(childGender);
  text::Json rows = text::Json::array();
  // The poetry run takes a cancel token that is never cancelled, while the combination run gets
  // nullptr.
  CancelToken never;
  // In text form each row is printed as soon as it is made; in JSON the rows are gathered and
  // written in one object after the run.
  const RowCallback print = [&](const GeneratedRow& row) {
    if (ctx.json) rows.push(RowJson(row, poetry));
    else PrintRow(ctx.out, row, poetry);
  };
  RunReport report;
  try {
    NameWriter writer(*data.db);
    // The header goes out before the run because the rows are printed while it runs.
    if (!ctx.json) PrintRowHeader(ctx.out, poetry);
    // With a poem the picks come from that poem's text and adjacent pairs; without one the
    // collected characters are used with no poem. The combination run gets only the cleaned
    // characters.
    report = poetry ? RunPoetryPairs(surname,
                                     poems.empty() ? AttachPicks(collected, {}) : PickFromPoem(collected, poems.front(), 0),
                                     poems, &never, print, &writer, judged)
                    : RunPairs(surname, CleanCollectedText(collected), mode, nullptr, print, &writer, judged);
  } catch (const db::DbError& e) {
    // The rows printed so far were listed, not all stored: the run is a failure.
    return ctx.fail(db::failureOf(e));
  }
  if (ctx.json) {
    text::Json out = RunJson(PairModeWord(mode), report, std::move(rows));
    // In JSON the poem is added after the run as an object holding poet and title.
    if (!poems.empty()) out.set("poem", text::Json::object().set("poet", poems.front().poet).set("title", poems.front().title));
    return ctx.answer(std::move(out));
  } else {
    PrintRunSummary(ctx.out, report);
    if (!poems.empty()) ctx.out << "出自 " << poems.front().poet << "《" << poems.front().title << "》\n";
  }
  return kOk;
}

}  // namespace navrelo::cli
