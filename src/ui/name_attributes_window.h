// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// 查看各名字属性: every stored name of the surname with its attributes, best first.
#include <QWidget>

#include "ui/run_controller.h"
#include "ui/name_list_view.h"
#include "ui/window_env.h"

namespace navrelo::ui {

class NameAttributesWindow : public QWidget {
  Q_OBJECT
 public:
  explicit NameAttributesWindow(WindowEnvPtr env, QWidget* parent = nullptr);
  ~NameAttributesWindow() override;

  NameListView* list() const { return list_; }
  // True from the start of a fill until its last rows are listed.
  bool filling() const { return filling_; }
  void refill();

 signals:
  void fillFinished();

 protected:
  void closeEvent(QCloseEvent* e) override;

 private:
  WindowEnvPtr env_;
  NameListView* list_ = nullptr;
  RunController<db::NameRecord> run_;  // rows as found: no texts built for the way
  bool filling_ = false;
};

}  // namespace navrelo::ui
