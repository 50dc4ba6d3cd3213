// SPDX-License-Identifier: GPL-3.0-or-later
// The typical request end to end: profile, 保存设置, classic run, report, favourite.
#include <QAction>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QtTest>

#include "ui/favourites_window.h"
#include "ui/html_view.h"
#include "ui/main_window.h"
#include "ui/name_list.h"
#include "ui/score_report_window.h"
#include "ui_support.h"

using namespace navrelo::ui;
using namespace navrelo::ui::testing;

class TypicalRequestTest : public QObject {
  Q_OBJECT
 private slots:
  void profileToFavourite() {
    RecordingMessages msgs;
    MainWindow w(testOptions());
    QVERIFY(startWindow(w));

    // 1. Page 1 and 保存设置.
    w.showPage(PageProfile);
    child<QLineEdit>(&w, "编辑框姓氏")->setText(QString::fromUtf8("李"));
    child<QRadioButton>(&w, "单选框女")->click();
    QTest::mouseClick(child<QPushButton>(&w, "按钮保存设置"), Qt::LeftButton);
    QVERIFY2(msgs.shown.empty(), qPrintable(msgs.texts().join('|')));
    QCOMPARE(w.statusText(), QString::fromUtf8("设置宝宝信息已完成，请选择其他操作，为宝宝生成名字！！"));
    QCOMPARE(w.tabs()->currentIndex(), 0);
    QCOMPARE(child<QLineEdit>(&w, "编辑框名字评分姓")->text(), QString::fromUtf8("李"));

    // 2-3. 经典模式, 3、生成名字: the classic list fills while the window keeps answering.
    child<QRadioButton>(&w, "单选框经典模式")->click();
    // Held where it first writes its names, the run is pending while the event loop turns.
    bool finished = false;
    connect(&w, &MainWindow::generationFinished, this, [&] { finished = true; });
    {
      HeldReads held("生成名字");
      LoopTurns turns;
      QTest::mouseClick(child<QPushButton>(&w, "按钮生成"), Qt::LeftButton);
      QCOMPARE(w.tabs()->currentIndex(), 7);
      QVERIFY(child<QWidget>(&w, "分组框19")->isVisible());
      QTRY_VERIFY_WITH_TIMEOUT(held.reached() > 0, 60000);
      const int before = turns.count();
      QTRY_VERIFY(turns.count() > before + 2);
      QVERIFY(!finished);
      QVERIFY(child<QWidget>(&w, "分组框19")->isVisible());
    }
    QTRY_VERIFY_WITH_TIMEOUT(finished, 120000);
    QVERIFY(!child<QWidget>(&w, "分组框19")->isVisible());
    auto* classic = child<NameList>(&w, "超级列表框经典模式");
    // Quality is on in a new data folder: each reviewed name comes once, well over a thousand.
    QVERIFY2(classic->rowCount() > 1000, qPrintable(QString::number(classic->rowCount())));
    QVERIFY(classic->text(0, 0).startsWith(QString::fromUtf8("李")));

    // 4. Double-click a name: the report window shows mzpf.htm.
    const QString name = classic->text(0, 0);
    classic->selectRow(0);
    // The list's own double-click signal (synthetic double clicks do not reach offscreen views).
    emit classic->doubleClicked(classic->model()->index(0, 0));
    ScoreReportWindow* report = w.scoreReportWindow();
    QVERIFY(report && report->isVisible());
    QVERIFY(report->view()->currentFile().endsWith(QStringLiteral("mzpf.htm")));
    QVERIFY(report->view()->toPlainText().contains(QString::fromUtf8("姓名五格评分")));
    QCOMPARE(w.reportFullName(), name);

    // 5. 加入自选; the favourites window lists it.
    QTest::mouseClick(report->findChild<QPushButton*>(QStringLiteral("按钮5")), Qt::LeftButton);
    QCOMPARE(msgs.last(), QString::fromUtf8("名字  ") + name + QString::fromUtf8("  加入成功！"));
    FavouritesWindow* fav = w.openFavourites();
    QVERIFY(fav->isVisible());
    QVERIFY(fav->list()->count() >= 1);
    QVERIFY(fav->list()->item(0)->text().startsWith(name + QLatin1Char('_')));
    QVERIFY(fav->view()->toPlainText().contains(QString::fromUtf8("姓名五格评分")));
  }
};

QTEST_MAIN(TypicalRequestTest)
#include "typical_request_test.moc"
