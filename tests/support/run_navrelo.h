// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Runs the built navrelo binary (NAVRELO_BINARY) through the shell and captures its exit code and
// standard output; standard error is dropped.
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <string>

namespace navrelo::tests {

struct CliResult {
  int code;
  std::string out;
};

// `args` go onto the shell command line as written: quote them there.
inline CliResult RunNavrelo(const std::string& args) {
  std::string cmd = std::string(NAVRELO_BINARY) + " " + args + " 2>/dev/null";
  CliResult r{0, ""};
  FILE* p = popen(cmd.c_str(), "r");
  std::array<char, 4096> buf{};
  size_t n;
  while ((n = fread(buf.data(), 1, buf.size(), p)) > 0) r.out.append(buf.data(), n);
  r.code = WEXITSTATUS(pclose(p));
  return r;
}

// The same with `--data-root root` in front.
inline CliResult RunNavreloIn(const std::filesystem::path& root, const std::string& args) {
  return RunNavrelo("--data-root '" + root.string() + "' " + args);
}

}  // namespace navrelo::tests
