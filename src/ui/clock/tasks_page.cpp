// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/clock/tasks_page.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include "ui/field_width.h"

namespace navrelo::ui {

namespace {

QLineEdit* field(const char* name, const QString& initial, QWidget* parent) {
  auto* e = new QLineEdit(initial, parent);
  e->setObjectName(QString::fromUtf8(name));
  return e;
}

// Starts with range 0 to 1 and value 0, so the bar shows empty.
QProgressBar* bar(const char* name, QWidget* parent) {
  auto* b = new QProgressBar(parent);
  b->setObjectName(QString::fromUtf8(name));
  b->setRange(0, 1);
  b->setValue(0);
  b->setTextVisible(false);
  b->setFixedHeight(10);
  return b;
}

// Task captions are bold so they stand out from the sentence rows beneath them.
QCheckBox* box(const char* name, const char* caption, QWidget* parent) {
  auto* b = new QCheckBox(QString::fromUtf8(caption), parent);
  b->setObjectName(QString::fromUtf8(name));
  QFont f = b->font();
  f.setBold(true);
  b->setFont(f);
  return b;
}

// A row of words and fields: the sentence a task reads as.
QHBoxLayout* sentence(std::initializer_list<QWidget*> parts) {
  // The row has no parent; addLayout on the page's layout takes ownership of it, while the widgets
  // in it are already parented to the page.
  auto* row = new QHBoxLayout;
  row->setSpacing(3);
  for (QWidget* w : parts) row->addWidget(w);
  return row;
}

}  // namespace

TasksPage::TasksPage(QWidget* parent) : QWidget(parent) {
  auto* v = new QVBoxLayout(this);
  v->setContentsMargins(6, 4, 6, 4);
  v->setSpacing(2);
  // Each piece of a sentence's wording is a separate label parented to the page.
  auto word = [this](const char* t) { return new QLabel(QString::fromUtf8(t), this); };

  eyeRestBox = box("选择框1", "定时提醒保护视力", this);
  eyeRestStart = field("编辑框2", {}, this);
  eyeRestMinutes = field("编辑框3", QStringLiteral("50"), this);
  // The interval field is narrow and centred because it holds only a few digits.
  eyeRestMinutes->setFixedWidth(40);
  eyeRestMinutes->setAlignment(Qt::AlignCenter);
  eyeRestBar = bar("进度条1", this);
  v->addWidget(eyeRestBox);
  v->addLayout(sentence({word("从"), eyeRestStart, word("起，每隔"), eyeRestMinutes, word("分钟提醒一次")}));
  v->addWidget(eyeRestBar);
  v->addSpacing(4);

  reminderBox = box("选择框2", "定时提醒事务处理", this);
  reminderTime = field("编辑框4", {}, this);
  reminderText = field("编辑框5", QStringLiteral("现在有一件重要的事情要办!"), this);
  reminderBar = bar("进度条2", this);
  // The moments are written out in full: the widest one a field is given shows whole.
  const QString widestMoment = QStringLiteral("2026年12月28日23时58分58秒");
  v->addWidget(reminderBox);
  // The message has a line of its own: beside the moment it would be cut.
  v->addLayout(sentence({word("到"), reminderTime, word("时提醒:")}));
  v->addWidget(reminderText);
  v->addWidget(reminderBar);
  v->addSpacing(4);

  shutdownBox = box("选择框3", "定时关机", this);
  shutdownTime = field("编辑框6", {}, this);
  shutdownBar = bar("进度条3", this);
  // The three moment fields are all sized to the widest moment, and the message field to its
  // default text.
  for (QLineEdit* e : {eyeRestStart, reminderTime, shutdownTime}) fitFieldTo(e, widestMoment);
  fitFieldTo(reminderText, reminderText->text());
  v->addWidget(shutdownBox);
  v->addLayout(sentence({word("到"), shutdownTime, word("时立即关闭计算机")}));
  v->addWidget(shutdownBar);
  // The stretch pushes the start and cancel buttons to the bottom of the page.
  v->addStretch(1);

  auto* buttons = new QHBoxLayout;
  startButton = new QPushButton(QStringLiteral("开始执行设定事务"), this);
  startButton->setObjectName(QStringLiteral("按钮3"));
  cancelButton = new QPushButton(QStringLiteral("取消所有执行事务"), this);
  cancelButton->setObjectName(QStringLiteral("按钮6"));
  // The leading stretch right-aligns the two buttons.
  buttons->addStretch(1);
  buttons->addWidget(startButton);
  buttons->addWidget(cancelButton);
  v->addLayout(buttons);
}

}  // namespace navrelo::ui
