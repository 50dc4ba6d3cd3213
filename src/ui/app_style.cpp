// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/app_style.h"

#include <QPixmap>

namespace navrelo::ui {

const QIcon& DeferredIconEngine::icon() {
  if (!made_) {
    icon_ = make_();
    made_ = true;
  }
  return icon_;
}

void DeferredIconEngine::paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) {
  icon().paint(painter, rect, Qt::AlignCenter, mode, state);
}

QPixmap DeferredIconEngine::pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) {
  // `size` is already in device pixels: ask for exactly that many.
  return icon().pixmap(size, 1.0, mode, state);
}

QSize DeferredIconEngine::actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) {
  return icon().actualSize(size, mode, state);
}

QList<QSize> DeferredIconEngine::availableSizes(QIcon::Mode mode, QIcon::State state) {
  return icon().availableSizes(mode, state);
}

QIcon AppStyle::standardIcon(StandardPixmap which, const QStyleOption* option, const QWidget* widget) const {
  if (which != SP_ToolBarHorizontalExtensionButton && which != SP_ToolBarVerticalExtensionButton)
    return QProxyStyle::standardIcon(which, option, widget);
  // The option and widget do not outlive this call: the arrow follows the application's layout
  // direction, which is what the style reads without them.
  const QStyle* base = baseStyle();
  return QIcon(new DeferredIconEngine([base, which] { return base->standardIcon(which, nullptr, nullptr); }));
}

}  // namespace navrelo::ui
