// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/clock/calendar_pages.h"

#include <QCalendarWidget>
#include <QFile>
#include <QGridLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTextCharFormat>
#include <QVBoxLayout>

#include "ui/clock/lunar_month_calendar.h"

namespace navrelo::ui {

// Each non-empty line becomes one paragraph, trimmed, indented by four spaces and followed by a
// blank line: "a\n\n b " gives "    a\n\n    b\n\n", and empty input gives an empty string.
QString explanationText(const QString& paragraphs) {
  QString out;
  for (const QString& p : paragraphs.split(QLatin1Char('\n'), Qt::SkipEmptyParts))
    out += QStringLiteral("    ") + p.trimmed() + QStringLiteral("\n\n");
  return out;
}

namespace {

QString resourceText(const QString& path) {
  QFile f(path);
  // An unreadable resource gives an empty string, so the box is simply empty.
  return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

QPlainTextEdit* explanationBox(const char* name, const QString& resource, QWidget* parent) {
  auto* e = new QPlainTextEdit(parent);
  e->setObjectName(QString::fromUtf8(name));
  e->setReadOnly(true);
  e->setPlainText(explanationText(resourceText(resource)));
  // The cursor is moved to the start so the box opens scrolled to the top; the box stays hidden
  // until its button toggles it.
  e->moveCursor(QTextCursor::Start);
  e->hide();
  return e;
}

QPushButton* pushButton(const char* name, const char* caption, QWidget* parent) {
  auto* b = new QPushButton(QString::fromUtf8(caption), parent);
  b->setObjectName(QString::fromUtf8(name));
  return b;
}

// Lays `over` exactly over `under` and toggles which of the two is visible.
void toggleOver(QWidget* over, QWidget* under) {
  // Keeping the hidden widget's space holds the layout steady, so the geometry copied below still
  // marks the right place.
  QSizePolicy keep = under->sizePolicy();
  keep.setRetainSizeWhenHidden(true);
  under->setSizePolicy(keep);
  // The geometry is copied on each toggle, so the overlay follows any resize since the last
  // toggle.
  over->setGeometry(under->geometry());
  over->raise();
  const bool show = !over->isVisible();
  over->setVisible(show);
  under->setVisible(!show);
}

}  // namespace

// The lunar line spans the top row and the calendar the stretching middle row; the radio buttons
// and push buttons share the bottom row, with an empty stretching column between them.
LunarCalendarPage::LunarCalendarPage(TodayFn today, QWidget* parent) : QWidget(parent), today_(std::move(today)) {
  auto* grid = new QGridLayout(this);
  grid->setContentsMargins(4, 4, 4, 4);
  grid->setSpacing(3);
  lunarLine = new QLabel(this);
  lunarLine->setObjectName(QStringLiteral("农历信息"));
  lunarLine->setStyleSheet(QStringLiteral("color:palette(link);"));
  calendar = new LunarMonthCalendar(this);
  calendar->setObjectName(QStringLiteral("农历月历1"));
  explanation = explanationBox("编辑框农历", QStringLiteral(":/clock/lunar_calendar_intro.txt"), this);
  gregorianView = new QRadioButton(QStringLiteral("公历视图"), this);
  gregorianView->setObjectName(QStringLiteral("单选框1"));
  gregorianView->setChecked(true);
  lunarView = new QRadioButton(QStringLiteral("农历视图"), this);
  lunarView->setObjectName(QStringLiteral("单选框2"));
  explainButton = pushButton("按钮公历说明", "农历说明", this);
  todayButton = pushButton("按钮2", "今天", this);
  grid->addWidget(lunarLine, 0, 0, 1, 5);
  grid->addWidget(calendar, 1, 0, 1, 5);
  grid->addWidget(gregorianView, 2, 0);
  grid->addWidget(lunarView, 2, 1);
  grid->setColumnStretch(2, 1);
  grid->addWidget(explainButton, 2, 3);
  grid->addWidget(todayButton, 2, 4);
  grid->setRowStretch(1, 1);

  // This is also called once at the end of the constructor, so the label is filled before the
  // first selection change.
  auto showLunarLine = [this] { lunarLine->setText(calendar->selectedLunarText()); };
  connect(calendar, &QCalendarWidget::selectionChanged, this, showLunarLine);
  connect(todayButton, &QPushButton::clicked, this, [this] { calendar->setSelectedDate(today_()); });
  // toggled also fires for the button that switches off, and only the one switching on sets the
  // view, so each switch sets it once.
  connect(gregorianView, &QRadioButton::toggled, this, [this](bool on) {
    if (on) calendar->setLunarView(false);
  });
  connect(lunarView, &QRadioButton::toggled, this, [this](bool on) {
    if (on) calendar->setLunarView(true);
  });
  connect(explainButton, &QPushButton::clicked, this, [this] { toggleOver(explanation, calendar); });
  showLunarLine();
}

// Page switches call this so the page reopens on the calendar rather than on its explanation.
void LunarCalendarPage::showCalendar() {
  explanation->hide();
  calendar->show();
}

void GregorianCalendarPage::showCalendar() {
  explanation->hide();
  calendar->show();
}

GregorianCalendarPage::GregorianCalendarPage(TodayFn today, QWidget* parent)
    : QWidget(parent), today_(std::move(today)) {
  auto* grid = new QGridLayout(this);
  grid->setContentsMargins(3, 3, 3, 3);
  grid->setSpacing(3);
  calendar = new QCalendarWidget(this);
  calendar->setObjectName(QStringLiteral("月历1"));
  // Month and day names use the Chinese locale, weeks start on Sunday, and the Saturday and Sunday
  // headers are red.
  calendar->setLocale(QLocale(QLocale::Chinese, QLocale::China));
  calendar->setFirstDayOfWeek(Qt::Sunday);
  calendar->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
  calendar->setHorizontalHeaderFormat(QCalendarWidget::SingleLetterDayNames);
  QTextCharFormat weekend;
  weekend.setForeground(QColor(255, 0, 0));
  calendar->setWeekdayTextFormat(Qt::Saturday, weekend);
  calendar->setWeekdayTextFormat(Qt::Sunday, weekend);
  explanation = explanationBox("编辑框公历", QStringLiteral(":/clock/gregorian_calendar_intro.txt"), this);
  explainButton = pushButton("按钮4", "公历说明", this);
  todayButton = pushButton("按钮5", "今天", this);
  // The calendar spans three rows, and the stretching third row keeps both buttons at the top.
  grid->addWidget(calendar, 0, 0, 3, 1);
  grid->addWidget(explainButton, 0, 1);
  grid->addWidget(todayButton, 1, 1);
  grid->setRowStretch(2, 1);
  grid->setColumnStretch(0, 1);
  connect(todayButton, &QPushButton::clicked, this, [this] {
    // The explanation is closed first so the newly selected date is visible.
    showCalendar();
    calendar->setSelectedDate(today_());
  });
  connect(explainButton, &QPushButton::clicked, this, [this] { toggleOver(explanation, calendar); });
}

}  // namespace navrelo::ui
