// SPDX-License-Identifier: GPL-3.0-or-later
// NumerologyFilterWindow and its pickers: defaults, row 3, the pickers' ticks and "确定".
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTreeWidget>

#include "support/ui_env.h"
#include "ui/element_rows.h"
#include "ui/number_pickers.h"
#include "ui/numerology_filter_window.h"

using namespace navrelo;
using navrelo::tests::UiEnv;
using navrelo::tests::waitFor;
using navrelo::tests::child;

namespace {
// The 45 numbers that the 人格 box, 编辑框4, 编辑框3 and 编辑框6 start with, in the same "n," form the window
// writes. Tests compare whole box texts to it, so the trailing comma is part of the value.
const char* kDefault =
    "1,3,5,6,7,8,11,13,15,16,17,18,21,23,24,25,27,29,30,31,32,33,35,37,38,39,41,45,47,48,49,51,"
    "52,55,57,58,61,63,65,67,71,72,75,77,81,";

// Joins the column-0 text of every checked top-level item, each followed by a comma, so the result
// has the edit boxes' format and its comma count equals the number ticked. An empty or wholly
// unticked list gives an empty string.
QString ticked(QTreeWidget* list) {
  QString out;
  for (int i = 0; i < list->topLevelItemCount(); ++i)
    if (list->topLevelItem(i)->checkState(0) == Qt::Checked)
      out += list->topLevelItem(i)->text(0) + ',';
  return out;
}

// Seeds N81 with one row per number from 1 to 81, whose yy reads "寓意" plus the number. It also
// seeds SC with three 三才 titles, each with its own jx class.
void seedTables(UiEnv& u) {
  auto d = u.open();
  // Indexed by i % 4, so the class cycles 大凶, 大吉, 凶, 大吉 for 1, 2, 3, 4; for example, 7 gets 凶 and
  // 8 gets 大吉.
  const char* classes[] = {"大吉", "大凶", "大吉", "凶"};
  for (int i = 1; i <= 81; ++i)
    d.prepare("INSERT INTO N81(num,yy,jx,\"as\",content) VALUES(?,?,?,?,?)")
        .bindAll(std::to_string(i), "寓意" + std::to_string(i), std::string(classes[i % 4]),
                 std::string("暗示"), std::string("说明"))
        .run();
  const std::pair<const char*, const char*> sc[] = {{"木木木", "吉"}, {"木木火", "平"}, {"金金火", "凶"}};
  for (auto [t, jx] : sc)
    d.prepare("INSERT INTO SC(title,jx) VALUES(?,?)").bindAll(std::string(t), std::string(jx)).run();
}
}  // namespace

// Each slot builds its own UiEnv and window, so no slot sees another's edits or seeded rows.
class NumerologyFilterWindowTest : public QObject {
  Q_OBJECT
 private slots:
  void captionAndDefaults();
  void row3TicksItsBoxes();
  void counterText();
  void tianPicker();
  void sharedPickerUsesItsOwnDefaults();
  void pickerClosedWithoutOkChangesNothing();
  void talentPicker();
  void defaultListsFilter();
};

// The caption carries the surname 张 that UiEnv supplies. 编辑框1 starts with every number from 1 to
// 81, while the four other number boxes start with kDefault.
void NumerologyFilterWindowTest::captionAndDefaults() {
  UiEnv u;
  ui::NumerologyFilterWindow w(u.env);
  QVERIFY(w.windowTitle().startsWith(QStringLiteral("数理筛选     （姓氏<张>属性为<")));
  QString all;
  for (int i = 1; i <= 81; ++i) all += QString::number(i) + ',';
  QCOMPARE(child<QLineEdit>(&w, "编辑框1")->text(), all);
  for (const char* n : {"编辑框五格人格", "编辑框4", "编辑框3", "编辑框6"})
    QCOMPARE(child<QLineEdit>(&w, n)->text(), QString::fromUtf8(kDefault));
  QString talents = child<QLineEdit>(&w, "编辑框5")->text();
  // Every title ends with a comma, so 39 commas means 39 titles.
  QCOMPARE(talents.count(','), 39);
  QVERIFY(talents.startsWith(QStringLiteral("土木木,土木火,")));
  QVERIFY(talents.endsWith(QStringLiteral("水金土,水金金,")));
  QCOMPARE(child<QLabel>(&w, "标签超级筛选数")->text(), QStringLiteral("0000"));
  QCOMPARE(child<QPushButton>(&w, "按钮超吉生成")->text(), QStringLiteral("数理筛选"));
  QCOMPARE(child<QPushButton>(&w, "按钮1")->text(), QStringLiteral("筛选结果批量加入 【自选列表】"));
  for (const char* n : {"按钮81表天格", "按钮81表人格", "按钮81表地格", "按钮81表外格", "按钮81表总格", "按钮81表三才"})
    QCOMPARE(child<QPushButton>(&w, n)->text(), QStringLiteral("..."));
}

void NumerologyFilterWindowTest::row3TicksItsBoxes() {
  UiEnv u;
  ui::NumerologyFilterWindow w(u.env);
  // The master box ticks all five elements of row index 2, the row whose boxes carry the suffix 2.
  child<QCheckBox>(&w, "选择框所以的字必须带五行")->click();
  QCOMPARE(w.elementRows()->tickedElements(2), (QStringList{"金", "木", "水", "火", "土"}));
  for (const char* n : {"选择框_金2", "选择框_木2", "选择框_火2", "选择框_土2"})
    child<QCheckBox>(&w, n)->click();
  QCOMPARE(w.settings().rowElements[2], QStringList{"水"});
  // Turning the row's own box off both switches the row off and empties its element list.
  child<QCheckBox>(&w, "选择框_第二个字五行限定")->click();
  QVERIFY(!w.settings().rowOn[2]);
  QVERIFY(w.settings().rowElements[2].isEmpty());
}

void NumerologyFilterWindowTest::counterText() {
  QCOMPARE(ui::NumerologyFilterWindow::counterText(0), QStringLiteral("0000"));
  QCOMPARE(ui::NumerologyFilterWindow::counterText(7), QStringLiteral("0007"));
  QCOMPARE(ui::NumerologyFilterWindow::counterText(123), QStringLiteral("0123"));
  // The counter keeps four digits: short values are zero-padded, and 12345 keeps only its last
  // four, giving 2345.
  QCOMPARE(ui::NumerologyFilterWindow::counterText(12345), QStringLiteral("2345"));
}

void NumerologyFilterWindowTest::tianPicker() {
  UiEnv u;
  seedTables(u);
  ui::NumerologyFilterWindow w(u.env);
  // openPicker returns the picker that the last button opened; for 天格 it is a
  // GridNumberPickerWindow.
  child<QPushButton>(&w, "按钮81表天格")->click();
  auto* picker = qobject_cast<ui::GridNumberPickerWindow*>(w.openPicker());
  QVERIFY(picker);
  auto* list = child<QTreeWidget>(picker, "超级列表框81表");
  QCOMPARE(list->topLevelItemCount(), 81);
  QCOMPARE(list->topLevelItem(4)->text(1), QStringLiteral("寓意5"));
  // All 81 start ticked because 编辑框1 holds all 81 numbers.
  QCOMPARE(ticked(list).count(','), 81);
  bool note = false;
  for (auto* l : picker->findChildren<QLabel*>())
    note |= l->text() == QStringLiteral("注：天格是天生的，只与姓有关，所以吉凶是无法改变！");
  QVERIFY(note);
  // 大吉 of the 天格 instance carries 68.
  child<QCheckBox>(picker, "选择框81表大吉")->click();
  // Item 67 is number 68, which the 天格 instance's 大吉 box unticks.
  QCOMPARE(list->topLevelItem(67)->checkState(0), Qt::Unchecked);
  child<QCheckBox>(picker, "选择框81表凶")->click();
  child<QCheckBox>(picker, "选择框81表半吉")->click();
  child<QCheckBox>(picker, "选择框81表大凶")->click();
  // After the four class boxes only 7 and 8 stay ticked, and 确定 writes them back to 编辑框1 in the
  // box format.
  child<QPushButton>(picker, "按钮确定")->click();
  QCOMPARE(child<QLineEdit>(&w, "编辑框1")->text(), QStringLiteral("7,8,"));
}

// 编辑框4 is set to "2,4," before opening, yet the picker shows 47 ticks, including 26 and 68, which
// kDefault lacks. The shared picker therefore starts from defaults of its own, not from the box
// that opened it.
void NumerologyFilterWindowTest::sharedPickerUsesItsOwnDefaults() {
  UiEnv u;
  ui::NumerologyFilterWindow w(u.env);
  auto* di = child<QLineEdit>(&w, "编辑框4");
  di->setText(QStringLiteral("2,4,"));
  child<QPushButton>(&w, "按钮81表地格")->click();
  auto* picker = w.openPicker();
  auto* list = child<QTreeWidget>(picker, "超级列表框81表");
  QString defaults = ticked(list);
  QVERIFY(defaults.startsWith(QStringLiteral("1,3,5,6,7,8,11,")));
  QVERIFY(defaults.contains(QStringLiteral(",26,")) && defaults.contains(QStringLiteral(",68,")));
  QCOMPARE(defaults.count(','), 47);
  // 大吉 of the shared instance leaves 68 alone.
  child<QCheckBox>(picker, "选择框81表大吉")->click();
  QCOMPARE(list->topLevelItem(67)->checkState(0), Qt::Checked);
  for (int i = 0; i < 81; ++i) list->topLevelItem(i)->setCheckState(0, Qt::Unchecked);
  child<QPushButton>(picker, "按钮确定")->click();
  // 确定 with nothing ticked writes an empty string to 编辑框4 only; 编辑框五格人格 keeps kDefault.
  QCOMPARE(di->text(), QString());
  QCOMPARE(child<QLineEdit>(&w, "编辑框五格人格")->text(), QString::fromUtf8(kDefault));
}

void NumerologyFilterWindowTest::pickerClosedWithoutOkChangesNothing() {
  UiEnv u;
  ui::NumerologyFilterWindow w(u.env);
  child<QPushButton>(&w, "按钮81表总格")->click();
  QPointer<QDialog> picker = w.openPicker();
  child<QCheckBox>(picker, "选择框81表大吉")->click();
  // Closing without 确定 discards the 大吉 click, so 编辑框6 keeps kDefault.
  picker->close();
  QCOMPARE(child<QLineEdit>(&w, "编辑框6")->text(), QString::fromUtf8(kDefault));
}

void NumerologyFilterWindowTest::talentPicker() {
  UiEnv u;
  seedTables(u);
  ui::NumerologyFilterWindow w(u.env);
  child<QPushButton>(&w, "按钮81表三才")->click();
  auto* picker = w.openPicker();
  QCOMPARE(picker->windowTitle(), QStringLiteral("三才筛选"));
  auto* list = child<QTreeWidget>(picker, "超级列表框三才筛选");
  // Of the three seeded titles, only 木木木 and 木木火 start ticked.
  QCOMPARE(ticked(list), QStringLiteral("木木木,木木火,"));
  child<QCheckBox>(picker, "选择框三才筛选凶")->click();
  child<QCheckBox>(picker, "选择框三才筛选平")->click();
  child<QPushButton>(picker, "按钮三才筛选确定")->click();
  // After the 凶 and 平 boxes, 木木火 (平) has gone and 金金火 (凶) has joined, and 确定 writes this to 编辑框5.
  QCOMPARE(child<QLineEdit>(&w, "编辑框5")->text(), QStringLiteral("木木木,金金火,"));
}

void NumerologyFilterWindowTest::defaultListsFilter() {
  UiEnv u;
  // The five other rows differ from this one in one field each. 张甲乙 and 张丙丁 differ only in their
  // second number (2 and 4, neither in kDefault). 张壬癸 differs in its elements 金-金-火 and its score,
  // 张戊己 only in its score 79, and 李庚辛 in its surname.
  u.addName("张庚辛", 90, "土-木-木", "7-3-4", "7-3-4", "zhang a b ", "8,15,15,5,23");
  u.addName("张甲乙", 85, "土-木-木", "7-3-4", "7-3-4", "zhang a b ", "8,2,15,5,23");
  u.addName("张丙丁", 85, "土-木-木", "7-3-4", "7-3-4", "zhang a b ", "8,4,15,5,23");
  u.addName("张壬癸", 88, "金-金-火", "7-3-4", "7-3-4", "zhang a b ", "8,15,15,5,23");
  u.addName("张戊己", 79, "土-木-木", "7-3-4", "7-3-4", "zhang a b ", "8,15,15,5,23");
  u.addName("李庚辛", 95, "土-木-木", "7-3-4", "7-3-4", "li a b ", "8,15,15,5,23", "经典", "李");
  ui::NumerologyFilterWindow w(u.env);
  // The spy's count grows by one per finished run, so each wait below targets the next count.
  QSignalSpy done(&w, &ui::NumerologyFilterWindow::filterFinished);
  child<QPushButton>(&w, "按钮超吉生成")->click();
  QVERIFY(waitFor([&] { return done.count() == 1; }));
  QCOMPARE(w.list()->rowCount(), 1);
  QCOMPARE(w.list()->text(0, 0), QStringLiteral("1"));
  QCOMPARE(w.list()->text(0, 1), QStringLiteral("张庚辛"));
  // The counter reads 0005 while only one row is listed.
  QCOMPARE(child<QLabel>(&w, "标签超级筛选数")->text(), QStringLiteral("0005"));
  // Row 3 with only 水 keeps names with a 水 character: none here.
  child<QCheckBox>(&w, "选择框所以的字必须带五行")->click();
  for (const char* n : {"选择框_金2", "选择框_木2", "选择框_火2", "选择框_土2"})
    child<QCheckBox>(&w, n)->click();
  child<QPushButton>(&w, "按钮超吉生成")->click();
  QVERIFY(waitFor([&] { return done.count() == 2; }));
  QCOMPARE(w.list()->rowCount(), 0);
  // An emptied 地格 list rejects everything.
  child<QCheckBox>(&w, "选择框所以的字必须带五行")->click();
  child<QLineEdit>(&w, "编辑框4")->clear();
  child<QPushButton>(&w, "按钮超吉生成")->click();
  QVERIFY(waitFor([&] { return done.count() == 3; }));
  QCOMPARE(w.list()->rowCount(), 0);
}

QTEST_MAIN(NumerologyFilterWindowTest)
#include "numerology_filter_window_test.moc"
