// SPDX-License-Identifier: GPL-3.0-or-later
// Page 1: the element lock, auto-match, every 保存设置 message in order, the ini round trip.
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QtTest>

#include "numerology/characters.h"
#include "profile/baby_profile.h"
#include "profile/validation.h"
#include "ui/main_window.h"
#include "ui/name_list.h"
#include "ui_support.h"

using namespace navrelo::ui;
using namespace navrelo::ui::testing;

namespace {
QString u8(const char* s) { return QString::fromUtf8(s); }
// Gives the position of the character's element in 金木水火土, the same order element(i) uses, so the
// index can pick out that element's checkbox; indexOf gives -1 when the returned text is not found
// in that string.
int elementIndexOf(const char* ch) {
  return QString::fromUtf8("金木水火土").indexOf(QString::fromStdString(navrelo::numerology::ElementOfCharacter(ch)));
}

// Finds the profile page's controls by object name on each call. It holds only a reference, so the
// MainWindow must outlive it.
struct Page1 {
  MainWindow& w;
  QLineEdit* surname() { return child<QLineEdit>(&w, "编辑框姓氏"); }
  QComboBox* length() { return child<QComboBox>(&w, "组合框设置名字个数"); }
  QCheckBox* fixedOn() { return child<QCheckBox>(&w, "选择框自定义名字"); }
  QComboBox* fixedPos() { return child<QComboBox>(&w, "组合框名字限定字位数"); }
  QLineEdit* fixedChar() { return child<QLineEdit>(&w, "编辑框限定字"); }
  // Element i in the order 金木水火土 is the checkbox named 选择框(i+3). For example, 水 at index 2 is
  // 选择框5. This uses findChild directly, so a missing box comes back as null rather than failing in
  // child<>.
  QCheckBox* element(int i) { return w.findChild<QCheckBox*>(QStringLiteral("选择框%1").arg(i + 3)); }
  // Sets the text without key events, so the lock and unlock checks depend on the page reacting to
  // the text change itself.
  void typeSurname(const char* s) {
    surname()->setText(u8(s));
  }
  // Clicks the real button, so the save runs the same path as a user's click, and every message
  // box it raises is recorded.
  void save() { QTest::mouseClick(child<QPushButton>(&w, "按钮保存设置"), Qt::LeftButton); }
};
}  // namespace

class ProfilePageTest : public QObject {
  Q_OBJECT
 private slots:
  // The surname's element is ticked and disabled while the other four stay free and unticked.
  // Clearing the surname frees and unticks all five.
  void surnameLocksItsElements() {
    MainWindow w(testOptions());
    w.buildAllPages();
    Page1 p{w};
    p.typeSurname("李");
    const int i = elementIndexOf("李");
    QVERIFY(i >= 0);
    QVERIFY(p.element(i)->isChecked());
    QVERIFY(!p.element(i)->isEnabled());
    for (int k = 0; k < 5; ++k)
      if (k != i) QVERIFY(p.element(k)->isEnabled() && !p.element(k)->isChecked());
    p.typeSurname("");
    for (int i = 0; i < 5; ++i) QVERIFY(p.element(i)->isEnabled() && !p.element(i)->isChecked());
  }

  void fixedCharacterSwitchEnablesItsControls() {
    MainWindow w(testOptions());
    w.buildAllPages();
    Page1 p{w};
    // The position box starts disabled and is enabled only once the fixed-character switch is on.
    QVERIFY(!p.fixedPos()->isEnabled());
    p.fixedOn()->click();
    QVERIFY(p.fixedPos()->isEnabled() && p.fixedChar()->isEnabled());
  }

  // Each row breaks exactly one rule. The save must show only that row's message and move focus to
  // the control named in the focus column.
  void saveRefusals_data() {
    QTest::addColumn<QString>("surname");
    QTest::addColumn<QString>("length");
    QTest::addColumn<bool>("fixedOn");
    QTest::addColumn<QString>("pos");
    QTest::addColumn<QString>("fixedChar");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("focus");
    QTest::newRow("three") << u8("欧阳修") << u8("三字") << false << "2" << u8("玉") << u8("姓氏不能超过两个汉字") << u8("编辑框姓氏");
    QTest::newRow("empty") << "" << u8("三字") << false << "2" << u8("玉") << u8("请输入姓氏") << u8("编辑框姓氏");
    QTest::newRow("fixed") << u8("李") << u8("三字") << true << "2" << "" << u8("勾选自定义某字时，请输入一个汉字") << u8("编辑框限定字");
    QTest::newRow("compound2") << u8("欧阳") << u8("二字") << false << "2" << u8("玉") << u8("复姓不可选择总长为两个字的名字") << u8("组合框设置名字个数");
    QTest::newRow("two3") << u8("李") << u8("二字") << true << "3" << u8("玉") << u8("名字总长为二字时，不可自定义第3或第4个字") << u8("组合框名字限定字位数");
    QTest::newRow("compound4") << u8("欧阳") << u8("四字") << true << "4" << u8("玉") << u8("复姓取四字名字时，不可指定名字的第四个字") << u8("组合框名字限定字位数");
    QTest::newRow("compound2nd") << u8("欧阳") << u8("三字") << true << "2" << u8("玉") << u8("复姓时，不可指定名字的第2个字") << u8("组合框名字限定字位数");
  }

  // Each row gets a fresh temporary directory, so no ini exists beforehand, and the last check can
  // prove that a refused save wrote nothing.
  void saveRefusals() {
    QFETCH(QString, surname);
    QFETCH(QString, length);
    QFETCH(bool, fixedOn);
    QFETCH(QString, pos);
    QFETCH(QString, fixedChar);
    QFETCH(QString, message);
    QFETCH(QString, focus);
    QTemporaryDir dir;
    RecordingMessages msgs;
    MainWindow w(testOptions(dir.path()));
    QVERIFY(startWindow(w));
    Page1 p{w};
    // The profile page is shown first, so focus can actually land on the control the refusal
    // names.
    w.showPage(PageProfile);
    p.surname()->setText(surname);
    p.length()->setCurrentText(length);
    p.fixedOn()->setChecked(fixedOn);
    p.fixedPos()->setCurrentText(pos);
    p.fixedChar()->setText(fixedChar);
    p.save();
    QCOMPARE(msgs.texts(), QStringList{message});
    // With no focused widget the empty name is compared, so a missing focus fails against the
    // expected object name.
    QCOMPARE(QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString(), focus);
    QVERIFY(!QFile::exists(w.dataDirectory() + QStringLiteral("/vaviza.ini")));
  }

  // With the surname's element locked and two more ticked, three elements are asked of a
  // two-character name. The notice about slower generation comes first, and only then the refusal.
  void tooManyElementsAfterTheNotice() {
    RecordingMessages msgs;
    MainWindow w(testOptions());
    QVERIFY(startWindow(w));
    Page1 p{w};
    w.showPage(PageProfile);
    p.typeSurname("李");  // its element is locked
    p.length()->setCurrentText(u8("二字"));
    int ticked = 0;
    // The loop skips the disabled, locked box and stops after two enabled ones, so three boxes end
    // up ticked in all.
    for (int k = 0; k < 5 && ticked < 2; ++k)
      if (p.element(k)->isEnabled()) {
        p.element(k)->setChecked(true);
        ++ticked;
      }
    p.save();
    QCOMPARE(msgs.texts(), (QStringList{
        u8("选择包含五行或是自动匹配喜用神功能后，软件生成名字速度可能会变慢，名字数量可能变少，请知晓！"),
        u8("可包含五行个数超过名字总个数，请重新选择！")}));
  }

  // The first window lives in its own block, so it is destroyed before a second window reads the
  // same directory back.
  void saveWritesAndReloads() {
    QTemporaryDir dir;
    RecordingMessages msgs;
    {
      MainWindow w(testOptions(dir.path()));
      QVERIFY(startWindow(w));
      Page1 p{w};
      p.typeSurname("欧阳");
      child<QRadioButton>(&w, "单选框女")->click();
      p.length()->setCurrentText(u8("三字"));
      p.fixedOn()->setChecked(true);
      p.fixedPos()->setCurrentText("3");
      p.fixedChar()->setText(u8("子"));
      child<QComboBox>(&w, "组合框年1")->setCurrentText("2015");
      child<QComboBox>(&w, "组合框时1")->setCurrentText("23");
      // A row in the high-score list shows whether a save clears the generated lists.
      auto* high = child<NameList>(&w, "超级列表框高分模式");
      navrelo::db::NameRecord r;
      r.name = "欧阳子涵";
      appendNameRow(high, r);
      p.save();
      QVERIFY2(msgs.shown.empty(), qPrintable(msgs.texts().join('|')));
      // The first save changes the surname to 欧阳, which empties the list. The second save keeps
      // the surname, so a fresh row stays.
      QCOMPARE(high->rowCount(), 0);  // a new surname empties the lists
      appendNameRow(high, r);
      p.save();
      QCOMPARE(high->rowCount(), 1);  // the same surname keeps them
      // Saving copies the birth year into the chart page and the score page as well.
      QCOMPARE(child<QComboBox>(&w, "组合框生辰八字年")->currentText(), QStringLiteral("2015"));
      QCOMPARE(child<QComboBox>(&w, "组合框名字评分年")->currentText(), QStringLiteral("2015"));
      QCOMPARE(w.currentSurname(), u8("欧阳"));
    }
    // A new window on the same directory must restore every field from the saved ini.
    MainWindow w(testOptions(dir.path()));
    QVERIFY(startWindow(w));
    Page1 p{w};
    QCOMPARE(p.surname()->text(), u8("欧阳"));
    QVERIFY(child<QRadioButton>(&w, "单选框女")->isChecked());
    QVERIFY(p.fixedOn()->isChecked() && p.fixedPos()->isEnabled());
    QCOMPARE(p.fixedPos()->currentText(), QStringLiteral("3"));
    QCOMPARE(p.fixedChar()->text(), u8("子"));
    QCOMPARE(child<QComboBox>(&w, "组合框时1")->currentText(), QStringLiteral("23"));
    // At start the saved surname is also copied into the score page and the chart page.
    QCOMPARE(child<QLineEdit>(&w, "编辑框名字评分姓")->text(), u8("欧阳"));
    QCOMPARE(child<QLineEdit>(&w, "编辑框生辰八字姓")->text(), u8("欧阳"));
    QCOMPARE(child<QComboBox>(&w, "组合框生辰八字时")->currentText(), QStringLiteral("23"));
  }

  // 选择框2 is the auto-match switch. With no surname locking a box, ticking it checks exactly the
  // elements in favourableElementText, and unticking clears all five.
  void autoMatchTicksTheFavourableElement() {
    RecordingMessages msgs;
    MainWindow w(testOptions());
    w.buildAllPages();
    Page1 p{w};
    const QString fav = w.favourableElementText();
    QVERIFY(!fav.isEmpty());
    child<QCheckBox>(&w, "选择框2")->click();
    const QString order = u8("金木水火土");
    for (int i = 0; i < 5; ++i) QCOMPARE(p.element(i)->isChecked(), fav.contains(order[i]));
    child<QCheckBox>(&w, "选择框2")->click();
    for (int i = 0; i < 5; ++i) QVERIFY(!p.element(i)->isChecked());
  }

  // Before anything is saved, auto-match ticks the elements of the date typed in the boxes,
  // not those of the form's default date.
  void autoMatchBeforeSavingFollowsTheTypedDate() {
    QTemporaryDir dir;
    RecordingMessages msgs;
    MainWindow w(testOptions(dir.path()));
    QVERIFY(startWindow(w));
    Page1 p{w};
    const QString formDefault = w.favourableElementText();
    const char* date[] = {"2024", "03", "15"};
    child<QComboBox>(&w, "组合框年1")->setCurrentText(date[0]);
    child<QComboBox>(&w, "组合框月1")->setCurrentText(date[1]);
    child<QComboBox>(&w, "组合框日1")->setCurrentText(date[2]);
    // The expected elements are worked out independently from the typed date and the current hour
    // box, through favourableElementsOf.
    navrelo::profile::BabyProfile typed;
    typed.year = date[0];
    typed.month = date[1];
    typed.day = date[2];
    typed.hour = child<QComboBox>(&w, "组合框时1")->currentText().toStdString();
    const QString expected = QString::fromStdString(navrelo::profile::favourableElementsOf(typed));
    // If the typed date gave the same elements as the form's default date, the test could not tell
    // the two cases apart.
    QVERIFY2(!expected.isEmpty() && expected != formDefault, qPrintable(expected));
    child<QCheckBox>(&w, "选择框2")->click();
    QCOMPARE(w.favourableElementText(), expected);
    const QString order = u8("金木水火土");
    // A box locked by the surname stays checked, so a disabled box counts as ticked whatever the
    // expected elements are.
    for (int i = 0; i < 5; ++i)
      QCOMPARE(p.element(i)->isChecked(), expected.contains(order[i]) || !p.element(i)->isEnabled());
  }

  // The element and 23-hour choices are on the page from the start, inside it at the designed size.
  void elementChoicesShowWithoutTheDigit() {
    MainWindow w(testOptions());
    QVERIFY(startWindow(w));  // the start-up ends on page 0
    // 793 by 598 is the window size at which every listed control must fit inside the current tab
    // page.
    w.resize(793, 598);
    w.showPage(PageProfile);
    QWidget* page = w.tabs()->currentWidget();
    for (const char* name : {"分组框23", "分组框24", "选择框2", "选择框1", "选择框3", "选择框7"}) {
      QWidget* c = child<QWidget>(&w, name);
      QVERIFY2(c->isVisible(), name);
      const QRect r(c->mapTo(page, QPoint(0, 0)), c->size());
      // Each control's rectangle is mapped into page coordinates, so a control clipped past any
      // edge of the page fails.
      QVERIFY2(page->rect().contains(r), name);
    }
    // The first entry of 编辑框3 reads 1、 on the page.
    QCOMPARE(child<QLineEdit>(&w, "编辑框3")->text(), u8("1、"));
  }

  // After a restart, auto-match ticks the elements of the saved birth time's chart, not those
  // of the form's default date, even when the saved boxes say otherwise.
  void autoMatchAtStartTicksTheSavedChart() {
    QTemporaryDir dir;
    RecordingMessages msgs;
    QString saved, formDefault, dataDir;
    {
      MainWindow w(testOptions(dir.path()));
      w.buildAllPages();
      // This is the default taken from the built pages before startWindow loads anything, and the
      // saved chart must differ from it.
      formDefault = w.favourableElementText();
      QVERIFY(startWindow(w));
      Page1 p{w};
      p.typeSurname("李");
      child<QComboBox>(&w, "组合框年1")->setCurrentText("2024");
      child<QComboBox>(&w, "组合框月1")->setCurrentText("03");
      child<QComboBox>(&w, "组合框日1")->setCurrentText("15");
      child<QCheckBox>(&w, "选择框2")->click();
      p.save();
      saved = w.favourableElementText();
      dataDir = w.dataDirectory();
    }
    QVERIFY(!saved.isEmpty());
    QVERIFY2(saved != formDefault, qPrintable(saved));
    // The profile file is edited directly: it is found under the data directory by kIniFile.
    const std::filesystem::path ini = std::filesystem::path(dataDir.toStdString()) / navrelo::profile::kIniFile;
    auto p = navrelo::profile::loadProfileFile(ini);
    QVERIFY(p && p->autoMatch);
    // Auto-match stays on in the file, but its element list is emptied. On restart the ticks must
    // therefore be recomputed from the saved birth time rather than reloaded.
    p->elements = {};
    QVERIFY(navrelo::profile::saveProfileFile(ini, *p));

    MainWindow w(testOptions(dir.path()));
    QVERIFY(startWindow(w));
    Page1 page{w};
    QCOMPARE(w.favourableElementText(), saved);
    const QString order = u8("金木水火土");
    for (int i = 0; i < 5; ++i)
      QCOMPARE(page.element(i)->isChecked(), saved.contains(order[i]) || !page.element(i)->isEnabled());
  }

  // The birth-chart page takes the profile's gender with its date, at start and on save.
  void chartPageFollowsTheGender() {
    // Each save copies the radio choice into the chart page's gender box. The last save leaves 女,
    // which a restart must show.
    QTemporaryDir dir;
    RecordingMessages msgs;
    {
      MainWindow w(testOptions(dir.path()));
      QVERIFY(startWindow(w));
      auto* gender = child<QComboBox>(&w, "组合框生辰八字性别");
      Page1 p{w};
      p.typeSurname("李");
      child<QRadioButton>(&w, "单选框女")->click();
      p.save();
      QCOMPARE(gender->currentText(), u8("女"));
      child<QRadioButton>(&w, "单选框男")->click();
      p.save();
      QCOMPARE(gender->currentText(), u8("男"));
      child<QRadioButton>(&w, "单选框女")->click();
      p.save();
    }
    MainWindow w(testOptions(dir.path()));
    QVERIFY(startWindow(w));
    QCOMPARE(child<QComboBox>(&w, "组合框生辰八字性别")->currentText(), u8("女"));
  }
};

QTEST_MAIN(ProfilePageTest)
#include "profile_page_test.moc"
