#include "ui/window_registry.h"

#include "ui/main_window.h"

namespace navrelo::ui {

void registerAuxWindows(MainWindow& main) {
  // main.setWindowFactory(AuxWindow::SuperFilter, [](MainWindow& m) { return new SuperFilterWindow(m); });
  (void)main;
}

}  // namespace navrelo::ui
