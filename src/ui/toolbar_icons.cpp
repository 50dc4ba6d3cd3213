// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/toolbar_icons.h"

#include <QPixmap>

namespace navrelo::ui {

// Adds each table entry with this name, one per rendered size, so Qt can pick by screen scale.
// QImage only wraps the static pixels, and fromImage copies them.
QIcon toolbarIcon(std::string_view name) {
  QIcon icon;
  for (std::size_t i = 0; i < kToolbarIconImageCount; ++i) {
    const ToolbarIconImage& e = kToolbarIconImages[i];
    if (name != e.name) continue;
    const QImage image(reinterpret_cast<const uchar*>(e.pixels), e.size, e.size, QImage::Format_ARGB32_Premultiplied);
    icon.addPixmap(QPixmap::fromImage(image));
  }
  return icon;
}

}  // namespace navrelo::ui
