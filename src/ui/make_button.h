// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A push button that carries its objectName, the way the windows look their buttons up.
#include <QPushButton>

namespace navrelo::ui {

inline QPushButton* makeButton(QWidget* parent, const char* name, const char* caption) {
  auto* b = new QPushButton(QString::fromUtf8(caption), parent);
  b->setObjectName(QString::fromUtf8(name));
  return b;
}

}  // namespace navrelo::ui
