// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/waiting_panel.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace navrelo::ui {

WaitingPanel::WaitingPanel(QWidget* parent) : QGroupBox(parent) {
  setObjectName(QStringLiteral("分组框19"));
  setAutoFillBackground(true);
  setStyleSheet(QStringLiteral(
      "QGroupBox#分组框19{background:palette(base);color:palette(text);border:2px solid #B8860B;border-radius:6px;}"));
  auto* lay = new QVBoxLayout(this);
  lay->setContentsMargins(16, 12, 16, 12);
  lay->setSpacing(6);
  label33_ = new QLabel(QStringLiteral("正在生成名字,请等待……"), this);
  label33_->setObjectName(QStringLiteral("标签33"));
  QFont f = label33_->font();
  f.setPointSize(f.pointSize() + 2);
  f.setBold(true);
  label33_->setFont(f);
  bar_ = new QProgressBar(this);
  bar_->setObjectName(QStringLiteral("进度条100"));
  bar_->setRange(0, 100);
  bar_->setTextVisible(false);
  label63_ = new QLabel(this);
  label63_->setObjectName(QStringLiteral("标签63"));
  label64_ = new QLabel(this);
  label64_->setObjectName(QStringLiteral("标签64"));
  label66_ = new QLabel(this);
  label66_->setObjectName(QStringLiteral("标签66"));
  stopButton_ = new QPushButton(QStringLiteral("点击停止"), this);
  stopButton_->setObjectName(QStringLiteral("按钮7"));
  lay->addWidget(label33_);
  lay->addWidget(bar_);
  lay->addWidget(label63_);
  lay->addWidget(label64_);
  lay->addWidget(label66_);
  lay->addWidget(stopButton_, 0, Qt::AlignHCenter);
  timer_ = new QTimer(this);
  timer_->setObjectName(QStringLiteral("等待时钟123"));
  connect(timer_, &QTimer::timeout, this, &WaitingPanel::tick);
  connect(stopButton_, &QPushButton::clicked, this, &WaitingPanel::stopClicked);
  hide();
}

void WaitingPanel::setModeLines(const QString& l63, const QString& l64, const QString& l66) {
  label63_->setText(l63);
  label64_->setText(l64);
  label66_->setText(l66);
}

void WaitingPanel::setLine63(const QString& text) { label63_->setText(text); }

void WaitingPanel::start() {
  bar_->setValue(1);
  show();
  raise();
  timer_->start(30);
}

void WaitingPanel::stop() {
  timer_->stop();
  hide();
}

bool WaitingPanel::timerActive() const { return timer_->isActive(); }
int WaitingPanel::progress() const { return bar_->value(); }

void WaitingPanel::tick() {
  if (bar_->value() > 98) bar_->setValue(1);
  bar_->setValue(bar_->value() + 1);
}

}  // namespace navrelo::ui
