// SPDX-License-Identifier: GPL-3.0-or-later
// SIGTERM and SIGINT close navrelo-desktop's window as its close button does: the program exits
// 0 by itself and its data session ends cleanly (no session marker left in .sessions/, which
// the next start would take for a crash and check the whole database for).
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>

#include "support/temp_folder.h"

#ifdef NAVRELO_DESKTOP_BINARY

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {

// This process's marker in the sessions folder: "<pid>-…".
bool hasMarkerOf(const fs::path& sessions, pid_t pid) {
  std::error_code ec;
  for (const auto& e : fs::directory_iterator(sessions, ec))
    if (e.path().filename().string().rfind(std::to_string(pid) + "-", 0) == 0) return true;
  return false;
}

}  // namespace

TEST(DesktopSignals, CloseTheWindowCleanly) {
  for (int signo : {SIGTERM, SIGINT}) {
    SCOPED_TRACE(strsignal(signo));
    navrelo::tests::TempFolder t;
    const fs::path sessions = t / "vaviza" / "data" / ".sessions";
    const std::string log = (t / "stderr").string();
    pid_t pid = fork();
    if (pid == 0) {
      setenv("QT_QPA_PLATFORM", "offscreen", 1);
      setenv("NAVRELO_DATA_ROOT", t.path().c_str(), 1);
      freopen(log.c_str(), "w", stderr);
      execl(NAVRELO_DESKTOP_BINARY, NAVRELO_DESKTOP_BINARY, static_cast<char*>(nullptr));
      _exit(127);
    }
    ASSERT_GT(pid, 0);
    // The session begins once the window has opened its data folder.
    const auto until = std::chrono::steady_clock::now() + 120s;
    while (!hasMarkerOf(sessions, pid) && std::chrono::steady_clock::now() < until) {
      if (waitpid(pid, nullptr, WNOHANG) == pid) FAIL() << "exited before its session began: " << navrelo::tests::slurp(log);
      std::this_thread::sleep_for(50ms);
    }
    ASSERT_TRUE(hasMarkerOf(sessions, pid)) << navrelo::tests::slurp(log);
    std::this_thread::sleep_for(300ms);  // the window is on screen and idle
    ASSERT_EQ(kill(pid, signo), 0);
    int status = 0;
    pid_t done = 0;
    for (auto end = std::chrono::steady_clock::now() + 60s; done == 0 && std::chrono::steady_clock::now() < end;) {
      done = waitpid(pid, &status, WNOHANG);
      if (done == 0) std::this_thread::sleep_for(50ms);
    }
    if (done == 0) {
      kill(pid, SIGKILL);
      waitpid(pid, &status, 0);
      FAIL() << "still running after the signal";
    }
    EXPECT_TRUE(WIFEXITED(status)) << "ended by signal " << (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
    EXPECT_EQ(WIFEXITED(status) ? WEXITSTATUS(status) : -1, 0) << navrelo::tests::slurp(log);
    EXPECT_FALSE(hasMarkerOf(sessions, pid)) << "session marker left behind";
  }
}

#endif
