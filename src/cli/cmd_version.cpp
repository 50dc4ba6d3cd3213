// SPDX-License-Identifier: GPL-3.0-or-later
#include <ostream>

#include "app/about.h"
#include "cli/registry.h"
#include "text/json.h"

namespace navrelo::cli {

void register_version(Registry& r) {
  r.add({"version", "print the program version and licence",
         "Usage: navrelo version [--json]   (also navrelo --version, navrelo -V)\n"
         "  Prints the program version and its licence.\n",
         {}, {},
         [](Context& ctx, const Args& args) {
           if (!args.positional.empty()) return static_cast<int>(ctx.fail(kBadInput, "version 不需要参数"));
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
         }});
}

}  // namespace navrelo::cli
