// SPDX-License-Identifier: GPL-3.0-or-later
// Bad input in the windows: the profile page refuses what the program cannot use with a message
// and the focus on the control; a run nobody can satisfy is explained before it starts; a
// damaged profile file shows in the status line; dynasties without poems say so.
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

#include "support/ui_env.h"
#include "ui/main_window.h"
#include "ui/name_list.h"
#include "ui/poetry_mode_window.h"
#include "ui_support.h"

using namespace navrelo::ui;
using namespace navrelo::ui::testing;

namespace {
// Reads the C string as UTF-8, so the Chinese literals in rows, object names and expected messages
// match widget text exactly.
QString u8(const char* s) { return QString::fromUtf8(s); }
// Finds the combo by object name through child<> and sets its current text; the day, month, hour
// and minute rows use it to put a value into the profile page.
void setCombo(MainWindow& w, const char* name, const QString& text) { child<QComboBox>(&w, name)->setCurrentText(text); }
}  // namespace

class BadInputWindowTest : public QObject {
  Q_OBJECT
 private slots:
  // Each row spoils one field of an otherwise usable profile. message only has to be a substring
  // of the shown text, and focus is the object name expected to hold keyboard focus after the
  // refusal.
  void profileRefusals_data() {
    QTest::addColumn<QString>("surname");
    QTest::addColumn<QString>("fixedChar");  // empty: no fixed character
    QTest::addColumn<QString>("control");    // a date combo to type into ("" for none)
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("focus");
    // An empty QString marks a column that does not apply; profileRefusals skips the
    // fixed-character step and the combo step when theirs is empty.
    const QString none;
    QTest::newRow("letters") << u8("Li") << none << none << none << u8("姓氏只能是汉字") << u8("编辑框姓氏");
    QTest::newRow("pinyin") << u8("Zhang") << none << none << none << u8("姓氏只能是汉字") << u8("编辑框姓氏");
    QTest::newRow("mixed") << u8("张a") << none << none << none << u8("姓氏只能是汉字") << u8("编辑框姓氏");
    QTest::newRow("three") << u8("司马相") << none << none << none << u8("姓氏不能超过两个汉字") << u8("编辑框姓氏");
    // The surname is a single Han character, but one that has no stroke data, so the refusal comes
    // from the missing data rather than from the surname's form.
    QTest::newRow("no strokes") << u8("𠀀") << none << none << none << u8("没有笔画数据") << u8("编辑框姓氏");
    QTest::newRow("fixed letter") << u8("张") << u8("a") << none << none << u8("限定字只能是汉字") << u8("编辑框限定字");
    QTest::newRow("fixed two") << u8("张") << u8("ab") << none << none << u8("请输入一个汉字") << u8("编辑框限定字");
    // The date rows run against the baseline year 2015 and month 02 that profileRefusals sets
    // first. For example, day 30 fails because February 2015 has only 28 days.
    QTest::newRow("month 13") << u8("张") << none << u8("组合框月1") << u8("13") << u8("日期不存在") << u8("组合框月1");
    QTest::newRow("30 February") << u8("张") << none << u8("组合框日1") << u8("30") << u8("日期不存在") << u8("组合框日1");
    QTest::newRow("hour 24") << u8("张") << none << u8("组合框时1") << u8("24") << u8("日期不存在") << u8("组合框时1");
    QTest::newRow("minute 75") << u8("张") << none << u8("组合框分1") << u8("75") << u8("日期不存在") << u8("组合框分1");
    // Non-digit year text is refused in its own words, so only the fragment naming the year is
    // checked.
    QTest::newRow("year abc") << u8("张") << none << u8("组合框年1") << u8("abc") << u8("年份") << u8("组合框年1");
    QTest::newRow("year 1800") << u8("张") << none << u8("组合框年1") << u8("1800") << u8("超出支持的范围") << u8("组合框年1");
  }

  // Each row gets a fresh window over its own temporary directory. The test sets the surname and
  // the baseline date, applies the row's one bad value, then clicks save. It expects exactly one
  // message, focus on the control at fault, and no profile file on disk.
  void profileRefusals() {
    QFETCH(QString, surname);
    QFETCH(QString, fixedChar);
    QFETCH(QString, control);
    QFETCH(QString, value);
    QFETCH(QString, message);
    QFETCH(QString, focus);
    QTemporaryDir dir;
    RecordingMessages msgs;
    MainWindow w(testOptions(dir.path()));
    QVERIFY(startWindow(w));
    w.showPage(PageProfile);
    child<QLineEdit>(&w, "编辑框姓氏")->setText(surname);
    // The baseline is set before the row's own control, so a row that targets the year or month
    // replaces it rather than being replaced.
    setCombo(w, "组合框年1", u8("2015"));
    setCombo(w, "组合框月1", u8("02"));
    // The fixed-character edit is filled only after the custom-name box is ticked, in the order a
    // user would follow.
    if (!fixedChar.isEmpty()) {
      child<QCheckBox>(&w, "选择框自定义名字")->setChecked(true);
      child<QLineEdit>(&w, "编辑框限定字")->setText(fixedChar);
    }
    // The control name is a runtime QString here, so findChild is called directly instead of
    // child<>.
    if (!control.isEmpty()) w.findChild<QComboBox*>(control)->setCurrentText(value);
    QTest::mouseClick(child<QPushButton>(&w, "按钮保存设置"), Qt::LeftButton);
    // A refusal shows a single message, not one per problem, so the count must be exactly one.
    QCOMPARE(msgs.texts().size(), 1);
    QVERIFY2(msgs.last().contains(message), qPrintable(msgs.last()));
    // focusWidget can be null; comparing an empty name then makes the failure print both sides.
    QCOMPARE(QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString(), focus);
    // A refused save must not create the profile file in the data directory.
    QVERIFY(!QFile::exists(w.dataDirectory() + QStringLiteral("/vaviza.ini")));
  }

  // Saves a profile whose chosen boxes no name can satisfy. It clears the save's messages, then
  // starts a classic run and expects the explanation instead of results.
  void impossibleElementsExplainedBeforeTheRun() {
    QTemporaryDir dir;
    RecordingMessages msgs;
    MainWindow w(testOptions(dir.path()));
    QVERIFY(startWindow(w));
    w.showPage(PageProfile);
    child<QLineEdit>(&w, "编辑框姓氏")->setText(u8("张"));  // 火, ticked and locked
    child<QComboBox>(&w, "组合框设置名字个数")->setCurrentText(u8("二字"));
    child<QCheckBox>(&w, "选择框自定义名字")->setChecked(true);
    child<QLineEdit>(&w, "编辑框限定字")->setText(u8("木"));
    auto* metal = w.findChild<QCheckBox*>(QStringLiteral("选择框3"));
    // The box must be both present and enabled, so the test ticks only what a user could tick.
    QVERIFY(metal && metal->isEnabled());
    metal->setChecked(true);
    QTest::mouseClick(child<QPushButton>(&w, "按钮保存设置"), Qt::LeftButton);
    // Cleared after the save, so msgs.last() below can only come from the run's button.
    msgs.clear();
    w.showPage(PageClassic);
    QTest::mouseClick(child<QPushButton>(&w, "按钮经典生成"), Qt::LeftButton);
    // On failure every recorded message is printed, joined by '|'.
    QVERIFY2(msgs.last().contains(u8("没有名字能满足所选五行")), qPrintable(msgs.texts().join('|')));
    // The wait gives any run that did start time to add rows, so a count of zero shows that
    // nothing ran.
    QTest::qWait(200);
    QCOMPARE(child<NameList>(&w, "超级列表框经典模式")->rowCount(), 0);
  }

  // A directory created where the profile file is expected leaves a path that exists but cannot be
  // read as a file. The window must report this in the status line and still start.
  void damagedProfileFileInTheStatusLine() {
    QTemporaryDir dir;
    QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("vaviza/data/vaviza.ini")));
    RecordingMessages msgs;
    MainWindow w(testOptions(dir.path()));
    QVERIFY(startWindow(w));
    QVERIFY2(w.statusText().contains(u8("vaviza.ini 无法使用")), qPrintable(w.statusText()));
  }

  // One poem is stored under a single dynasty. That dynasty's button and the all-dynasties button
  // stay enabled, while a dynasty with no poems is disabled and carries an explaining tooltip.
  void dynastiesWithoutPoemsAreDisabled() {
    navrelo::tests::UiEnv u;
    {
      // The scope destroys the database handle d before the window is built, so the window reads
      // the inserted row.
      auto d = u.open();
      d.prepare("INSERT INTO 诗词(朝代,诗人,诗名,诗句) VALUES(?,?,?,?)")
          .bindAll(std::string("唐"), std::string("李白"), std::string("静夜思"), std::string("床前明月光，疑是地上霜。"))
          .run();
    }
    PoetryModeWindow w(u.env);
    auto* tang = w.findChild<QPushButton*>(QStringLiteral("按钮朝代6"));
    auto* han = w.findChild<QPushButton*>(QStringLiteral("按钮朝代2"));
    auto* all = w.findChild<QPushButton*>(QStringLiteral("按钮朝代0"));
    QVERIFY(tang && han && all);
    QVERIFY(tang->isEnabled() && all->isEnabled());
    QVERIFY(!han->isEnabled());
    QCOMPARE(han->toolTip(), u8("这个朝代暂未收录诗词"));
  }
};

QTEST_MAIN(BadInputWindowTest)
#include "bad_input_window_test.moc"
