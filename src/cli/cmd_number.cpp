// SPDX-License-Identifier: GPL-3.0-or-later
// `navrelo number NUMBER --kind 手机|QQ|其它`: the luck of a number, online or by the 81 numbers.
#include "calendar/moment_text.h"
#include "cli/lookup_common.h"
#include "text/utf8.h"

namespace navrelo::cli {

namespace {

// Checks that exactly one number is given, the kind, and that the number is all digits, then opens
// the data and services. It hands the lookup result to `lookup_cli::Print`, which writes the
// answer.
int runNumber(Context& ctx, const Args& args) {
  if (args.positional.size() != 1) return tools_cli::refuse(ctx, "number", "请给出一个要分析的号码");
  const std::string number = text::removeSpaces(args.positional[0]);
  // The default kind is 手机. QQ is accepted only as "QQ" or "qq", so "Qq" is refused.
  const std::string kindText = text::removeSpaces(args.valueOr("--kind", "手机"));
  divination::NumberKind kind;
  if (kindText == "手机") kind = divination::NumberKind::Phone;
  else if (kindText == "QQ" || kindText == "qq") kind = divination::NumberKind::QQ;
  else if (kindText == "其它") kind = divination::NumberKind::Other;
  else return tools_cli::refuse(ctx, "number", "--kind 须为 手机、QQ 或 其它，收到：" + calendar::QuotedInput(kindText));
  // The emptiness check runs after the kind check, so a bad `--kind` is reported even when the
  // number is only spaces.
  if (number.empty()) return tools_cli::refuse(ctx, "number", "请给出一个要分析的号码");
  // The services and the 81-number method read digits; a phone or QQ number has at most 20.
  bool digits = number.size() <= 20;
  for (char c : number) digits = digits && c >= '0' && c <= '9';
  if (!digits) return tools_cli::refuse(ctx, "number", "号码只能由数字组成（至多20位），收到：" + calendar::QuotedInput(number));
  // `CheckNumber` adds the rules for each kind, and its refusal text is shown as given.
  if (auto refusal = divination::CheckNumber(number, kind)) return tools_cli::refuse(ctx, "number", *refusal);

  app::AppData data = app::openAppData(ctx.dataRoot);
  if (!data.resetMessage.empty()) ctx.err << data.resetMessage << "\n";
  if (!data.ok()) return tools_cli::refuse(ctx, "number", data.message, kFailed);
  // A broken services file stops the command even with `--offline`, because it is checked before
  // the lookup options are used.
  if (const std::string problem = divination::ServicesFileProblem(data.dir.folder); !problem.empty())
    return tools_cli::refuse(ctx, "number", problem + "（请修改或删除该文件）", kFailed);
  const divination::ServiceHosts hosts = divination::LoadServiceHosts(data.dir.folder);
  // The database is passed along with the hosts, so the lookup can answer locally when it does not
  // go online.
  return lookup_cli::Print(ctx, divination::LookUpNumber(hosts, number, kind, data.db.get(), lookup_cli::Options(args)));
}

}  // namespace

// Registers `number`. The help text documents the default kind and the local method.
void register_number(Registry& r) {
  Help numberHelp{
      .usage = {"号码"},
      .description = "手机号（默认种类）至少 11 位。设置了 services.ini 的 fortune2 时在线查询；否则按八十一数理在本地\n"
                     "作答：取末四位除以 80 的余数（余 0 作 80）。\n",
      .options = {
          {"--kind", "手机|QQ|其它", "号码种类，默认手机"},
          {"--offline", "", "只在本地作答，不发送任何请求"},
      },
      .examples = {"navrelo number 13912345678 --offline",
                    "navrelo number 12345 --kind QQ --json",},
  };
  r.add({"number", "手机号、QQ 号或其它号码的吉凶", "", {}, {},
         runNumber},
        std::move(numberHelp));
}

}  // namespace navrelo::cli
