// The main window paints and answers before its data folder has finished opening.
#include <QApplication>
#include <QLabel>
#include <QTabWidget>
#include <QTimer>
#include <QToolBar>
#include <QtTest>
#include <atomic>
#include <chrono>
#include <thread>

#include "app/app_data.h"
#include "ui/main_window.h"
#include "ui_support.h"

using namespace navrelo::ui;
using namespace navrelo::ui::testing;

namespace {

// Counts the window's paint events and notes whether the open had finished by the first one.
struct PaintWatch : QObject {
  const std::atomic<bool>* openFinished = nullptr;
  int paints = 0;
  bool paintedBeforeOpen = false;
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == QEvent::Paint && paints++ == 0) paintedBeforeOpen = !openFinished->load();
    return false;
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
};

QTEST_MAIN(StartupPaintTest)
#include "startup_paint_test.moc"
