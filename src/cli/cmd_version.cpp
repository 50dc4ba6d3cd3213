// SPDX-License-Identifier: GPL-3.0-or-later
#include <ostream>
#include <utility>

#include "app/about.h"
#include "cli/registry.h"
#include "text/json.h"

namespace navrelo::cli {

// Registers the version command, which prints the program version and license as text or as JSON.
void register_version(Registry& r) {
  Help versionHelp{
      .usage = {""},
      .description = "显示程序版本和许可证。也可写作 navrelo --version 或 navrelo -V。\n",
      .options = {},
      .examples = {"navrelo version", "navrelo -V", "navrelo version --json"},
  };
  r.add({"version", "显示程序版本和许可证", "", {}, {},
         [](Context& ctx, const Args& args) {
           // Both returns cast to int so the lambda's return type is int.
           if (!args.positional.empty()) return static_cast<int>(ctx.fail(kBadInput, "version 不需要参数"));
           // Unlike the other commands, the JSON here is written straight to ctx.out with its own
           // ok field instead of going through ctx.answer.
           if (ctx.json)
             ctx.out << text::Json::object()
                            .set("ok", true)
                            .set("version", app::kProgramVersion)
                            .set("license", app::kLicenseId)
                            .dump()
                     << "\n";
           else
             ctx.out << "navrelo " << app::kProgramVersion << "\n" << app::kLicenseLine << "\n";
           return static_cast<int>(kOk);
         }},
        std::move(versionHelp));
}

}  // namespace navrelo::cli
