// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Finding and starting navrelo-desktop, the program installed beside navrelo.
#include <string>

namespace navrelo::cli {

inline constexpr const char* kDesktopProgramName = "navrelo-desktop";

// <folder of the running program>/navrelo-desktop.
std::string desktopProgramPath();

// Replaces this process with navrelo-desktop, passing `argv` after its own name and the whole
// environment. Returns only on failure, with the reason (in Chinese) naming the program.
std::string execDesktopProgram(char** argv);

}  // namespace navrelo::cli
