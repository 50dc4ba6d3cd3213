#include <ostream>

#include "cli/registry.h"
#include "text/json.h"

namespace navrelo::cli {

void register_version(Registry& r) {
  r.add({"version", "print the program version",
         "Usage: navrelo version [--json]\n  Prints the program version.\n",
         {}, {},
         [](Context& ctx, const Args&) {
           if (ctx.json)
             ctx.out << text::Json::object().set("name", "navrelo").set("version", "38").dump() << "\n";
           else
             ctx.out << "Navrelo取名软件 v38\n";
           return kOk;
         }});
}

}  // namespace navrelo::cli
