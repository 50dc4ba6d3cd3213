// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Keeps the mouse wheel from changing a value the user is not editing: a wheel turned over a
// combo box, spin box or date box that does not have the focus scrolls the page around it
// instead (a panel of options scrolled through must not redraw a chart with a new hour).
#include <QObject>

class QWidget;

namespace navrelo::ui {

class WheelGuard : public QObject {
  Q_OBJECT
 public:
  // Installs one filter on the application (again: no effect).
  static void install();
  // Whether `w` is an input whose value the wheel would change.
  static bool guards(const QWidget* w);

 protected:
  bool eventFilter(QObject* obj, QEvent* e) override;

 private:
  using QObject::QObject;
};

}  // namespace navrelo::ui
