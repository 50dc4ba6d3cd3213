// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/waiting_panel.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace navrelo::ui {

// The constructor builds every child with the panel as parent and leaves the panel hidden, so
// nothing shows until start() is called. The timer drives tick(), and the stop button is passed on
// as the stopClicked signal.
WaitingPanel::WaitingPanel(QWidget* parent) : QGroupBox(parent) {
  setObjectName(QStringLiteral("分组框19"));
  setAutoFillBackground(true);
  // The selector names the object name set just above, so the gold border applies to this box only
  // and not to group boxes nested inside it. If one of the two names changes without the other,
  // the style is silently lost.
  setStyleSheet(QStringLiteral(
      "QGroupBox#分组框19{background:palette(base);color:palette(text);border:2px solid #B8860B;border-radius:6px;}"));
  auto* lay = new QVBoxLayout(this);
  lay->setContentsMargins(16, 12, 16, 12);
  lay->setSpacing(6);
  heading_ = new QLabel(QStringLiteral("正在生成名字,请等待……"), this);
  heading_->setObjectName(QStringLiteral("标签33"));
  QFont f = heading_->font();
  f.setPointSize(f.pointSize() + 2);
  f.setBold(true);
  heading_->setFont(f);
  bar_ = new QProgressBar(this);
  bar_->setObjectName(QStringLiteral("进度条100"));
  bar_->setRange(0, 100);
  bar_->setTextVisible(false);
  const char* lineNames[] = {"标签63", "标签64", "标签66"};
  for (int i = 0; i < 3; ++i) {
    modeLines_[i] = new QLabel(this);
    modeLines_[i]->setObjectName(QString::fromUtf8(lineNames[i]));
  }
  stopButton_ = new QPushButton(QStringLiteral("点击停止"), this);
  stopButton_->setObjectName(QStringLiteral("按钮7"));
  lay->addWidget(heading_);
  lay->addWidget(bar_);
  for (QLabel* line : modeLines_) lay->addWidget(line);
  lay->addWidget(stopButton_, 0, Qt::AlignHCenter);
  timer_ = new QTimer(this);
  timer_->setObjectName(QStringLiteral("等待时钟123"));
  connect(timer_, &QTimer::timeout, this, &WaitingPanel::tick);
  // The panel does not stop itself on a click. Whoever receives stopClicked must call stop().
  connect(stopButton_, &QPushButton::clicked, this, &WaitingPanel::stopClicked);
  hide();
}

void WaitingPanel::setModeLines(const QString& first, const QString& second, const QString& third) {
  modeLines_[0]->setText(first);
  modeLines_[1]->setText(second);
  modeLines_[2]->setText(third);
}

void WaitingPanel::start() {
  // The bar starts at 1 so that the first tick shows 2.
  bar_->setValue(1);
  show();
  raise();
  // 98 ticks make one full cycle, so at 30 ms each the bar sweeps in about 2.9 s.
  timer_->start(30);
}

void WaitingPanel::stop() {
  timer_->stop();
  hide();
}

bool WaitingPanel::timerActive() const { return timer_->isActive(); }
int WaitingPanel::progress() const { return bar_->value(); }

void WaitingPanel::tick() {
  // After any tick the value lies in 2..99. For example, 98 becomes 99, and 99 is reset to 1 and
  // then raised to 2, so the bar never reaches 100.
  if (bar_->value() > 98) bar_->setValue(1);
  bar_->setValue(bar_->value() + 1);
}

}  // namespace navrelo::ui
