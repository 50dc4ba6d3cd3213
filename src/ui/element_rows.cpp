// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/element_rows.h"

#include <QGridLayout>
#include <QLabel>

#include "domain/ganzhi.h"
#include "names/stored_columns.h"

namespace navrelo::ui {

namespace {
// Object names, captions and name suffixes are indexed by row 0–3. Row 0 has no suffix, so the
// boxes are named e.g. "选择框_金" in row 0 and "选择框_金2" in row 2.
const char* const kSwitchNames[4] = {"选择框_第二个字五行限定", "选择框_第三个字五行限定",
                                     "选择框所以的字必须带五行", "选择框所以的字不能带五行"};
const char* const kSwitchCaptions[4] = {"第二个字五行限定", "第三个字五行限定",
                                        "所有的字必须带五行（含姓）", "所有的字不能带五行（含姓）"};
const char* const kRowSuffix[4] = {"", "1", "2", "3"};
}  // namespace

ElementRows::ElementRows(bool row3TicksAll, QWidget* parent)
    : QWidget(parent), row3TicksAll_(row3TicksAll) {
  auto* grid = new QGridLayout(this);
  grid->setContentsMargins(4, 4, 4, 4);
  grid->setHorizontalSpacing(10);
  for (int r = 0; r < 4; ++r) {
    auto* sw = new QCheckBox(QString::fromUtf8(kSwitchCaptions[r]), this);
    sw->setObjectName(QString::fromUtf8(kSwitchNames[r]));
    switches_[r] = sw;
    grid->addWidget(sw, r, 0);
    for (int e = 0; e < 5; ++e) {
      const QString element = QString::fromStdString(std::string(domain::kElementTexts[static_cast<size_t>(e)]));
      auto* b = new QCheckBox(element, this);
      b->setObjectName(QStringLiteral("选择框_") + element +
                       QString::fromUtf8(kRowSuffix[r]));
      // Boxes start disabled and become usable only after their row's switch is ticked
      // (enableRow).
      b->setEnabled(false);
      boxes_[r][e] = b;
      grid->addWidget(b, r, e + 1);
    }
    // clicked (not toggled): the rules run on the user's click only, so that setting a box from code never re-runs them.
    connect(sw, &QCheckBox::clicked, this, [this, r] { onSwitch(r); });
  }
  // Column 6, past the switch and the five boxes, takes the spare width so that the boxes stay
  // packed to the left.
  grid->setColumnStretch(6, 1);
}

QStringList ElementRows::tickedElements(int row) const {
  QStringList out;
  for (QCheckBox* b : boxes_[row])
    if (b->isChecked()) out << b->text().remove(QLatin1Char(' '));
  return out;
}

names::ElementRow ElementRows::row(int row) const {
  names::ElementRow r;
  r.on = rowOn(row);
  for (size_t e = 0; e < r.boxes.size(); ++e) r.boxes[e] = boxes_[row][e]->isChecked();
  return r;
}

void ElementRows::clearRow(int row) {
  for (QCheckBox* b : boxes_[row]) {
    b->setChecked(false);
    b->setEnabled(false);
  }
}

void ElementRows::enableRow(int row) {
  for (QCheckBox* b : boxes_[row]) b->setEnabled(true);
}

void ElementRows::onSwitch(int row) {
  if (!switches_[row]->isChecked()) {
    // Unticking a switch unticks and disables only that row's boxes; the other rows keep their
    // state.
    clearRow(row);
    return;
  }
  // Rows 1 and 2 go together; rows 3 and 4 each exclude every other row.
  std::array<bool, 4> keep{};
  // Rows are zero-based here. Ticking row 0 or 1 keeps both and clears rows 2 and 3; ticking row 3
  // keeps only row 3 and clears rows 0, 1 and 2.
  if (row <= 1) keep = {true, true, false, false};
  else keep[row] = true;
  for (int r = 0; r < 4; ++r) {
    if (keep[r]) continue;
    clearRow(r);
    // setChecked from code emits toggled, not clicked, so clearing another switch never re-enters
    // onSwitch.
    switches_[r]->setChecked(false);
  }
  enableRow(row);
  // Only row index 2, and only when row3TicksAll_ is set, has all five boxes ticked for the user.
  if (row == 2 && row3TicksAll_)
    for (QCheckBox* b : boxes_[2]) b->setChecked(true);
}

}  // namespace navrelo::ui
