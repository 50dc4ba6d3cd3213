// SPDX-License-Identifier: GPL-3.0-or-later
// Rasterizes the toolbar's SVG icons at build time into premultiplied ARGB pixel tables, so that
// the window's first frame needs neither the SVG icon engine plugin nor an SVG parse.
// Usage: navrelo_toolbar_icons_gen OUTPUT.cpp NAME=FILE.svg...
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "ui/toolbar_icons.h"

using navrelo::ui::kToolbarIconSizes;
using navrelo::ui::renderToolbarIcon;

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: %s OUTPUT.cpp NAME=FILE.svg...\n", argv[0]);
    return 2;
  }
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  std::ostringstream out;
  out << "// Generated from the toolbar's SVG icons by navrelo_toolbar_icons_gen.\n"
      << "#include \"ui/toolbar_icons.h\"\n\nnamespace navrelo::ui {\n\nnamespace {\n";
  std::ostringstream table;
  int count = 0;
  for (int i = 2; i < argc; ++i) {
    const std::string arg = argv[i];
    const auto eq = arg.find('=');
    if (eq == std::string::npos) {
      std::fprintf(stderr, "not NAME=FILE: %s\n", argv[i]);
      return 2;
    }
    const std::string name = arg.substr(0, eq);
    QSvgRenderer svg(QString::fromStdString(arg.substr(eq + 1)));
    if (!svg.isValid()) {
      std::fprintf(stderr, "cannot read the icon %s\n", arg.c_str() + eq + 1);
      return 1;
    }
    for (int size : kToolbarIconSizes) {
      const QImage image = renderToolbarIcon(svg, size);
      out << "const std::uint32_t k" << count << "[] = {";
      for (int y = 0; y < size; ++y) {
        const auto* line = reinterpret_cast<const std::uint32_t*>(image.constScanLine(y));
        for (int x = 0; x < size; ++x) out << (x + y == 0 ? "" : ",") << (x == 0 ? "\n" : "") << "0x" << std::hex << line[x] << std::dec;
      }
      out << "};\n";
      table << "    {\"" << name << "\", " << size << ", k" << count << "},\n";
      ++count;
    }
  }
  out << "\n}  // namespace\n\nconst ToolbarIconImage kToolbarIconImages[] = {\n" << table.str() << "};\n"
      << "const std::size_t kToolbarIconImageCount = " << count << ";\n\n}  // namespace navrelo::ui\n";
  // Written beside the output and renamed over it: a failed build leaves no half table behind.
  const std::string partial = std::string(argv[1]) + ".partial";
  std::ofstream file(partial, std::ios::binary | std::ios::trunc);
  file << out.str();
  file.close();
  if (!file || std::rename(partial.c_str(), argv[1]) != 0) {
    std::fprintf(stderr, "cannot write %s\n", argv[1]);
    std::remove(partial.c_str());
    return 1;
  }
  return 0;
}
