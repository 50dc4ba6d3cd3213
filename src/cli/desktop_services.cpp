// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/desktop_services.h"

#include "cli/registry.h"

namespace navrelo::cli {

namespace {
// Process-wide hooks; both stay null unless the desktop program installs them before a command
// runs.
const WorldTimeService* gWorldTime = nullptr;
DesktopHandOff gHandOff = nullptr;
}  // namespace

void setWorldTimeService(const WorldTimeService* service) { gWorldTime = service; }
const WorldTimeService* worldTimeService() { return gWorldTime; }
void setDesktopHandOff(DesktopHandOff handOff) { gHandOff = handOff; }

int runInDesktopProgram(Context& ctx, const std::string& command, const std::string& lacking) {
  if (gHandOff) {
    // A successful hand-off replaces the process, so anything still buffered in out or err would
    // be lost without these flushes.
    ctx.out.flush();
    ctx.err.flush();
    return ctx.fail(kFailed, "navrelo " + command + ": " + gHandOff());
  }
  return ctx.fail(kFailed, "navrelo " + command + ": 本程序构建时未带" + lacking);
}

}  // namespace navrelo::cli
