// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Skins: a palette and a style sheet carried as data in the program's resources (:/skins/*.ini
// plus one style-sheet template filled from each skin's colours). Applying one restyles the
// whole application at once, windows opened later included; the choice is remembered in
// skin.ini in the data folder.
#include <QColor>
#include <QList>
#include <QPalette>
#include <QString>

namespace navrelo::ui {

struct Skin {
  QString id;      // file name without .ini: "default", "night", …
  QString name;    // shown on its button: "墨夜"
  QString scheme;  // "light", "dark", "stock" (the platform's own look), "system" (follows it)
  QPalette palette;
  QString styleSheet;  // empty for "stock"
};

// The default skin's id and the twelve others in button order.
inline constexpr const char* kDefaultSkin = "default";
QStringList skinIds();

// Loads a skin from the resources; nullopt-like empty id when unknown. "system" resolves to the
// light default or the dark skin after the desktop's colour scheme.
Skin loadSkin(const QString& id);

// Applies a skin to the whole application; false (nothing changed) for an unknown id.
bool applySkin(const QString& id);
// The id last applied (kDefaultSkin before any call).
QString currentSkin();

// The remembered choice in <dataFolder>/skin.ini; the default for a missing, unreadable or
// unknown setting.
QString rememberedSkin(const QString& dataFolder);
// Writes the choice whole or not at all; the failure in words ("" when written).
QString rememberSkin(const QString& dataFolder, const QString& id);

// WCAG contrast ratio of two colours (1 … 21).
double contrastRatio(const QColor& a, const QColor& b);

// True when the desktop prefers dark colours (judged from the platform's own palette).
bool desktopPrefersDark();

}  // namespace navrelo::ui
