// SPDX-License-Identifier: GPL-3.0-or-later
// navrelo: the command line over the core, without Qt or the HTTP stack. No command starts the
// desktop program installed beside it; a command that needs Qt's services is handed to it too.
#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

#include "cli/desktop_program.h"
#include "cli/desktop_services.h"
#include "cli/registry.h"
#include "db/threads.h"

namespace {
char** gArgv = nullptr;
std::string handOff() { return navrelo::cli::execDesktopProgram(gArgv); }
}  // namespace

int main(int argc, char** argv) {
  gArgv = argv;
  std::vector<std::string> args(argv + 1, argv + argc);
  // Nothing but the global --data-root DIR: the desktop application. Anything else, including
  // a --data-root without its folder, goes to the command line, which explains what is wrong.
  if (navrelo::cli::startsDesktop(args)) {
    const std::string why = navrelo::cli::execDesktopProgram(argv);
    std::fprintf(stderr, "navrelo: %s；命令行用法见 navrelo --help\n", why.c_str());
    return 1;
  }
  navrelo::cli::setDesktopHandOff(handOff);
  // No command starts a thread: each connection belongs to the one thread, without mutexes.
  navrelo::db::SetConnectionThreads(navrelo::db::Threads::OneThread);
  return navrelo::cli::run(args, std::cout, std::cerr);
}
