// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// 超级筛选: filters the stored names of the surname by elements, strokes, pinyin and characters.
#include <QWidget>
#include <array>

#include "ui/run_controller.h"
#include "ui/name_list_view.h"
#include "ui/window_core.h"
#include "ui/window_env.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QTimer;

namespace navrelo::names {
struct SuperFilterOptions;
}  // namespace navrelo::names

namespace navrelo::ui {

class ElementRows;

class SuperFilterWindow : public QWidget {
  Q_OBJECT
 public:
  explicit SuperFilterWindow(WindowEnvPtr env, QWidget* parent = nullptr);
  ~SuperFilterWindow() override;

  NameListView* list() const { return list_; }
  ElementRows* elementRows() const { return rows_; }
  bool filterRunning() const { return run_.running(); }
  const CancelToken& filterToken() const { return run_.token(); }
  // The options as the controls give them (the surname is the session's).
  names::SuperFilterOptions options() const;
  QString modeWord() const { return modeWord_; }

  void runFilter();
  void stopFilter();  // 停止
  void batchAdd();
  void deleteAll();
  void exportList(bool csv);

 signals:
  void filterFinished();

 protected:
  void closeEvent(QCloseEvent* e) override;

 private:
  QWidget* buildElementPage();
  QWidget* buildStrokePage();
  QWidget* buildPinyinPage();
  QWidget* buildCharacterPage();
  QWidget* buildQualityPage();
  void onRangeSwitch();
  // A filter run that failed: its rows go and the failure is shown (damage offers the repair).
  void showFailure(const Error& why);
  void onPinyinSwitch(int row);
  void findPinyin(int row);
  void movePicture();

  WindowEnvPtr env_;
  QString modeWord_;
  QTabWidget* tabs_ = nullptr;
  ElementRows* rows_ = nullptr;
  QComboBox* minScore_ = nullptr;
  QCheckBox* modeOnly_ = nullptr;
  QLabel* modeLabel_ = nullptr;
  QRadioButton* simplified_ = nullptr;
  QRadioButton* kangxi_ = nullptr;
  std::array<QCheckBox*, 3> rangeOn_{};
  std::array<QComboBox*, 3> from_{};
  std::array<QComboBox*, 3> to_{};
  std::array<QCheckBox*, 3> pinyinOn_{};
  std::array<QLineEdit*, 3> pinyin_{};
  std::array<QLineEdit*, 3> lookupChar_{};
  QLineEdit* mustContain_ = nullptr;
  QRadioButton* noGen_ = nullptr;
  QRadioButton* secondGen_ = nullptr;
  QRadioButton* lastGen_ = nullptr;
  QLineEdit* secondGenText_ = nullptr;
  QLineEdit* lastGenText_ = nullptr;
  std::array<QCheckBox*, 4> qualityOn_{};  // common characters, sound, unwanted words, no 慎用
  QPushButton* run_btn_ = nullptr;
  QPushButton* batch_ = nullptr;
  NameListView* list_ = nullptr;
  QWidget* pictureStrip_ = nullptr;
  QLabel* picture_ = nullptr;
  QTimer* timer2_ = nullptr;
  RunController<db::NameRecord> run_;  // rows as found: no texts built for the way
  RunController<Row> batchRun_;
};

}  // namespace navrelo::ui
