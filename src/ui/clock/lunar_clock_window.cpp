// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/clock/lunar_clock_window.h"

#include <QCalendarWidget>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTimer>
#include <algorithm>
#include <iterator>

#include "clock/card.h"
#include "clock/date_time_text.h"
#include "platform/dbus_system_control.h"
#include "platform/world_time.h"
#include "ui/clock/analog_clock.h"
#include "ui/clock/calendar_pages.h"
#include "ui/clock/card_page.h"
#include "ui/clock/lunar_date_picker.h"
#include "ui/clock/lunar_month_calendar.h"
#include "ui/clock/tasks_page.h"
#include "ui/clock/time_page.h"
#include "ui/main_window.h"
#include "ui/message_service.h"
#include "ui/qt_text.h"

// Q_INIT_RESOURCE cannot be used inside a namespace, so the call is wrapped in a file-scope
// function, which the constructor calls first.
static void initClockResources() { Q_INIT_RESOURCE(lunar_clock); }

namespace navrelo::ui {

using calendar::Moment;

namespace {

// No validity check is made; an out-of-range moment gives an invalid QDate.
QDate dateOf(const Moment& m) { return QDate(m.year, m.month, m.day); }

// Tab-control size of each page; the window is 14 wider and 38 taller.
constexpr QSize kPageSizes[] = {{380, 326}, {287, 218}, {250, 290}, {410, 312}, {380, 286}};

void setBar(QProgressBar* bar, long long value, long long maximum) {
  // The maximum is at least 1, and the value is clamped to 0…maximum before the int cast; a value
  // of 700 with a maximum of 600 shows a full bar.
  bar->setMaximum(static_cast<int>(std::max(1LL, maximum)));
  bar->setValue(static_cast<int>(std::clamp(value, 0LL, maximum)));
}

// Gives one status message per problem, naming the task; kNone gives an empty string.
QString armProblemText(clock::ArmProblem p, const char* task) {
  const QString t = QString::fromUtf8(task);
  switch (p) {
    case clock::ArmProblem::kUnreadableTime: return QStringLiteral("“%1”的时间无法识别，不会执行").arg(t);
    case clock::ArmProblem::kPastTime: return QStringLiteral("“%1”的时间已经过去，不会执行").arg(t);
    case clock::ArmProblem::kBadPeriod: return QStringLiteral("“%1”的分钟数须为正整数，不会执行").arg(t);
    case clock::ArmProblem::kNone: break;
  }
  return {};
}

}  // namespace

LunarClockWindow::LunarClockWindow(LunarClockServices services, QWidget* parent)
    : QWidget(parent, Qt::Window), services_(std::move(services)), state_(*services_.state) {
  initClockResources();
  setObjectName(QStringLiteral("LunarClockWindow"));
  setWindowTitle(QStringLiteral("农历时钟工具"));
  // Reads services_.now on every call, so "今天" jumps to the current date rather than the opening
  // date.
  auto today = [this] { return dateOf(services_.now()); };

  tabs_ = new QTabWidget(this);
  tabs_->setObjectName(QStringLiteral("万年历选择夹"));
  tabs_->move(7, 7);
  // All five captions in view even on the narrow card page.
  tabs_->setStyleSheet(QStringLiteral("QTabBar::tab { padding: 4px 7px; }"));
  lunarPage_ = new LunarCalendarPage(today);
  gregorianPage_ = new GregorianCalendarPage(today);
  // The card page's terms and converter use the lunar page's selected day.
  cardPage_ = new CardPage([this] { return lunarPage_->calendar->selectedDate(); });
  timePage_ = new TimePage;
  tasksPage_ = new TasksPage;
  tabs_->addTab(lunarPage_, QStringLiteral("农历"));
  tabs_->addTab(gregorianPage_, QStringLiteral("公历"));
  tabs_->addTab(cardPage_, QStringLiteral("日历牌"));
  tabs_->addTab(timePage_, QStringLiteral("时间"));
  tabs_->addTab(tasksPage_, QStringLiteral("事务"));
  status_ = new QLabel(this);
  status_->setObjectName(QStringLiteral("状态标签"));
  status_->setStyleSheet(QStringLiteral("color:palette(link);"));

  tick_ = new QTimer(this);
  tick_->setObjectName(QStringLiteral("时钟1"));
  // tick runs every second, and the card's date texts are refreshed every minute.
  tick_->setInterval(1000);
  cardRefresh_ = new QTimer(this);
  cardRefresh_->setObjectName(QStringLiteral("时钟2"));
  cardRefresh_->setInterval(60000);
  connect(tick_, &QTimer::timeout, this, &LunarClockWindow::tick);
  connect(cardRefresh_, &QTimer::timeout, this, &LunarClockWindow::fillCard);

  connect(tabs_, &QTabWidget::currentChanged, this, &LunarClockWindow::pageChanged);
  TimePage* tp = timePage_;
  connect(tp->editButton, &QPushButton::clicked, this, &LunarClockWindow::beginClockEdit);
  connect(tp->cancelButton, &QPushButton::clicked, this, &LunarClockWindow::endClockEdit);
  connect(tp->confirmButton, &QPushButton::clicked, this, &LunarClockWindow::confirmClockEdit);
  // A typed hour, minute or second moves the analogue clock at once.
  auto typed = [this, tp] {
    // tick rewrites these fields while following, and those writes also fire textChanged; this
    // guard keeps them from having any effect here.
    if (state_.follow) return;
    state_.hour = clock::wholeNumberOf(tp->setHour->text().toStdString());
    state_.minute = clock::wholeNumberOf(tp->setMinute->text().toStdString());
    state_.second = clock::wholeNumberOf(tp->setSecond->text().toStdString());
    tp->clock->setTime(state_.hour, state_.minute, state_.second);
  };
  for (QLineEdit* e : {tp->setHour, tp->setMinute, tp->setSecond}) connect(e, &QLineEdit::textChanged, this, typed);
  connect(tasksPage_->startButton, &QPushButton::clicked, this, &LunarClockWindow::startTasks);
  connect(tasksPage_->cancelButton, &QPushButton::clicked, this, &LunarClockWindow::cancelTasks);

  // Opening: every date control at now, the converters at this time, the task fields at now,
  // now + 60 and now + 10 minutes, page 0, the card, then the clock follows the computer.
  const Moment now = services_.now();
  const QDate d = dateOf(now);
  lunarPage_->calendar->setSelectedDate(d);
  gregorianPage_->calendar->setSelectedDate(d);
  PillarConverter* cv = cardPage_->converter;
  cv->gregorianDate->setDate(d);
  tp->setDate->setDate(d);
  // Both converter halves start at the same time of day.
  for (QLineEdit* e : {cv->gHour, cv->lHour}) e->setText(QString::number(now.hour));
  for (QLineEdit* e : {cv->gMinute, cv->lMinute}) e->setText(QString::number(now.minute));
  for (QLineEdit* e : {cv->gSecond, cv->lSecond}) e->setText(QString::number(now.second));
  cv->lunarDate->setGregorianDate(d);
  const long long s = clock::secondsOf(now);
  tasksPage_->eyeRestStart->setText(ToQString(clock::dateTimeText(now)));
  // The reminder field starts at now + 60 minutes and the shutdown field at now + 10 minutes, both
  // counted in seconds passed to momentOfSeconds.
  tasksPage_->reminderTime->setText(ToQString(clock::dateTimeText(clock::momentOfSeconds(s + 60 * 60))));
  tasksPage_->shutdownTime->setText(ToQString(clock::dateTimeText(clock::momentOfSeconds(s + 10 * 60))));
  // Tasks started in an earlier opening were stopped when it closed.
  state_.stopTasks();
  // Called directly because currentChanged was connected only after the tabs were added, so the
  // first page's size is set here.
  pageChanged(0);
  fillCard();
  // Following is switched on before the first tick, so tick fills the time fields with the current
  // time.
  state_.follow = true;
  tick();
  tick_->start();
  cardRefresh_->start();
}

LunarClockWindow::~LunarClockWindow() = default;

void LunarClockWindow::pageChanged(int index) {
  // The card is hidden on every switch and shown again only by case 2.
  cardPage_->card->hide();
  switch (index) {
    case 0: lunarPage_->showCalendar(); break;
    case 1: gregorianPage_->showCalendar(); break;
    case 2: cardPage_->showCard(); break;
    // Entering the time page leaves edit mode and resumes following the computer's clock.
    case 3: endClockEdit(); break;
    default: break;
  }
  // -1 comes when the tab widget has no current page; indexes past the table keep the current
  // size.
  if (index < 0 || index >= int(std::size(kPageSizes))) return;
  // A page gets its usual size, or more where its controls need it (a larger font or scale
  // widens the month grid's seven columns).
  auto* stack = tabs_->findChild<QStackedWidget*>();
  // chrome is the tab bar and frame, taken as the tab widget's hint minus its page stack's; a
  // page's own hint plus chrome is the tab size it needs.
  const QSize chrome = stack ? tabs_->minimumSizeHint() - stack->minimumSizeHint() : QSize();
  const QSize size = kPageSizes[index].expandedTo(tabs_->widget(index)->minimumSizeHint() + chrome);
  tabs_->setFixedSize(size);
  // The status line sits 6 pixels below the tabs and spans their width less 4.
  status_->setGeometry(9, 7 + size.height() + 6, size.width() - 4, 22);
  // For page 0 at its usual 380×326, the window becomes 394×364.
  setFixedSize(size.width() + 14, size.height() + 38);
}

// Card dates come from services_.now at opening and on each cardRefresh_ timeout.
void LunarClockWindow::fillCard() { cardPage_->card->setCard(clock::cardTexts(services_.now())); }

void LunarClockWindow::tick() {
  const Moment now = services_.now();
  TimePage* tp = timePage_;
  if (state_.follow) {
    state_.hour = now.hour;
    state_.minute = now.minute;
    state_.second = now.second;
    tp->setHour->setText(QString::number(now.hour));
    tp->setMinute->setText(QString::number(now.minute));
    tp->setSecond->setText(QString::number(now.second));
  }
  // When not following, the clock shows the typed values that `typed` stored in state_.
  tp->clock->setTime(state_.hour, state_.minute, state_.second);
  cardPage_->card->setTime(ToQString(clock::clockText(now)));
  writeWorldClocks(now);
  runTasks(now);
}

void LunarClockWindow::writeWorldClocks(const Moment& now) {
  // Uses services_.instant when it is set, else converts local now to UTC; if no conversion is
  // possible, the world clocks keep their last text.
  const auto instant = services_.instant ? std::optional<long long>(services_.instant()) : platform::utcOfLocal(now);
  if (!instant) return;
  const auto texts = platform::worldClockTexts(*instant);
  // Bounded by both sizes, so extra texts or extra fields are left alone.
  for (size_t i = 0; i < texts.size() && i < timePage_->worldValue.size(); ++i)
    timePage_->worldValue[i]->setText(ToQString(texts[i]));
}

void LunarClockWindow::inform(const QString& text, const QString& title) {
  // The box is shown from the event loop after the current call returns, so tick and the task
  // handlers finish first.
  QTimer::singleShot(0, this, [this, text, title] { messages().information(this, text, title); });
}

void LunarClockWindow::runTasks(const Moment& now) {
  TasksPage* p = tasksPage_;
  if (state_.eyeRest.armed) {
    // eyeRest.period is in seconds; the message divides it by 60 to show minutes.
    const clock::EyeRestTick r = clock::tickEyeRest(state_.eyeRest, now);
    setBar(p->eyeRestBar, r.position, state_.eyeRest.period);
    if (r.fire)
      inform(QStringLiteral("你已经在电脑前面连续工作%1分钟了，为了保护眼睛\n和你的身体，请注意休息！")
                 .arg(state_.eyeRest.period / 60),
             QStringLiteral("休息一会吧！"));
  }
  if (state_.reminder.armed) {
    const clock::DueTick r = clock::tickDueOnce(state_.reminder, now);
    setBar(p->reminderBar, r.position, r.maximum);
    // Shows the reminder field's text as it reads when the task fires.
    if (r.fire) inform(p->reminderText->text(), QStringLiteral("别忘了！"));
  }
  if (state_.shutdown.armed) {
    const clock::DueTick r = clock::tickDueOnce(state_.shutdown, now);
    setBar(p->shutdownBar, r.position, r.maximum);
    // Until the task is due, the status line shows the due time and the remaining countdown each
    // second.
    if (!r.fire) {
      status_->setText(QStringLiteral("定时关机：%1 关机，还剩 %2")
                           .arg(ToQString(clock::dateTimeText(clock::momentOfSeconds(state_.shutdown.due))),
                                ToQString(clock::countdownText(r.remaining))));
    } else {
      status_->setText(QStringLiteral("定时关机：正在关机……"));
      // The power-off reply arrives later; QPointer makes it do nothing if the window is gone, and
      // only failures are reported.
      QPointer<LunarClockWindow> self(this);
      services_.system->powerOff([self](const clock::SystemResult& result) {
        if (!self || result.ok) return;
        self->status_->setText(QStringLiteral("定时关机失败"));
        self->inform(QStringLiteral("关机失败：%1").arg(ToQString(result.error)), QStringLiteral("定时关机"));
      });
    }
  }
}

void LunarClockWindow::startTasks() {
  TasksPage* p = tasksPage_;
  const Moment now = services_.now();
  QStringList problems, started;
  // Takes the task itself, not its flag: the flag is read after arming has set it.
  auto note = [&](clock::ArmProblem problem, const char* task, const auto& armedTask) {
    if (problem != clock::ArmProblem::kNone) problems << armProblemText(problem, task);
    else if (armedTask.armed) started << QString::fromUtf8(task);
  };
  // All three tasks are disarmed first, so a task left unchecked stops and only checked ones are
  // armed again.
  state_.eyeRest.armed = state_.reminder.armed = state_.shutdown.armed = false;
  if (p->eyeRestBox->isChecked()) {
    const int minutes = clock::wholeNumberOf(p->eyeRestMinutes->text().toStdString());
    note(clock::armEyeRest(state_.eyeRest, clock::taskMomentOf(p->eyeRestStart->text().toStdString()), minutes, now),
         "定时提醒保护视力", state_.eyeRest);
    // The eye-rest bar's range is the period in seconds, at least 1.
    p->eyeRestBar->setMaximum(std::max(1, minutes * 60));
  }
  if (p->reminderBox->isChecked()) {
    note(clock::armDueOnce(state_.reminder, clock::taskMomentOf(p->reminderTime->text().toStdString()), now),
         "定时提醒事务处理", state_.reminder);
    state_.reminderText = p->reminderText->text().toStdString();
    // The reminder and shutdown bars span from arming to the due time.
    setBar(p->reminderBar, 0, state_.reminder.due - state_.reminder.armedAt);
  }
  if (p->shutdownBox->isChecked()) {
    note(clock::armDueOnce(state_.shutdown, clock::taskMomentOf(p->shutdownTime->text().toStdString()), now),
         "定时关机", state_.shutdown);
    setBar(p->shutdownBar, 0, state_.shutdown.due - state_.shutdown.armedAt);
  }
  // Any problem takes over the status line ahead of the list of started tasks; with neither, it
  // says nothing was selected.
  if (!problems.isEmpty())
    status_->setText(problems.join(QStringLiteral("；")));
  else if (!started.isEmpty())
    status_->setText(QStringLiteral("已开始：") + started.join(QStringLiteral("、")));
  else
    status_->setText(QStringLiteral("没有选中要执行的事务"));
}

void LunarClockWindow::cancelTasks() {
  TasksPage* p = tasksPage_;
  for (QCheckBox* b : {p->eyeRestBox, p->reminderBox, p->shutdownBox}) b->setChecked(false);
  // Read before stopTasks, so the status says tasks were cancelled only when any had been started.
  const bool wasStarted = state_.anyTaskStarted();
  state_.stopTasks();
  for (QProgressBar* b : {p->eyeRestBar, p->reminderBar, p->shutdownBar}) b->setValue(0);
  status_->setText(wasStarted ? QStringLiteral("已取消所有执行事务") : QString());
}

void LunarClockWindow::beginClockEdit() {
  // Ticks stop overwriting the fields, so the clock follows what is typed.
  state_.follow = false;
  timePage_->setEditing(true);
}

void LunarClockWindow::endClockEdit() {
  timePage_->setEditing(false);
  state_.follow = true;
}

void LunarClockWindow::confirmClockEdit() {
  TimePage* tp = timePage_;
  const QDate d = tp->setDate->date();
  const Moment m{d.year(), d.month(), d.day(), clock::wholeNumberOf(tp->setHour->text().toStdString()),
                 clock::wholeNumberOf(tp->setMinute->text().toStdString()),
                 clock::wholeNumberOf(tp->setSecond->text().toStdString())};
  // The date must be valid, the hour 0–23, and the minute and second 0–59; anything else is
  // reported and no request is sent.
  if (!d.isValid() || m.hour < 0 || m.hour > 23 || m.minute < 0 || m.minute > 59 || m.second < 0 || m.second > 59) {
    inform(QStringLiteral("公历时间无效：时须在0到23之间，分和秒须在0到59之间。"), QStringLiteral("确认时间修改"));
    return;
  }
  QPointer<LunarClockWindow> self(this);
  // The request is answered later; only a failure is reported, and only while the window still
  // exists.
  services_.system->setLocalTime(m, [self](const clock::SystemResult& result) {
    if (!self || result.ok) return;
    self->inform(QStringLiteral("修改系统日期和时间失败：%1").arg(ToQString(result.error)), QStringLiteral("确认时间修改"));
  });
  // Edit mode ends at once without waiting for the reply, and the clock is set from services_.now
  // right away.
  endClockEdit();
  const Moment now = services_.now();
  state_.hour = now.hour;
  state_.minute = now.minute;
  state_.second = now.second;
  tp->clock->setTime(state_.hour, state_.minute, state_.second);
}

void LunarClockWindow::closeEvent(QCloseEvent* e) {
  // With a shutdown counting down, declining keeps the window open and the countdown running.
  if (state_.shutdown.armed &&
      !messages().confirm(this, QStringLiteral("定时关机正在倒计时，关闭本窗口将取消定时关机。\n确定取消关机并关闭窗口吗？"),
                          QStringLiteral("特别提示"))) {
    e->ignore();
    return;
  }
  // Nothing of this window acts while it is closed.
  state_.stopTasks();
  tick_->stop();
  cardRefresh_->stop();
  e->accept();
}

void registerLunarClock(MainWindow& main) {
  // One ClockState and one SystemControl holder are shared by every window this factory builds.
  auto state = std::make_shared<clock::ClockState>();
  auto system = std::make_shared<std::shared_ptr<clock::SystemControl>>();
  main.setWindowFactory(AuxWindow::LunarClock, [state, system](MainWindow& m) -> QWidget* {
    // The system bus is reached only once the tool is first used.
    if (!*system) *system = std::make_shared<platform::DbusSystemControl>();
    auto* w = new LunarClockWindow({state, *system, &clock::localNow, &platform::utcNow}, &m);
    // Each close deletes the window, and the next open builds a new one on the same state.
    w->setAttribute(Qt::WA_DeleteOnClose);
    return w;
  });
}

// Opens the window through the factory registered above.
QWidget* openLunarClock(MainWindow& main) { return main.openWindow(AuxWindow::LunarClock); }

}  // namespace navrelo::ui
