// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Page 6 "6组合模式": the typed characters paired after the surname, stored and listed.
#include <QWidget>

#include "db/name_record.h"
#include "ui/run_controller.h"
#include "ui/session.h"

class QLineEdit;
class QPushButton;
class QTextEdit;

namespace navrelo::ui {

class NameList;

class CombinationPage : public QWidget {
  Q_OBJECT
 public:
  explicit CombinationPage(Session& session, QWidget* parent = nullptr);
  ~CombinationPage() override;

  NameList* list() const { return list_; }
  // "生成名字": a new run replaces the rows of any earlier one.
  void generate();
  bool generating() const { return run_.busy(); }

 signals:
  void generationFinished();

 private:
  Session& session_;
  NameList* list_ = nullptr;
  QLineEdit* input_ = nullptr;
  QTextEdit* pairs_ = nullptr;
  QPushButton* generate_ = nullptr;
  RunController<db::NameRecord> run_;
};

}  // namespace navrelo::ui
