// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Keeps every window of the program on its screen: a window about to be shown for the first
// time that is larger than the screen's free area (a small screen, or one scaled to 200 %) is
// shrunk to it and moved inside it.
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
