// SPDX-License-Identifier: GPL-3.0-or-later
// The main window's controls, pages, toolbar, waiting panel and list-action resolution.
#include <QAction>
#include <QCheckBox>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTextEdit>
#include <QToolButton>
#include <QtTest>

#include "db/statements.h"
#include "navrelo_version.h"
#include "ui/database_damage.h"
#include "ui/main_window.h"
#include "ui/name_list.h"
#include "ui/toolbar_icons.h"
#include "ui/waiting_panel.h"
#include "ui_support.h"

using namespace navrelo::ui;
using namespace navrelo::ui::testing;

// One temporary directory lives as long as the test object, and every window these tests build
// from options() points at it.
class MainWindowTest : public QObject {
  Q_OBJECT
  QTemporaryDir dir_;
  // isolatedOptions gives each window the shared directory, so data written by one test stays
  // there for the tests that run after it.
  MainWindowOptions options() { return isolatedOptions(dir_.path()); }

 private slots:
  // buildAllPages builds every page without showing the window; the test checks the title, the
  // twelve tab captions, the starting tab 0, the tip and status texts, and that the export
  // progress bar is hidden.
  void captionPagesAndTip() {
    MainWindow w(options());
    w.buildAllPages();
    QCOMPARE(w.windowTitle(), QString::fromUtf8("Navrelo取名软件 v38  2016.01.25升级"));
    auto* tabs = child<QTabWidget>(&w, "高级选择夹1");
    QVERIFY(tabs);
    const char* captions[] = {"0模式选择", "1宝宝信息设置", "2生辰八字", "3名字评分", "4趣味工具", "5高分模式",
                              "6组合模式", "7经典模式", "8紫微排盘", "9明星模式", "10生辰八字", "11名字评分2"};
    QCOMPARE(tabs->count(), 12);
    for (int i = 0; i < 12; ++i) QCOMPARE(tabs->tabText(i), QString::fromUtf8(captions[i]));
    QCOMPARE(tabs->currentIndex(), 0);
    QCOMPARE(w.tipText(), QString::fromUtf8("提示：双击名字可以看到详细解释  右键点击可以使用更多的功能"));
    QCOMPARE(w.statusText(), QString::fromUtf8("正在设置宝宝相关信...."));
    QVERIFY(!child<QProgressBar>(&w, "进度条导出名字")->isVisible());
  }

  // The 关于 button of the status bar: version (the build's one source) and licence, and where the
  // licences of the carried data are.
  void aboutBoxSaysVersionAndLicence() {
    // The about button shows a single information box, checked here for its version line, licence
    // and the path of the carried data's licences.
    RecordingMessages m;
    MainWindow w(options());
    auto* about = child<QToolButton>(&w, "关于按钮");
    QVERIFY(about);
    about->click();
    QCOMPARE(m.shown.size(), size_t(1));
    QCOMPARE(m.shown.front().kind, QStringLiteral("info"));
    const QString text = m.shown.front().text;
    // NAVRELO_VERSION is joined to the neighbouring literals by the preprocessor, so it must
    // expand to a string literal; the text is passed as the failure message so a mismatch shows
    // what was shown.
    QVERIFY2(text.startsWith(QString::fromUtf8("Navrelo取名软件 " NAVRELO_VERSION "\n")), qPrintable(text));
    QVERIFY2(text.contains(QString::fromUtf8("许可证：GPL-3.0-or-later")), qPrintable(text));
    QVERIFY2(text.contains(QStringLiteral("/usr/share/doc/navrelo/copyright")), qPrintable(text));
  }

  // Every listed object name must be found under the window, with the missing name given as the
  // failure message; then a few controls are checked for their defaults.
  void namedControlsExist() {
    MainWindow w(options());
    w.buildAllPages();
    const char* names[] = {
        "工具条1", "状态条1", "标签使用提示", "完整名字", "按钮5", "图片框1", "分组框19", "标签33", "进度条100",
        "标签63", "标签64", "标签66", "按钮7", "编辑框1", "按钮设置宝宝信息", "按钮生成", "单选框经典模式",
        "单选框高分模式", "单选框未来之星", "编辑框姓氏", "单选框男", "单选框女", "组合框设置名字个数",
        "选择框自定义名字", "组合框名字限定字位数", "编辑框限定字", "组合框年1", "组合框月1", "组合框日1",
        "组合框时1", "组合框分1", "选择框1", "选择框2", "选择框3", "选择框4", "选择框5", "选择框6", "选择框7",
        "分组框23", "分组框24", "编辑框3", "标签1", "按钮保存设置", "按钮五行缺什么", "按钮12", "按钮16",
        "编辑框生辰八字姓", "编辑框生辰八字名字", "组合框生辰八字性别", "组合框生辰八字年", "组合框生辰八字分",
        "按钮_开始算命", "超文本浏览框生辰八字", "组合框名字评分年", "组合框名字评分月", "组合框名字评分日",
        "超级列表框高分模式", "按钮高分模式生成", "按钮高分模式导出名字文本", "按钮高分模式导出名字",
        "超级列表框组合模式", "编辑框组合模式字", "按钮组合模式生成", "按钮14", "按钮导出名字1",
        "编辑框组合模式临时用", "超级列表框经典模式", "按钮经典生成", "超级列表框明星模式", "标签明星模式名字数",
        "标签明星模式名字数1", "按钮11", "按钮13", "按钮9", "生辰八字2", "按钮3", "编辑框名字评分姓",
        "编辑框名字评分名", "按钮名字评分", "标签6", "右键菜单"};
    for (const char* n : names) QVERIFY2(w.findChild<QObject*>(QString::fromUtf8(n)), n);
    QCOMPARE(child<QPushButton>(&w, "按钮生成")->text(), QString::fromUtf8("3、生成名字"));
    QCOMPARE(child<QLineEdit>(&w, "编辑框限定字")->text(), QString::fromUtf8("玉"));
    QCOMPARE(child<QComboBox>(&w, "组合框设置名字个数")->currentText(), QString::fromUtf8("三字"));
    QCOMPARE(child<QComboBox>(&w, "组合框年1")->currentText(), QStringLiteral("2014"));
    // Item 23, the last of 24 hours, is "00", so the hour list ends with midnight rather than
    // starting with it.
    QCOMPARE(child<QComboBox>(&w, "组合框时1")->itemText(23), QStringLiteral("00"));
    QCOMPARE(child<QComboBox>(&w, "组合框分1")->count(), 60);
    QCOMPARE(child<QLineEdit>(&w, "编辑框组合模式字")->text(), QString());
    QCOMPARE(child<QLineEdit>(&w, "编辑框组合模式字")->placeholderText(), QString::fromUtf8("在此输入自选字"));
    // Both group boxes sit on page 1, which is not the current tab yet, so they are hidden
    // relative to the window.
    QVERIFY(!child<QGroupBox>(&w, "分组框23")->isVisibleTo(&w));
    QVERIFY(!child<QGroupBox>(&w, "分组框24")->isVisibleTo(&w));
  }

  void listHeaders() {
    MainWindow w(options());
    w.buildAllPages();
    auto* high = child<NameList>(&w, "超级列表框高分模式");
    auto* star = child<NameList>(&w, "超级列表框明星模式");
    // Only the classic list is reduced to a single column; the star list shows a shorter 五格
    // heading in column 6.
    QCOMPARE(high->columnCount(), 9);  // the eight columns and the name's 品质
    QCOMPARE(high->headerText(8), QString::fromUtf8("品质"));
    QCOMPARE(high->headerText(6), QString::fromUtf8("五格_天人地外总"));
    QCOMPARE(star->headerText(6), QString::fromUtf8("五格"));
    QCOMPARE(star->headerText(0), QString::fromUtf8("序号"));
    QCOMPARE(child<NameList>(&w, "超级列表框经典模式")->columnCount(), 1);
  }

  // Fifteen toolbar actions hold eight buttons with separators between them, so button k is at
  // index 2k, and its caption and icon come from entry i / 2.
  void toolbarHasEightButtonsAtEvenIndexes() {
    MainWindow w(options());
    w.buildAllPages();
    auto* bar = child<QWidget>(&w, "工具条1");
    const auto actions = bar->actions();
    QCOMPARE(actions.size(), 15);
    const char* captions[] = {"开始取名", "生辰八字", "名字评分", "自选列表", "新华字典", "趣味工具", "紫微斗数", "万年历"};
    const char* icons[] = {"start", "chart", "score", "favourites", "dictionary", "tools", "ziwei", "calendar"};
    for (int i = 0; i < 15; ++i) {
      QCOMPARE(actions[i]->isSeparator(), i % 2 == 1);
      if (i % 2 == 0) {
        QCOMPARE(actions[i]->text(), QString::fromUtf8(captions[i / 2]));
        // The icon is the build-time raster of its SVG source: the same pixels as rendering it now.
        QSvgRenderer svg(QStringLiteral(NAVRELO_TEST_DATA "/../../src/ui/icons/%1.svg").arg(QLatin1String(icons[i / 2])));
        QVERIFY(svg.isValid());
        for (int size : kToolbarIconSizes) {
          // The icon is drawn at device pixel ratio 1.0 and converted to premultiplied ARGB so
          // that the pixel comparison with renderToolbarIcon does not depend on the stored format.
          const QImage shown = actions[i]->icon().pixmap(QSize(size, size), 1.0).toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
          QCOMPARE(shown, renderToolbarIcon(svg, size));
        }
      }
    }
    // The buttons and their tabs: index 4 (名字评分) opens tab 11, index 10 (趣味工具) tab 4, index 12
    // (紫微斗数) tab 8, and index 0 (开始取名) tab 0.
    actions[4]->trigger();
    QCOMPARE(w.tabs()->currentIndex(), 11);
    actions[10]->trigger();
    QCOMPARE(w.tabs()->currentIndex(), 4);
    actions[12]->trigger();
    QCOMPARE(w.tabs()->currentIndex(), 8);
    actions[0]->trigger();
    QCOMPARE(w.tabs()->currentIndex(), 0);
  }

  // The element and 23-hour groups are shown from the start; the heading click with a digit
  // (ASCII or full width) is a harmless shortcut that leaves them shown.
  void elementGroupsShownAndHeadingClickHarmless() {
    MainWindow w(options());
    w.buildAllPages();
    w.show();
    auto* digit = child<QLineEdit>(&w, "编辑框3");
    auto* heading = child<QLabel>(&w, "标签1");
    w.showPage(1);
    QVERIFY(child<QGroupBox>(&w, "分组框23")->isVisible());
    QVERIFY(child<QGroupBox>(&w, "分组框24")->isVisible());
    // The first pass clicks the heading with the edit box left as it was; the other two use a
    // full-width list of digits and an ASCII digit.
    for (const QString& d : {QString(), QString::fromUtf8("１、５"), QStringLiteral("6")}) {
      if (!d.isEmpty()) digit->setText(d);
      QTest::mouseClick(heading, Qt::LeftButton);
      QVERIFY(child<QGroupBox>(&w, "分组框23")->isVisible());
      QVERIFY(child<QGroupBox>(&w, "分组框24")->isVisible());
    }
  }

  // start() shows the progress at 1 and starts the timer; each tick adds one, and the tick after
  // 99 wraps to 2: ticks 1 to 98 give 2 to 99, and tick 99 gives 2 again, so 1 is never seen after
  // the start.
  void waitingPanelCyclesTwoToNinetyNine() {
    WaitingPanel p;
    p.start();
    QVERIFY(p.timerActive());
    QCOMPARE(p.progress(), 1);
    QList<int> seen;
    for (int i = 0; i < 100; ++i) {
      p.tick();
      seen << p.progress();
    }
    QCOMPARE(seen.first(), 2);
    QCOMPARE(seen[97], 99);
    QCOMPARE(seen[98], 2);
    // stop() both stops the timer and hides the panel.
    p.stop();
    QVERIFY(!p.timerActive());
    QVERIFY(!p.isVisible());
  }

  // Resizing lays the page in view out again and leaves it in view.
  void resizeKeepsThePage() {
    MainWindow w(options());
    w.buildAllPages();
    w.show();
    // The window must be exposed before resizing so that the size requests reach a mapped window.
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    for (const int page : {7, 8, 11}) {
      w.showPage(page);
      for (const QSize size : {QSize(900, 700), QSize(700, 520), QSize(793, 598)}) {
        w.resize(size);
        // The window system applies a size later, so the new size is polled for; processEvents
        // then lets pending layout run before the current tab is checked.
        QTRY_COMPARE(w.size(), size);
        QCoreApplication::processEvents();
        QCOMPARE(w.tabs()->currentIndex(), page);
      }
    }
  }

  // Scoring with no surname shows a message and sends the user to page 1; with a surname but no
  // given name it warns and stays on page 11.
  void scoringGuards() {
    RecordingMessages msgs;
    MainWindow w(options());
    w.buildAllPages();
    w.showPage(11);
    QTest::mouseClick(child<QPushButton>(&w, "按钮名字评分"), Qt::LeftButton);
    QCOMPARE(msgs.last(), QString::fromUtf8("请先在宝宝信息设置里，设置好宝宝姓氏与生日，再评分！"));
    QCOMPARE(w.tabs()->currentIndex(), 1);
    child<QLineEdit>(&w, "编辑框名字评分姓")->setText(QString::fromUtf8("李"));
    w.showPage(11);
    QTest::mouseClick(child<QPushButton>(&w, "按钮名字评分"), Qt::LeftButton);
    QCOMPARE(msgs.last(), QString::fromUtf8("请设置名！"));
    QCOMPARE(w.tabs()->currentIndex(), 11);
  }

  // The floating panel's 名字评分 prefers an open filter window; the page lists count only when
  // their page is shown.
  void panelActionResolution() {
    // With page 0 shown, no list is taken for 名字评分; page 7 gives the classic list and page 5 the
    // high-score list, while a search action never resolves to a list.
    MainWindow w(options());
    w.buildAllPages();
    auto* classic = child<NameList>(&w, "超级列表框经典模式");
    auto* high = child<NameList>(&w, "超级列表框高分模式");
    QCOMPARE(w.resolvePanelList(ListAction::Score), nullptr);
    w.showPage(7);
    QCOMPARE(w.resolvePanelList(ListAction::Score), classic);
    w.showPage(5);
    QCOMPARE(w.resolvePanelList(ListAction::Copy), high);
    QCOMPARE(w.resolvePanelList(ListAction::Search), nullptr);  // the panel has no search

    // A plain QWidget is set up as the NumerologyFilter window through the factory, with its list
    // registered; while it is shown its list takes 名字评分, and once hidden the shown page's list is
    // used again.
    QWidget nfWindow;
    NameList* nfList = makeNameList(&nfWindow, QStringLiteral("超级列表框超吉生成"));
    w.setWindowFactory(AuxWindow::NumerologyFilter, [&](MainWindow&) { return &nfWindow; });
    w.registerNameList(AuxWindow::NumerologyFilter, nfList);
    w.openWindow(AuxWindow::NumerologyFilter);
    QCOMPARE(w.resolvePanelList(ListAction::Score), nfList);
    nfWindow.hide();
    QCOMPARE(w.resolvePanelList(ListAction::Score), high);
  }

  // A damaged newdata.dll is not used silently: the start offers to restore the carried copy.
  void damagedDatabaseOffersRepair() {
    // A file of non-database bytes is put where the window looks for newdata.dll under a fresh
    // root; the start shows exactly one confirm box and the window still ends up with a database.
    QTemporaryDir root;
    QDir().mkpath(root.filePath("vaviza/data"));
    QFile f(root.filePath("vaviza/data/newdata.dll"));
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("not a database");
    f.close();
    RecordingMessages msgs;
    MainWindow w(testOptions(root.path()));
    QVERIFY(startWindow(w));
    QCOMPARE(msgs.shown.size(), size_t(1));
    QCOMPARE(msgs.shown[0].kind, QStringLiteral("confirm"));
    QVERIFY(w.database());
  }

  // Damage met while working (a read on a worker) is not an empty list: the window offers the
  // repair once, and the repair keeps the stored names.
  void damageFoundWhileWorkingOffersRepair() {
    // One name is stored, and then one row of N81 is deleted so that the table holds 80 rows
    // instead of 81.
    QTemporaryDir root;
    RecordingMessages msgs;
    MainWindow w(testOptions(root.path()));
    QVERIFY(startWindow(w));
    navrelo::db::NameRecord r;
    r.name = "李子涵";
    r.surname = "李";
    QVERIFY(navrelo::db::insertName(*w.database(), r));
    w.database()->exec("DELETE FROM N81 WHERE rowid = 4");
    msgs.clear();
    // The damage report is made from the test thread and reaches the window as a box, which may
    // take up to five seconds to appear.
    reportDatabaseDamage("数据库已损坏：newdata.dll。请运行 navrelo init --repair");
    QVERIFY(QTest::qWaitFor([&] { return !msgs.shown.empty(); }, 5000));
    QCOMPARE(msgs.shown[0].kind, QStringLiteral("confirm"));
    QVERIFY(msgs.shown[0].text.contains(QString::fromUtf8("是否现在修复")));
    // Returns -1 while the window has no database, as happens during the repair, so the wait below
    // keeps polling.
    auto n81 = [&]() -> long long {
      if (!w.database()) return -1;
      auto st = w.database()->prepare("SELECT count(*) FROM N81");
      st.step();
      return st.integer(0);
    };
    // With no refusal queued, the repair runs; the wait ends once N81 has its 81 rows back, and
    // the stored name must still be there.
    QVERIFY(QTest::qWaitFor([&] { return n81() == 81; }, 60000));
    QVERIFY(navrelo::db::nameExists(*w.database(), "李子涵"));
    // A second report after the repair adds no box, so the question is asked only once.
    reportDatabaseDamage("数据库已损坏：newdata.dll。请运行 navrelo init --repair");
    QTest::qWait(50);
    QCOMPARE(msgs.shown.size(), size_t(1));  // asked once
  }

  // The 生辰八字 toolbar button (index 2) opens tab 10, whose chart is already filled for the default
  // date 2014-01-01 01时.
  void birthChartPageAndQueryChecks() {
    RecordingMessages msgs;
    MainWindow w(options());
    w.buildAllPages();
    auto* bar = child<QWidget>(&w, "工具条1");
    bar->actions()[2]->trigger();
    QCOMPARE(w.tabs()->currentIndex(), 10);
    const QString text = child<QTextEdit>(&w, "生辰八字2")->toPlainText();
    QVERIFY(text.startsWith(QString::fromUtf8("公历日期:2014年01月01日 01时\n农历日期:")));
    QVERIFY(text.contains(QString::fromUtf8("喜用神分析:")));
    w.showPage(2);
    // On page 2 the checks run in order: an empty surname, a three-character surname, and then a
    // valid two-character surname with no given name.
    QTest::mouseClick(child<QPushButton>(&w, "按钮_开始算命"), Qt::LeftButton);
    QCOMPARE(msgs.last(), QString::fromUtf8("姓氏没有输入"));
    child<QLineEdit>(&w, "编辑框生辰八字姓")->setText(QString::fromUtf8("欧阳修"));
    QTest::mouseClick(child<QPushButton>(&w, "按钮_开始算命"), Qt::LeftButton);
    QCOMPARE(msgs.last(), QString::fromUtf8("姓氏不能超过两个汉字"));
    child<QLineEdit>(&w, "编辑框生辰八字姓")->setText(QString::fromUtf8("欧阳"));
    QTest::mouseClick(child<QPushButton>(&w, "按钮_开始算命"), Qt::LeftButton);
    QCOMPARE(msgs.last(), QString::fromUtf8("名未输入"));
  }

  void copyNameColumns() {
    RecordingMessages msgs;
    MainWindow w(options());
    w.buildAllPages();
    auto* classic = child<NameList>(&w, "超级列表框经典模式");
    auto* high = child<NameList>(&w, "超级列表框高分模式");
    // The record has only a name and a score, which is all the copy needs.
    navrelo::db::NameRecord r;
    r.name = "李子涵";
    r.score = 90;
    appendNameRow(classic, r);
    appendNameRow(high, r);
    w.showPage(7);
    // Copy with no row selected shows nothing and leaves the clipboard alone.
    w.runListAction(ListAction::Copy, classic);
    QVERIFY(msgs.shown.empty());  // nothing selected: nothing happens
    classic->selectionModel()->select(classic->model()->index(0, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    w.runListAction(ListAction::Copy, classic);
    QCOMPARE(QApplication::clipboard()->text(), QString::fromUtf8("李子涵"));
    QCOMPARE(msgs.last(), QString::fromUtf8("复制成功"));
    w.showPage(5);
    high->selectionModel()->select(high->model()->index(0, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    // Column 0 of the high-score list holds the row number "1", yet the copy gives the name, so
    // copying takes the name column rather than the first column.
    QCOMPARE(high->text(0, 0), QStringLiteral("1"));
    w.runListAction(ListAction::Copy, high);
    QCOMPARE(QApplication::clipboard()->text(), QString::fromUtf8("李子涵"));
  }
};

// QTEST_MAIN creates the application and runs the private slots in order; the moc include is
// required for the Q_OBJECT class defined in this file.
QTEST_MAIN(MainWindowTest)
#include "main_window_test.moc"
