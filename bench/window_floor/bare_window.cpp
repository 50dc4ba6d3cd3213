// SPDX-License-Identifier: GPL-3.0-or-later
// An empty Qt main window of the desktop window's size that prints the wall clock of its first
// paint, as navrelo-desktop does with NAVRELO_TIMING: the floor the start-up timings compare with
// on the machine at hand.
#include <QApplication>
#include <QDateTime>
#include <QMainWindow>
#include <cstdio>
#include <ctime>

namespace {

class Window : public QMainWindow {
 protected:
  void paintEvent(QPaintEvent* e) override {
    if (!painted_) {
      painted_ = true;
      std::fprintf(stderr, "first-paint-epoch-ms %lld\n", static_cast<long long>(QDateTime::currentMSecsSinceEpoch()));
      timespec cpu{};
      clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &cpu);
      std::fprintf(stderr, "first-paint-cpu-ms %.1f\n", cpu.tv_sec * 1e3 + cpu.tv_nsec / 1e6);
    }
    QMainWindow::paintEvent(e);
  }

 private:
  bool painted_ = false;
};

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  Window w;
  w.resize(793, 598);
  w.show();
  return app.exec();
}
