// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Page "8紫微排盘" of MainWindow: the birth moment, sex and detail options on the right, the
// chart text grid in 编辑框紫微斗数排盘. The page reads its controls, asks the core for the chart
// and its text, and writes the text; it keeps no rules of its own.
#include <QWidget>
#include <functional>
#include <optional>

#include "ui/session.h"

class QButtonGroup;
class QComboBox;
class QGroupBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QScrollArea;

namespace navrelo::ui {

class ZiweiPage : public QWidget {
  Q_OBJECT
 public:
  explicit ZiweiPage(QWidget* parent = nullptr);

  // The form has no minute box: the minute is the profile's while its moment is shown, the
  // clock's once the user picks another. Tests fix the clock here.
  void setMinuteSource(std::function<int()> minute);

 public slots:
  // "确定": draws the chart of the chosen moment into the text box.
  void drawChart();
  // The profile's birth moment and sex go into the boxes and the chart is drawn: the page shows
  // the saved baby's chart as soon as it opens, and again whenever the profile is saved.
  void takeBirth(const navrelo::ui::BirthInput& birth);

 protected:
  void resizeEvent(QResizeEvent* e) override;

 private:
  void relayout();
  void fitFont();
  void tightenLines();

  QComboBox *year_, *month_, *day_, *hour_;
  QRadioButton* female_;
  QButtonGroup* chartDetail_;
  QButtonGroup* starDetail_;
  QGroupBox* options_;
  QScrollArea* optionsArea_ = nullptr;  // holds options_ while the window is too short
  QPushButton* ok_;                     // below the options, never scrolled out of sight
  QPlainTextEdit* text_;
  QLabel* yearNote_;                    // why the year pillar may differ from the birth chart's
  std::function<int()> minute_;
  std::optional<int> birthMinute_;      // the profile's minute while its moment is shown
};

}  // namespace navrelo::ui
