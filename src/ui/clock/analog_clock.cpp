// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/clock/analog_clock.h"

#include <QPainter>
#include <QSvgRenderer>

#include "clock/hands.h"

namespace navrelo::ui {

// The face picture is loaded once from the resource file, and its renderer is parented to the
// widget, which owns it.
AnalogClock::AnalogClock(QWidget* parent)
    : QWidget(parent), face_(new QSvgRenderer(QStringLiteral(":/clock/clock_face.svg"), this)) {
  setFixedSize(160, 160);
}

void AnalogClock::setTime(int hour, int minute, int second) {
  hour_ = hour;
  minute_ = minute;
  second_ = second;
  // This only schedules a repaint; the hands move at the next paintEvent.
  update();
}

void AnalogClock::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  face_->render(&p, QRectF(rect()));
  // Hand end points are recomputed on every paint from the current widget size and the stored
  // time.
  const clock::HandGeometry g = clock::handGeometry(width(), height(), hour_, minute_, second_);
  auto line = [&](const QColor& c, int w, clock::Point to) {
    p.setPen(QPen(c, w, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(g.centre.x, g.centre.y, to.x, to.y);
  };
  line(Qt::black, 3, g.hour);
  line(Qt::black, 2, g.minute);
  const QColor orange(255, 128, 0);
  line(orange, 1, g.second);
  line(orange, 1, g.tail);
  p.setPen(QPen(QColor(192, 192, 192), 1));
  p.setBrush(QColor(96, 96, 96));
  // The hub is a 7×7 ellipse drawn last, so it covers the point where the hands meet.
  p.drawEllipse(QRect(QPoint(g.centre.x - 3, g.centre.y - 3), QPoint(g.centre.x + 3, g.centre.y + 3)));
}

}  // namespace navrelo::ui
