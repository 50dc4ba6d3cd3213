// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The 品质 column of the name lists: the verdict of the row's name (好 / 可 / 慎用) with its
// reasons as the cell's tooltip. Nothing is stored: the list's model judges the name whenever
// the column is drawn or its tooltip asked for (the judgement is a few table lookups), so a list of
// a million rows costs no more memory than before. The exports never see the column.
#include <QString>
#include <functional>

#include "quality/name_quality.h"

namespace navrelo::ui {

// The child the lists judge names for: the window hands in its profile's gender once; without
// it no character is held against a name's gender.
void setQualitySexSource(std::function<quality::Sex()> source);

// "品质".
QString qualityHeader();

// Verdict and tooltip of a full name whose surname has `surnameLength` characters (0: the
// surname is recognised from the surname table).
struct QualityCell {
  QString verdict;  // "好", "可", "慎用"
  QString reasons;  // one reason per line; a short all-clear for a name without any
};
QualityCell qualityCellOf(const QString& fullName, int surnameLength = 0);
// Only the verdict (no reason texts built).
quality::Verdict qualityOf(const QString& fullName, int surnameLength = 0);
QString qualityVerdictOf(const QString& fullName, int surnameLength = 0);

}  // namespace navrelo::ui
