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
  r.add({"fingerprint", "character reading of a fingerprint code (five x or o letters)",
         "Usage: navrelo fingerprint CODE [--offline] [--json]\n"
         "  CODE: one letter per finger, x or o, e.g. xxoox (4 letters or fewer are refused).\n"
         "  Asks the fortune site set in services.ini ([服务] fortune2); otherwise the reading\n"
         "  of the code's group (its number of x) is given locally. --offline sends nothing.\n"
         "  --json: {\"ok\":true,\"source\":\"online\"|\"local\",\"标签指纹代码为\":…,…,\"note\":…}.\n",
         {}, {"--offline"},
         runFingerprint});
}

}  // namespace navrelo::cli
