// SPDX-License-Identifier: GPL-3.0-or-later
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <memory>
#include <ostream>

#include "app/file_write.h"
#include "calendar/moment_text.h"
#include "cli/gender_option.h"
#include "cli/names_common.h"
#include "domain/ganzhi.h"
#include "names/filters.h"
#include "names/name_lists.h"
#include "cli/name_rows.h"
#include "text/json.h"

namespace navrelo::cli {

namespace {

// "金木" -> a ticked element row; empty optional when the text holds anything else.
bool elementRow(const Args& args, const char* opt, names::ElementRow& row, std::string& problem) {
  // An absent option leaves the caller's row untouched and counts as success.
  auto v = args.value(opt);
  if (!v) return true;
  std::string t = text::removeSpaces(*v);
  // Text made only of spaces becomes empty here and is refused rather than read as "no condition".
  if (t.empty()) {
    problem = std::string(opt) + " 只能由金木水火土组成，不能为空";
    return false;
  }
  // Every character must be one of the five elements, so "金x" is refused and the raw input is
  // quoted back.
  for (const auto& c : text::splitChars(t))
    if (!domain::elementFromText(c)) {
      problem = std::string(opt) + " 只能由金木水火土组成，收到：" + calendar::QuotedInput(*v);
      return false;
    }
  row = names::ElementRow::Of(t);
  return true;
}

// "5-10" -> a range that is on; the bounds are the core's rule (CheckSuperFilterOptions).
bool range(const Args& args, const char* opt, int max, names::StrokeRange& r, std::string& problem) {
  // Returns early when an earlier option already recorded a problem, so only the first message is
  // kept.
  auto v = args.value(opt);
  if (!v || !problem.empty()) return true;
  // Spaces are removed first, so "5 - 10" splits into "5" and "10".
  auto parts = text::split(text::removeSpaces(*v), "-");
  auto num = [](const std::string& s, int& out) {
    // At most three digits keeps the int far from overflow. Signs and empty parts are rejected.
    if (s.empty() || s.size() > 3) return false;
    out = 0;
    for (char c : s) {
      if (c < '0' || c > '9') return false;
      out = out * 10 + (c - '0');
    }
    return true;
  };
  int a = 0, b = 0;
  // "5-10-3" gives three parts and "-5" gives an empty first part; both are refused.
  if (parts.size() != 2 || !num(parts[0], a) || !num(parts[1], b)) {
    problem = std::string(opt) + " 应写作 起-止，在 1 至 " + std::to_string(max) + " 之间，收到：" + calendar::QuotedInput(*v);
    return false;
  }
  // Only the shape is checked here, so a start above its end, or a value over max, passes this
  // function. max is used only in the message.
  r = {true, static_cast<double>(a), static_cast<double>(b)};
  return true;
}

// A list of the numerology filter ("1,3,5," or "木火土,"): items separated by commas (also
// "，"), each accepted by `item`; at least one item.
bool listOption(const Args& args, const char* opt, bool (*item)(const std::string&), const char* shape,
                std::string& problem) {
  // Like range, this does nothing once a problem is recorded or the option is absent.
  auto v = args.value(opt);
  if (!v || !problem.empty()) return true;
  std::string t = text::removeSpaces(*v);
  // Each full-width comma is replaced until none is left, so "1，3" reads as "1,3".
  for (size_t p; (p = t.find("，")) != std::string::npos;) t.replace(p, std::string("，").size(), ",");
  int items = 0;
  // Text over 1024 bytes is refused without looking at its items.
  bool fine = t.size() <= 1024;
  for (const auto& part : text::split(t, ","))
    if (fine && !part.empty()) fine = item(part), ++items;
  if (!fine || items == 0) {
    problem = std::string(opt) + " 应为" + shape + "，以逗号分隔，收到：" + calendar::QuotedInput(*v);
    return false;
  }
  return true;
}
// Accepts one or two digits from 1 to 81, so "07" is 7, while "0" and "82" fail.
bool gridNumber(const std::string& s) {
  if (s.empty() || s.size() > 2) return false;
  int v = 0;
  for (char c : s) {
    if (c < '0' || c > '9') return false;
    v = v * 10 + (c - '0');
  }
  return v >= 1 && v <= 81;
}
// Exactly three characters, each an element, as in "木火土".
bool talentTriple(const std::string& s) {
  const auto chars = text::splitChars(s);
  if (chars.size() != 3) return false;
  for (const auto& c : chars)
    if (!domain::elementFromText(c)) return false;
  return true;
}
// The options of the super filter as the core names them in a refusal.
constexpr names::SuperFilterFieldNames kSuperFilterOptions = {
    "--min", "--mode", "--strokes", "--second-strokes", "--last-strokes", "--total-strokes",
    "--second-py", "--last-py", "--any-py", "--contains", "--second-is", "--last-is"};

}  // namespace

// Parses and checks every option before opening the database. It then streams matching names into
// text rows or a buffered JSON list.
void register_filter(Registry& r) {
  Help filterHelp{
      .usage = {"super --surname 姓 [条件…]", "numerology --surname 姓 [条件…]"},
      .description = "按评分从高到低列出通过全部条件的名字。五行条件两种筛选都可用；其余条件只属于其中一种，\n"
                     "用错会被拒绝。数理筛选只看 80 分以上的名字。\n",
      .options = {
          {"--surname", "姓", "姓氏（必填）"},
          {"--second", "五行", "名字第二个字的五行，例如 木水"},
          {"--last", "五行", "名字最后一个字的五行"},
          {"--all-with", "五行", "超级筛选：这些五行都要出现；数理筛选：至少出现一个"},
          {"--all-without", "五行", "这些五行都不出现（含姓氏）"},
          {"--min", "分数", "超级筛选：只要高于此分的名字，默认 60"},
          {"--mode", "模式", "超级筛选：只要该模式的名字（经典 高分 明星 诗词 组合）"},
          {"--strokes", "简体|康熙", "超级筛选：下面三个笔画范围按哪种笔画计"},
          {"--second-strokes", "范围", "超级筛选：第二个字的笔画范围，例如 5-10"},
          {"--last-strokes", "范围", "超级筛选：最后一个字的笔画范围"},
          {"--total-strokes", "范围", "超级筛选：总笔画范围，例如 20-30"},
          {"--second-py", "拼音", "超级筛选：第二个字的拼音"},
          {"--last-py", "拼音", "超级筛选：最后一个字的拼音"},
          {"--any-py", "拼音", "超级筛选：名中任一字的拼音"},
          {"--contains", "汉字", "超级筛选：名中含有这些字"},
          {"--second-is", "汉字", "超级筛选：第二个字是此字（字辈）"},
          {"--last-is", "汉字", "超级筛选：最后一个字是此字"},
          {"--common-only", "", "超级筛选：名中只用常用字的规范字形"},
          {"--tones-ok", "", "超级筛选：没有声调或音节上的毛病"},
          {"--no-homophones", "", "超级筛选：不是也不谐音不宜的词语"},
          {"--no-caution", "", "超级筛选：去掉评为“慎用”的名字"},
          {"--gender", "男|女", "超级筛选：按此性别评判品质"},
          {"--ren", "列表", "数理筛选：允许的人格数，例如 \"1,3,5,\""},
          {"--di", "列表", "数理筛选：允许的地格数"},
          {"--wai", "列表", "数理筛选：允许的外格数"},
          {"--zong", "列表", "数理筛选：允许的总格数"},
          {"--sancai", "列表", "数理筛选：允许的三才，例如 \"木火土,\""},
      },
      .examples = {"navrelo filter super --surname 张 --second 木水 --strokes 康熙 --total-strokes 20-30",
                    "navrelo filter super --surname 张 --common-only --tones-ok --no-homophones --json",
                    "navrelo filter numerology --surname 张 --sancai 木火土,",},
  };
  r.add({"filter", "对某个姓氏已存的名字做超级筛选或数理筛选", "", {}, {},
         [](Context& ctx, const Args& args) -> int {
           const std::string kind = args.positional.empty() ? "" : args.positional[0];
           const std::string surname = text::removeSpaces(args.valueOr("--surname", ""));
           std::string problem;
           // Each check runs only while no earlier one failed, so the first problem found is the
           // one reported.
           if (kind != "super" && kind != "numerology")
             problem = "请给出 super（超级筛选）或 numerology（数理筛选）" +
                       (kind.empty() ? std::string() : "，收到：" + calendar::QuotedInput(kind));
           else if (args.positional.size() > 1) problem = "多余的参数 " + calendar::QuotedInput(args.positional[1]);
           else if (surname.empty()) problem = "请用 --surname 给出姓氏";
           else if (std::string p = profile::surnameProblem(surname); !p.empty())
             problem = "--surname " + p + "，收到：" + calendar::QuotedInput(surname);

           // Both option sets exist, but only the one for the chosen kind is filled.
           names::SuperFilterOptions so;
           names::NumerologyFilterOptions no;
           if (problem.empty() && kind == "super") {
             // The score stays as text with "60" as its default. CheckSuperFilterOptions judges it
             // below.
             so.minScore = args.valueOr("--min", "60");
             if (auto m = args.value("--mode")) so.onlyMode = true, so.modeWord = text::removeSpaces(*m);
             // The && chain stops at the first element option that fails.
             elementRow(args, "--second", so.second, problem) && elementRow(args, "--last", so.last, problem) &&
                 elementRow(args, "--all-with", so.allWith, problem) &&
                 elementRow(args, "--all-without", so.allWithout, problem);
             // An absent --strokes leaves the default column. A given but unknown value, even an
             // empty one, is refused.
             std::string strokes = args.valueOr("--strokes", "");
             if (strokes == "简体") so.strokes = names::StrokeColumn::Plain;
             else if (strokes == "康熙") so.strokes = names::StrokeColumn::Kangxi;
             else if (args.has("--strokes") && problem.empty())
               problem = "--strokes 只能是 简体 或 康熙，收到：" + calendar::QuotedInput(strokes);
             // Each range also checks problem itself, so one bad range ends the chain and keeps
             // its own message.
             range(args, "--second-strokes", names::kMaxCharacterStrokes, so.secondStrokes, problem) &&
                 range(args, "--last-strokes", names::kMaxCharacterStrokes, so.lastStrokes, problem) &&
                 range(args, "--total-strokes", names::kMaxTotalStrokes, so.totalStrokes, problem);
             if (auto v = args.value("--second-py")) so.secondPinyinOn = true, so.secondPinyin = *v;
             if (auto v = args.value("--last-py")) so.lastPinyinOn = true, so.lastPinyin = *v;
             if (auto v = args.value("--any-py")) so.anyPinyinOn = true, so.anyPinyin = *v;
             so.contains = args.valueOr("--contains", "");
             // Given empty, the option would turn itself off: refused like any other wrong text.
             if (args.has("--contains") && so.contains.empty() && problem.empty())
               problem = "--contains 应为一到三个汉字，收到：" + calendar::QuotedInput(so.contains);
             // Giving both would let the second assignment below overwrite the first, so the pair
             // is refused here.
             if (args.has("--second-is") && args.has("--last-is") && problem.empty())
               problem = "--second-is 与 --last-is 只能给出一个";
             if (auto v = args.value("--second-is")) so.generation = names::GenerationChar::Second, so.secondIs = *v;
             if (auto v = args.value("--last-is")) so.generation = names::GenerationChar::Last, so.lastIs = *v;
             // The three flags fill the quality triple in the order common-only, tones-ok,
             // no-homophones.
             so.quality = {args.flag("--common-only"), args.flag("--tones-ok"), args.flag("--no-homophones")};
             so.noCaution = args.flag("--no-caution");
             // The core's check runs only when everything parsed. A refusal about the strokes
             // field gets the allowed values appended.
             if (problem.empty())
               if (auto p = names::CheckSuperFilterOptions(so, kSuperFilterOptions)) {
                 problem = p->message;
                 if (p->field == names::SuperFilterField::Strokes) problem += " (--strokes 简体|康熙)";
               }
             // The gender message is taken only when no problem exists yet, but the sex is set
             // from the text either way.
             if (auto g = args.value("--gender")) {
               if (problem.empty()) problem = GenderOptionProblem(*g);
               so.sex = quality::SexFromText(*g);
             }
           } else if (problem.empty()) {
             // For numerology, --all-with fills anyOf, so at least one of those elements must
             // appear, as the help says.
             elementRow(args, "--second", no.second, problem) && elementRow(args, "--last", no.last, problem) &&
                 elementRow(args, "--all-with", no.anyOf, problem) &&
                 elementRow(args, "--all-without", no.noneOf, problem);
             // Each list keeps its default text unless given. listOption then checks only the
             // options actually given.
             no.ren = args.valueOr("--ren", no.ren);
             no.di = args.valueOr("--di", no.di);
             no.wai = args.valueOr("--wai", no.wai);
             no.zong = args.valueOr("--zong", no.zong);
             no.talents = args.valueOr("--sancai", no.talents);
             for (const char* opt : {"--ren", "--di", "--wai", "--zong"})
               listOption(args, opt, gridNumber, " 1 至 81 的数", problem);
             listOption(args, "--sancai", talentTriple, "三个五行字（如 木火土）", problem);
           }
           // Options of the other filter are refused, never silently ignored.
           static const char* const kSuperOnly[] = {"--min", "--mode", "--strokes", "--second-strokes", "--last-strokes",
                                                    "--total-strokes", "--second-py", "--last-py", "--any-py",
                                                    "--contains", "--second-is", "--last-is"};
           static const char* const kNumerologyOnly[] = {"--ren", "--di", "--wai", "--zong", "--sancai"};
           // Options that belong to the other filter are refused, and only the first one found is
           // named.
           if (problem.empty() && kind == "numerology")
             for (const char* opt : kSuperOnly)
               if (args.has(opt) && problem.empty()) problem = std::string(opt) + " 只用于超级筛选 (filter super)";
           if (problem.empty() && kind == "super")
             for (const char* opt : kNumerologyOnly)
               if (args.has(opt) && problem.empty()) problem = std::string(opt) + " 只用于数理筛选 (filter numerology)";
           // The quality flags and --gender belong only to the super filter.
           if (kind == "numerology" &&
               (args.flag("--common-only") || args.flag("--tones-ok") || args.flag("--no-homophones") ||
                args.flag("--no-caution") || args.has("--gender")) &&
               problem.empty())
             problem = "--common-only、--tones-ok、--no-homophones、--no-caution、--gender 只用于超级筛选 (filter super)";
           // Every input problem returns kBadInput before any database is opened.
           if (!problem.empty()) return ctx.fail(kBadInput, problem);
           auto a = names_cli::open(ctx, "filter");
           if (!a) return kFailed;

           // Rows are printed as they come, so a run that keeps a million rows holds none of
           // them here. The JSON rows wait in a temporary file instead: a read that fails part
           // way leaves one {"ok":false,…} answer, never a list cut short that reads as done.
           std::unique_ptr<std::FILE, int (*)(std::FILE*)> spill(ctx.json ? std::tmpfile() : nullptr, &std::fclose);
           // A JSON run cannot go on without the spill file, so a tmpfile failure ends it with
           // errno's cause.
           if (ctx.json && !spill) return ctx.fail(kFailed, "无法创建临时文件：" + app::causeOf(errno));
           // first marks that no row has come yet. It decides the comma prefix and when the text
           // header is printed.
           bool first = true;
           auto sink = [&](int ordinal, const db::NameRecord& rec) {
             if (ctx.json) {
               // Every row but the first is prefixed with a comma, so the file holds the inside of
               // a JSON array.
               const std::string row = (first ? "" : ",") + NameRowJson(ordinal, rec).dump();
               // The write result is not checked here; the stream's error flag is read once after
               // the run.
               std::fwrite(row.data(), 1, row.size(), spill.get());
             } else {
               // The text header is printed just before the first row.
               if (first) ctx.out << "序号\t名字\t汉字拼音\t汉字五行\t汉字笔画\t康熙笔画\t五格\t评分\n";
               ctx.out << text::join(names::ListCells(ordinal, rec), "\t") << "\n";
             }
             first = false;
           };
           CancelToken cancel;
           const Result<int> listed =
               kind == "super" ? names::RunSuperFilter(*a->db, surname, names::SuperFilter(so), cancel, sink)
                               : names::RunNumerologyFilter(*a->db, surname, names::NumerologyFilter(no), cancel, sink);
           // A failed run returns its own failure. In JSON mode nothing of the list has been
           // printed yet.
           if (!listed) return ctx.fail(listed.failure());
           if (!ctx.json) {
             // A text run with no rows still prints the header alone.
             if (first) ctx.out << "序号\t名字\t汉字拼音\t汉字五行\t汉字笔画\t康熙笔画\t五格\t评分\n";
             return kOk;
           }
           // Flushing and reading the error flag catch any failed fwrite before the answer is
           // started.
           if (std::fflush(spill.get()) != 0 || std::ferror(spill.get()))
             return ctx.fail(kFailed, "无法写入临时文件：" + app::causeOf(errno));
           std::rewind(spill.get());
           // The envelope is written by hand because the rows are already JSON text in the file.
           ctx.out << R"({"ok":true,"filter":")" << kind << R"(","rows":[)";
           char buf[1 << 16];
           // The spilled rows are copied in 64 KiB chunks until fread returns zero.
           for (size_t n; (n = std::fread(buf, 1, sizeof buf, spill.get())) > 0;) ctx.out.write(buf, static_cast<std::streamsize>(n));
           ctx.out << "]}\n";
           return kOk;
         }},
        std::move(filterHelp));
}

}  // namespace navrelo::cli
