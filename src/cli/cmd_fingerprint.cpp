// SPDX-License-Identifier: GPL-3.0-or-later
// `navrelo fingerprint CODE`: the character reading of a five-letter x/o fingerprint code.
#include "calendar/moment_text.h"
#include "cli/lookup_common.h"
#include "text/utf8.h"

namespace navrelo::cli {

namespace {

int runFingerprint(Context& ctx, const Args& args) {
  if (args.positional.size() != 1) return tools_cli::refuse(ctx, "fingerprint", divination::kFingerprintError);
  const std::string code = text::removeSpaces(args.positional[0]);
  if (divination::CheckFingerprint(code)) return tools_cli::refuse(ctx, "fingerprint", divination::kFingerprintError);
  // The window sends any code of five or more characters; the command line takes what the
  // message asks for: five letters, each x or o.
  bool xo = code.size() == 5;
  for (char c : code) xo = xo && (c == 'x' || c == 'o' || c == 'X' || c == 'O');
  if (!xo) return tools_cli::refuse(ctx, "fingerprint", std::string(divination::kFingerprintError) + "，收到：" +
                                                       calendar::QuotedInput(code));
  const auto services = lookup_cli::LoadServices(ctx);
  if (lookup_cli::Refused(ctx, services)) return kFailed;
  return lookup_cli::Print(ctx, divination::LookUpFingerprint(services.hosts, code, lookup_cli::Options(args)));
}

}  // namespace

void register_fingerprint(Registry& r) {
  Help fingerprintHelp{
      .usage = {"代码"},
      .description = "代码每根手指一个字母：x（斗）或 o（箕），例如 xxoox。设置了 services.ini 的 fortune2 时在线查询，\n"
                     "否则按代码中 x 的个数在本地解读，并注明来源。\n",
      .options = {
          {"--offline", "", "只在本地作答，不发送任何请求"},
      },
      .examples = {"navrelo fingerprint xxoox --offline",
                    "navrelo fingerprint ooxxo --json",},
  };
  r.add({"fingerprint", "指纹代码（五个 x 或 o）对应的性格解读", "", {}, {},
         runFingerprint},
        std::move(fingerprintHelp));
}

}  // namespace navrelo::cli
