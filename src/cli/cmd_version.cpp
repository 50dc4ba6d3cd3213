#include <ostream>

#include "cli/registry.h"
#include "text/json.h"

namespace navrelo::cli {

void register_version(Registry& r) {
  r.add({"version", "print the program version",
         "Usage: navrelo version [--json]\n  Prints the program version.\n",
         {}, {},
         [](Context& ctx, const Args& args) {
           if (!args.positional.empty()) return static_cast<int>(ctx.fail(kBadInput, "version 不需要参数"));
           if (ctx.json)
             ctx.out << text::Json::object().set("name", "navrelo").set("version", "38").dump() << "\n";
           else
             ctx.out << "Navrelo取名软件 v38\n";
           return static_cast<int>(kOk);
         }});
}

}  // namespace navrelo::cli
