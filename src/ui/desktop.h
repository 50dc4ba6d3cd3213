// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace navrelo::ui {
// Starts the Qt application and shows the main window; returns the process exit code.
int runDesktop(int argc, char** argv);
// Loads Qt's own Chinese translations (standard buttons, file and print dialogs) into the
// running application; false when they are not installed.
bool installQtTranslations();
}
