// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// 诗词模式: pick characters out of classical poems and generate every pair of them after the
// surname.
#include <QWidget>
#include <vector>

#include "domain/result.h"
#include "generation/poems.h"
#include "ui/run_controller.h"
#include "ui/name_list_view.h"
#include "ui/window_env.h"

class QCheckBox;
class QGroupBox;
class QLineEdit;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QScrollArea;
class QTreeWidget;
class QTreeWidgetItem;

namespace navrelo::ui {

class PoetryModeWindow : public QWidget {
  Q_OBJECT
 public:
  explicit PoetryModeWindow(WindowEnvPtr env, QWidget* parent = nullptr);
  ~PoetryModeWindow() override;

  NameListView* list() const { return list_; }
  const std::vector<QCheckBox*>& characterBoxes() const { return charBoxes_; }
  bool generating() const { return run_.busy(); }

  // Dynasty word without its number ("全部", "唐" …).
  void chooseDynasty(const QString& dynasty);
  void choosePoet(const QString& poet);
  void chooseTitle(const QString& title);
  void selectAll(bool selected);
  void confirmSelection();
  void clearCollected();
  void generate();

 signals:
  void generationFinished();

 protected:
  void closeEvent(QCloseEvent* e) override;

 private:
  void setBoxSelected(QCheckBox* box, bool selected);
  void destroyBoxes();
  void showReadFailure(const Error& why);

  WindowEnvPtr env_;
  QString poet_;
  generation::SourcePoem shown_;                 // the poem of the character boxes
  std::vector<generation::SourcePoem> poems_;    // the poems picks were confirmed from
  std::vector<generation::PickedCharacter> picks_;  // in the order they entered 编辑框诗内容
  QTreeWidget* poets_ = nullptr;
  QTreeWidget* titles_ = nullptr;
  QGroupBox* pickBox_ = nullptr;  // 分组框3: the chosen poem's character boxes
  QCheckBox* template_ = nullptr;
  QScrollArea* boxArea_ = nullptr;
  QWidget* boxCanvas_ = nullptr;
  std::vector<QCheckBox*> charBoxes_;
  QLineEdit* collected_ = nullptr;
  QPushButton* generate_ = nullptr;
  QPushButton* superFilter_ = nullptr;
  QProgressBar* progress_ = nullptr;
  QPlainTextEdit* pairsText_ = nullptr;
  NameListView* list_ = nullptr;
  RunController<Row> run_;
};

}  // namespace navrelo::ui
