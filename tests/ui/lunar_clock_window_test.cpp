// SPDX-License-Identifier: GPL-3.0-or-later
// The clock tool's window with a fake computer: a settable "now" and a system control that
// records what it is asked to do, so that no test changes the clock or shuts anything down.
#include <QAction>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QDateEdit>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <QtTest>

#include "clock/date_time_text.h"
#include "ui/clock/analog_clock.h"
#include "ui/clock/lunar_clock_window.h"
#include "ui/clock/lunar_month_calendar.h"
#include "ui/main_window.h"
#include "ui_support.h"

using namespace navrelo;
using namespace navrelo::ui;
using namespace navrelo::ui::testing;
using calendar::Moment;

namespace {

// Implements clock::SystemControl by recording each requested time and counting power-offs. It
// calls done synchronously with answer, which tests replace to make the following calls fail.
struct FakeSystem : clock::SystemControl {
  std::vector<Moment> setTimes;
  int powerOffs = 0;
  // Success with an empty error text until a test changes it.
  clock::SystemResult answer{true, {}};
  void setLocalTime(const Moment& m, Done done) override {
    setTimes.push_back(m);
    done(answer);
  }
  void powerOff(Done done) override {
    ++powerOffs;
    done(answer);
  }
};

// Holds the moment the window treats as now, along with the shared state and system. The now
// function in services() reads rig.now through this, so advance() moves the window's clock. Each
// test declares the Rig before its window so the Rig outlives it.
struct Rig {
  Moment now{2026, 12, 13, 1, 25, 30};
  std::shared_ptr<clock::ClockState> state = std::make_shared<clock::ClockState>();
  std::shared_ptr<FakeSystem> system = std::make_shared<FakeSystem>();
  LunarClockServices services() {
    return {state, system, [this] { return now; }};
  }
  // Moves through seconds, so minutes, hours and days roll over. For example, 01:25:30 plus 599 s
  // gives 01:35:29.
  void advance(long long seconds) { now = clock::momentOfSeconds(clock::secondsOf(now) + seconds); }
};

template <class T>
T* c(QWidget* w, const char* name) {
  return child<T>(w, name);
}

// Text of the named label, found with c<>.
QString text(QWidget* w, const char* label) { return c<QLabel>(w, label)->text(); }

}  // namespace

class LunarClockWindowTest : public QObject {
  Q_OBJECT
 private slots:
  // Runs before every test, so every conversion between local time and UTC uses the same offset.
  void init() { qputenv("TZ", "Asia/Shanghai"); }

  // With now at 2026-12-13 01:25:30, the defaults are derived from it. The reminder field is one
  // hour on (02:25:30) and the shutdown field ten minutes on (01:35:30). Labels 6, 7 and 10 read
  // 8, 16 and 13 hours earlier.
  void openingFillsEveryField() {
    RecordingMessages msgs;
    Rig rig;
    LunarClockWindow w(rig.services());
    QCOMPARE(w.windowTitle(), QStringLiteral("农历时钟工具"));
    QCOMPARE(c<QLineEdit>(&w, "编辑框2")->text(), QStringLiteral("2026年12月13日1时25分30秒"));
    QCOMPARE(c<QLineEdit>(&w, "编辑框3")->text(), QStringLiteral("50"));
    QCOMPARE(c<QLineEdit>(&w, "编辑框4")->text(), QStringLiteral("2026年12月13日2时25分30秒"));
    QCOMPARE(c<QLineEdit>(&w, "编辑框5")->text(), QStringLiteral("现在有一件重要的事情要办!"));
    QCOMPARE(c<QLineEdit>(&w, "编辑框6")->text(), QStringLiteral("2026年12月13日1时35分30秒"));
    QCOMPARE(text(&w, "透明标签1"), QStringLiteral("2026年12月"));
    QCOMPARE(text(&w, "透明标签2"), QStringLiteral("13"));
    QCOMPARE(text(&w, "透明标签3"), QStringLiteral("星期日"));
    QCOMPARE(text(&w, "透明标签4"), QStringLiteral("01:25:30"));
    QCOMPARE(text(&w, "透明标签5"), QStringLiteral("农历:二零二六年十一月初五"));
    QCOMPARE(text(&w, "透明标签6"), QStringLiteral("四柱:丙午 庚子 辛酉 己丑"));
    QVERIFY(c<QLabel>(&w, "透明标签2")->styleSheet().contains(QStringLiteral("255,0,0")));
    QCOMPARE(c<QLineEdit>(&w, "公历柱编辑框")->text(), QStringLiteral("丙午 庚子 辛酉 己丑"));
    QCOMPARE(c<QLineEdit>(&w, "立春编辑框3")->text(), QStringLiteral("丙午 庚子 辛酉 己丑"));
    QCOMPARE(text(&w, "标签6"), QStringLiteral("2026年12月12日17时25分30秒 星期六"));
    QCOMPARE(text(&w, "标签7"), QStringLiteral("2026年12月12日9时25分30秒 星期六"));
    QCOMPARE(text(&w, "标签10"), QStringLiteral("2026年12月12日12时25分30秒 星期六"));
    QVERIFY(c<QPlainTextEdit>(&w, "编辑框农历")->toPlainText().startsWith(QStringLiteral("    ")));
    // A new window starts by following the computer's time.
    QVERIFY(rig.state->follow);
    // The converter follows its fields: 23:30 is already the next day's 子 hour.
    c<QLineEdit>(&w, "公历时编辑框")->setText(QStringLiteral("23"));
    QVERIFY(c<QLineEdit>(&w, "公历柱编辑框")->text().endsWith(QStringLiteral("子")));
    c<QLineEdit>(&w, "公历时编辑框")->setText(QStringLiteral("25"));
    // Hour 25 cannot be read as a time, and the pillar field says so instead of keeping the old
    // value.
    QVERIFY(c<QLineEdit>(&w, "公历柱编辑框")->text().contains(QStringLiteral("时间无效")));
  }

  // Each page must fit at least its listed size, and the window must equal the tab control plus a
  // 14×38 margin. Pages are visited in the order 1, 2, 3, 4, 0, so every step is a real page
  // change, and the loop ends back on page 0.
  void pageSizesAndWhatEachPageShows() {
    Rig rig;
    LunarClockWindow w(rig.services());
    w.show();
    // Indexed by page number, not by visit order.
    const QSize sizes[] = {{380, 326}, {287, 218}, {250, 290}, {410, 312}, {380, 286}};
    for (int i : {1, 2, 3, 4, 0}) {
      w.tabs()->setCurrentIndex(i);
      const QSize page = w.tabs()->size();
      QVERIFY2(page.width() >= sizes[i].width() && page.height() >= sizes[i].height(), qPrintable(QString::number(i)));
      QCOMPARE(w.size(), page + QSize(14, 38));
    }
    // Page 0: the explanation toggles with the calendar; a page change brings the calendar back.
    auto* lunarCal = c<QWidget>(&w, "农历月历1");
    auto* lunarText = c<QWidget>(&w, "编辑框农历");
    c<QPushButton>(&w, "按钮公历说明")->click();
    QVERIFY(lunarText->isVisible() && !lunarCal->isVisible());
    w.tabs()->setCurrentIndex(1);
    c<QPushButton>(&w, "按钮4")->click();
    QVERIFY(c<QWidget>(&w, "编辑框公历")->isVisible());
    c<QPushButton>(&w, "按钮5")->click();
    QVERIFY(!c<QWidget>(&w, "编辑框公历")->isVisible() && c<QWidget>(&w, "月历1")->isVisible());
    w.tabs()->setCurrentIndex(0);
    QVERIFY(!lunarText->isVisible() && lunarCal->isVisible());
    // The lunar view still names the days; today selects now.
    c<QRadioButton>(&w, "单选框2")->click();
    QVERIFY(qobject_cast<LunarMonthCalendar*>(lunarCal)->lunarView());
    // Selecting 2026-03-09 in the lunar view fills the info label with that day's lunar date.
    qobject_cast<QCalendarWidget*>(lunarCal)->setSelectedDate(QDate(2026, 3, 9));
    QVERIFY(text(&w, "农历信息").startsWith(QStringLiteral("农历二零二六年正月廿一")));

    // Page 2: the term list of the calendar's year, the converter, and back to the card.
    w.tabs()->setCurrentIndex(2);
    auto* card = c<QWidget>(&w, "图片框4");
    auto* list = c<QListWidget>(&w, "选择列表框1");
    auto* converter = c<QWidget>(&w, "图片框5");
    QVERIFY(card->isVisible());
    c<QPushButton>(&w, "按钮7")->click();
    QVERIFY(list->isVisible() && !card->isVisible());
    // The list holds 24 entries, all of the calendar's year 2026. It starts with the entry in
    // February and ends with the one in January of the same year.
    QCOMPARE(list->count(), 24);
    QCOMPARE(list->item(0)->text(), QStringLiteral("立春:2026年2月4日4时2分8秒"));
    QVERIFY(list->item(23)->text().startsWith(QStringLiteral("大寒:2026年1月")));
    c<QPushButton>(&w, "按钮8")->click();
    QVERIFY(converter->isVisible() && !list->isVisible() && !card->isVisible());
    // The converter shows the date selected on page 0 earlier, 2026-03-09, as its lunar date.
    QCOMPARE(text(&w, "透明标签11"), QStringLiteral("农历日期:2026年1月21日"));
    // Each of the three views hides the other two, so exactly one is visible after every click.
    c<QPushButton>(&w, "按钮10")->click();
    QVERIFY(card->isVisible() && !converter->isVisible() && !list->isVisible());
  }

  // The Gregorian month grid shows all seven weekdays, in the usual font and in one twice as
  // large (as at 200 % scaling).
  void gregorianGridShowsTheWholeWeek() {
    // A fresh window per factor, with its font scaled before it is shown, so the layout is
    // computed for that size.
    for (const qreal factor : {1.0, 2.0}) {
      Rig rig;
      LunarClockWindow w(rig.services());
      QFont f = w.font();
      f.setPointSizeF(f.pointSizeF() * factor);
      w.setFont(f);
      w.show();
      QVERIFY(QTest::qWaitForWindowExposed(&w));
      w.tabs()->setCurrentIndex(1);
      auto* cal = c<QCalendarWidget>(&w, "月历1");
      auto* grid = cal->findChild<QTableView*>();
      QVERIFY(grid);
      // The grid gets its width only after layout, so the test waits for it.
      QTRY_VERIFY(grid->isVisible() && grid->viewport()->width() > 0);
      const QString label = QStringLiteral("font x%1").arg(factor);
      // The calendar lies wholly inside its page, which lies inside the tab control.
      QWidget* page = w.tabs()->currentWidget();
      QVERIFY2(page->rect().contains(cal->geometry()), qPrintable(label));
      QVERIFY2(w.tabs()->rect().contains(page->geometry()), qPrintable(label));
      QVERIFY2(cal->width() >= cal->minimumSizeHint().width(), qPrintable(label));
      // Sunday to Saturday each have a column inside the grid's view.
      QCOMPARE(grid->model()->columnCount(), 7);
      for (int col = 0; col < 7; ++col) {
        const int left = grid->columnViewportPosition(col);
        // Each column's right edge may pass the viewport by at most one pixel, which allows for
        // rounding when the width is shared among seven columns.
        QVERIFY2(left >= 0 && left + grid->columnWidth(col) <= grid->viewport()->width() + 1,
                 qPrintable(label + QStringLiteral(" column %1").arg(col)));
        // Every column must be wide enough for one Han character in the grid's font.
        QVERIFY2(grid->columnWidth(col) >= grid->fontMetrics().horizontalAdvance(QStringLiteral("六")),
                 qPrintable(label + QStringLiteral(" column %1").arg(col)));
      }
    }
  }

  // Starting the tasks reports exactly the ones that were armed, whichever is ticked alone.
  void startReportsWhatIsArmed() {
    // Each box is ticked on its own in a fresh window, and the status line must name only its
    // task.
    const std::pair<const char*, const char*> cases[] = {
        {"选择框1", "定时提醒保护视力"}, {"选择框2", "定时提醒事务处理"}, {"选择框3", "定时关机"}};
    for (const auto& [box, task] : cases) {
      RecordingMessages msgs;
      Rig rig;
      LunarClockWindow w(rig.services());
      c<QCheckBox>(&w, box)->setChecked(true);
      c<QPushButton>(&w, "按钮3")->click();
      // The box name doubles as the failure message.
      QVERIFY2(rig.state->anyTaskStarted(), box);
      QCOMPARE(w.statusLine()->text(), QStringLiteral("已开始：") + QString::fromUtf8(task));
      c<QCheckBox>(&w, box)->setChecked(false);
      w.close();
    }
    // All three at once are all named; none ticked says so and arms nothing.
    Rig rig;
    LunarClockWindow w(rig.services());
    for (const auto& [box, task] : cases) c<QCheckBox>(&w, box)->setChecked(true);
    c<QPushButton>(&w, "按钮3")->click();
    QCOMPARE(w.statusLine()->text(), QStringLiteral("已开始：定时提醒保护视力、定时提醒事务处理、定时关机"));
    for (const auto& [box, task] : cases) c<QCheckBox>(&w, box)->setChecked(false);
    c<QPushButton>(&w, "按钮3")->click();
    QCOMPARE(w.statusLine()->text(), QStringLiteral("没有选中要执行的事务"));
    QVERIFY(!rig.state->anyTaskStarted());
  }

  // The edit button enters editing and stops following the computer. Typed fields then survive
  // ticks, and confirm sends exactly one time, leaves editing and follows again. The analog clock
  // returns to the real hour, 1.
  void settingTheClock() {
    RecordingMessages msgs;
    Rig rig;
    LunarClockWindow w(rig.services());
    w.tabs()->setCurrentIndex(3);
    auto* edit = c<QPushButton>(&w, "按钮11");
    auto* cancel = c<QPushButton>(&w, "按钮1");
    auto* confirm = c<QPushButton>(&w, "按钮9");
    auto* date = c<QDateEdit>(&w, "公历日期框1");
    auto* analog = c<AnalogClock>(&w, "画板1");
    // Outside editing, only the edit button is enabled, and the hour field shows now's hour
    // without a leading zero.
    QVERIFY(edit->isEnabled() && !cancel->isEnabled() && !confirm->isEnabled() && !date->isEnabled());
    QCOMPARE(c<QLineEdit>(&w, "公历时编辑框1")->text(), QStringLiteral("1"));

    edit->click();
    QVERIFY(!edit->isEnabled() && cancel->isEnabled() && confirm->isEnabled() && date->isEnabled());
    QVERIFY(!rig.state->follow);
    c<QLineEdit>(&w, "公历时编辑框1")->setText(QStringLiteral("15"));
    c<QLineEdit>(&w, "公历分编辑框1")->setText(QStringLiteral("40"));
    c<QLineEdit>(&w, "公历秒编辑框1")->setText(QStringLiteral("5"));
    // A tick while editing must leave the typed time on the clock face.
    rig.advance(1);
    w.tick();  // the typed time stays on the clock
    QCOMPARE(analog->hour(), 15);
    QCOMPARE(analog->minute(), 40);
    date->setDate(QDate(2027, 1, 2));
    confirm->click();
    QCOMPARE(rig.system->setTimes.size(), size_t(1));
    // Date from the date box, time from the three typed fields.
    QCOMPARE(calendar::formatMoment(rig.system->setTimes[0]), std::string("2027-01-02 15:40:05"));
    QVERIFY(edit->isEnabled() && !cancel->isEnabled() && !confirm->isEnabled() && !date->isEnabled());
    QVERIFY(rig.state->follow);
    QCOMPARE(analog->hour(), 1);

    // A refusal by the system is reported; an impossible time is refused before asking.
    rig.system->answer = {false, "Interactive authentication required."};
    edit->click();
    confirm->click();
    // The failure arrives through the done callback, so QTRY waits for the message.
    QTRY_COMPARE(msgs.shown.size(), size_t(1));
    QCOMPARE(msgs.last(), QStringLiteral("修改系统日期和时间失败：Interactive authentication required."));
    edit->click();
    c<QLineEdit>(&w, "公历时编辑框1")->setText(QStringLiteral("24"));
    confirm->click();
    QTRY_COMPARE(msgs.shown.size(), size_t(2));
    QVERIFY(msgs.last().startsWith(QStringLiteral("公历时间无效")));
    // Two requests were made: the refused attempt reached the system, but hour 24 was rejected
    // before any request.
    QCOMPARE(rig.system->setTimes.size(), size_t(2));
    // Cancelling follows the computer again.
    cancel->click();
    QVERIFY(rig.state->follow && edit->isEnabled());
  }

  // The default shutdown time is now plus 600 s, which matches the progress maximum of 600. After
  // 599 s, one second is left. A jump of 3 s passes the due second 600 and lands on 602, and the
  // shutdown must still fire exactly once.
  void shutdownFiresOnceAndCancelStopsIt() {
    RecordingMessages msgs;
    Rig rig;
    LunarClockWindow w(rig.services());
    c<QCheckBox>(&w, "选择框3")->setChecked(true);
    c<QPushButton>(&w, "按钮3")->click();
    rig.advance(599);
    w.tick();
    QCOMPARE(rig.system->powerOffs, 0);
    QVERIFY(w.statusLine()->text().contains(QStringLiteral("还剩 00:01")));
    QCOMPARE(c<QProgressBar>(&w, "进度条3")->maximum(), 600);
    QCOMPARE(c<QProgressBar>(&w, "进度条3")->value(), 599);
    rig.advance(3);  // the due second itself was skipped
    w.tick();
    // A tick after the due second fires once. The next tick, at 603, must not fire again.
    QCOMPARE(rig.system->powerOffs, 1);
    rig.advance(1);
    w.tick();
    QCOMPARE(rig.system->powerOffs, 1);

    // Started again, then cancelled: nothing happens at its time.
    c<QLineEdit>(&w, "编辑框6")->setText(QString::fromStdString(clock::dateTimeText(clock::momentOfSeconds(clock::secondsOf(rig.now) + 60))));
    c<QPushButton>(&w, "按钮3")->click();
    c<QPushButton>(&w, "按钮6")->click();
    QVERIFY(!c<QCheckBox>(&w, "选择框3")->isChecked());
    rig.advance(120);
    w.tick();
    QCOMPARE(rig.system->powerOffs, 1);

    // A failed shutdown is reported.
    rig.system->answer = {false, "Access denied"};
    // With the system refusing, the shutdown fires 5 s later and its error text is shown after the
    // fixed prefix.
    c<QLineEdit>(&w, "编辑框6")->setText(QString::fromStdString(clock::dateTimeText(clock::momentOfSeconds(clock::secondsOf(rig.now) + 5))));
    c<QCheckBox>(&w, "选择框3")->setChecked(true);
    c<QPushButton>(&w, "按钮3")->click();
    rig.advance(5);
    w.tick();
    QTRY_COMPARE(msgs.shown.size(), size_t(1));
    QCOMPARE(msgs.last(), QStringLiteral("关机失败：Access denied"));
  }

  // At 10:00:00, the task reminder is due at 10:00:20, and eye care after 50 minutes. Ticking 3000
  // single seconds brings the task reminder at second 20 and the eye-care notice at second 3000.
  // The eye-care progress bar then restarts from 0 and reads 30 after 30 s.
  void remindersAndTheirRefusals() {
    RecordingMessages msgs;
    Rig rig;
    rig.now = {2026, 12, 14, 10, 0, 0};
    LunarClockWindow w(rig.services());
    c<QCheckBox>(&w, "选择框1")->setChecked(true);
    c<QCheckBox>(&w, "选择框2")->setChecked(true);
    c<QLineEdit>(&w, "编辑框4")->setText(QStringLiteral("2026年12月14日10时0分20秒"));
    c<QLineEdit>(&w, "编辑框5")->setText(QStringLiteral("给宝宝冲奶粉"));
    c<QPushButton>(&w, "按钮3")->click();
    // Every second is ticked one by one, so no due second is skipped.
    for (int i = 0; i < 50 * 60; ++i) {
      rig.advance(1);
      w.tick();
    }
    QTRY_COMPARE(msgs.shown.size(), size_t(2));
    QCOMPARE(msgs.shown[0].title, QStringLiteral("别忘了！"));
    QCOMPARE(msgs.shown[0].text, QStringLiteral("给宝宝冲奶粉"));
    QCOMPARE(msgs.shown[1].title, QStringLiteral("休息一会吧！"));
    QCOMPARE(msgs.shown[1].text, QStringLiteral("你已经在电脑前面连续工作50分钟了，为了保护眼睛\n和你的身体，请注意休息！"));
    QCOMPARE(c<QProgressBar>(&w, "进度条1")->value(), 0);
    rig.advance(30);
    w.tick();
    QCOMPARE(c<QProgressBar>(&w, "进度条1")->value(), 30);

    // A past and an unreadable time never fire, and the status line says so.
    c<QCheckBox>(&w, "选择框1")->setChecked(false);
    c<QLineEdit>(&w, "编辑框4")->setText(QStringLiteral("2026年12月14日9时"));
    c<QCheckBox>(&w, "选择框3")->setChecked(true);
    c<QLineEdit>(&w, "编辑框6")->setText(QStringLiteral("今晚十点"));
    // A reminder time already past and a shutdown text that cannot be read are both named in the
    // status line. Neither fires over 600 ticks of 60 s.
    c<QPushButton>(&w, "按钮3")->click();
    QVERIFY(w.statusLine()->text().contains(QStringLiteral("“定时提醒事务处理”的时间已经过去")));
    QVERIFY(w.statusLine()->text().contains(QStringLiteral("“定时关机”的时间无法识别")));
    for (int i = 0; i < 600; ++i) {
      rig.advance(60);
      w.tick();
    }
    // Gives any queued message time to arrive before the count is checked.
    QTest::qWait(20);
    QCOMPARE(msgs.shown.size(), size_t(2));
    QCOMPARE(rig.system->powerOffs, 0);
  }

  // The tick timer runs every 1 s and the card timer every 60 s. With a shutdown armed, close asks
  // first. A no keeps the window, the timers and the shutdown. A yes disarms the shutdown and
  // stops both timers. The two shown messages are those two questions, and a window with nothing
  // armed asks nothing.
  void closingStopsTimersAndAsksAboutAPendingShutdown() {
    RecordingMessages msgs;
    Rig rig;
    LunarClockWindow w(rig.services());
    w.show();
    QVERIFY(w.tickTimer()->isActive() && w.cardTimer()->isActive());
    QCOMPARE(w.tickTimer()->interval(), 1000);
    QCOMPARE(w.cardTimer()->interval(), 60000);
    c<QCheckBox>(&w, "选择框3")->setChecked(true);
    c<QPushButton>(&w, "按钮3")->click();
    // confirms supplies the answer to the next question close asks.
    msgs.confirms = {false};
    QVERIFY(!w.close());
    QVERIFY(w.isVisible() && rig.state->shutdown.armed && w.tickTimer()->isActive());
    msgs.confirms = {true};
    QVERIFY(w.close());
    QVERIFY(!rig.state->shutdown.armed);
    QVERIFY(!w.tickTimer()->isActive() && !w.cardTimer()->isActive());
    QCOMPARE(msgs.shown.size(), size_t(2));

    LunarClockWindow quiet(rig.services());
    quiet.show();
    QVERIFY(quiet.close());
    QCOMPARE(msgs.shown.size(), size_t(2));
    QVERIFY(!quiet.tickTimer()->isActive() && !quiet.cardTimer()->isActive());
  }

  // The main window keeps at most one clock window. It is non-modal and deleted on close, and the
  // toolbar action and the profile page button both reach the same instance.
  void oneWindowFromTheMainWindow() {
    RecordingMessages msgs;
    QTemporaryDir dir;
    MainWindow m(isolatedOptions(dir.path()));
    m.buildAllPages();
    QWidget* first = openLunarClock(m);
    QVERIFY(first && first->isVisible());
    // A second open returns the window already open instead of making a new one.
    QCOMPARE(openLunarClock(m), first);
    QVERIFY(first->testAttribute(Qt::WA_DeleteOnClose));
    QVERIFY(!first->isModal());
    QPointer<QWidget> gone(first);
    first->close();
    QTRY_VERIFY(gone.isNull());
    // The toolbar's 万年历 and the profile page's 查询万年历 open the same one window.
    QAction* toolbar = nullptr;
    for (QAction* a : m.findChildren<QAction*>())
      if (a->text() == QStringLiteral("万年历")) toolbar = a;
    QVERIFY(toolbar);
    toolbar->trigger();
    QWidget* second = m.auxWindow(AuxWindow::LunarClock);
    QVERIFY(second && second->isVisible());
    c<QPushButton>(&m, "按钮12")->click();
    QCOMPARE(m.auxWindow(AuxWindow::LunarClock), second);
    second->close();
  }

  // Renders the five pages; the hands are where the time puts them. With NAVRELO_UI_SHOTS=<dir>
  // the pictures are saved there for a look.
  void pagesRender() {
    // At 15:40 the hands have fixed places on the face. The face is scaled to 160×160 around the
    // centre (80,80), and a pixel with gray below 60 counts as part of a hand.
    Rig rig;
    rig.now = {2026, 3, 9, 15, 40, 0};
    LunarClockWindow w(rig.services());
    w.show();
    const QString dir = qEnvironmentVariable("NAVRELO_UI_SHOTS");
    for (int i = 0; i < 5; ++i) {
      w.tabs()->setCurrentIndex(i);
      QTest::qWait(50);
      const QImage img = w.grab().toImage();
      // Images are written only when the variable names a directory; otherwise they are only
      // grabbed.
      if (!dir.isEmpty()) img.save(QStringLiteral("%1/clock-page%2.png").arg(dir).arg(i));
    }
    w.tabs()->setCurrentIndex(2);
    c<QPushButton>(&w, "按钮8")->click();
    if (!dir.isEmpty()) w.grab().save(dir + QStringLiteral("/clock-page2-converter.png"));
    c<QPushButton>(&w, "按钮7")->click();
    if (!dir.isEmpty()) w.grab().save(dir + QStringLiteral("/clock-page2-terms.png"));
    w.tabs()->setCurrentIndex(0);
    c<QRadioButton>(&w, "单选框2")->click();
    if (!dir.isEmpty()) w.grab().save(dir + QStringLiteral("/clock-page0-lunar-view.png"));
    w.tabs()->setCurrentIndex(3);
    auto* analog = c<AnalogClock>(&w, "画板1");
    const QImage face = analog->grab().toImage().scaled(160, 160);
    auto dark = [&](int x, int y) { return qGray(face.pixel(x, y)) < 60; };
    // Hour hand at u = 6 (18 degrees below three o'clock), minute hand at 40 (150 degrees).
    QVERIFY(dark(80 + 20, 80 + 6));
    QVERIFY(dark(80 - 26, 80 + 15));
    // (60,74) mirrors the hour-hand point (100,86) through the centre, so a hand drawn the wrong
    // way round fails this check.
    QVERIFY(!dark(80 - 20, 80 - 6));
  }
};

QTEST_MAIN(LunarClockWindowTest)
#include "lunar_clock_window_test.moc"
