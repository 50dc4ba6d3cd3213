// SPDX-License-Identifier: GPL-3.0-or-later
// The tools page (menu, inner pages, 生男生女, animal texts, almanac, dictionary box) and the
// fortune page (sign from the date boxes).
#include <QComboBox>
#include <QFile>
#include <QFontMetrics>
#include <QGroupBox>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QToolBox>
#include <QTreeWidget>
#include <QtTest>
#include <atomic>
#include <thread>

#include "ui/dictionary_window.h"
#include "ui/fortune_page.h"
#include "ui/html_view.h"
#include "ui/main_window.h"
#include "ui/tools_page.h"
#include "ui_support.h"

using namespace navrelo::ui;
using namespace navrelo::ui::testing;

namespace {
QString s(const char* utf8) { return QString::fromUtf8(utf8); }

// Collects every entry in order so a whole list, duplicates included, can be compared at once.
QStringList items(QComboBox* c) {
  QStringList out;
  for (int i = 0; i < c->count(); ++i) out << c->itemText(i);
  return out;
}

// Samples every seventh pixel on both axes and counts distinct values. screenshotsOfBothPages uses
// this to tell a drawn page (more than 20 colours) from a blank grab.
int colourCount(const QImage& img) {
  QSet<QRgb> seen;
  for (int y = 0; y < img.height(); y += 7)
    for (int x = 0; x < img.width(); x += 7) seen.insert(img.pixel(x, y));
  return seen.size();
}
}  // namespace

class ToolsPagesTest : public QObject {
  Q_OBJECT

 private slots:
  // The menu lists 12 items while the inner tab widget has 13 pages. Items are clicked out of
  // order and 8 twice, to show that the inner index always equals the clicked row and that group
  // box 20 is visible only on the dictionary item. Choosing the surname-origin item also emits
  // surnameOriginRequested.
  void menuChoosesInnerPagesAndShowsTheDictionaryBoxOnlyForItem8() {
    ToolsPage page(nullptr);
    page.resize(780, 440);
    page.show();
    auto* menu = child<QToolBox>(&page, "卷帘式菜单1");
    auto* list = child<QListWidget>(&page, "卷帘式菜单1_项目");
    auto* inner = child<QTabWidget>(&page, "高级选择夹2");
    auto* box = child<QGroupBox>(&page, "分组框20");
    QVERIFY(menu && list && inner && box);
    QCOMPARE(menu->itemText(0), s("节日大全"));
    const char* expected[] = {"黄道吉日", "节日大全", "生男生女", "血型配对",  "2016年生肖运程", "生肖纪年对照表",
                              "指纹预测", "星座配对", "汉字字典", "号码分析", "生肖配对",      "姓氏起源"};
    QCOMPARE(list->count(), 12);
    QCOMPARE(inner->count(), 13);
    for (int i : {5, 8, 2, 11, 8, 0, 9}) {
      QCOMPARE(list->item(i)->text(), s(expected[i]));
      QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(i)).center());
      QCOMPARE(inner->currentIndex(), i);
      QCOMPARE(box->isVisible(), i == ToolsDictionary);
    }
    QSignalSpy origin(&page, &ToolsPage::surnameOriginRequested);
    page.chooseItem(ToolsSurnameOrigin);
    QCOMPARE(origin.count(), 1);
  }

  // Showing the gender page four times, with the almanac between, must not refill its lists. Ages
  // stay 18..45 (28 entries) and months 1..12, each value once, with the defaults 22, 1 and 小王子.
  void genderListsHoldEachValueOnceAfterSeveralShowings() {
    ToolsPage page(nullptr);
    auto* age = child<QComboBox>(&page, "组合框生男生女岁数");
    auto* age1 = child<QComboBox>(&page, "组合框生男生女岁数1");
    auto* month = child<QComboBox>(&page, "组合框生男生女月");
    auto* sex = child<QComboBox>(&page, "组合框生男生女男女");
    for (int round = 0; round < 3; ++round) {
      page.chooseItem(ToolsGender);
      page.chooseItem(ToolsAlmanac);
    }
    page.chooseItem(ToolsGender);
    QStringList ages, months;
    for (int a = 18; a <= 45; ++a) ages << QString::number(a);
    for (int m = 1; m <= 12; ++m) months << QString::number(m);
    QCOMPARE(items(age), ages);
    QCOMPARE(items(age1), ages);
    QCOMPARE(items(month), months);
    QCOMPARE(items(sex), QStringList({s("小王子"), s("小公主")}));
    QCOMPARE(age->currentText(), s("22"));
    QCOMPARE(age1->currentText(), s("22"));
    QCOMPARE(month->currentText(), s("1"));
    QCOMPARE(sex->currentText(), s("小王子"));
    // Question 1 is a lookup (online or by the table); its button is live.
    QVERIFY(child<QPushButton>(&page, "按钮开始推算男女")->isEnabled());
  }

  // The space in "芳 芳" is dropped from the greeting, and each answer replaces the old text rather
  // than appending. With the name cleared and age 17, below the listed 18..45, the greeting falls
  // back to 朋友 and only its first line is written.
  void questionTwoWritesTheAnswer() {
    ToolsPage page(nullptr);
    page.chooseItem(ToolsGender);
    auto* result = child<QPlainTextEdit>(&page, "编辑框生男生女查询结果");
    auto* go = child<QPushButton>(&page, "按钮开始想要男女推算");
    child<QLineEdit>(&page, "编辑框生男生女名字1")->setText(s("芳 芳"));
    child<QComboBox>(&page, "组合框生男生女岁数1")->setCurrentText(s("21"));
    result->setPlainText(s("旧内容"));
    QTest::mouseClick(go, Qt::LeftButton);
    QCOMPARE(result->toPlainText(),
             s("亲爱的芳芳,你好\n您如果想生个小王子，那么建议您在农历 今年 ：一月   明年：二月 三月 五月 八月  "
               "怀孕的话机会比较大！"));
    child<QLineEdit>(&page, "编辑框生男生女名字1")->clear();
    child<QComboBox>(&page, "组合框生男生女岁数1")->setCurrentText(s("17"));
    QTest::mouseClick(go, Qt::LeftButton);
    QCOMPARE(result->toPlainText(), s("亲爱的朋友,你好\n"));
  }

  // Twelve animal entries, with the 猴 entry chosen at start. textActivated is a user-selection
  // signal that setCurrentIndex does not emit, so the test emits it itself to make the page load
  // entry 0's text.
  void animalTextsAndYearTable() {
    ToolsPage page(nullptr);
    auto* key = child<QComboBox>(&page, "组合框生肖人士运程");
    auto* text = child<QPlainTextEdit>(&page, "编辑框龙年总体运势");
    QCOMPARE(key->count(), 12);
    QCOMPARE(key->currentText(), s("生肖猴的2016年的运程 "));
    QVERIFY(text->toPlainText().startsWith(s("    ")));
    key->setCurrentIndex(0);
    emit key->textActivated(key->itemText(0));
    QVERIFY(text->toPlainText().startsWith(s("总体运势总评\n    ")));

    auto* table = child<QPlainTextEdit>(&page, "编辑框12");
    QVERIFY(table->isReadOnly());
    QVERIFY(table->toPlainText().startsWith(s("鼠   牛   虎")));
    QVERIFY(table->toPlainText().contains(s("\n1900 1901 1902")));
    // The columns line up: a Chinese character is as wide as two digits.
    const QFontMetrics fm(table->font());
    QCOMPARE(fm.horizontalAdvance(s("鼠 ")), fm.horizontalAdvance(QStringLiteral("190")));
  }

  // December 2026 fills 31 rows, and row 12 is the 13th. The festival list starts with 元旦, and 春节
  // appears exactly once, dated 2026-02-17.
  void almanacAndFestivalPages() {
    ToolsPage page(nullptr);
    page.showAlmanac(2026, 12);
    auto* list = child<QTreeWidget>(&page, "超级列表框黄道吉日");
    QCOMPARE(list->topLevelItemCount(), 31);
    QTreeWidgetItem* d13 = list->topLevelItem(12);
    QCOMPARE(d13->text(0), s("2026-12-13"));
    QCOMPARE(d13->text(1), s("十一月初五"));
    QCOMPARE(d13->text(2), s("辛酉"));
    QCOMPARE(d13->text(3), s("收"));
    QCOMPARE(d13->text(4), s("明堂"));
    QCOMPARE(d13->text(5), s("黄道吉日"));
    QCOMPARE(child<QComboBox>(&page, "组合框黄道吉日月")->currentText(), s("12"));
    page.showFestivals(2026);
    auto* fest = child<QTreeWidget>(&page, "超级列表框节日大全");
    QCOMPARE(fest->topLevelItem(0)->text(1), s("元旦"));
    QList<QTreeWidgetItem*> spring = fest->findItems(s("春节"), Qt::MatchExactly, 1);
    QCOMPARE(spring.size(), 1);
    QCOMPARE(spring.first()->text(0), s("2026-02-17"));
  }

  // The lookup function sleeps 400 ms. The longest event-loop stall while waiting must stay under
  // 100 ms, and the function must run once even though a second lookUpCharacter is tried
  // meanwhile. The spaces around 李 are trimmed before the call, as the page shows plain 李. A blank
  // box returns false and writes a status line.
  void dictionaryLookupRunsOffTheWindowThread() {
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("page.htm"));
    std::atomic<int> calls{0};
    ToolsPage page([&](const QString& c) {
      ++calls;
      std::this_thread::sleep_for(std::chrono::milliseconds(400));
      QFile f(file);
      f.open(QIODevice::WriteOnly);
      f.write(("<html>" + c + "</html>").toUtf8());
      return CharacterPage{file, {}};
    });
    page.show();
    page.chooseItem(ToolsDictionary);
    child<QLineEdit>(&page, "编辑框2")->setText(s(" 李 "));
    QSignalSpy shown(&page, &ToolsPage::characterShown);
    QTest::mouseClick(child<QPushButton>(&page, "按钮查字典"), Qt::LeftButton);
    QVERIFY(page.lookupRunning());
    QVERIFY(!page.lookUpCharacter());  // a second click while one runs starts nothing
    const qint64 stall = longestStall([&] { return shown.count() > 0; }, 5000);
    QCOMPARE(shown.count(), 1);
    QVERIFY2(stall < 100, qPrintable(QString::number(stall)));
    QCOMPARE(calls.load(), 1);
    QCOMPARE(child<HtmlView>(&page, "超文本浏览框2")->toPlainText(), s("李"));
    // Nothing to look up: the box says so and nothing runs.
    child<QLineEdit>(&page, "编辑框2")->setText(QStringLiteral("  "));
    QVERIFY(!page.lookUpCharacter());
    QVERIFY(!child<QLabel>(&page, "标签查字典状态")->text().isEmpty());
  }

  // The lookup returns no file. An empty error yields the page's own "cannot write to the temp
  // folder" wording, while a given error is quoted after the character.
  void dictionaryFailureIsReported() {
    // The lookup's own reason is shown; without one, the page could not be written.
    const struct {
      QString error, line;
    } cases[] = {{QString(), s("查字典失败：“李”：字典页无法写入临时文件夹")},
                 {s("数据库已损坏：字典"), s("查字典失败：“李”：数据库已损坏：字典")}};
    for (const auto& c : cases) {
      ToolsPage page([&](const QString&) { return CharacterPage{QString(), c.error}; });
      page.chooseItem(ToolsDictionary);
      child<QLineEdit>(&page, "编辑框2")->setText(s("李"));
      QVERIFY(page.lookUpCharacter());
      QVERIFY(QTest::qWaitFor([&] { return !page.lookupRunning(); }, 5000));
      QCOMPARE(child<QLabel>(&page, "标签查字典状态")->text(), c.line);
    }
  }

  // The date boxes start at 1970 with 12 months and 31 days, showing 魔蝎座. June 21 is still 双子座
  // (tag 3, Gemini) and June 22 is 巨蟹座. A change made with signals blocked (March 21) appears only
  // when the host tab widget changes its current page, even away from this one, giving 白羊座 with
  // tag 1.
  void fortuneSignFollowsTheDateBoxes() {
    QTabWidget host;
    auto* page = new FortunePage(&host);
    host.addTab(page, s("3名字评分"));
    host.addTab(new QWidget, s("4趣味工具"));
    auto* month = child<QComboBox>(page, "组合框名字评分月");
    auto* day = child<QComboBox>(page, "组合框名字评分日");
    auto* sign = child<QLabel>(page, "标签今日运程1");
    auto* english = child<QLabel>(page, "标签星座英文");
    QCOMPARE(child<QComboBox>(page, "组合框名字评分年")->itemText(0), s("1970"));
    QCOMPARE(items(month).size(), 12);
    QCOMPARE(items(day).size(), 31);
    QCOMPARE(sign->text(), s("魔蝎座"));
    month->setCurrentIndex(5);  // 06
    day->setCurrentIndex(20);   // 21
    QCOMPARE(sign->text(), s("双子座"));
    QCOMPARE(sign->property("tag").toString(), s("3"));
    QCOMPARE(english->text(), s("Gemini"));
    day->setCurrentIndex(21);
    QCOMPARE(sign->text(), s("巨蟹座"));
    QCOMPARE(english->text(), s("Cancer"));
    // A change that bypasses the boxes' signals shows on the next page change.
    day->blockSignals(true);
    month->blockSignals(true);
    month->setCurrentIndex(2);
    day->setCurrentIndex(20);
    day->blockSignals(false);
    month->blockSignals(false);
    QCOMPARE(sign->text(), s("巨蟹座"));
    host.setCurrentIndex(1);
    QCOMPARE(sign->text(), s("白羊座"));
    QCOMPARE(sign->property("tag").toString(), s("1"));
    for (int i = 0; i < 6; ++i) QVERIFY(page->horoscopeButton(i) && page->horoscopeButton(i)->isEnabled());
  }

  // 按钮17 on the tools page switches the main window to the fortune tab. Setting 08 and 23 in its
  // boxes gives 处女座, so August 23 belongs to that sign.
  void mainWindowHostsBothPages() {
    RecordingMessages msgs;
    MainWindow w(testOptions());
    QVERIFY(startWindow(w));
    w.showPage(PageTools);
    QVERIFY(child<ToolsPage>(&w, "趣味工具页"));
    QTest::mouseClick(child<QPushButton>(&w, "按钮17"), Qt::LeftButton);
    QCOMPARE(w.tabs()->currentIndex(), static_cast<int>(PageFortune));
    QVERIFY(child<FortunePage>(&w, "名字评分页"));
    // The profile's birthday reaches the fortune page's boxes and its sign.
    child<QComboBox>(&w, "组合框名字评分月")->setCurrentText(QStringLiteral("08"));
    child<QComboBox>(&w, "组合框名字评分日")->setCurrentText(QStringLiteral("23"));
    QCOMPARE(child<QLabel>(&w, "标签今日运程1")->text(), s("处女座"));
  }

  // Each lookup keeps its own page, so 后退 and 前进 walk the characters looked up.
  void dictionaryWindowBackAndForward() {
    RecordingMessages msgs;
    MainWindow w(testOptions());
    QVERIFY(startWindow(w));
    DictionaryWindow* dict = w.openDictionary();
    QVERIFY(dict);
    auto shows = [&](const char* ch) { return dict->view()->currentFile().endsWith(s("temp单字-") + s(ch) + s(".htm")); };
    for (const char* ch : {"李", "涵"}) {
      dict->lookUp(s(ch));
      QTRY_VERIFY_WITH_TIMEOUT(shows(ch) && !w.lookingUp(), 5000);
    }
    QTest::mouseClick(child<QPushButton>(dict, "超级按钮后退"), Qt::LeftButton);
    QVERIFY(shows("李"));
    QVERIFY(dict->view()->toPlainText().contains(s("李")));
    QTest::mouseClick(child<QPushButton>(dict, "超级按钮前进"), Qt::LeftButton);
    QVERIFY(shows("涵"));
  }

  // The search panel looks up what is typed now, not what is added to the last character; more
  // or other than one Chinese character is refused by name.
  void dictionarySearchTakesOneCharacter() {
    RecordingMessages msgs;
    MainWindow w(testOptions());
    QVERIFY(startWindow(w));
    DictionaryWindow* dict = w.openDictionary();
    auto* input = child<QLineEdit>(dict, "编辑框1");
    auto* panel = child<QWidget>(dict, "分组框1");
    auto shows = [&](const QString& ch) { return dict->view()->currentFile().endsWith(s("temp单字-") + ch + s(".htm")); };
    auto search = [&](const QString& typed) {
      QTest::mouseClick(child<QPushButton>(dict, "超级按钮搜索汉字"), Qt::LeftButton);
      QVERIFY(panel->isVisible());
      // Typed as an input method commits Chinese text: one key event carrying it.
      QKeyEvent key(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, typed);
      QApplication::sendEvent(input, &key);
      QTest::keyClick(input, Qt::Key_Return);
    };
    for (const QString ch : {s("子"), s("轩")}) {
      search(ch);
      QCOMPARE(input->text(), ch);
      QTRY_VERIFY(shows(ch) && !w.lookingUp());
      QVERIFY(!panel->isVisible());
    }
    QVERIFY(msgs.shown.empty());
    for (const QString bad : {s("子轩"), s("a"), s(" "), s("。")}) {
      msgs.clear();
      search(bad);
      QCOMPARE(msgs.shown.size(), size_t(1));
      QCOMPARE(msgs.last(), s("请输入一个汉字"));
      QVERIFY2(panel->isVisible() && shows(s("轩")) && !w.lookingUp(), qPrintable(bad));
      QTest::mouseClick(child<QPushButton>(dict, "按钮取消"), Qt::LeftButton);
    }
  }

  // Each grab follows a 20 ms wait for pending paints and must sample more than 20 colours. If
  // NAVRELO_UI_SHOTS names a folder, the images are saved there as page3 and page4_00 to page4_11,
  // the index zero-padded to two digits.
  void screenshotsOfBothPages() {
    RecordingMessages msgs;
    MainWindow w(testOptions());
    QVERIFY(startWindow(w));
    const QString dir = qEnvironmentVariable("NAVRELO_UI_SHOTS");
    auto keep = [&](const QString& name) {
      QTest::qWait(20);
      const QImage img = w.grab().toImage();
      QVERIFY2(colourCount(img) > 20, qPrintable(name));
      if (!dir.isEmpty()) img.save(dir + QLatin1Char('/') + name + QStringLiteral(".png"));
    };
    w.showPage(PageFortune);
    keep(QStringLiteral("page3"));
    w.showPage(PageTools);
    auto* tools = child<ToolsPage>(&w, "趣味工具页");
    tools->showAlmanac(2026, 12);
    tools->showFestivals(2026);
    for (int i = 0; i < 12; ++i) {
      tools->chooseItem(i);
      keep(QStringLiteral("page4_%1").arg(i, 2, 10, QLatin1Char('0')));
    }
  }
};

QTEST_MAIN(ToolsPagesTest)
#include "tools_pages_test.moc"
