// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The main toolbar's icons, rasterized from src/ui/icons/*.svg at build time
// (data/icons/toolbar_icons_gen.cpp): the first frame shows them without loading the SVG icon
// engine plugin or parsing SVG.
#include <QIcon>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace navrelo::ui {

// Pixel sizes rendered: the toolbar's 32 px, and twice that for screens scaled by two.
inline constexpr int kToolbarIconSizes[] = {32, 64};

struct ToolbarIconImage {
  const char* name;
  int size;
  const std::uint32_t* pixels;  // size × size, premultiplied ARGB, row by row
};
extern const ToolbarIconImage kToolbarIconImages[];
extern const std::size_t kToolbarIconImageCount;

// One icon rendered at size × size: what the build-time tool stores (and the tests compare with).
inline QImage renderToolbarIcon(QSvgRenderer& svg, int size) {
  QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  svg.render(&painter, QRectF(0, 0, size, size));
  painter.end();
  return image;
}

// The icon called `name` ("start", "chart", …) with every rendered size; null when unknown.
QIcon toolbarIcon(std::string_view name);

}  // namespace navrelo::ui
