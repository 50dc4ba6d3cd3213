// SuperFilterWindow: controls, enabling rules, mode word, filter runs on a seeded database.
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include "support/ui_env.h"
#include "ui/element_rows.h"
#include "ui/super_filter_window.h"

using namespace navrelo;
using navrelo::tests::UiEnv;
using navrelo::tests::waitFor;

namespace {
const char* kSwitches[4] = {"选择框_第二个字五行限定", "选择框_第三个字五行限定",
                            "选择框所以的字必须带五行", "选择框所以的字不能带五行"};
const char* kSuffix[4] = {"", "1", "2", "3"};
const char* kElements[5] = {"金", "木", "水", "火", "土"};

template <class T>
T* child(QWidget* w, const char* name) {
  T* c = w->findChild<T*>(QString::fromUtf8(name));
  if (!c) qFatal("missing control %s", name);
  return c;
}
QCheckBox* box(QWidget* w, int row, int e) {
  return child<QCheckBox>(w, (std::string("选择框_") + kElements[e] + kSuffix[row]).c_str());
}
}  // namespace

class SuperFilterWindowTest : public QObject {
  Q_OBJECT
 private slots:
  void controlsAndDefaults();
  void elementRowRules_data();
  void elementRowRules();
  void strokeRangeNeedsStrokeKind();
  void pinyinSwitches();
  void modeWord_data();
  void modeWord();
  void deleteAllAsksFirst();
};

void SuperFilterWindowTest::controlsAndDefaults() {
  UiEnv u;
  ui::SuperFilterWindow w(u.env);
  QCOMPARE(w.windowTitle(),
           QStringLiteral("超级筛选 (提示：本功能是在已生成的名字里筛选，如果设定条件下没有内容，就表示在生成的名字中无满足条件的名字！)"));
  auto* minScore = child<QComboBox>(&w, "最低分数");
  QCOMPARE(minScore->currentText(), QStringLiteral("60"));
  QCOMPARE(minScore->count(), 3);
  for (int i = 0; i < 3; ++i) {
    auto* from = child<QComboBox>(&w, ("组合框筛选设置最小笔画数" + std::to_string(i + 1)).c_str());
    auto* to = child<QComboBox>(&w, ("组合框筛选设置最大笔画数" + std::to_string(i + 1)).c_str());
    QCOMPARE(from->currentText(), QStringLiteral("5"));
    QCOMPARE(to->currentText(), QStringLiteral("10"));
    QCOMPARE(to->count(), i < 2 ? 30 : 80);
    QCOMPARE(to->itemText(0), QStringLiteral("1"));
  }
  QCOMPARE(child<QPushButton>(&w, "超级按钮生成")->text(), QStringLiteral("确定"));
  QCOMPARE(child<QPushButton>(&w, "超级按钮2")->text(), QStringLiteral("停止"));
  QCOMPARE(child<QPushButton>(&w, "按钮5")->text(), QStringLiteral("批量加入自选"));
  QCOMPARE(child<QPushButton>(&w, "按钮7")->text(), QStringLiteral("删除数据库中已生成的所有名字"));
  QCOMPARE(child<QPushButton>(&w, "按钮4")->text(), QStringLiteral("导出(电子表格)"));
  QCOMPARE(child<QPushButton>(&w, "按钮6")->text(), QStringLiteral("导出(文本文件)"));
  QVERIFY(child<QRadioButton>(&w, "单选框3")->isChecked());
  QCOMPARE(child<QTimer>(&w, "时钟2")->interval(), 6000);
  QVERIFY(child<QTimer>(&w, "时钟2")->isActive());
  for (int r = 0; r < 4; ++r)
    for (int e = 0; e < 5; ++e) QVERIFY(!box(&w, r, e)->isEnabled());
  for (const char* n : {"编辑框第二个字拼音限定", "编辑框第三个字拼音限定", "编辑框所有的字拼音限定"})
    QVERIFY(!child<QLineEdit>(&w, n)->isEnabled());
  for (const char* n : {"编辑框1", "编辑框2", "编辑框3", "编辑框必须含某个字", "编辑框5", "编辑框6"})
    child<QLineEdit>(&w, n);
  for (const char* n : {"按钮1", "按钮2", "按钮3"})
    QCOMPARE(child<QPushButton>(&w, n)->text(), QStringLiteral("找拼音"));
  QCOMPARE(child<QTreeWidget>(&w, "超级列表框超级生成")->columnCount(), 8);
  child<QLabel>(&w, "图片框2");
}

// Clicking a switch on (after a state where every switch and box is on) or off.
void SuperFilterWindowTest::elementRowRules_data() {
  QTest::addColumn<int>("row");
  QTest::addColumn<bool>("on");
  // Expected: per row, "switch ticked" and "boxes enabled"; for ticked boxes "t", cleared "c".
  QTest::addColumn<QString>("expected");
  QTest::newRow("row1 on") << 0 << true << "1e 1e 0c 0c";
  QTest::newRow("row2 on") << 1 << true << "1e 1e 0c 0c";
  QTest::newRow("row3 on") << 2 << true << "0c 0c 1e 0c";
  QTest::newRow("row4 on") << 3 << true << "0c 0c 0c 1e";
  QTest::newRow("row1 off") << 0 << false << "0c 1e 1e 1e";
  QTest::newRow("row4 off") << 3 << false << "1e 1e 1e 0c";
}

void SuperFilterWindowTest::elementRowRules() {
  QFETCH(int, row);
  QFETCH(bool, on);
  QFETCH(QString, expected);
  UiEnv u;
  ui::SuperFilterWindow w(u.env);
  // Start from every switch and box ticked and enabled.
  for (int r = 0; r < 4; ++r) {
    child<QCheckBox>(&w, kSwitches[r])->setChecked(true);
    for (int e = 0; e < 5; ++e) {
      box(&w, r, e)->setEnabled(true);
      box(&w, r, e)->setChecked(true);
    }
  }
  auto* sw = child<QCheckBox>(&w, kSwitches[row]);
  sw->setChecked(!on);
  sw->click();
  QStringList want = expected.split(' ');
  for (int r = 0; r < 4; ++r) {
    bool switchOn = want[r][0] == '1';
    bool kept = want[r][1] == 'e';
    QCOMPARE(child<QCheckBox>(&w, kSwitches[r])->isChecked(), switchOn);
    for (int e = 0; e < 5; ++e) {
      QCOMPARE(box(&w, r, e)->isEnabled(), kept);
      QCOMPARE(box(&w, r, e)->isChecked(), kept);  // an untouched row keeps its ticks
    }
  }
}

void SuperFilterWindowTest::strokeRangeNeedsStrokeKind() {
  UiEnv u;
  ui::SuperFilterWindow w(u.env);
  auto* range = child<QCheckBox>(&w, "选择框名字总笔画数范围");
  range->click();
  QCOMPARE(u.messages, QStringList{QStringLiteral("|请先选择简体笔画或康熙笔画")});
  QVERIFY(range->isChecked());  // the switch keeps its state
  range->click();
  QCOMPARE(u.messages.size(), 2);
  child<QRadioButton>(&w, "单选框康熙笔画")->click();
  range->click();
  QCOMPARE(u.messages.size(), 2);
}

void SuperFilterWindowTest::pinyinSwitches() {
  UiEnv u;
  ui::SuperFilterWindow w(u.env);
  w.show();
  auto* second = child<QCheckBox>(&w, "选择框第二个字拼音限定");
  auto* third = child<QCheckBox>(&w, "选择框第三个字拼音限定");
  auto* any = child<QCheckBox>(&w, "选择框所有的字拼音限定");
  auto* secondEdit = child<QLineEdit>(&w, "编辑框第二个字拼音限定");
  auto* anyEdit = child<QLineEdit>(&w, "编辑框所有的字拼音限定");
  any->click();
  QVERIFY(anyEdit->isEnabled());
  second->click();
  QVERIFY(secondEdit->isEnabled());
  QVERIFY(!any->isChecked());
  third->click();
  any->click();
  QVERIFY(!second->isChecked() && !third->isChecked());
  any->click();
  QVERIFY(!anyEdit->isEnabled());
  // Generation-character radios exclude one another.
  child<QRadioButton>(&w, "单选框4")->click();
  QVERIFY(!child<QRadioButton>(&w, "单选框3")->isChecked());
  child<QRadioButton>(&w, "单选框5")->click();
  QVERIFY(!child<QRadioButton>(&w, "单选框4")->isChecked());
}

void SuperFilterWindowTest::modeWord_data() {
  QTest::addColumn<QString>("radio");
  QTest::addColumn<QString>("label");
  QTest::addColumn<QString>("word");
  QTest::newRow("classic") << "单选框经典模式" << "经典模式" << "经典";
  QTest::newRow("high") << "单选框高分模式" << "高分模式" << "高分";
  QTest::newRow("star") << "单选框未来之星" << "明星字库" << "明星";
  QTest::newRow("poetry") << "单选框诗词模式" << "诗词模式" << "诗词";
  QTest::newRow("combination") << "单选框组合模式" << "组合模式" << "组合";
}

void SuperFilterWindowTest::modeWord() {
  QFETCH(QString, radio);
  QFETCH(QString, label);
  QFETCH(QString, word);
  UiEnv u;
  u.modeRadio = radio;
  {
    ui::SuperFilterWindow w(u.env);
    QCOMPARE(child<QLabel>(&w, "当前模式")->text(), label);
    QCOMPARE(w.modeWord(), word);
  }
  // Another mode (English or nickname) keeps what the last opening set.
  u.modeRadio = QStringLiteral("单选框取英文名");
  ui::SuperFilterWindow again(u.env);
  QCOMPARE(child<QLabel>(&again, "当前模式")->text(), label);
  QCOMPARE(again.modeWord(), word);
}

void SuperFilterWindowTest::deleteAllAsksFirst() {
  UiEnv u;
  u.addName("张子涵", 90, "火-木-水");
  u.addName("李子涵", 90, "火-木-水", "7-3-4", "7-3-4", "li zi han ", "8,10,7,5,14", "经典", "李");
  ui::SuperFilterWindow w(u.env);
  w.list()->appendRows({{"1", "张子涵", "", "", "", "", "", "90"}});
  u.answers = {false};
  child<QPushButton>(&w, "按钮7")->click();
  QCOMPARE(u.asked.last(), QStringLiteral(
      "特别提示|删除后，姓氏【张】下已生成的所有名字将清空，建议筛选好后再删除，是否继续？"));
  QCOMPARE(w.list()->topLevelItemCount(), 1);
  auto d = u.open();
  QCOMPARE(db::countNames(d), int64_t(2));
  child<QPushButton>(&w, "按钮7")->click();
  QCOMPARE(w.list()->topLevelItemCount(), 0);
  QCOMPARE(db::countNames(d), int64_t(1));
}

QTEST_MAIN(SuperFilterWindowTest)
#include "super_filter_window_test.moc"
