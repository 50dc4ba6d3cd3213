// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Runs the built navrelo with an argument vector (no shell, so any bytes pass through) and an
// adjusted environment; captures exit code, stdout and stderr.
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "support/temp_folder.h"

namespace navrelo::tests {

struct Ran {
  int code = -1;
  bool signalled = false;
  std::string out, err;
};

// Runs `program` (by path); env: "NAME=value" sets, "-NAME" removes.
inline Ran RunProgram(const std::string& program, const std::vector<std::string>& args,
                      const std::vector<std::string>& env = {}) {
  TempFolder t;
  const std::string outFile = (t / "out").string(), errFile = (t / "err").string();
  pid_t pid = fork();
  if (pid == 0) {
    int o = open(outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    int e = open(errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    dup2(o, 1);
    dup2(e, 2);
    for (const auto& v : env) {
      if (!v.empty() && v[0] == '-') unsetenv(v.c_str() + 1);
      else if (auto eq = v.find('='); eq != std::string::npos) setenv(v.substr(0, eq).c_str(), v.substr(eq + 1).c_str(), 1);
    }
    std::vector<char*> argv{const_cast<char*>(program.c_str())};
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    execv(program.c_str(), argv.data());
    _exit(127);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  Ran r;
  r.signalled = WIFSIGNALED(status);
  r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  auto slurp = [](const std::string& f) {
    std::ifstream in(f, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
  };
  r.out = slurp(outFile);
  r.err = slurp(errFile);
  return r;
}

// The built navrelo.
inline Ran RunArgs(const std::vector<std::string>& args, const std::vector<std::string>& env = {}) {
  return RunProgram(NAVRELO_BINARY, args, env);
}

}  // namespace navrelo::tests
