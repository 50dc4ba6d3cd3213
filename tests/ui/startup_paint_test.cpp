// SPDX-License-Identifier: GPL-3.0-or-later
// The main window paints and answers before its data folder has finished opening.
#include <QApplication>
#include <QLabel>
#include <QTabWidget>
#include <QTimer>
#include <QStyleFactory>
#include <QToolBar>
#include <QToolButton>
#include <QtTest>
#include <atomic>
#include <chrono>
#include <thread>

#include "app/app_data.h"
#include "ui/app_style.h"
#include "ui/main_window.h"
#include "ui/pages/mode_page.h"
#include "ui/pages/profile_page.h"
#include "ui/pages/scoring_page.h"
#include "ui_support.h"

using namespace navrelo::ui;
using namespace navrelo::ui::testing;

namespace {

// Counts the window's paint events and notes whether the open had finished by the first one.
struct PaintWatch : QObject {
  const std::atomic<bool>* openFinished = nullptr;
  int paints = 0;
  bool paintedBeforeOpen = false;
  int pagesAtFirstPaint = -1;  // pages of 高级选择夹1 built when the window first painted
  bool eventFilter(QObject* o, QEvent* e) override {
    if (e->type() == QEvent::Paint && paints++ == 0) {
      paintedBeforeOpen = !openFinished->load();
      pagesAtFirstPaint = builtPages(static_cast<MainWindow*>(o));
    }
    return false;
  }
  static int builtPages(MainWindow* w) {
    int n = 0;
    for (int i = 0; i < w->tabs()->count(); ++i) {
      const QWidget* tab = w->tabs()->widget(i);
      // A page not built yet is an empty holder.
      if (qobject_cast<const ModePage*>(tab) || !tab->findChildren<QWidget*>().isEmpty()) ++n;
    }
    return n;
  }
};

}  // namespace

class StartupPaintTest : public QObject {
  Q_OBJECT

 private slots:
  void windowPaintsBeforeTheDataFolderOpens() {
    QTemporaryDir root;
    RecordingMessages msgs;
    std::atomic<bool> release{false}, finished{false};
    MainWindowOptions o = testOptions(root.path());
    o.openAppData = [&](const navrelo::app::StartOptions& so) {
      while (!release.load()) std::this_thread::sleep_for(std::chrono::milliseconds(5));
      auto a = navrelo::app::openAppData(so);
      finished = true;
      return a;
    };
    MainWindow w(o);
    PaintWatch watch;
    watch.openFinished = &finished;
    w.installEventFilter(&watch);
    int ticks = 0;
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, [&] { ++ticks; });
    timer.start(10);
    w.show();

    // The open is held: the window must still paint and the event loop run.
    QVERIFY(QTest::qWaitFor([&] { return watch.paints > 0 && ticks >= 5; }, 10000));
    QVERIFY(watch.paintedBeforeOpen);
    QVERIFY(w.openingData());
    QVERIFY(!w.startupDone());
    QVERIFY(w.statusText().contains(QString::fromUtf8("正在打开数据文件夹")));
    QVERIFY(!w.centralWidget()->isEnabled());
    QVERIFY(!w.findChild<QToolBar*>()->isEnabled());
    QVERIFY(!w.database());

    release = true;
    QVERIFY(QTest::qWaitFor([&] { return w.startupDone(); }, 60000));
    QVERIFY(w.database());
    QVERIFY(w.centralWidget()->isEnabled());
    QVERIFY(w.findChild<QToolBar*>()->isEnabled());
    QVERIFY(!w.statusText().contains(QString::fromUtf8("正在打开数据文件夹")));
    QVERIFY(msgs.shown.empty());
  }

  // Only the mode page is built before the first paint; the others follow in idle turns, and the
  // start is done only once every page is there.
  void pagesAreBuiltAfterTheFirstPaint() {
    QTemporaryDir root;
    RecordingMessages msgs;
    std::atomic<bool> finished{false};
    MainWindow w(testOptions(root.path()));
    QCOMPARE(w.tabs()->count(), static_cast<int>(PageCount));
    QCOMPARE(PaintWatch::builtPages(&w), 1);
    QVERIFY(!w.findChild<ProfilePage*>());
    PaintWatch watch;
    watch.openFinished = &finished;
    w.installEventFilter(&watch);
    w.show();
    QVERIFY(QTest::qWaitFor([&] { return w.startupDone(); }, 60000));
    QCOMPARE(watch.pagesAtFirstPaint, 1);
    QCOMPARE(PaintWatch::builtPages(&w), static_cast<int>(PageCount));
    QVERIFY(w.findChild<ProfilePage*>());
  }

  // A page shown or asked for before its idle turn is built at once, in its own tab.
  void aPageNeededEarlyIsBuiltAtOnce() {
    QTemporaryDir root;
    MainWindow w(testOptions(root.path()));
    ProfilePage* profile = w.profilePage();
    QVERIFY(profile);
    QCOMPARE(w.profilePage(), profile);  // built once
    QVERIFY(w.tabs()->widget(PageProfile)->isAncestorOf(profile));
    QVERIFY(!w.findChild<ScoringPage*>());
    w.showPage(PageScoring);
    auto* scoring = w.findChild<ScoringPage*>();
    QVERIFY(scoring);
    QVERIFY(w.tabs()->widget(PageScoring)->isAncestorOf(scoring));
  }

  // An opener that fails says so in the status line and leaves the window usable.
  void aFailedOpenIsReportedAndTheWindowStaysUsable() {
    QTemporaryDir root;
    RecordingMessages msgs;
    MainWindowOptions o = testOptions(root.path());
    o.openAppData = [](const navrelo::app::StartOptions&) -> navrelo::app::AppData {
      throw std::runtime_error("磁盘不可读");
    };
    MainWindow w(o);
    w.show();
    QVERIFY(QTest::qWaitFor([&] { return w.startupDone(); }, 60000));
    QVERIFY(!w.database());
    QVERIFY(w.statusText().contains(QString::fromUtf8("磁盘不可读")));
    QVERIFY(w.centralWidget()->isEnabled());
  }

  // Closing the window while the folder is still opening waits for the worker, nothing leaks
  // into a window that is gone.
  void closingWhileOpeningIsClean() {
    QTemporaryDir root;
    std::atomic<bool> started{false};
    MainWindowOptions o = testOptions(root.path());
    o.openAppData = [&](const navrelo::app::StartOptions& so) {
      started = true;
      std::this_thread::sleep_for(std::chrono::milliseconds(300));
      return navrelo::app::openAppData(so);
    };
    {
      MainWindow w(o);
      w.show();
      QVERIFY(QTest::qWaitFor([&] { return started.load(); }, 10000));
    }
    QTest::qWait(50);
  }

  // The toolbar's overflow arrow is made only when first drawn, and then is the base style's own.
  void theToolbarArrowIsTheBaseStylesMadeWhenFirstDrawn() {
    AppStyle style(QStringLiteral("Fusion"));
    QStyle* base = QStyleFactory::create(QStringLiteral("Fusion"));
    for (QStyle::StandardPixmap which : {QStyle::SP_ToolBarHorizontalExtensionButton, QStyle::SP_ToolBarVerticalExtensionButton,
                                         QStyle::SP_DialogOkButton}) {
      const QIcon mine = style.standardIcon(which);
      QVERIFY(!mine.isNull());
      for (int size : {16, 32})
        QCOMPARE(mine.pixmap(QSize(size, size), 1.0).toImage(), base->standardIcon(which).pixmap(QSize(size, size), 1.0).toImage());
    }
    delete base;

    int made = 0;
    QIcon icon(new DeferredIconEngine([&] {
      ++made;
      QPixmap p(8, 8);
      p.fill(Qt::red);
      return QIcon(p);
    }));
    QIcon copy = icon;
    QVERIFY(!copy.isNull());
    QCOMPARE(made, 0);
    QCOMPARE(copy.pixmap(QSize(8, 8), 1.0).toImage().pixelColor(4, 4), QColor(Qt::red));
    QCOMPARE(copy.actualSize(QSize(16, 16)), QSize(8, 8));
    QCOMPARE(made, 1);
  }

  // A toolbar built under the style has its overflow arrow, which appears when the window is narrow.
  void aNarrowToolbarShowsItsArrow() {
    QApplication::setStyle(new AppStyle(QApplication::style()->name()));
    QTemporaryDir root;
    MainWindow w(testOptions(root.path()));
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    w.resize(300, w.height());
    auto* arrow = w.findChild<QToolButton*>(QStringLiteral("qt_toolbar_ext_button"));
    QVERIFY(arrow);
    QTRY_VERIFY(arrow->isVisible());
    QVERIFY(!arrow->icon().pixmap(QSize(16, 16)).isNull());
  }
};

QTEST_MAIN(StartupPaintTest)
#include "startup_paint_test.moc"
