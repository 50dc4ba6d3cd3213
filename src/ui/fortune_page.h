// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Page 3 of the main window: the star-sign fortune panel (birthday boxes, the sign in Chinese
// and English, the six horoscope buttons) beside two HTML views.
#include <QWidget>
#include <memory>

#include "ui/lookup_places.h"
#include "ui/run_controller.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QTabWidget;

namespace navrelo::ui {

class HtmlView;

class FortunePage : public QWidget {
  Q_OBJECT
 public:
  // The sign is refreshed on every page change of `host` (the main tab control).
  explicit FortunePage(QTabWidget* host, QWidget* parent = nullptr);
  ~FortunePage() override;

  QComboBox* yearBox() const { return year_; }
  QComboBox* monthBox() const { return month_; }
  QComboBox* dayBox() const { return day_; }
  QGroupBox* group() const { return group_; }
  // The horoscope pane (超文本浏览框1) and the six buttons, 0 今日运程 … 5 今年爱情运势.
  HtmlView* horoscopeView() const { return view1_; }
  QPushButton* horoscopeButton(int period) const;

  // Reads the month and day boxes and shows their sign in 标签今日运程1 (tag: its number) and
  // 标签星座英文.
  void refreshSign();

  // Where the horoscope lookups read services.ini and write jryc.htm.
  void setLookupPlaces(LookupPlacesSource places) { places_ = std::move(places); }
  // Reads the horoscope of the shown sign off the GUI thread and shows it in 超文本浏览框1;
  // false when another one is still running.
  bool startHoroscope(int period);
  bool horoscopeRunning() const { return task_.running(); }

 signals:
  // A horoscope button was pressed; period 0 今日运程 … 5 今年爱情运势.
  void horoscopeRequested(int period);

 protected:
  void resizeEvent(QResizeEvent* e) override;

 private:
  QGroupBox* group_;
  QWidget* groupArea_ = nullptr;  // the scroll area holding group_
  QComboBox* year_;
  QComboBox* month_;
  QComboBox* day_;
  QLabel* signLabel_;
  QLabel* englishLabel_;
  QPushButton* buttons_[6];
  HtmlView* view1_;
  HtmlView* view2_;
  QLabel* status_;
  LookupPlacesSource places_;
  RunController<char> task_;  // one horoscope at a time; its page comes back in `finished`
};

}  // namespace navrelo::ui
