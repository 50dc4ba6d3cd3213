// SPDX-License-Identifier: GPL-3.0-or-later
// Pages 5, 7, 9 and 6: warnings, the stop button, a second start, counters, sort, combination.
#include <QComboBox>
#include <QCheckBox>
#include <QLabel>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QtTest>

#include "ui/main_window.h"
#include "ui/name_list.h"
#include "ui/pages/result_list_page.h"
#include "ui_support.h"

using namespace navrelo::ui;
using namespace navrelo::ui::testing;

namespace {
// Reads the C string as UTF-8 so the Chinese literals match widget text.
QString u8(const char* s) { return QString::fromUtf8(s); }

// Waits up to ms for the flag that generationFinished sets. It then also requires
// generationRunning() to be false, so a finish signal sent while the window still counts the run
// as active fails the test.
bool waitFinished(MainWindow& w, bool& flag, int ms = 120000) {
  return QTest::qWaitFor([&] { return flag; }, ms) && !w.generationRunning();
}
}  // namespace

class GenerationPagesTest : public QObject {
  Q_OBJECT
 private slots:
  // With no surname, the generate button switches to tab 1 instead of starting a run.
  void emptySurnameGoesToProfile() {
    RecordingMessages msgs;
    MainWindow w(testOptions());
    QVERIFY(startWindow(w));
    child<QLineEdit>(&w, "编辑框姓氏")->clear();
    QTest::mouseClick(child<QPushButton>(&w, "按钮生成"), Qt::LeftButton);
    QCOMPARE(w.tabs()->currentIndex(), 1);
    QVERIFY(!w.generationRunning());
  }

  // A two-character name with a fixed character in high-score mode brings exactly two notices, in
  // a fixed order, before the run. The run then goes to tab 5 and must keep only names scoring
  // above 80, numbered from 1.
  void highScoreWarningsThenRun() {
    RecordingMessages msgs;
    MainWindow w(testOptions());
    QVERIFY(startWindow(w));
    child<QLineEdit>(&w, "编辑框姓氏")->setText(u8("王"));
    child<QComboBox>(&w, "组合框设置名字个数")->setCurrentText(u8("二字"));
    child<QCheckBox>(&w, "选择框自定义名字")->setChecked(true);
    child<QRadioButton>(&w, "单选框高分模式")->click();
    bool finished = false;
    connect(&w, &MainWindow::generationFinished, this, [&] { finished = true; });
    QTest::mouseClick(child<QPushButton>(&w, "按钮生成"), Qt::LeftButton);
    // Both notices are recorded before any result, so the count is checked right after the click.
    QCOMPARE(msgs.shown.size(), size_t(2));
    QCOMPARE(msgs.shown[0].title, u8("提示：两字名评分一般较低"));
    QVERIFY(msgs.shown[0].text.startsWith(u8("两字名由于外格固定为２")));
    QCOMPARE(msgs.shown[1].title, u8("提示：此时高分名字只挑选80分以上名字"));
    QCOMPARE(msgs.shown[1].text, u8("当固定名字中某个字时，有可能导致没有高分名字！"));
    QCOMPARE(w.tabs()->currentIndex(), 5);
    QCOMPARE(child<QLabel>(&w, "标签63")->text(), u8("软件一次生成500个名字，可随时点停止"));
    // waitFinished uses its default 120 s limit here.
    QVERIFY(waitFinished(w, finished));
    // Two-character names with a fixed character keep scores above 80.
    auto* list = child<NameList>(&w, "超级列表框高分模式");
    for (int i = 0; i < list->rowCount(); ++i) {
      QVERIFY(list->text(i, 7).toInt() > 80);
      QCOMPARE(list->text(i, 0), QString::number(i + 1));
    }
  }

  // A second start from the classic page's own button during a run is refused by message. The
  // button clicked next must end the run within 5 s, hide the group box and leave fewer rows than
  // the list bound used below.
  void stopButtonEndsTheRunAndSecondStartIsRefused() {
    RecordingMessages msgs;
    MainWindow w(testOptions());
    QVERIFY(startWindow(w));
    child<QLineEdit>(&w, "编辑框姓氏")->setText(u8("张"));
    child<QRadioButton>(&w, "单选框经典模式")->click();
    bool finished = false;
    connect(&w, &MainWindow::generationFinished, this, [&] { finished = true; });
    QTest::mouseClick(child<QPushButton>(&w, "按钮生成"), Qt::LeftButton);
    // Checked straight after the click, so the run must still be active when the second start is
    // tried.
    QVERIFY(w.generationRunning());
    QTest::mouseClick(child<QPushButton>(&w, "按钮经典生成"), Qt::LeftButton);
    QCOMPARE(msgs.last(), u8("名字生成中……"));
    QTest::mouseClick(child<QPushButton>(&w, "按钮7"), Qt::LeftButton);
    QVERIFY(waitFinished(w, finished, 5000));
    QVERIFY(!child<QWidget>(&w, "分组框19")->isVisible());
    QVERIFY(child<NameList>(&w, "超级列表框经典模式")->rowCount() < 5000);
  }

  // With name quality off, the run shows 2000 in the first counter and 0 in the second. The sort
  // must then leave column 7 in non-increasing order and renumber the rows from 1.
  void celebrityCountsAttemptsAndSortsFromTheDatabase() {
    RecordingMessages msgs;
    MainWindow w(testOptions());
    QVERIFY(startWindow(w));
    child<QLineEdit>(&w, "编辑框姓氏")->setText(u8("赵"));
    // The plain run: every accepted draw is a row (with quality on each reviewed name comes once).
    child<QGroupBox>(&w, "分组框名字品质")->setChecked(false);
    child<QRadioButton>(&w, "单选框未来之星")->click();
    bool finished = false;
    connect(&w, &MainWindow::generationFinished, this, [&] { finished = true; });
    QTest::mouseClick(child<QPushButton>(&w, "按钮生成"), Qt::LeftButton);
    QCOMPARE(w.tabs()->currentIndex(), 9);
    QVERIFY(waitFinished(w, finished));
    QCOMPARE(child<QLabel>(&w, "标签明星模式名字数")->text(), QStringLiteral("2000"));
    QCOMPARE(child<QLabel>(&w, "标签明星模式名字数1")->text(), QStringLiteral("0"));
    auto* list = child<NameList>(&w, "超级列表框明星模式");
    QVERIFY(list->rowCount() > 1000);
    QTest::mouseClick(child<QPushButton>(&w, "按钮明星模式排序"), Qt::LeftButton);
    auto* page = qobject_cast<ResultListPage*>(child<QWidget>(&w, "明星模式页"));
    // Sorting runs after the click returns, so the test waits until the page reports it has
    // finished.
    QTRY_VERIFY(!page->sorting());
    QVERIFY(list->rowCount() > 0);
    for (int i = 1; i < list->rowCount(); ++i)
      QVERIFY(list->text(i - 1, 7).toInt() >= list->text(i, 7).toInt());
    QCOMPARE(list->text(0, 0), QStringLiteral("1"));
  }

  // Only the Han characters of the typed text are used, and each is paired with each, itself
  // included. Two characters therefore give 2 × 2 = 4 names, in typed order, with no dialog shown.
  void combinationPairsEveryTypedCharacter() {
    RecordingMessages msgs;
    MainWindow w(testOptions());
    QVERIFY(startWindow(w));
    child<QLineEdit>(&w, "编辑框姓氏")->setText(u8("李"));
    child<QLineEdit>(&w, "编辑框组合模式字")->setText(u8("子, 涵abc123"));
    child<QGroupBox>(&w, "分组框名字品质")->setChecked(false);  // every pair, as typed
    auto* button = child<QPushButton>(&w, "按钮组合模式生成");
    QTest::mouseClick(button, Qt::LeftButton);
    auto* list = child<NameList>(&w, "超级列表框组合模式");
    QVERIFY(QTest::qWaitFor([&] { return button->isEnabled(); }, 10000));
    QCOMPARE(list->rowCount(), 4);
    const char* names[] = {"李子子", "李子涵", "李涵子", "李涵涵"};
    for (int i = 0; i < 4; ++i) {
      QCOMPARE(list->text(i, 0), QString::number(i + 1));
      QCOMPARE(list->text(i, 1), u8(names[i]));
    }
    QVERIFY(msgs.shown.empty());
  }

  // The box's prompt is never taken as input: left empty (or with nothing Chinese in it), the
  // run is refused by name and the list keeps what it had.
  void combinationRefusesAnEmptyBox() {
    RecordingMessages msgs;
    MainWindow w(testOptions());
    QVERIFY(startWindow(w));
    child<QLineEdit>(&w, "编辑框姓氏")->setText(u8("张"));
    child<QGroupBox>(&w, "分组框名字品质")->setChecked(false);
    auto* input = child<QLineEdit>(&w, "编辑框组合模式字");
    QCOMPARE(input->placeholderText(), u8("在此输入自选字"));
    auto* button = child<QPushButton>(&w, "按钮组合模式生成");
    auto* list = child<NameList>(&w, "超级列表框组合模式");
    // The three inputs are empty, spaces only, and letters, digits and punctuation with no Han
    // character. Each is refused with one message naming the box, and the button and the empty
    // list stay as they were.
    for (const QString typed : {QString(), u8("   "), u8("abc 123，。")}) {
      msgs.clear();
      input->setText(typed);
      QTest::mouseClick(button, Qt::LeftButton);
      QCOMPARE(msgs.shown.size(), size_t(1));
      QCOMPARE(msgs.last(), u8("编辑框组合模式字：请输入要用于取名的汉字"));
      QVERIFY(button->isEnabled());
      QCOMPARE(list->rowCount(), 0);
    }
  }
};

QTEST_MAIN(GenerationPagesTest)
#include "generation_pages_test.moc"
