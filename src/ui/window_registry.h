// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
namespace navrelo::ui {
class MainWindow;
// Registers the factories of the auxiliary windows (filters, poetry, name attributes, …) on a
// new main window. Each window kind adds its line in window_registry.cpp.
void registerAuxWindows(MainWindow& main);
}  // namespace navrelo::ui
