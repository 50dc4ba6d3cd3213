// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Page 11 "11名字评分2": a surname from the profile and a typed given name, scored on request.
#include <QWidget>

#include "ui/session.h"

class QLineEdit;

namespace navrelo::ui {

class ScoringPage : public QWidget {
  Q_OBJECT
 public:
  explicit ScoringPage(Session& session, QWidget* parent = nullptr);
  // Text of 编辑框名字评分姓 without spaces.
  QString surname() const;
  void focusSurname();

 signals:
  void profileRequested();  // the surname is set on the profile page

 private:
  void onStart();
  bool eventFilter(QObject* obj, QEvent* e) override;

  Session& session_;
  QLineEdit* surname_ = nullptr;
  QLineEdit* given_ = nullptr;
  QWidget* hint_ = nullptr;
};

}  // namespace navrelo::ui
