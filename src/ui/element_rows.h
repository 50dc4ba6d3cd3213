// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The four element rows of both filter windows: a switch followed by the boxes 金 木 水 火 土,
// with the rules that keep rows 1/2, row 3 and row 4 apart.
#include <QCheckBox>
#include <QWidget>
#include <array>

namespace navrelo::names {
struct ElementRow;
}  // namespace navrelo::names

namespace navrelo::ui {

class ElementRows : public QWidget {
  Q_OBJECT
 public:
  // With row3TicksAll, ticking the switch of row 3 also ticks its five boxes.
  explicit ElementRows(bool row3TicksAll, QWidget* parent = nullptr);

  QCheckBox* rowSwitch(int row) const { return switches_[row]; }
  QCheckBox* box(int row, int element) const { return boxes_[row][element]; }
  // Ticked elements of a row as their captions ("金" …), in the order 金 木 水 火 土.
  QStringList tickedElements(int row) const;
  bool rowOn(int row) const { return switches_[row]->isChecked(); }
  // The row as the core's filters take it: its switch and its ticked boxes.
  names::ElementRow row(int row) const;

 private:
  void onSwitch(int row);
  void clearRow(int row);
  void enableRow(int row);

  bool row3TicksAll_;
  std::array<QCheckBox*, 4> switches_{};
  std::array<std::array<QCheckBox*, 5>, 4> boxes_{};
};

}  // namespace navrelo::ui
