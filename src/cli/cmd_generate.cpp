#include <optional>
#include <ostream>

#include "app/data_directory.h"
#include "cli/name_rows.h"
#include "cli/registry.h"
#include "generation/run.h"
#include "generation/storage.h"
#include "numerology/characters.h"
#include "text/utf8.h"

namespace navrelo::cli {

namespace {

using namespace navrelo::generation;

const char* kUsage =
    "Usage: navrelo generate --surname 张 --gender 男|女 --length 二字|三字|四字 --mode 经典|高分|明星\n"
    "                        [--fixed POS:CHAR] [--elements 金水…] [--attempts N] [--seed N] [--json]\n"
    "  One generation run of the classic (5000 attempts), high-score (2000) or celebrity (2000)\n"
    "  mode. The settings are checked like the profile's save; accepted names are printed and\n"
    "  stored in the data folder's database (a name is stored once).\n"
    "  --fixed 3:玉   the fixed character 玉 at position 3 of the full name (2, 3 or 4)\n"
    "  --elements 金水 the elements the name must contain (the surname's are always ticked)\n"
    "  --seed N      repeatable draws\n";

int Bad(Context& ctx, const std::string& message) {
  ctx.err << message << "\n";
  return kBadInput;
}

// The surname's own element boxes are ticked and locked (one box per surname character).
void TickSurnameElements(GenerationSettings& s) {
  const auto chars = text::splitChars(s.surname);
  if (chars.empty() || chars.size() > 2) return;
  for (const auto& ch : chars) {
    const std::string e = numerology::ElementOfCharacter(ch);
    for (size_t i = 0; i < kElementOrder.size(); ++i)
      if (e == kElementOrder[i]) s.elements[i] = true;
  }
}

// The checks of the profile's save, in its order, with its messages.
std::optional<std::string> ValidateForRun(const GenerationSettings& s) {
  const size_t surnameLength = text::length(s.surname);
  if (surnameLength > 2) return "姓氏不能超过3个字";
  if (surnameLength == 0) return "请输入姓氏";
  if (s.fixedOn && text::length(s.fixedCharacter) != 1) return "勾选自定义某字时，请输入一个汉字";
  if (s.nameLength == 2 && surnameLength == 2) return "复姓不可选择总长为两个字的名字";
  if (s.nameLength == 2 && s.fixedOn && s.fixedPosition >= 3) return "名字总长为二字时，不可自定义第3或第4个字";
  if (surnameLength == 2 && s.nameLength == 4 && s.fixedOn && s.fixedPosition == 4)
    return "复姓取四字名字时，不可指定名字的第四个字";
  if (surnameLength == 2 && s.fixedOn && s.fixedPosition == 2) return "复姓时，不可指定名字的第2个字";
  int ticked = 0;
  for (bool b : s.elements) ticked += b;
  if (ticked > s.nameLength) return "可包含五行个数超过名字总个数，请重新选择！";
  return std::nullopt;
}

}  // namespace

void register_generate(Registry& r) {
  r.add({"generate", "generate names in the classic, high-score or celebrity mode", kUsage, {},
         [](Context& ctx, const Args& args) -> int {
           GenerationSettings s;
           s.surname = text::removeSpaces(args.valueOr("--surname", ""));
           const std::string gender = args.valueOr("--gender", "男");
           if (gender != "男" && gender != "女") return Bad(ctx, "--gender: 男 or 女");
           s.boy = gender == "男";
           auto length = NameLengthFromText(args.valueOr("--length", "三字"));
           if (!length) return Bad(ctx, "--length: 二字, 三字 or 四字");
           s.nameLength = *length;
           auto mode = ModeFromText(args.valueOr("--mode", "经典"));
           if (!mode) return Bad(ctx, "--mode: 经典, 高分 or 明星");
           if (auto fixed = args.value("--fixed")) {
             auto colon = fixed->find(':');
             if (colon == std::string::npos || colon != 1 || (*fixed)[0] < '2' || (*fixed)[0] > '4')
               return Bad(ctx, "--fixed: POS:CHAR with POS 2, 3 or 4");
             s.fixedOn = true;
             s.fixedPosition = (*fixed)[0] - '0';
             s.fixedCharacter = text::removeSpaces(fixed->substr(colon + 1));
           }
           const std::string elements = args.valueOr("--elements", "");
           for (const auto& ch : text::splitChars(text::removeSpaces(elements))) {
             bool known = false;
             for (size_t i = 0; i < kElementOrder.size(); ++i)
               if (ch == kElementOrder[i]) s.elements[i] = known = true;
             if (!known) return Bad(ctx, "--elements: characters of 金木水火土");
           }
           int planned = 0;
           if (auto a = args.value("--attempts")) {
             try {
               planned = std::stoi(*a);
             } catch (...) {
               planned = -1;
             }
             if (planned <= 0) return Bad(ctx, "--attempts: a positive number");
           }
           if (auto seed = args.value("--seed")) {
             try {
               SeedProcessRandom(std::stoull(*seed));
             } catch (...) {
               return Bad(ctx, "--seed: a number");
             }
           }
           TickSurnameElements(s);
           if (auto message = ValidateForRun(s)) return Bad(ctx, *message);

           app::AppData data = app::openAppData(ctx.dataRoot);
           if (!data.ok()) {
             ctx.err << data.message << "\n";
             return kFailed;
           }
           NameWriter writer(*data.db);
           text::Json rows = text::Json::array();
           if (!ctx.json) PrintRowHeader(ctx.out);
           RunReport report = RunGeneration(s, *mode, planned, CancelToken{},
                                            [&](const GeneratedRow& row) {
                                              if (ctx.json) rows.push(RowJson(row));
                                              else PrintRow(ctx.out, row);
                                            },
                                            &writer);
           if (ctx.json) ctx.out << RunJson(InfoOf(*mode).word, report, std::move(rows)).dump() << "\n";
           else PrintRunSummary(ctx.out, report);
           return kOk;
         }});
}

}  // namespace navrelo::cli
