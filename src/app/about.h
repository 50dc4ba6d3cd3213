// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the program says about itself, the same in `navrelo --version` and the window's About
// box: the package version (from project(VERSION) through the generated navrelo_version.h)
// and the licence.
#include "navrelo_version.h"

namespace navrelo::app {

inline constexpr const char* kProgramVersion = NAVRELO_VERSION;
inline constexpr const char* kLicenseId = "GPL-3.0-or-later";
inline constexpr const char* kLicenseLine =
    "许可证：GPL-3.0-or-later（自由软件：可以自由使用、修改和转发；不提供任何担保）";
// Where the installed package keeps the licences of Navrelo and of the data it carries.
inline constexpr const char* kCopyrightFile = "/usr/share/doc/navrelo/copyright";

}  // namespace navrelo::app
