// SPDX-License-Identifier: GPL-3.0-or-later
// SuperFilterWindow: controls, enabling rules, mode word, filter runs on a seeded database.
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QElapsedTimer>
#include <QFile>
#include <QSignalSpy>
#include <QTest>
#include <functional>
#include <QTimer>

#include "support/ui_env.h"
#include "ui/element_rows.h"
#include "ui/name_list.h"
#include "ui/super_filter_window.h"

using namespace navrelo;
using navrelo::tests::UiEnv;
using navrelo::tests::waitFor;
using navrelo::tests::child;

namespace {
// Row order is shared with kSuffix and with the expected strings in elementRowRules_data: index 0
// is the second-character row, 1 the third-character row, 2 "all must carry" and 3 "none may
// carry", and both loops there walk rows by this index.
const char* kSwitches[4] = {"选择框_第二个字五行限定", "选择框_第三个字五行限定",
                            "选择框所以的字必须带五行", "选择框所以的字不能带五行"};
// The first row's element boxes carry no suffix and rows 1 to 3 append their digit, so for row 2
// and element 金 the box is 选择框_金2.
const char* kSuffix[4] = {"", "1", "2", "3"};
const char* kElements[5] = {"金", "木", "水", "火", "土"};

// Builds the box's object name from row and element index and fetches it. For example, row 3 with
// e = 1 gives 选择框_ + 木 + 3 = 选择框_木3.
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
  void findPinyinFillsItsRow();
  void modeWord_data();
  void modeWord();
  void deleteAllAsksFirst();
  void filterRuns_data();
  void filterRuns();
  void batchAddAndExport();
  void stopEndsARunningFilter();
  void closingEndsALongFilter();
  void optionsTheCoreRefusesAreNamed();
};

// A window over an empty environment starts with every element box and every pinyin edit disabled,
// the 6000 ms timer 时钟2 already running, and 单选框3 chosen among the generation-character radios.
void SuperFilterWindowTest::controlsAndDefaults() {
  UiEnv u;
  ui::SuperFilterWindow w(u.env);
  QCOMPARE(w.windowTitle(),
           QStringLiteral("超级筛选 (提示：本功能是在已生成的名字里筛选，如果设定条件下没有内容，就表示在生成的名字中无满足条件的名字！)"));
  auto* minScore = child<QComboBox>(&w, "最低分数");
  QCOMPARE(minScore->currentText(), QStringLiteral("60"));
  QCOMPARE(minScore->count(), 3);
  // The three stroke ranges are numbered 1 to 3. All of them start at 5..10 and list from 1, but
  // the third (total strokes) offers 80 values where the first two offer 30.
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
  // Only their presence is asserted, through child's lookup; no property of these edits is
  // checked.
  for (const char* n : {"编辑框1", "编辑框2", "编辑框3", "编辑框必须含某个字", "编辑框5", "编辑框6"})
    child<QLineEdit>(&w, n);
  for (const char* n : {"按钮1", "按钮2", "按钮3"})
    QCOMPARE(child<QPushButton>(&w, n)->text(), QStringLiteral("找拼音"));
  QCOMPARE(child<ui::NameList>(&w, "超级列表框超级生成")->columnCount(), 9);  // 序号 … 评分, 品质
  child<QLabel>(&w, "图片框2");
}

// Clicking a switch on (after a state where every switch and box is on) or off.
void SuperFilterWindowTest::elementRowRules_data() {
  QTest::addColumn<int>("row");
  QTest::addColumn<bool>("on");
  // Expected: per row, "switch ticked" and "boxes enabled"; for ticked boxes "t", cleared "c".
  QTest::addColumn<QString>("expected");
  // Each group is a switch digit then a box letter. "1e 1e 0c 0c" means rows 1 and 2 stay ticked
  // with boxes enabled and ticked, while rows 3 and 4 are switched off with boxes disabled and
  // cleared. So turning row 1 or 2 on keeps both of them and clears the other two.
  QTest::newRow("row1 on") << 0 << true << "1e 1e 0c 0c";
  QTest::newRow("row2 on") << 1 << true << "1e 1e 0c 0c";
  // Rows 3 and 4 exclude every other row when turned on, while turning a row off touches only that
  // row, as the "off" cases show.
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
  // Setting the opposite state first lets the click flip the switch to `on`, so each data row ends
  // with its switch in the state it names.
  sw->setChecked(!on);
  sw->click();
  QStringList want = expected.split(' ');
  for (int r = 0; r < 4; ++r) {
    // Parses one group: character 0 is the expected switch state ('1' on) and character 1 is 'e'
    // for boxes enabled and ticked or 'c' for disabled and cleared.
    bool switchOn = want[r][0] == '1';
    bool kept = want[r][1] == 'e';
    QCOMPARE(child<QCheckBox>(&w, kSwitches[r])->isChecked(), switchOn);
    for (int e = 0; e < 5; ++e) {
      QCOMPARE(box(&w, r, e)->isEnabled(), kept);
      QCOMPARE(box(&w, r, e)->isChecked(), kept);  // an untouched row keeps its ticks
    }
  }
}

// Without a stroke kind chosen, each click on the total-strokes switch adds the same message,
// whether it ticks or unticks. The "|" splits an empty title from the text. Once 康熙笔画 is chosen,
// the third click adds nothing and the count stays at 2.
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

// The "any character" pinyin switch and the per-position switches exclude one another: ticking
// 第二个字 unticks 所有的字, and ticking 所有的字 unticks both positions. Unticking 所有的字 disables its edit
// again.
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

// 按钮2 reads 编辑框2 and writes the syllable into the third character's pinyin edit, leaving the
// second's empty. The leading space in " 涵" still yields a result starting with "h" and ending in
// a space.
void SuperFilterWindowTest::findPinyinFillsItsRow() {
  UiEnv u;
  ui::SuperFilterWindow w(u.env);
  child<QLineEdit>(&w, "编辑框2")->setText(QStringLiteral(" 涵"));
  child<QPushButton>(&w, "按钮2")->click();
  QString py = child<QLineEdit>(&w, "编辑框第三个字拼音限定")->text();
  QVERIFY(py.startsWith(QStringLiteral("h")));
  QVERIFY(py.endsWith(QLatin1Char(' ')));
  QVERIFY(child<QLineEdit>(&w, "编辑框第二个字拼音限定")->text().isEmpty());
}

// The radio name is the one UiEnv reports as chosen on the mode page. The label is what 当前模式 shows
// and the word is what modeWord returns. 未来之星 maps to the label 明星字库, not to its own name.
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
  // The first window lives only inside the braces. Because the second window, built after it is
  // destroyed, still shows the same label for an unlisted mode, the last mode is kept outside the
  // window object.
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

// Two names are stored, one under 张 and one under 李 (the last argument). The question names 张, and
// the queued "no" leaves both the listed row and both stored names in place. The second click goes
// ahead: it empties the list and removes only 张's name, leaving one stored name.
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
  QCOMPARE(w.list()->rowCount(), 1);
  auto d = u.open();
  QCOMPARE(db::countNames(d), int64_t(2));
  child<QPushButton>(&w, "按钮7")->click();
  QCOMPARE(w.list()->rowCount(), 0);
  QCOMPARE(db::countNames(d), int64_t(1));
}

namespace {

// Seeded rows: name, score, elements, plain strokes, Kangxi strokes, pinyin, mode.
void seed(UiEnv& u) {
  // Five names of 张 and one of 王. 王子涵 scores 95 but never appears in any filterRuns expectation,
  // so filtering stays within 张. Rows without the extra arguments take UiEnv's defaults, and only
  // 张金水 is given mode 高分.
  u.addName("张子涵", 90, "火-木-土", "7-3-11", "11-3-12", "zhang Zi Han ");
  u.addName("张美子", 85, "火-金-木", "7-9-3", "11-9-3", "zhang mei zi ");
  u.addName("张金水", 80, "火-金-水", "7-8-4", "11-8-5", "zhang jin shui ", "8,15,12,5,19", "高分");
  u.addName("张涵子", 75, "火-水-水", "7-11-3", "11-12-3", "zhang han zi ");
  u.addName("张六十", 60, "火-土-金", "7-4-2", "11-4-2", "zhang liu shi ");
  u.addName("王子涵", 95, "土-木-土", "4-3-11", "4-3-12", "wang zi han ", "5,7,15,9,19", "经典", "王");
}

// Returns the name column, and checks that column 0 counts 1, 2, 3… in row order. A mismatch
// inserts "bad ordinal", so the QCOMPARE against the expected names fails visibly.
QStringList listed(ui::SuperFilterWindow& w) {
  QStringList out;
  for (int i = 0; i < w.list()->rowCount(); ++i) {
    if (w.list()->text(i, 0) != QString::number(i + 1)) out << "bad ordinal";
    out << w.list()->text(i, 1);
  }
  return out;
}

// Clicks rather than sets, so a checkbox is toggled: calling tick twice on the same switch leaves
// it unticked.
void tick(QWidget* w, const char* name) { child<QAbstractButton>(w, name)->click(); }
void setText(QWidget* w, const char* name, const char* text) {
  child<QLineEdit>(w, name)->setText(QString::fromUtf8(text));
}
void setCombo(QWidget* w, const char* name, const char* text) {
  child<QComboBox>(w, name)->setCurrentText(QString::fromUtf8(text));
}

using Setup = std::function<void(QWidget*)>;

}  // namespace

// Registers the std::function so it can be a QTest data column and be read back by QFETCH.
Q_DECLARE_METATYPE(Setup)

void SuperFilterWindowTest::filterRuns_data() {
  QTest::addColumn<Setup>("setup");
  QTest::addColumn<QStringList>("expected");
  // With nothing ticked, results come best score first. 张六十 with exactly 60 is left out, so the
  // default minimum of 60 is exclusive, and the "min 0" row shows it returns once the minimum is
  // lowered.
  QTest::newRow("no switch: above 60, best first")
      << Setup([](QWidget*) {}) << QStringList{"张子涵", "张美子", "张金水", "张涵子"};
  QTest::newRow("min 0 keeps 60") << Setup([](QWidget* w) { setCombo(w, "最低分数", "0"); })
                                  << QStringList{"张子涵", "张美子", "张金水", "张涵子", "张六十"};
  // Mode alone drops 张金水, the only 高分 name, besides 张六十's score.
  QTest::newRow("mode only") << Setup([](QWidget* w) { tick(w, "选择框什么模式"); })
                             << QStringList{"张子涵", "张美子", "张涵子"};
  // The second character's element must be one of the ticked boxes: 子 (木) in 张子涵 and 涵 (水) in 张涵子
  // pass, while 美 and 金 (金) do not.
  QTest::newRow("row 1 木 水") << Setup([](QWidget* w) {
    tick(w, "选择框_第二个字五行限定");
    tick(w, "选择框_木");
    tick(w, "选择框_水");
  }) << QStringList{"张子涵", "张涵子"};
  // A position switch with no element box ticked matches nothing at all rather than everything.
  QTest::newRow("row 1 without boxes") << Setup([](QWidget* w) { tick(w, "选择框_第二个字五行限定"); })
                                       << QStringList{};
  // Each ticked element must appear in the name. 张金水 (火-金-水) carries both 金 and 水, 张涵子 (火-水-水)
  // lacks 金, and 张美子 (火-金-木) lacks 水.
  QTest::newRow("row 3 金 水") << Setup([](QWidget* w) {
    tick(w, "选择框所以的字必须带五行");
    tick(w, "选择框_金2");
    tick(w, "选择框_水2");
  }) << QStringList{"张金水"};
  // Any name carrying 木 is dropped, which removes 张子涵 and 张美子. 张六十 is still below the score
  // minimum.
  QTest::newRow("row 4 木") << Setup([](QWidget* w) {
    tick(w, "选择框所以的字不能带五行");
    tick(w, "选择框_木3");
  }) << QStringList{"张金水", "张涵子"};
  // Plain strokes of the second character are 3, 9, 8 and 11 for the four scored names, so 3 and 8
  // pass: both bounds are inclusive.
  QTest::newRow("second strokes 3..8 plain") << Setup([](QWidget* w) {
    tick(w, "单选框简体笔画");
    tick(w, "选择框第二个字笔画数范围");
    setCombo(w, "组合框筛选设置最小笔画数1", "3");
    setCombo(w, "组合框筛选设置最大笔画数1", "8");
  }) << QStringList{"张子涵", "张金水"};
  // Kangxi totals include the surname: 11+3+12=26, 11+9+3=23, 11+8+5=24 and 11+12+3=26, so only 23
  // and 24 fall within 23..24.
  QTest::newRow("total kangxi 23..24") << Setup([](QWidget* w) {
    tick(w, "单选框康熙笔画");
    tick(w, "选择框名字总笔画数范围");
    setCombo(w, "组合框筛选设置最小笔画数3", "23");
    setCombo(w, "组合框筛选设置最大笔画数3", "24");
  }) << QStringList{"张美子", "张金水"};
  // "z i" finds the three names holding the syllable zi, including the capitalised Zi seeded for
  // 张子涵, while "zhang" alone does not count.
  QTest::newRow("any pinyin zi") << Setup([](QWidget* w) {
    tick(w, "选择框所有的字拼音限定");
    setText(w, "编辑框所有的字拼音限定", "z i");
  }) << QStringList{"张子涵", "张美子", "张涵子"};
  // 第二个字 is the second character of the whole name, so 涵 in 张涵子 matches while 涵 in third place in
  // 张子涵 does not. Upper-case HAN still matches.
  QTest::newRow("second syllable han") << Setup([](QWidget* w) {
    tick(w, "选择框第二个字拼音限定");
    setText(w, "编辑框第二个字拼音限定", "HAN");
  }) << QStringList{"张涵子"};
  QTest::newRow("must contain 子") << Setup([](QWidget* w) { setText(w, "编辑框必须含某个字", "子"); })
                                   << QStringList{"张子涵", "张美子", "张涵子"};
  QTest::newRow("second is 子") << Setup([](QWidget* w) {
    tick(w, "单选框4");
    setText(w, "编辑框5", "子");
  }) << QStringList{"张子涵"};
  // Without 单选框4 chosen, the text in 编辑框5 has no effect and the default result list is returned.
  QTest::newRow("second is 子 ignored under 单选框3") << Setup([](QWidget* w) {
    setText(w, "编辑框5", "子");
  }) << QStringList{"张子涵", "张美子", "张金水", "张涵子"};
  QTest::newRow("last is 子") << Setup([](QWidget* w) {
    tick(w, "单选框5");
    setText(w, "编辑框6", "子");
  }) << QStringList{"张美子", "张涵子"};
}

// The filter finishes asynchronously, so the test waits for exactly one filterFinished before
// reading the list.
void SuperFilterWindowTest::filterRuns() {
  QFETCH(Setup, setup);
  QFETCH(QStringList, expected);
  UiEnv u;
  seed(u);
  ui::SuperFilterWindow w(u.env);
  setup(&w);
  QSignalSpy done(&w, &ui::SuperFilterWindow::filterFinished);
  child<QPushButton>(&w, "超级按钮生成")->click();
  QVERIFY(waitFor([&] { return done.count() == 1; }));
  QCOMPARE(listed(w), expected);
}

// After a run lists four names, batch add asks first, disables its button while working, and
// restores the button and its text when done, leaving four favourites. The export file holds five
// CRLF line ends, one more than the four listed rows.
void SuperFilterWindowTest::batchAddAndExport() {
  UiEnv u;
  seed(u);
  ui::SuperFilterWindow w(u.env);
  QSignalSpy done(&w, &ui::SuperFilterWindow::filterFinished);
  child<QPushButton>(&w, "超级按钮生成")->click();
  QVERIFY(waitFor([&] { return done.count() == 1; }));
  auto* batch = child<QPushButton>(&w, "按钮5");
  batch->click();
  QCOMPARE(u.asked.last(),
           QStringLiteral("特别提示|将所有筛选结果加入自选，建议筛选好后再执行，否则将导致自选列表名字太多"));
  QVERIFY(waitFor([&] { return batch->isEnabled(); }));
  QCOMPARE(batch->text(), QStringLiteral("批量加入自选"));
  QCOMPARE(u.messages.last(), QStringLiteral("特别提示|批量加入自选成功　　"));
  auto d = u.open();
  QCOMPARE(int(db::favouriteEntries(d).size()), 4);
  // Export: the list as shown, then the message.
  u.savePath = QString::fromStdString((u.tmp.path() / "out.csv").string());
  child<QPushButton>(&w, "按钮4")->click();
  QCOMPARE(u.messages.last(), QStringLiteral("特别提示|导出成功　　"));
  QFile f(u.savePath);
  QVERIFY(f.open(QIODevice::ReadOnly));
  QCOMPARE(f.readAll().count("\r\n"), 5);
  // A cancelled dialog writes nothing and says nothing.
  u.savePath.clear();
  int before = u.messages.size();
  child<QPushButton>(&w, "按钮6")->click();
  QCOMPARE(u.messages.size(), before);
  // Every box and dialog was asked for from this window, none from the main window.
  QVERIFY(!u.owners.isEmpty());
  // A null QPointer means its owner was already destroyed and is compared as nullptr, which fails
  // against the window.
  for (const QPointer<QWidget>& from : u.owners) QCOMPARE(from ? from->window() : nullptr, static_cast<QWidget*>(&w));
}

// Enough stored names of 张 that a filter over them is still running when the test acts.
static void seedMany(UiEnv& u, int count) {
  auto d = u.open();
  auto tx = d.transaction();
  db::NameInserter ins(d);
  for (int i = 0; i < count; ++i) {
    db::NameRecord r{"张" + std::to_string(i), "zhang a b ", "火-木-土", "7-3-4", "11-3-4",
                     "8,10,7,5,14", 61 + i % 39, "经典", "张"};
    ins.insert(r);
  }
  tx.commit();
}

// Stop cancels the run's token and clears filterRunning before the click returns, yet
// filterFinished still arrives exactly once. Rows already listed stay, and no row is added
// afterwards. A second 停止 with no run emits nothing.
void SuperFilterWindowTest::stopEndsARunningFilter() {
  UiEnv u;
  constexpr int kStored = 300000;
  seedMany(u, kStored);
  ui::SuperFilterWindow w(u.env);
  w.show();
  QSignalSpy done(&w, &ui::SuperFilterWindow::filterFinished);
  child<QPushButton>(&w, "超级按钮生成")->click();
  QVERIFY(waitFor([&] { return w.list()->rowCount() > 0; }));
  QVERIFY(w.filterRunning());
  QTest::mouseClick(child<QPushButton>(&w, "超级按钮2"), Qt::LeftButton);
  QVERIFY(w.filterToken().cancelled());
  QVERIFY(!w.filterRunning());
  QVERIFY(waitFor([&] { return done.count() == 1; }));
  // What was found before the stop stays listed; the rest never comes.
  const int kept = w.list()->rowCount();
  QVERIFY(kept > 0 && kept < kStored);
  QCoreApplication::processEvents();
  QCOMPARE(w.list()->rowCount(), kept);
  // 停止 with nothing running does nothing; the next run starts afresh.
  QTest::mouseClick(child<QPushButton>(&w, "超级按钮2"), Qt::LeftButton);
  QCOMPARE(done.count(), 1);
  w.close();
}

// Closing a window while a long run streams must return within 1100 ms, cancel the token, and end
// with the heap-allocated window destroyed, which the QPointer observes.
void SuperFilterWindowTest::closingEndsALongFilter() {
  UiEnv u;
  seedMany(u, 300000);
  auto* w = new ui::SuperFilterWindow(u.env);
  w->show();
  child<QPushButton>(w, "超级按钮生成")->click();
  QVERIFY(waitFor([&] { return w->list()->rowCount() > 0; }));
  QVERIFY(w->filterRunning());
  // The window answers while rows stream in: a 10 ms timer keeps firing.
  {
    QElapsedTimer clock;
    clock.start();
    qint64 last = 0, worst = 0;
    QTimer tick;
    QObject::connect(&tick, &QTimer::timeout, [&] {
      worst = std::max(worst, clock.elapsed() - last);
      last = clock.elapsed();
    });
    tick.start(10);
    QTest::qWait(300);
    QVERIFY2(worst < 400, qPrintable(QString::number(worst)));  // ~60 ms measured
  }
  // Times the close call alone, so a close that waited for the whole 300000-row run would exceed
  // the limit.
  QElapsedTimer t;
  t.start();
  QPointer<ui::SuperFilterWindow> guard(w);
  w->close();
  QVERIFY(t.elapsed() < 1100);
  QVERIFY(w->filterToken().cancelled());
  QVERIFY(!w->filterRunning());
  QVERIFY(waitFor([&] { return guard.isNull(); }));
}

// The window refuses what the command line refuses (one rule in the core), naming its control;
// no run starts and the list keeps what it had.
void SuperFilterWindowTest::optionsTheCoreRefusesAreNamed() {
  // With 单选框4 chosen and its box empty, the run is refused with the control's label and the empty
  // value quoted. No run starts, so no filterFinished is emitted. Filling the box with 子 then lets
  // the same button run normally.
  UiEnv u;
  seed(u);
  ui::SuperFilterWindow w(u.env);
  QSignalSpy done(&w, &ui::SuperFilterWindow::filterFinished);
  tick(&w, "单选框4");  // 第二字限定为: with its box left empty
  child<QPushButton>(&w, "超级按钮生成")->click();
  QCOMPARE(u.messages, QStringList{QStringLiteral("超级筛选|第二字限定为 应为一个汉字，收到：“”")});
  QVERIFY(!w.filterRunning());
  QCOMPARE(done.count(), 0);
  setText(&w, "编辑框5", "子");
  child<QPushButton>(&w, "超级按钮生成")->click();
  QVERIFY(waitFor([&] { return done.count() == 1; }));
  QCOMPARE(listed(w), QStringList{"张子涵"});
}

QTEST_MAIN(SuperFilterWindowTest)
#include "super_filter_window_test.moc"
