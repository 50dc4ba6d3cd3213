// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/skins/skin.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QSettings>
#include <QStyle>
#include <QStyleFactory>
#include <QWidget>
#include <cmath>
#include <filesystem>

#include "app/file_write.h"

// The skins live in a static library: its resources are registered explicitly.
static void initSkinResources() { Q_INIT_RESOURCE(skins); }

namespace navrelo::ui {

namespace {

void ensureResources() {
  static const bool done = (initSkinResources(), true);
  (void)done;
}

struct Role {
  const char* key;
  QPalette::ColorRole role;
};
constexpr Role kRoles[] = {
    {"window", QPalette::Window},         {"windowText", QPalette::WindowText},
    {"base", QPalette::Base},             {"alternateBase", QPalette::AlternateBase},
    {"text", QPalette::Text},             {"button", QPalette::Button},
    {"buttonText", QPalette::ButtonText}, {"highlight", QPalette::Highlight},
    {"highlightedText", QPalette::HighlightedText}, {"toolTipBase", QPalette::ToolTipBase},
    {"toolTipText", QPalette::ToolTipText},
    {"emphasis", QPalette::Link},         {"note", QPalette::LinkVisited},
};
// Colours that only the style sheet uses.
constexpr const char* kSheetOnly[] = {"accent", "border"};

QString& current() {
  static QString id = QString::fromLatin1(kDefaultSkin);
  return id;
}

// The platform's look, captured before the first skin replaces it.
struct Stock {
  QPalette palette;
  QString styleName;
};
const Stock& stock() {
  static const Stock s{QApplication::palette(), QApplication::style() ? QApplication::style()->name() : QString()};
  return s;
}

QString templateSheet() {
  ensureResources();
  QFile f(QStringLiteral(":/skins/template.qss"));
  if (!f.open(QIODevice::ReadOnly)) return {};
  return QString::fromUtf8(f.readAll());
}

double channel(double c) {
  c /= 255.0;
  return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}
double luminance(const QColor& c) {
  return 0.2126 * channel(c.red()) + 0.7152 * channel(c.green()) + 0.0722 * channel(c.blue());
}

}  // namespace

QStringList skinIds() {
  return {QStringLiteral("red"),   QStringLiteral("porcelain"), QStringLiteral("bamboo"), QStringLiteral("sunrise"),
          QStringLiteral("sakura"), QStringLiteral("rosewood"), QStringLiteral("ink"),    QStringLiteral("autumn"),
          QStringLiteral("ocean"), QStringLiteral("night"),     QStringLiteral("contrast"), QStringLiteral("system")};
}

bool desktopPrefersDark() {
  const QPalette& p = stock().palette;
  return p.color(QPalette::Window).lightness() < p.color(QPalette::WindowText).lightness();
}

Skin loadSkin(const QString& id) {
  ensureResources();
  Skin skin;
  const QString path = QStringLiteral(":/skins/%1.ini").arg(id);
  if (id.isEmpty() || !QFile::exists(path)) return skin;
  QSettings ini(path, QSettings::IniFormat);
  skin.id = id;
  skin.name = ini.value(QStringLiteral("skin/name")).toString();
  skin.scheme = ini.value(QStringLiteral("skin/scheme")).toString();
  if (skin.scheme == QLatin1String("system")) {
    // Follows the desktop: the dark skin's colours on a dark desktop, the stock look otherwise.
    Skin resolved = loadSkin(desktopPrefersDark() ? QStringLiteral("night") : QString::fromLatin1(kDefaultSkin));
    resolved.id = skin.id;
    resolved.name = skin.name;
    return resolved;
  }
  if (skin.scheme == QLatin1String("stock")) {
    // The platform's look, except that a selected row must stay readable: Fusion's own blue
    // gives white text only 3.7:1, so the selection is darkened until it reaches 4.5:1.
    QPalette p = stock().palette;
    p.setColor(QPalette::All, QPalette::Link, QColor(0x8B, 0x00, 0x00));
    p.setColor(QPalette::All, QPalette::LinkVisited, QColor(0x00, 0x00, 0xCC));
    QColor hl = p.color(QPalette::Highlight);
    for (int i = 0; i < 20 && contrastRatio(p.color(QPalette::HighlightedText), hl) < 4.5; ++i) hl = hl.darker(110);
    p.setColor(QPalette::All, QPalette::Highlight, hl);
    skin.palette = p;
    return skin;
  }
  QString sheet = templateSheet();
  QPalette palette = stock().palette;
  for (const Role& r : kRoles) {
    const QColor c(ini.value(QStringLiteral("colors/") + QLatin1String(r.key)).toString());
    if (!c.isValid()) return Skin{};  // a skin with a missing colour is not offered half-made
    palette.setColor(QPalette::All, r.role, c);
    sheet.replace(QLatin1Char('@') + QLatin1String(r.key) + QLatin1Char('@'), c.name());
  }
  for (const char* key : kSheetOnly) {
    const QColor c(ini.value(QStringLiteral("colors/") + QLatin1String(key)).toString());
    if (!c.isValid()) return Skin{};
    sheet.replace(QLatin1Char('@') + QLatin1String(key) + QLatin1Char('@'), c.name());
  }
  // Disabled text stays distinguishable but readable.
  QColor disabled = palette.color(QPalette::WindowText);
  disabled.setAlphaF(0.55);
  palette.setColor(QPalette::Disabled, QPalette::WindowText, disabled);
  palette.setColor(QPalette::Disabled, QPalette::Text, disabled);
  palette.setColor(QPalette::Disabled, QPalette::ButtonText, disabled);
  skin.palette = palette;
  skin.styleSheet = sheet;
  return skin;
}

bool applySkin(const QString& id) {
  stock();  // capture the platform's look before the first change
  const Skin skin = loadSkin(id);
  if (skin.id.isEmpty()) return false;
  if (skin.styleSheet.isEmpty()) {
    if (!stock().styleName.isEmpty()) QApplication::setStyle(QStyleFactory::create(stock().styleName));
  } else {
    // Fusion draws every control from the palette, so the colours reach what the sheet omits.
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
  }
  QApplication::setPalette(skin.palette);
  if (qApp->styleSheet() == skin.styleSheet) {
    // No new application sheet to trigger a repolish: widgets whose own sheets name palette
    // colours (palette(link), …) resolve them again here.
    for (QWidget* w : QApplication::allWidgets())
      if (!w->styleSheet().isEmpty()) w->setStyleSheet(w->styleSheet());
  } else {
    qApp->setStyleSheet(skin.styleSheet);
  }
  current() = id;
  return true;
}

QString currentSkin() { return current(); }

QString rememberedSkin(const QString& dataFolder) {
  QFile f(QDir(dataFolder).filePath(QStringLiteral("skin.ini")));
  if (dataFolder.isEmpty() || !f.open(QIODevice::ReadOnly)) return QString::fromLatin1(kDefaultSkin);
  for (const QByteArray& raw : f.readAll().split('\n')) {
    const QString line = QString::fromUtf8(raw).trimmed();
    if (!line.startsWith(QLatin1String("skin="))) continue;
    const QString id = line.mid(5);
    if (id == QLatin1String(kDefaultSkin) || skinIds().contains(id)) return id;
  }
  return QString::fromLatin1(kDefaultSkin);
}

QString rememberSkin(const QString& dataFolder, const QString& id) {
  if (dataFolder.isEmpty()) return QStringLiteral("数据文件夹尚未打开");
  // The program's one whole-file writer: every write and the sync are checked before the
  // rename, so a full disk leaves the old skin.ini, never an empty one.
  const std::filesystem::path file =
      std::filesystem::path(QDir(dataFolder).filePath(QStringLiteral("skin.ini")).toStdU32String());
  const QByteArray body = "[skin]\nskin=" + id.toUtf8() + "\n";
  const auto w = app::writeWholeFile(file, std::string_view(body.constData(), static_cast<size_t>(body.size())));
  return w ? QString() : QString::fromStdString(w.message);
}

double contrastRatio(const QColor& a, const QColor& b) {
  double la = luminance(a), lb = luminance(b);
  if (la < lb) std::swap(la, lb);
  return (la + 0.05) / (lb + 0.05);
}

}  // namespace navrelo::ui
