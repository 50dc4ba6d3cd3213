// SPDX-License-Identifier: GPL-3.0-or-later
// PoetryModeWindow: from a dynasty to stored names.
#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTreeWidget>

#include <QDir>
#include <QFile>

#include "support/ui_env.h"
#include "text/gbk.h"
#include "ui/poetry_mode_window.h"

using namespace navrelo;
using navrelo::tests::UiEnv;
using navrelo::tests::waitFor;
using navrelo::tests::child;

namespace {

// Seeds three 唐 poems, two by 李白 and one by 杜甫, plus one 宋 poem by 苏轼.
void seedPoems(UiEnv& u) {
  auto d = u.open();
  const char* rows[][4] = {{"唐", "李白", "静夜思", "床前明月光，疑是地上霜。举头望明月，低头思故乡。"},
                           {"唐", "李白", "花间", "生如夏花，秋叶静美。"},
                           {"唐", "杜甫", "春望", "国破山河在，城春草木深。"},
                           {"宋", "苏轼", "水调歌头", "明月几时有，把酒问青天。"}};
  for (auto& r : rows)
    d.prepare("INSERT INTO 诗词(朝代,诗人,诗名,诗句) VALUES(?,?,?,?)")
        .bindAll(std::string(r[0]), std::string(r[1]), std::string(r[2]), std::string(r[3]))
        .run();
}

// Column c of each top-level item, top to bottom.
QStringList column(QTreeWidget* t, int c) {
  QStringList out;
  for (int i = 0; i < t->topLevelItemCount(); ++i) out << t->topLevelItem(i)->text(c);
  return out;
}
// The same for the rows of a NameList, used for the result list.
QStringList column(const ui::NameList* t, int c) {
  QStringList out;
  for (int i = 0; i < t->rowCount(); ++i) out << t->text(i, c);
  return out;
}
}  // namespace

class PoetryModeWindowTest : public QObject {
  Q_OBJECT
 private slots:
  void sessionFromDynastyToStoredNames();
  void adjacentPairsFirstWithTheirSource();
  void layoutAndButtons();
  void manyCharactersAskFirst();
  void nothingCollected();
  void closingOnlyHides();
};

void PoetryModeWindowTest::sessionFromDynastyToStoredNames() {
  UiEnv u;
  seedPoems(u);
  ui::PoetryModeWindow w(u.env);
  w.show();
  auto* poets = child<QTreeWidget>(&w, "超级列表框诗人");
  auto* titles = child<QTreeWidget>(&w, "超级列表框诗词标题");
  // Before any dynasty button is pressed, the poet list holds just the two 唐 poets, numbered 1 and
  // 2 in seeding order.
  QCOMPARE(column(poets, 1), (QStringList{"李白", "杜甫"}));
  QCOMPARE(column(poets, 0), (QStringList{"1", "2"}));
  w.choosePoet(QStringLiteral("李白"));
  // The chosen poet's name follows the caption after a run of spaces.
  QCOMPARE(w.windowTitle(), QStringLiteral("诗词模式                       李白"));
  QCOMPARE(column(titles, 1), (QStringList{"静夜思", "花间"}));
  w.chooseTitle(QStringLiteral("花间"));
  QVERIFY(child<QGroupBox>(&w, "分组框3")->isVisible());
  const auto& boxes = w.characterBoxes();
  // 花间 has eight characters besides its punctuation, and each gets one box.
  QCOMPARE(int(boxes.size()), 8);
  QVERIFY(boxes[0]->y() == boxes[3]->y() && boxes[4]->y() > boxes[0]->y());  // a row per phrase
  for (int i = 0; i < 4; ++i) boxes[size_t(i)]->click();
  QVERIFY(boxes[0]->isChecked());
  // A ticked box is styled red.
  QVERIFY(boxes[0]->styleSheet().contains("#ff0000"));
  boxes[0]->click();
  QVERIFY(!boxes[0]->isChecked());
  boxes[0]->click();
  // 确认选中 collects the ticked characters in poem order, hides 分组框3 and unticks every box.
  child<QPushButton>(&w, "按钮确认选中")->click();
  auto* collected = child<QLineEdit>(&w, "编辑框诗内容");
  QCOMPARE(collected->text(), QStringLiteral("生如夏花"));
  QVERIFY(!child<QGroupBox>(&w, "分组框3")->isVisible());
  for (auto* b : boxes) QVERIFY(!b->isChecked());

  QSignalSpy done(&w, &ui::PoetryModeWindow::generationFinished);
  auto* gen = child<QPushButton>(&w, "按钮_诗词模式生成");
  gen->click();
  // A fast run may finish before this check, so either the busy text or a finished signal is
  // accepted.
  QVERIFY(gen->text() == QStringLiteral("正在生成...") || done.count() == 1);
  QVERIFY(waitFor([&] { return done.count() == 1; }));
  QCOMPARE(gen->text(), QStringLiteral("7、生成名字"));
  QVERIFY(gen->isEnabled() && child<QPushButton>(&w, "按钮5")->isEnabled());
  QStringList names = column(w.list(), 1);
  // Four collected characters give 4 × 4 = 16 two-character names, since a character may repeat.
  QCOMPARE(names.size(), 16);
  // 生如夏花 stand together in their line: 生如, 如夏, 夏花 lead, then the rest in N × N order.
  QCOMPARE(names.mid(0, 5), (QStringList{"张生如", "张如夏", "张夏花", "张生生", "张生夏"}));
  QCOMPARE(names.last(), QStringLiteral("张花花"));
  QCOMPARE(column(w.list(), 0).last(), QStringLiteral("16"));
  // The progress bar ends at the number of names made.
  QCOMPARE(child<QProgressBar>(&w, "进度条1")->value(), 16);
  auto d = u.open();
  // All 16 were stored under surname 张 and mode 诗词.
  auto stored = db::namesOfSurnameAndMode(d, "张", "诗词");
  QCOMPARE(int(stored.size()), 16);
  // A dynasty button lists its poets and clears the titles.
  for (auto* b : w.findChildren<QPushButton*>())
    if (b->text() == QStringLiteral("7.宋")) b->click();
  QCOMPARE(column(poets, 1), QStringList{"苏轼"});
  QCOMPARE(titles->topLevelItemCount(), 0);
}

void PoetryModeWindowTest::adjacentPairsFirstWithTheirSource() {
  UiEnv u;
  {
    auto d = u.open();
    d.prepare("INSERT INTO 诗词(ID,朝代,诗人,诗名,诗句) VALUES(?,?,?,?,?)")
        .bindAll(1, std::string("唐"), std::string("李白"), std::string("行路难"),
                 std::string("长风破浪会有时，直挂云帆济沧海。"))
        .run();
  }
  ui::PoetryModeWindow w(u.env);
  w.choosePoet(QStringLiteral("李白"));
  w.chooseTitle(QStringLiteral("行路难"));
  const auto& boxes = w.characterBoxes();
  // Two lines of seven characters give 14 boxes.
  QCOMPARE(int(boxes.size()), 14);
  for (size_t i : {10u, 9u, 1u, 0u}) boxes[i]->click();  // 帆 云 风 长, picked in any order
  child<QPushButton>(&w, "按钮确认选中")->click();
  auto* collected = child<QLineEdit>(&w, "编辑框诗内容");
  // The characters are collected in poem order, not in click order.
  QCOMPARE(collected->text(), QStringLiteral("长风云帆"));
  collected->setText(collected->text() + QStringLiteral("王"));  // typed: pairs, but with no line

  QSignalSpy done(&w, &ui::PoetryModeWindow::generationFinished);
  w.generate();
  QVERIFY(waitFor([&] { return done.count() == 1; }));
  const ui::NameList* list = w.list();
  QCOMPARE(list->columnCount(), 10);
  QCOMPARE(list->headerText(7), QStringLiteral("评分"));
  QCOMPARE(list->headerText(9), QStringLiteral("出处"));
  // Five characters, 长风云帆 plus the typed 王, give 5 × 5 = 25 names.
  QCOMPARE(list->rowCount(), 25);
  // 长风 and 云帆 stand side by side in their lines and lead. 风 and 云 sit in different lines, so 风云
  // does not lead, and 张长长 comes third.
  QCOMPARE(column(list, 1).mid(0, 3), (QStringList{"张长风", "张云帆", "张长长"}));
  QCOMPARE(column(list, 0).mid(0, 3), (QStringList{"1", "2", "3"}));
  // Only the adjacent pairs get a source of poet, title and their line; the other names have an
  // empty cell.
  QCOMPARE(column(list, 9).mid(0, 3),
           (QStringList{"李白《行路难》：长风破浪会有时", "李白《行路难》：直挂云帆济沧海", ""}));
  QCOMPARE(list->toolTip(0, 9), QStringLiteral("李白《行路难》：长风破浪会有时"));
  QVERIFY(!list->text(0, 8).isEmpty());  // 品质 still judged

  // The export carries the column.
  u.savePath = QDir(QDir::tempPath()).filePath(QStringLiteral("navrelo_poetry_%1.csv").arg(QCoreApplication::applicationPid()));
  child<QPushButton>(&w, "按钮导出")->click();
  // The export reports its end with a single message.
  QVERIFY(waitFor([&] { return u.messages.size() == 1; }));
  QFile f(u.savePath);
  QVERIFY(f.open(QIODevice::ReadOnly));
  // The file is written in GBK and decoded here before the comparison.
  const QString csv = QString::fromStdString(text::gbkToUtf8(f.readAll().toStdString()));
  f.remove();
  // The header ends with 出处 and each row ends in \r\n.
  QVERIFY2(csv.startsWith(QStringLiteral("序号,名字,汉字拼音,汉字五行,汉字笔画,康熙笔画,天格,人格,地格,外格,总格,评分,出处\r\n1,张长风,")), qPrintable(csv.left(120)));
  QVERIFY(csv.contains(QStringLiteral(",李白《行路难》：长风破浪会有时\r\n2,张云帆,")));
}

void PoetryModeWindowTest::layoutAndButtons() {
  UiEnv u;
  ui::PoetryModeWindow w(u.env);
  QCOMPARE(w.windowTitle(), QStringLiteral("诗词模式"));
  QStringList dynasties;
  for (auto* b : child<QGroupBox>(&w, "分组框2")->findChildren<QPushButton*>()) dynasties << b->text();
  // Fifteen dynasty buttons, from 0、全部 to 14.不详.
  QCOMPARE(dynasties.size(), 15);
  QCOMPARE(dynasties.first(), QStringLiteral("0、全部"));
  QCOMPARE(dynasties.last(), QStringLiteral("14.不详"));
  QCOMPARE(child<QPushButton>(&w, "按钮3")->text(), QStringLiteral("清空已选汉字"));
  QCOMPARE(child<QPushButton>(&w, "按钮5")->text(), QStringLiteral("超级筛选"));
  QCOMPARE(child<QPushButton>(&w, "按钮导出")->text(), QStringLiteral("导出(电子表格)"));
  QCOMPARE(child<QPushButton>(&w, "按钮打印")->text(), QStringLiteral("导出(文本文件)"));
  // These two controls are only looked up by name.
  child<QCheckBox>(&w, "选择框X");
  child<ui::NameListView>(&w, "超级列表框3");
}

void PoetryModeWindowTest::manyCharactersAskFirst() {
  UiEnv u;
  seedPoems(u);
  ui::PoetryModeWindow w(u.env);
  w.choosePoet(QStringLiteral("李白"));
  w.chooseTitle(QStringLiteral("静夜思"));
  QCOMPARE(int(w.characterBoxes().size()), 20);
  auto* collected = child<QLineEdit>(&w, "编辑框诗内容");
  QString sixty(60, QChar(0x6625));  // 120 bytes
  // The box already holds sixty characters before any boxes are ticked.
  collected->setText(sixty);
  // selectAll(true) ticks all 20 boxes, so 确认选中 would add them to the sixty already collected.
  w.selectAll(true);
  // The question is answered no, so nothing is added.
  u.answers = {false};
  child<QPushButton>(&w, "按钮确认选中")->click();
  QCOMPARE(u.asked.last(), QStringLiteral("提示|一次选择太多汉字将生成很久，本次选择是否加入！"));
  QCOMPARE(collected->text(), sixty);
  child<QPushButton>(&w, "按钮3")->click();
  QVERIFY(collected->text().isEmpty());
}

void PoetryModeWindowTest::nothingCollected() {
  UiEnv u;
  ui::PoetryModeWindow w(u.env);
  // A row already in the list must survive a generation that is refused.
  w.list()->appendRows({{"1", "张三", "", "", "", "", "", "80"}});
  child<QPushButton>(&w, "按钮_诗词模式生成")->click();
  // The message is in the title|text form that u.asked also shows, here with an empty title.
  QCOMPARE(u.messages, QStringList{"|您没有选择诗词！"});
  QCOMPARE(w.list()->rowCount(), 1);
}

void PoetryModeWindowTest::closingOnlyHides() {
  UiEnv u;
  // The QPointer turns null if the window is deleted, so the check below shows that close did not
  // delete it.
  QPointer<ui::PoetryModeWindow> w = new ui::PoetryModeWindow(u.env);
  w->show();
  child<QLineEdit>(w, "编辑框诗内容")->setText(QStringLiteral("生如"));
  w->close();
  // Events posted by close are handled here before the checks.
  QCoreApplication::processEvents();
  QVERIFY(w);
  QVERIFY(!w->isVisible());
  QCOMPARE(child<QLineEdit>(w, "编辑框诗内容")->text(), QStringLiteral("生如"));
  // The test deletes the window itself because closing does not.
  delete w;
}

QTEST_MAIN(PoetryModeWindowTest)
#include "poetry_mode_window_test.moc"
