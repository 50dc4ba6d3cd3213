// navrelo: no command opens the desktop application; a command runs the command line.
#include <iostream>
#include <string>
#include <vector>

#include "cli/registry.h"
#ifdef NAVRELO_HAVE_GUI
#include "ui/desktop.h"
#endif

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  // Only global options (or none) and no command: the desktop application.
  bool hasCommand = false;
  for (size_t i = 0; i < args.size(); ++i) {
    if (args[i] == "--data-root") {
      ++i;
      continue;
    }
    if (args[i].rfind("--data-root=", 0) == 0) continue;
    hasCommand = true;
    break;
  }
  if (!hasCommand) {
#ifdef NAVRELO_HAVE_GUI
    return navrelo::ui::runDesktop(argc, argv);
#else
    std::cerr << "navrelo: built without the desktop application; commands:\n";
    return navrelo::cli::run({"--help"}, std::cout, std::cerr);
#endif
  }
  return navrelo::cli::run(args, std::cout, std::cerr);
}
