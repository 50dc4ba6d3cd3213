// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// 数理筛选: keeps the stored names of the surname whose grid numbers, three talents and
// elements are in the allowed lists and whose score is at least 80.
#include <QDialog>
#include <QPointer>
#include <QWidget>

#include "ui/run_controller.h"
#include "ui/name_list_view.h"
#include "ui/window_core.h"
#include "ui/window_env.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace navrelo::ui {

class ElementRows;
class GridNumberPickerWindow;
class TalentPickerWindow;

class NumerologyFilterWindow : public QWidget {
  Q_OBJECT
 public:
  explicit NumerologyFilterWindow(WindowEnvPtr env, QWidget* parent = nullptr);
  ~NumerologyFilterWindow() override;

  NameListView* list() const { return list_; }
  ElementRows* elementRows() const { return rows_; }
  NumerologyFilterSettings settings() const;
  bool filterRunning() const { return run_.running(); }
  const CancelToken& filterToken() const { return run_.token(); }
  // The picker opened last by a "..." button (null when none is open).
  QDialog* openPicker() const { return picker_; }

  void runFilter();
  void batchAdd();
  // Opens the picker for a number box (天格, 人格, 地格, 外格, 总格 = 0..4) or the talents (5).
  void pick(int which);
  // "0000" with its last four digits replaced by the count.
  static QString counterText(long long n);

 signals:
  void filterFinished();

 protected:
  void closeEvent(QCloseEvent* e) override;

 private:
  WindowEnvPtr env_;
  ElementRows* rows_ = nullptr;
  QLineEdit* boxes_[6] = {};
  QLabel* counter_ = nullptr;
  QPushButton* batch_ = nullptr;
  NameListView* list_ = nullptr;
  QPointer<QDialog> picker_;
  RunController<db::NameRecord> run_;  // rows as found: no texts built for the way
  RunController<Row> batchRun_;
};

}  // namespace navrelo::ui
