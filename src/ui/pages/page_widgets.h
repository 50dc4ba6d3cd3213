// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Small builders the pages share: named buttons, labels and date boxes.
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QStringList>
#include <string_view>

#include "ui/qt_text.h"

namespace navrelo::ui::pages {

inline QPushButton* button(QWidget* parent, const char* name, const char* caption) {
  auto* b = new QPushButton(ToQString(caption), parent);
  b->setObjectName(ToQString(name));
  return b;
}

inline QLabel* label(QWidget* parent, const char* name, const char* caption) {
  auto* l = new QLabel(ToQString(caption), parent);
  // A null or empty name leaves the object name unset, so unnamed labels can pass "".
  if (name && *name) l->setObjectName(ToQString(name));
  return l;
}

inline QComboBox* combo(QWidget* parent, const char* name, const QStringList& items, const QString& current,
                        bool editable) {
  auto* c = new QComboBox(parent);
  c->setObjectName(ToQString(name));
  c->addItems(items);
  c->setEditable(editable);
  // The current text is set after the items are added. A non-editable box only switches to a
  // matching item, while an editable box takes any text.
  c->setCurrentText(current);
  c->setMaxVisibleItems(16);
  return c;
}

// The numbers are zero-padded to width; for example, numberItems(1, 12, 2) gives "01" … "12".
inline QStringList numberItems(int from, int to, int width) {
  QStringList out;
  for (int i = from; i <= to; ++i) out << QString::number(i).rightJustified(width, QLatin1Char('0'));
  return out;
}
inline QStringList yearItems() { return numberItems(1970, 2060, 4); }
inline QStringList monthItems() { return numberItems(1, 12, 2); }
inline QStringList dayItems() { return numberItems(1, 31, 2); }
// "00" is appended after 01–23, so midnight comes last in the hour list. The minute list ends the
// same way.
inline QStringList hourItems() { return numberItems(1, 23, 2) << QStringLiteral("00"); }
inline QStringList minuteItems() { return numberItems(1, 59, 2) << QStringLiteral("00"); }

}  // namespace navrelo::ui::pages
