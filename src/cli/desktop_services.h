// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the command line borrows from the desktop program. `navrelo` is core-only: it loads
// neither Qt nor D-Bus, so a command that needs them (the computer's time zones) hands its whole
// command line over to `navrelo-desktop`, which installs the services and runs it in-process.
#include <optional>
#include <string>
#include <vector>

#include "calendar/chinese_calendar.h"

namespace navrelo::cli {

struct Context;

// The computer's time zones (Qt's, over the system's tzdata).
struct WorldTimeService {
  long long (*utcNow)();
  std::optional<long long> (*utcOfLocal)(const calendar::Moment&);
  std::vector<std::string> (*worldClockTexts)(long long);
};

// Installed by the desktop program; nullptr in the core-only program.
void setWorldTimeService(const WorldTimeService* service);
const WorldTimeService* worldTimeService();

// Replaces the process with navrelo-desktop running the same command line; returns only when
// that failed, with the reason.
using DesktopHandOff = std::string (*)();
void setDesktopHandOff(DesktopHandOff handOff);

// A command that needs the desktop program's services calls this when they are missing: the
// hand-off when one is installed, else a failure that names what the build lacks.
int runInDesktopProgram(Context& ctx, const std::string& command, const std::string& lacking);

}  // namespace navrelo::cli
