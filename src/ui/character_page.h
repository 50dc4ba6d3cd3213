// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QString>

namespace navrelo::ui {

// The outcome of one dictionary lookup: the page file to show, or (file empty) the reason.
struct CharacterPage {
  QString file;
  QString error;
};

}  // namespace navrelo::ui
