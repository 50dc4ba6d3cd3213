// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/wheel_guard.h"

#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QScrollBar>
#include <QSlider>
#include <QWheelEvent>

namespace navrelo::ui {

// Because the pointer is a function-local static, a second call does nothing. Without a
// QApplication nothing is installed, and a later call can still install the filter. Parenting the
// filter to qApp deletes it along with the application.
void WheelGuard::install() {
  static WheelGuard* filter = nullptr;
  if (filter || !qApp) return;
  filter = new WheelGuard(qApp);
  qApp->installEventFilter(filter);
}

// QAbstractSpinBox also covers date and time edits.
bool WheelGuard::guards(const QWidget* w) {
  return qobject_cast<const QComboBox*>(w) || qobject_cast<const QAbstractSpinBox*>(w) ||
         qobject_cast<const QSlider*>(w);
}

bool WheelGuard::eventFilter(QObject* obj, QEvent* e) {
  if (!obj->isWidgetType()) return false;
  auto* w = static_cast<QWidget*>(obj);
  // Polish comes before the widget is first shown, so the wheel focus policy is lowered once,
  // before any wheel turn can reach the widget.
  if (e->type() == QEvent::Polish && guards(w) && w->focusPolicy() == Qt::WheelFocus) {
    // Otherwise the wheel gives the input the focus before this filter sees the turn.
    w->setFocusPolicy(Qt::StrongFocus);
    return false;
  }
  // Other widgets, and any input that already has the focus, get the wheel as usual.
  if (e->type() != QEvent::Wheel || !guards(w) || w->hasFocus()) return false;
  // The nearest scroll area around the input scrolls; without one the turn is dropped.
  auto* wheel = static_cast<QWheelEvent*>(e);
  // The walk stops at the enclosing window, so a scroll area in a parent window never receives the
  // turn.
  for (QWidget* p = w->parentWidget(); p; p = p->isWindow() ? nullptr : p->parentWidget()) {
    auto* area = qobject_cast<QAbstractScrollArea*>(p);
    if (!area) continue;
    QWidget* viewport = area->viewport();
    // The position is remapped to the viewport, because the original event's local position was
    // relative to the input.
    const QPointF at = viewport->mapFromGlobal(wheel->globalPosition());
    QWheelEvent passed(at, wheel->globalPosition(), wheel->pixelDelta(), wheel->angleDelta(), wheel->buttons(),
                       wheel->modifiers(), wheel->phase(), wheel->inverted(), wheel->source(),
                       wheel->pointingDevice());
    QApplication::sendEvent(viewport, &passed);
    break;
  }
  // The original event is swallowed in every case, including when no scroll area was found.
  return true;
}

}  // namespace navrelo::ui
