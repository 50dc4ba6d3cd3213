// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/screen_fit.h"

#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <algorithm>

namespace navrelo::ui {

namespace {

bool fitted(const QWidget* w) {
  const Qt::WindowType type = w->windowType();
  return (type == Qt::Window || type == Qt::Dialog) && !w->isMaximized() && !w->isFullScreen();
}

}  // namespace

void ScreenFit::install() {
  static ScreenFit* filter = nullptr;
  if (filter || !qApp) return;
  filter = new ScreenFit(qApp);
  qApp->installEventFilter(filter);
}

void ScreenFit::fit(QWidget* w) {
  QWidget* over = w->parentWidget() ? w->parentWidget()->window() : nullptr;
  if (over && !over->isVisible()) over = nullptr;
  QScreen* screen = over ? over->screen() : w->screen();
  if (!screen) return;
  const QRect avail = screen->availableGeometry();
  // Before the first show the frame is not known; a title bar and borders take about this much.
  QSize frame = w->frameGeometry().size() - w->size();
  if (frame.isEmpty()) frame = QSize(8, 32);
  const QSize room = avail.size() - frame;
  if (room.width() <= 0 || room.height() <= 0) return;
  // Even a window whose controls ask for more gets no more than the room (its scroll areas or
  // layout take up the difference).
  if (w->minimumWidth() > room.width() || w->minimumHeight() > room.height())
    w->setMinimumSize(w->minimumSize().boundedTo(room));
  const QSize size = w->size().boundedTo(room);
  if (size != w->size()) w->resize(size);
  const QSize outer = size + frame;
  // pos() and move() are the frame's corner. A window not placed yet opens centred over the
  // window it belongs to, as the window system would put it, and the clamp keeps that inside.
  const bool unplaced = !w->testAttribute(Qt::WA_Moved) && over;
  const QPoint from = unplaced ? over->frameGeometry().center() - QRect(QPoint(), outer).center() : w->pos();
  const QPoint to(std::clamp(from.x(), avail.left(), std::max(avail.left(), avail.right() + 1 - outer.width())),
                  std::clamp(from.y(), avail.top(), std::max(avail.top(), avail.bottom() + 1 - outer.height())));
  if (unplaced || to != w->pos()) w->move(to);
}

bool ScreenFit::eventFilter(QObject* obj, QEvent* e) {
  if (e->type() == QEvent::Show && obj->isWidgetType()) {
    auto* w = static_cast<QWidget*>(obj);
    if (w->isWindow() && fitted(w)) {
      fit(w);
      // Once shown, the window system has given the frame its real size: clamp again with it.
      QTimer::singleShot(0, w, [w = QPointer<QWidget>(w)] {
        if (w && w->isVisible() && fitted(w)) fit(w);
      });
    }
  }
  return QObject::eventFilter(obj, e);
}

}  // namespace navrelo::ui
