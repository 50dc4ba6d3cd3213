// SPDX-License-Identifier: GPL-3.0-or-later
// `navrelo gender`: the conception months that suit the wanted sex after the 生男生女 table.
#include "calendar/moment_text.h"
#include "cli/tools_common.h"
#include "divination/gender.h"
#include "text/utf8.h"

namespace navrelo::cli {

namespace {

// Turns lunar month numbers into their words, keeping their order, as a JSON array.
text::Json monthWords(const std::vector<int>& months) {
  text::Json j = text::Json::array();
  for (int m : months) j.push(std::string(divination::LunarMonthWord(m)));
  return j;
}

int runGender(Context& ctx, const Args& args) {
  const std::string ageText = text::removeSpaces(args.valueOr("--age", ""));
  const std::string want = text::removeSpaces(args.valueOr("--want", ""));
  const std::string name = text::removeSpaces(args.valueOr("--name", ""));
  // At most two digits. Any other text gives an empty optional, which the range check refuses.
  const auto age = tools_cli::number(ageText, 2);
  // Stray positionals are refused first, before any option message.
  if (!args.positional.empty()) return tools_cli::refuse(ctx, "gender", "多余的参数：" + calendar::QuotedInput(args.positional[0]));
  // The bounds are the first and last ages of the divination table.
  if (!age || *age < divination::kFirstTableAge || *age > divination::kLastTableAge)
    return tools_cli::refuse(ctx, "gender", "--age 须为18至45之间的虚岁，收到：" + calendar::QuotedInput(ageText));
  // --name is checked only when given. A given but empty name is refused, as is one with non-Han
  // characters or more than ten of them.
  if (args.has("--name") && (name.empty() || !text::isAllHan(name) || text::length(name) > 10))
    return tools_cli::refuse(ctx, "gender", "--name 应为一到十个汉字，收到：" + calendar::QuotedInput(name));
  // "男" and "小王子" both become "小王子", and likewise for the girl's words. Anything else leaves wish
  // empty and is refused.
  std::string wish;
  if (want == "男" || want == "小王子") wish = "小王子";
  if (want == "女" || want == "小公主") wish = "小公主";
  if (wish.empty()) return tools_cli::refuse(ctx, "gender", "--want 须为 男 或 女，收到：" + calendar::QuotedInput(want));

  const std::string ageWord = std::to_string(*age);
  // wish is always one of the two table words here, so WishFromText is dereferenced directly.
  const auto months = divination::MonthsForSex(*age, *divination::WishFromText(wish));
  const std::string textOut = divination::ConceptionAnswerText(name, ageWord, wish);
  // JSON carries the month words for this year and next plus the answer's lines. Text prints the
  // answer with Unix line ends.
  if (ctx.json)
    return ctx.answer(text::Json::object()
                          .set("thisYear", monthWords(months->thisYear))
                          .set("nextYear", monthWords(months->nextYear))
                          .set("lines", TextLines(textOut)));
  else
    ctx.out << tools_cli::unixLines(textOut) << "\n";
  return kOk;
}

}  // namespace

void register_gender(Registry& r) {
  Help genderHelp{
      .usage = {"--age 虚岁 --want 男|女 [--name 名字]"},
      .description = "按母亲的虚岁（18–45）查生男生女表，列出今年与明年宜于所求性别的受孕农历月份。\n",
      .options = {
          {"--age", "虚岁", "母亲的虚岁，18 至 45（必填）"},
          {"--want", "男|女", "想要的性别（必填）"},
          {"--name", "名字", "称呼（一到十个汉字）"},
      },
      .examples = {"navrelo gender --age 28 --want 女",
                    "navrelo gender --age 21 --want 男 --name 芳芳 --json",},
  };
  r.add({"gender", "生男生女：宜生男或生女的农历月份", "", {}, {},
         runGender},
        std::move(genderHelp));
}

}  // namespace navrelo::cli
