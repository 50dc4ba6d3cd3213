#include "cli/name_rows.h"

#include "app/data_directory.h"
#include "calendar/moment_text.h"
#include "generation/storage.h"
#include "profile/validation.h"

namespace navrelo::cli {

text::Json RowJson(const generation::GeneratedRow& row) {
  const auto& r = row.record;
  return text::Json::object()
      .set("序号", std::to_string(row.number))
      .set("名字", r.name)
      .set("汉字拼音", r.pinyin)
      .set("汉字五行", r.elements)
      .set("汉字笔画", r.strokes)
      .set("康熙笔画", r.kangxi)
      .set("五格", r.grids)
      .set("评分", std::to_string(r.score));
}

void PrintRowHeader(std::ostream& out) { out << "序号\t名字\t汉字拼音\t汉字五行\t汉字笔画\t康熙笔画\t五格\t评分\n"; }

void PrintRow(std::ostream& out, const generation::GeneratedRow& row) {
  const auto& r = row.record;
  out << row.number << '\t' << r.name << '\t' << r.pinyin << '\t' << r.elements << '\t' << r.strokes << '\t'
      << r.kangxi << '\t' << r.grids << '\t' << r.score << '\n';
}

void PrintRunSummary(std::ostream& out, const generation::RunReport& r) {
  out << "尝试 " << r.attempts << " 次（计划 " << r.planned << " 次），列出 " << r.accepted << " 个名字，新存入 "
      << r.stored << " 个\n";
}

text::Json RunJson(std::string_view modeWord, const generation::RunReport& report, text::Json rows) {
  return text::Json::object()
      .set("mode", std::string(modeWord))
      .set("planned", report.planned)
      .set("attempts", report.attempts)
      .set("accepted", std::move(rows))
      .set("stored", report.stored);
}

using namespace navrelo::generation;

// Shared by `poetry` and `combine`: pair every kept character with every kept character.
int RunPairCommand(Context& ctx, const std::string& surname, const std::string& collected, PairMode mode) {
  if (std::string why = profile::surnameProblem(surname); !why.empty()) return ctx.fail(kBadInput, why);
  // Every kept character pairs with every one: 100 give 10,000 names, which is plenty.
  if (collected.size() > 4000 || CleanCollectedText(collected).size() > 100)
    return ctx.fail(kBadInput, "收集的文字过长（至多100个有读音的汉字）");
  if (CleanCollectedText(collected).empty())
    return ctx.fail(kBadInput, "没有可以组合的汉字（字母、数字、标点和空格不计）：" + calendar::QuotedInput(collected));
  app::AppData data = app::openAppData(ctx.dataRoot);
  if (!data.resetMessage.empty()) ctx.err << data.resetMessage << "\n";
  if (!data.ok()) return ctx.fail(kFailed, data.message);
  NameWriter writer(*data.db);
  text::Json rows = text::Json::array();
  if (!ctx.json) PrintRowHeader(ctx.out);
  CancelToken never;
  RunReport report = RunPairs(surname, CleanCollectedText(collected), mode, mode == PairMode::Poetry ? &never : nullptr,
                              [&](const GeneratedRow& row) {
                                if (ctx.json) rows.push(RowJson(row));
                                else PrintRow(ctx.out, row);
                              },
                              &writer);
  if (ctx.json) ctx.out << RunJson(PairModeWord(mode), report, std::move(rows)).dump() << "\n";
  else PrintRunSummary(ctx.out, report);
  return kOk;
}

}  // namespace navrelo::cli
