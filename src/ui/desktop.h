#pragma once

namespace navrelo::ui {
// Starts the Qt application and shows the main window; returns the process exit code.
int runDesktop(int argc, char** argv);
}
