// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Page 2 "2生辰八字": the inputs of the online birth-chart query, "测试八字" and the answer.
// The request runs on a worker; the page says that it runs and takes one request at a time.
#include <QWidget>

#include "ui/run_controller.h"
#include "ui/session.h"

class QComboBox;
class QLineEdit;
class QPushButton;

namespace navrelo::ui {

class HtmlView;

class ChartQueryPage : public QWidget {
  Q_OBJECT
 public:
  explicit ChartQueryPage(Session& session, QWidget* parent = nullptr);
  ~ChartQueryPage() override;

  // "测试八字": from this page's button or from the birth-chart page's (which cuts the answer
  // differently and comes here to show it).
  void query(bool fromChartPage);
  bool querying() const { return request_.busy(); }
  HtmlView* view() const { return view_; }

 signals:
  void queryFinished();

 private:
  void takeBirth(const BirthInput& birth, const QString& surname);

  Session& session_;
  QLineEdit* surname_ = nullptr;
  QLineEdit* given_ = nullptr;
  QComboBox* gender_ = nullptr;
  QComboBox* date_[5] = {};
  QPushButton* go_ = nullptr;
  HtmlView* view_ = nullptr;
  RunController<char> request_;
};

}  // namespace navrelo::ui
