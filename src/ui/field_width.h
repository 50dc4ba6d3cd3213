// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Text fields sized for the longest value they are given, so that a date or a clock reading
// is never shown with its first digits scrolled out ("!6年12月14日…", "2026-12-1").
#include <QAbstractSpinBox>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionFrame>

namespace navrelo::ui {

// The width `e` needs to show `sample` whole: the text, the two pixels QLineEdit keeps either
// side of it, its text margins and its frame (a skin's border included, with a pixel to spare).
inline int fieldWidthFor(const QLineEdit* e, const QString& sample) {
  QStyleOptionFrame opt;
  opt.initFrom(e);
  const int frame = e->hasFrame() ? e->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &opt, e) : 0;
  const QMargins m = e->textMargins();
  return e->fontMetrics().horizontalAdvance(sample) + 2 * 2 + m.left() + m.right() + 2 * frame + 4;
}

inline void fitFieldTo(QLineEdit* e, const QString& sample) { e->setMinimumWidth(fieldWidthFor(e, sample)); }

// A date box: its text as for a field, and beside it the drop-down or arrow buttons.
inline void fitFieldTo(QAbstractSpinBox* box, const QString& sample) {
  QLineEdit probe;
  probe.setFont(box->font());
  box->setMinimumWidth(fieldWidthFor(&probe, sample) + box->style()->pixelMetric(QStyle::PM_ScrollBarExtent) + 8);
}

}  // namespace navrelo::ui
