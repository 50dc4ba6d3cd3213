// SPDX-License-Identifier: GPL-3.0-or-later
// A bounded run controller (the filter windows' lists) keeps at most its bound of rows in flight:
// a worker faster than the window waits instead of piling its whole result up, every row still
// arrives in order, and a run stopped while its worker waits ends at once.
#include <QElapsedTimer>
#include <QtTest>
#include <atomic>

#include "ui/run_controller.h"

using navrelo::ui::RunController;

class RunControllerBoundTest : public QObject {
  Q_OBJECT
 private slots:
  void aFastWorkerWaitsForTheWindow();
  void anUnboundedRunDoesNotWait();
  void stoppingAWaitingRunEndsIt();
};

namespace {
constexpr int kRows = 20000;
constexpr size_t kBound = 1000;
}  // namespace

void RunControllerBoundTest::aFastWorkerWaitsForTheWindow() {
  std::vector<int> got;
  RunController<int> run([&got](std::vector<int>& rows) { got.insert(got.end(), rows.begin(), rows.end()); });
  run.setMaxQueuedRows(kBound);
  std::atomic<int> made{0};
  bool finished = false;
  run.start(
      [&made](RunController<int>::Context& ctx) {
        for (int i = 0; i < kRows && !ctx.cancelled(); ++i) {
          ctx.row(i);
          ++made;
        }
      },
      [&finished](bool) { finished = true; });
  // Nothing is taken while the event loop does not turn: the worker stops at the bound.
  QTest::qSleep(300);
  QCOMPARE(made.load(), int(kBound));
  QTRY_VERIFY_WITH_TIMEOUT(finished, 20000);
  QCOMPARE(int(got.size()), kRows);
  for (int i = 0; i < kRows; ++i) QCOMPARE(got[size_t(i)], i);
}

void RunControllerBoundTest::anUnboundedRunDoesNotWait() {
  size_t got = 0;
  RunController<int> run([&got](std::vector<int>& rows) { got += rows.size(); });
  std::atomic<int> made{0};
  bool finished = false;
  run.start(
      [&made](RunController<int>::Context& ctx) {
        for (int i = 0; i < kRows; ++i, ++made) ctx.row(i);
      },
      [&finished](bool) { finished = true; });
  QTRY_COMPARE_WITH_TIMEOUT(made.load(), kRows, 20000);  // without the event loop taking any
  QTRY_VERIFY_WITH_TIMEOUT(finished, 20000);
  QCOMPARE(got, size_t(kRows));
}

void RunControllerBoundTest::stoppingAWaitingRunEndsIt() {
  size_t got = 0;
  auto run = std::make_unique<RunController<int>>([&got](std::vector<int>& rows) { got += rows.size(); });
  run->setMaxQueuedRows(kBound);
  std::atomic<int> made{0};
  run->start([&made](RunController<int>::Context& ctx) {
    for (int i = 0; i < kRows && !ctx.cancelled(); ++i, ++made) ctx.row(i);
  });
  for (int i = 0; i < 200 && made.load() < int(kBound); ++i) QTest::qSleep(10);  // no event loop
  QCOMPARE(made.load(), int(kBound));
  QElapsedTimer t;
  t.start();
  run->stopAll();  // joins the worker: it must not stay waiting for room
  QVERIFY2(t.elapsed() < 2000, qPrintable(QString::number(t.elapsed())));
  QVERIFY(made.load() < kRows);
  // A new run on a controller whose earlier run was retired while waiting goes on normally.
  run->start([](RunController<int>::Context& ctx) {
    for (int i = 0; i < 3000; ++i) ctx.row(i);
  });
  QTRY_COMPARE(got, size_t(3000));
}

QTEST_MAIN(RunControllerBoundTest)
#include "run_controller_bound_test.moc"
