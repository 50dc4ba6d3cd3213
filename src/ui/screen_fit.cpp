// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/screen_fit.h"

#include <QApplication>
#include <algorithm>
#include <QEvent>
#include <QScreen>
#include <QWidget>

namespace navrelo::ui {

namespace {
const char* kFitted = "navreloScreenFitted";
}

void ScreenFit::install() {
  static ScreenFit* filter = nullptr;
  if (filter || !qApp) return;
  filter = new ScreenFit(qApp);
  qApp->installEventFilter(filter);
}

void ScreenFit::fit(QWidget* w) {
  QScreen* screen = w->screen();
  if (!screen) return;
  const QRect avail = screen->availableGeometry();
  // The frame is not known before the first show; a title bar and borders take about this much.
  QSize frame = w->frameGeometry().size() - w->size();
  if (frame.isEmpty()) frame = QSize(8, 32);
  const QSize room = avail.size() - frame;
  if (room.width() <= 0 || room.height() <= 0) return;
  const QSize size = w->size().boundedTo(room).expandedTo(w->minimumSize());
  if (size != w->size()) w->resize(size);
  QPoint pos = w->pos();
  pos.setX(std::clamp(pos.x(), avail.left(), std::max(avail.left(), avail.right() + 1 - size.width() - frame.width())));
  pos.setY(std::clamp(pos.y(), avail.top(), std::max(avail.top(), avail.bottom() + 1 - size.height() - frame.height())));
  if (pos != w->pos()) w->move(pos);
}

bool ScreenFit::eventFilter(QObject* obj, QEvent* e) {
  if (e->type() == QEvent::Show && obj->isWidgetType()) {
    auto* w = static_cast<QWidget*>(obj);
    const Qt::WindowType type = w->windowType();
    if ((type == Qt::Window || type == Qt::Dialog) && !w->property(kFitted).toBool() && !w->isMaximized() &&
        !w->isFullScreen()) {
      w->setProperty(kFitted, true);
      fit(w);
    }
  }
  return QObject::eventFilter(obj, e);
}

}  // namespace navrelo::ui
