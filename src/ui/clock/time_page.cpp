// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/clock/time_page.h"

#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "clock/world_clock.h"
#include "ui/clock/analog_clock.h"
#include "ui/field_width.h"

namespace navrelo::ui {

namespace {

// Hour, minute and second fields take at most four characters and are 30 pixels wide, centred.
QLineEdit* numberEdit(const char* name, QWidget* parent) {
  auto* e = new QLineEdit(parent);
  e->setObjectName(QString::fromUtf8(name));
  e->setMaxLength(4);
  e->setFixedWidth(30);
  e->setAlignment(Qt::AlignCenter);
  return e;
}

QPushButton* pushButton(const char* name, const char* caption, QWidget* parent) {
  auto* b = new QPushButton(QString::fromUtf8(caption), parent);
  b->setObjectName(QString::fromUtf8(name));
  return b;
}

}  // namespace

TimePage::TimePage(QWidget* parent) : QWidget(parent) {
  auto* v = new QVBoxLayout(this);
  v->setContentsMargins(4, 4, 4, 4);
  v->setSpacing(4);

  auto* top = new QHBoxLayout;
  clock = new AnalogClock(this);
  clock->setObjectName(QStringLiteral("画板1"));
  // The analogue clock keeps its own size at the top, while the world-time group, given stretch 1,
  // takes the remaining width.
  top->addWidget(clock, 0, Qt::AlignTop);
  worldGroup = new QGroupBox(QStringLiteral("世界时间"), this);
  worldGroup->setObjectName(QStringLiteral("分组框2"));
  auto* wv = new QVBoxLayout(worldGroup);
  wv->setContentsMargins(6, 4, 6, 4);
  wv->setSpacing(1);
  // The qualifier clock:: looks up only namespaces and types, so it reaches the clock namespace
  // rather than the clock member set just above.
  for (size_t i = 0; i < clock::kWorldClockZones.size(); ++i) {
    const auto& z = clock::kWorldClockZones[i];
    // Each zone provides a caption, plus object names for its caption label and its value label;
    // each value label is left empty here.
    worldCaption[i] = new QLabel(QString::fromUtf8(z.caption), worldGroup);
    worldCaption[i]->setObjectName(QString::fromUtf8(z.captionLabel));
    worldValue[i] = new QLabel(worldGroup);
    worldValue[i]->setObjectName(QString::fromUtf8(z.valueLabel));
    // Values use the palette's visited-link colour, so they follow the current theme.
    worldValue[i]->setStyleSheet(QStringLiteral("color:palette(link-visited);"));
    wv->addWidget(worldCaption[i]);
    wv->addWidget(worldValue[i]);
  }
  wv->addStretch(1);
  top->addWidget(worldGroup, 1);
  v->addLayout(top);

  auto* row = new QHBoxLayout;
  row->setSpacing(3);
  setDate = new QDateEdit(this);
  setDate->setObjectName(QStringLiteral("公历日期框1"));
  setDate->setCalendarPopup(true);
  setDate->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
  // The date field is sized to a sample date in the display format.
  fitFieldTo(setDate, QStringLiteral("2026-12-28"));
  setHour = numberEdit("公历时编辑框1", this);
  setMinute = numberEdit("公历分编辑框1", this);
  setSecond = numberEdit("公历秒编辑框1", this);
  row->addWidget(new QLabel(QStringLiteral("修改公历日期:"), this));
  row->addWidget(setDate);
  row->addSpacing(6);
  row->addWidget(new QLabel(QStringLiteral("公历时间:"), this));
  row->addWidget(setHour);
  row->addWidget(new QLabel(QStringLiteral(":"), this));
  row->addWidget(setMinute);
  row->addWidget(new QLabel(QStringLiteral(":"), this));
  row->addWidget(setSecond);
  row->addStretch(1);
  v->addLayout(row);

  auto* buttons = new QHBoxLayout;
  editButton = pushButton("按钮11", "修改时间", this);
  cancelButton = pushButton("按钮1", "取消时间修改", this);
  confirmButton = pushButton("按钮9", "确认时间修改", this);
  buttons->addWidget(editButton);
  buttons->addWidget(cancelButton);
  buttons->addWidget(confirmButton);
  buttons->addStretch(1);
  v->addLayout(buttons);
  auto* note = new QLabel(QStringLiteral("注意:本项修改为立即修改系统日期和时间!"), this);
  note->setObjectName(QStringLiteral("标签修改提示"));
  // The warning takes the palette's link colour.
  note->setStyleSheet(QStringLiteral("color:palette(link);"));
  v->addWidget(note);
  v->addStretch(1);
  // Runs last because it touches every button and field, and it opens the row in follow mode.
  setEditing(false);
}

// Only one of the two modes can be active: edit is enabled exactly when cancel and confirm are
// not. The date edit is disabled, while the time fields become read-only, so they still show their
// text.
void TimePage::setEditing(bool editing) {
  editButton->setEnabled(!editing);
  cancelButton->setEnabled(editing);
  confirmButton->setEnabled(editing);
  setDate->setEnabled(editing);
  for (QLineEdit* e : {setHour, setMinute, setSecond}) e->setReadOnly(!editing);
}

}  // namespace navrelo::ui
