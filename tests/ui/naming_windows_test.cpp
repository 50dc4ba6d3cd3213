// SPDX-License-Identifier: GPL-3.0-or-later
// The nickname and English-name windows as page 0's "3、生成名字" opens them.
#include <QClipboard>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>
#include <QtTest>

#include "ui/english_name_window.h"
#include "ui/main_window.h"
#include "ui/nickname_window.h"
#include "ui_support.h"

using namespace navrelo::ui;
using namespace navrelo::ui::testing;

namespace {

// With NAVRELO_UI_SHOTS=<dir> the window's picture is saved there for a look.
void keep(QWidget* w, const QString& name) {
  const QString dir = qEnvironmentVariable("NAVRELO_UI_SHOTS");
  if (!dir.isEmpty()) w->grab().toImage().save(dir + QLatin1Char('/') + name + QStringLiteral(".png"));
}

QWidget* openByMode(MainWindow& w, const char* radio) {
  w.showPage(PageModes);
  child<QRadioButton>(&w, radio)->click();
  QTest::mouseClick(child<QPushButton>(&w, "按钮生成"), Qt::LeftButton);
  return w.auxWindow(QString::fromUtf8(radio) == QStringLiteral("单选框起小名") ? AuxWindow::Nickname
                                                                              : AuxWindow::EnglishName);
}

}  // namespace

class NamingWindowsTest : public QObject {
  Q_OBJECT
 private slots:
  void nicknameWindowFromTheModePage() {
    RecordingMessages msgs;
    MainWindow w(testOptions());
    QVERIFY(startWindow(w));
    w.setSurnameText(QStringLiteral("张"));
    w.setCurrentSurname(QStringLiteral("张"));
    auto* nw = qobject_cast<NicknameWindow*>(openByMode(w, "单选框起小名"));
    QVERIFY(nw);
    QVERIFY(nw->isVisible());
    QVERIFY(!w.isVisible());  // MainWindow waits hidden

    // A run fills 300 rows off the window thread: held at its read of the number texts, the run
    // is pending while the event loop keeps turning.
    QVERIFY(QTest::qWaitForWindowExposed(nw));
    QSignalSpy done(nw, &NicknameWindow::generationFinished);
    child<QRadioButton>(nw, "单选框小A型")->click();
    {
      HeldReads held("FROM N81");
      LoopTurns turns;
      QTest::mouseClick(child<QPushButton>(nw, "按钮生成"), Qt::LeftButton);
      QVERIFY(!child<QPushButton>(nw, "按钮生成")->isEnabled());
      QVERIFY(!nw->close());  // refused while the run lasts
      QTRY_VERIFY(held.reached() > 0);
      const int before = turns.count();
      QTRY_VERIFY(turns.count() > before + 2);
      QCOMPARE(done.count(), 0);
    }
    QTRY_COMPARE_WITH_TIMEOUT(done.count(), 1, 30000);
    QTreeWidget* list = nw->list();
    QCOMPARE(list->topLevelItemCount(), 300);
    QVERIFY(child<QPushButton>(nw, "按钮生成")->isEnabled());
    QSet<QString> ordinals;
    for (int i = 0; i < list->topLevelItemCount(); ++i) {
      QTreeWidgetItem* it = list->topLevelItem(i);
      ordinals.insert(it->text(0));
      QVERIFY(it->text(1).startsWith(QStringLiteral("小")));
    }
    QCOMPARE(ordinals.size(), 300);
    keep(nw, QStringLiteral("nickname"));

    // Double-click copies 小名, 读音, 评价 and 吉凶 with two blanks between.
    QTreeWidgetItem* row = list->topLevelItem(7);
    emit list->itemDoubleClicked(row, 0);
    QCOMPARE(QApplication::clipboard()->text(), row->text(1) + "  " + row->text(2) + "  " + row->text(5) + "  " +
                                                    row->text(6));

    // 自定义测算: the box appears with its prompt, a click wipes it, a typed nickname is judged.
    auto* edit = child<QLineEdit>(nw, "编辑框1");
    QVERIFY(!edit->isVisible());
    QTest::mouseClick(child<QPushButton>(nw, "按钮自定义测算"), Qt::LeftButton);
    QVERIFY(edit->isVisible());
    QCOMPARE(edit->text(), QStringLiteral("在这里输入小名"));
    QCOMPARE(list->topLevelItemCount(), 0);
    QTest::mouseClick(edit, Qt::LeftButton);
    QCOMPARE(edit->text(), QString());
    edit->insert(QStringLiteral("贝贝"));
    QTest::mouseClick(child<QPushButton>(nw, "按钮自定义测算"), Qt::LeftButton);
    QCOMPARE(list->topLevelItemCount(), 1);
    QCOMPARE(list->topLevelItem(0)->text(4), QStringLiteral("7+7=14"));
    QVERIFY(!list->topLevelItem(0)->text(5).isEmpty());
    edit->setText(QStringLiteral("Bob"));
    QTest::mouseClick(child<QPushButton>(nw, "按钮自定义测算"), Qt::LeftButton);
    QCOMPARE(list->topLevelItemCount(), 0);
    QVERIFY(msgs.last().startsWith(QStringLiteral("编辑框1：")));

    QVERIFY(nw->close());
    QVERIFY(w.isVisible());
    QTRY_VERIFY(!w.auxWindow(AuxWindow::Nickname));
  }

  // A main window minimised (as a double-click on a poetry result leaves it) comes back
  // restored when the naming window that stood in for it closes.
  void closingRestoresAMinimisedMainWindow() {
    for (const char* radio : {"单选框起小名", "单选框取英文名"}) {
      RecordingMessages msgs;
      MainWindow w(testOptions());
      QVERIFY(startWindow(w));
      w.setSurnameText(QStringLiteral("张"));
      w.setCurrentSurname(QStringLiteral("张"));
      w.setWindowState(w.windowState() | Qt::WindowMinimized);
      QTRY_VERIFY(w.isMinimized());
      QWidget* nw = openByMode(w, radio);
      QVERIFY2(nw && nw->isVisible(), radio);
      QVERIFY(nw->close());
      QTRY_VERIFY2(w.isVisible() && !w.isMinimized(), radio);
    }
  }

  void nicknameWithoutSurnameIsRefused() {
    RecordingMessages msgs;
    MainWindow w(testOptions());
    QVERIFY(startWindow(w));
    w.setSurnameText(QString());
    w.setCurrentSurname(QString());
    auto* nw = qobject_cast<NicknameWindow*>(openByMode(w, "单选框起小名"));
    QVERIFY(nw);
    QTest::mouseClick(child<QPushButton>(nw, "按钮生成"), Qt::LeftButton);
    QVERIFY(!nw->generating());
    QCOMPARE(nw->list()->topLevelItemCount(), 0);
    QVERIFY(msgs.last().contains(QStringLiteral("姓氏")));
    nw->close();
  }

  void englishWindowFromTheModePage() {
    RecordingMessages msgs;
    MainWindow w(testOptions());
    QVERIFY(startWindow(w));
    w.setSurnameText(QStringLiteral("李"));
    auto* ew = qobject_cast<EnglishNameWindow*>(openByMode(w, "单选框取英文名"));
    QVERIFY(ew);
    QCOMPARE(child<QLineEdit>(ew, "编辑框取英文名姓")->text(), QStringLiteral("李"));
    auto* given = child<QLineEdit>(ew, "编辑框取英文名名");
    auto* go = child<QPushButton>(ew, "按钮生成");

    QTest::mouseClick(go, Qt::LeftButton);
    QCOMPARE(msgs.last(), QStringLiteral("请输入名字"));
    child<QLineEdit>(ew, "编辑框取英文名姓")->clear();
    given->setText(QStringLiteral("伟"));
    QTest::mouseClick(go, Qt::LeftButton);
    QCOMPARE(msgs.last(), QStringLiteral("请输入姓氏"));
    child<QLineEdit>(ew, "编辑框取英文名姓")->setText(QStringLiteral("李"));

    child<QRadioButton>(ew, "单选框取英文名男")->click();
    QTest::mouseClick(go, Qt::LeftButton);
    QTreeWidget* list = ew->list();
    QCOMPARE(list->topLevelItemCount(), 20);
    // Name, rendering, origin and meaning each in a column of their own, none of them cut.
    QCOMPARE(list->columnCount(), 4);
    QTreeWidgetItem* william = list->topLevelItem(12);
    QCOMPARE(william->text(0), QStringLiteral("William"));
    QCOMPARE(william->text(1), QStringLiteral("威廉"));
    QVERIFY(!william->text(2).isEmpty() && !william->text(3).isEmpty());
    for (int i = 0; i < list->topLevelItemCount(); ++i)
      for (int c = 0; c < 3; ++c)
        QVERIFY2(list->fontMetrics().horizontalAdvance(list->topLevelItem(i)->text(c)) < list->columnWidth(c),
                 qPrintable(list->topLevelItem(i)->text(c)));
    keep(ew, QStringLiteral("english"));
    // The other sex replaces the list.
    child<QRadioButton>(ew, "单选框取英文名女")->click();
    QTest::mouseClick(go, Qt::LeftButton);
    QCOMPARE(list->topLevelItemCount(), 5);
    QCOMPARE(list->topLevelItem(0)->text(0), QStringLiteral("Wallis"));

    w.hide();
    ew->close();
    QVERIFY(w.isVisible());
  }
};

QTEST_MAIN(NamingWindowsTest)
#include "naming_windows_test.moc"
