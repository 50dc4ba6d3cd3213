// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Keeps every window of the program on its screen: each time a window is shown, its frame is
// clamped to the screen's free area (shrunk if it is larger, moved inside it). A window opened
// over the main window is placed there by this, not by the window system, which would centre it
// on the main window whatever the screen's edge.
#include <QObject>

class QWidget;

namespace navrelo::ui {

class ScreenFit : public QObject {
  Q_OBJECT
 public:
  // Installs one filter on the application (again: no effect).
  static void install();
  // Shrinks and moves `w` into the free area of its screen, frame included.
  static void fit(QWidget* w);

 protected:
  bool eventFilter(QObject* obj, QEvent* e) override;

 private:
  using QObject::QObject;
};

}  // namespace navrelo::ui
