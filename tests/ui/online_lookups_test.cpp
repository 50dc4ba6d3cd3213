// SPDX-License-Identifier: GPL-3.0-or-later
// The lookup buttons of the tools and fortune pages: they run off the GUI thread (the window
// keeps answering, a second click starts nothing) and fill the same controls with the online
// answer or, without a service, the local one.
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QScopeGuard>
#include <QtTest>
#include <cerrno>
#include <chrono>
#include <fstream>
#include <memory>
#include <thread>

#include "app/file_write.h"
#include "db/compressed_block.h"
#include "support/damaged_pages.h"
#include "ui/dictionary_window.h"
#include "support/local_http_server.h"
#include "text/gbk.h"
#include "ui/fortune_page.h"
#include "ui/html_view.h"
#include "ui/main_window.h"
#include "ui/tools_page.h"
#include "ui_support.h"

using namespace navrelo::ui;
using namespace navrelo::ui::testing;
using navrelo::test::LocalHttpServer;
using navrelo::test::RecordedRequest;

namespace {
// Builds a QString from a UTF-8 literal; used for every Chinese text the test compares.
QString s(const char* utf8) { return QString::fromUtf8(utf8); }
// The test server's answers are given as GBK bytes, converted here from UTF-8 literals.
std::string gbk(const char* utf8) { return navrelo::text::utf8ToGbk(utf8); }

// A data folder whose services.ini sends every lookup to `base`.
LookupPlaces placesAt(const QTemporaryDir& dir, const std::string& base) {
  // LookupPlaces takes a filesystem path, so the temporary folder's QString path is converted
  // first.
  const std::filesystem::path folder = dir.path().toStdString();
  // The ofstream is a temporary, so it is flushed and closed at the end of this statement, and
  // services.ini is complete before the places are returned. All three keys name the same base.
  std::ofstream(folder / "services.ini") << "[服务]\nfortune1=" << base << "\nfortune2=" << base
                                         << "\nhoroscope=" << base << "\n";
  return {folder, "", s("张")};
}

// With NAVRELO_UI_SHOTS=<dir> the window is saved there for a look.
void keep(QWidget* w, const char* name) {
  const QString dir = qEnvironmentVariable("NAVRELO_UI_SHOTS");
  // Saves only when the variable is set; an empty or unset variable skips the grab.
  if (!dir.isEmpty()) w->grab().save(dir + QLatin1Char('/') + QLatin1String(name) + QStringLiteral(".png"));
}

QString labelText(QObject* root, const char* name) { return child<QLabel>(root, name)->text(); }
QString boxText(QObject* root, const char* name) { return child<QPlainTextEdit>(root, name)->toPlainText(); }
}  // namespace

// Slots that need a service start a LocalHttpServer and point the page at it through
// setLookupPlaces. Slots without one get the page's local answers.
class OnlineLookupsTest : public QObject {
  Q_OBJECT

 private slots:
  void aLookupInProgressLeavesTheWindowAnsweringAndFillsItsBox() {
    // The service answers only once the test has seen the window turn with the lookup pending.
    auto gate = std::make_shared<Gate>();
    // The gate is shared with the handler, which runs on the server's side and blocks in wait
    // until the test opens it.
    LocalHttpServer server([gate](const RecordedRequest&) {
      gate->wait();
      return LocalHttpServer::ok(
          gbk("<td><font color=#FF6666>A型与O型</font></td><td><font color=#FF6666>很合适</font></td></table>"));
    });
    QTemporaryDir dir;
    ToolsPage page(nullptr);
    // Declared after the server, the guard is destroyed first, so the gate opens and the handler
    // can return even when a failing check leaves the slot early.
    auto release = qScopeGuard([gate] { gate->open(); });
    // The places are built once and captured by value; the page calls the lambda whenever it needs
    // them.
    page.setLookupPlaces([p = placesAt(dir, server.base())] { return p; });
    page.show();
    page.chooseItem(ToolsBloodPairing);
    child<QComboBox>(&page, "组合框血型1")->setCurrentText(s("O"));
    auto* button = child<QPushButton>(&page, "按钮查看血型配对");
    LoopTurns turns;
    QTest::mouseClick(button, Qt::LeftButton);
    // Right after the click the lookup already counts as running, the button reads 查询中… and the
    // status label shows the wait.
    QVERIFY(page.onlineLookupRunning());
    QCOMPARE(button->text(), s("查询中…"));
    QCOMPARE(labelText(&page, "标签血型配对状态"), s("正在查询，请稍候……"));
    // A second click while the first runs starts nothing.
    QTest::mouseClick(button, Qt::LeftButton);
    // While one lookup runs, startOnlineLookup refuses even a different item. It returns false and
    // writes the busy text into that item's own status label.
    QVERIFY(!page.startOnlineLookup(ToolsNumber));
    QCOMPARE(labelText(&page, "标签号码分析状态"), s("另一项查询正在进行，请稍候再试。"));

    // The event loop turns while the request is pending, and the box stays as it was.
    const int before = turns.count();
    // More than two turns after the snapshot show that the event loop keeps running while the
    // handler is still blocked.
    QTRY_VERIFY(turns.count() > before + 2);
    QVERIFY(page.onlineLookupRunning());
    QVERIFY(boxText(&page, "编辑框血型配对").isEmpty());
    gate->open();
    QTRY_VERIFY_WITH_TIMEOUT(!page.onlineLookupRunning(), 10000);
    QCOMPARE(boxText(&page, "编辑框血型配对"), s("配对血型：\nA型与O型\n\n很合适"));
    QCOMPARE(labelText(&page, "标签血型配对状态"), s("以上结果来自在线服务。"));
    QCOMPARE(button->text(), s("查看"));
    // Exactly one request arrived, so the second click added none.
    QCOMPARE(server.requests().size(), size_t(1));
    // The body is compared byte for byte, including %41 and %4F, which are A and O
    // percent-encoded.
    QCOMPARE(QString::fromStdString(server.requests()[0].body),
             s("chk=xuexingpeidui&p3=%41&p4=%4F&Submit=%BF%EC%CB%D9%C5%E4%B6%D4"));
  }

  // No setLookupPlaces call here, so every item answers locally and each status says the service
  // is not set.
  void withoutAServiceEveryButtonAnswersLocally() {
    RecordingMessages msgs;
    ToolsPage page(nullptr);
    // The answer drops the spaces, shows 13900000160 and works from its last four digits.
    child<QLineEdit>(&page, "编辑框分析号码")->setText(s("139 0000 0160"));
    child<QLineEdit>(&page, "编辑框指纹代码")->setText(s("xxoox"));
    child<QComboBox>(&page, "组合框星座1")->setCurrentText(s("狮子座"));
    struct Case {
      ToolsItem item;
      const char *status, *control;
      QString expectedStart;
    } cases[] = {
        {ToolsAnimalPairing, "标签生肖配对状态", "编辑框生肖查看", s("生肖配对：鼠（子）与鼠（子）")},
        {ToolsBloodPairing, "标签血型配对状态", "编辑框血型配对", s("配对血型：\n男方A型 — 女方A型")},
        {ToolsNumber, "标签号码分析状态", "编辑框分析号码结果", s("您分析的号码：13900000160（取末四位0160")},
        {ToolsSignPairing, "标签星座配对状态", "标签星座配对结果", s("星座配对结果：白羊座（火象）与狮子座（火象）")},
        {ToolsFingerprint, "标签指纹预测状态", "标签性格解析", s("三个x、两个o。")},
        {ToolsGender, "标签生男生女状态", "编辑框生男生女查询结果", s("亲爱的朋友,你好\n按《清宫珍藏的生男生女预测表》")},
    };
    for (const Case& c : cases) {
      // Started directly rather than by a click, so no page switch is needed. Each run must end
      // before the next starts, since a second run is refused while one is pending.
      QVERIFY2(page.startOnlineLookup(c.item), c.status);
      QTRY_VERIFY_WITH_TIMEOUT(!page.onlineLookupRunning(), 5000);
      QCOMPARE(labelText(&page, c.status), s("以上结果由本机按传统方法推算（在线服务未设置）。"));
      QObject* control = page.findChild<QObject*>(s(c.control));
      // Some items answer into a QLabel and others into a QPlainTextEdit, so the control's type
      // decides how its text is read.
      const QString shown = qobject_cast<QLabel*>(control) ? static_cast<QLabel*>(control)->text()
                                                           : static_cast<QPlainTextEdit*>(control)->toPlainText();
      QVERIFY2(shown.startsWith(c.expectedStart), qPrintable(shown));
    }
    QCOMPARE(labelText(&page, "标签指纹代码"), s("xxoox"));
    // No message box was shown for any of the six local answers.
    QVERIFY(msgs.shown.empty());
  }

  void inputChecksSendNothing() {
    RecordingMessages msgs;
    LocalHttpServer server([](const RecordedRequest&) { return LocalHttpServer::ok(""); });
    QTemporaryDir dir;
    ToolsPage page(nullptr);
    page.setLookupPlaces([p = placesAt(dir, server.base())] { return p; });
    page.show();
    page.chooseItem(ToolsNumber);
    // Ten digits with the mobile radio button checked fails the input check before any lookup
    // starts.
    child<QLineEdit>(&page, "编辑框分析号码")->setText(s("1391234567"));
    QVERIFY(child<QRadioButton>(&page, "单选框手机号")->isChecked());
    QTest::mouseClick(child<QPushButton>(&page, "按钮号码吉凶开始分析"), Qt::LeftButton);
    QCOMPARE(msgs.last(), s("请输入正确的手机号码!"));
    QVERIFY(!page.onlineLookupRunning());

    page.chooseItem(ToolsFingerprint);
    child<QLineEdit>(&page, "编辑框指纹代码")->setText(s("xxoo"));
    QTest::mouseClick(child<QPushButton>(&page, "按钮指纹代码测算"), Qt::LeftButton);
    // Four letters instead of five x or o letters is refused on the page itself, and the result
    // label is left empty.
    QCOMPARE(labelText(&page, "标签指纹代码"), s("指纹代码出错，请输入5个x或o的字母"));
    QCOMPARE(labelText(&page, "标签指纹代码为"), QString());
    QVERIFY(!page.onlineLookupRunning());
    // A lookup the checks let through reaches the service, and it is the only request made.
    QVERIFY(page.startOnlineLookup(ToolsBloodPairing));
    QTRY_VERIFY_WITH_TIMEOUT(!page.onlineLookupRunning(), 10000);
    // A single request on the server proves the two refused lookups sent nothing.
    QCOMPARE(server.requests().size(), size_t(1));
    QVERIFY(QString::fromStdString(server.requests()[0].body).startsWith(s("chk=xuexingpeidui&")));
  }

  void horoscopeButtonsShowThePageOrHowToSetItUp() {
    QTabWidget host;
    FortunePage page(&host);
    page.monthBox()->setCurrentText(s("08"));
    page.dayBox()->setCurrentText(s("01"));
    // No data folder: nothing is set up.
    QTest::mouseClick(page.horoscopeButton(0), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(!page.horoscopeRunning(), 5000);
    // With no lookup places, the view explains how to set up the service and names the horoscope=
    // key.
    QVERIFY(page.horoscopeView()->toPlainText().contains(s("星座运程服务尚未设置")));
    QVERIFY(page.horoscopeView()->toPlainText().contains(s("horoscope=")));

    LocalHttpServer server([](const RecordedRequest&) {
      return LocalHttpServer::ok(gbk("<dt><span>狮子座本月运势不错</span></div></div>"));
    });
    QTemporaryDir dir;
    page.setLookupPlaces([p = placesAt(dir, server.base())] { return p; });
    // 08-01 falls under 狮子座, and the request's first line for button 3 is checked to ask for
    // /fortune/Leo/3.html.
    QTest::mouseClick(page.horoscopeButton(3), Qt::LeftButton);
    QVERIFY(page.horoscopeRunning());
    QTRY_VERIFY_WITH_TIMEOUT(!page.horoscopeRunning(), 5000);
    QCOMPARE(QString::fromStdString(server.requests().at(0).head.substr(0, server.requests()[0].head.find("\r\n"))),
             s("GET /fortune/Leo/3.html HTTP/1.1"));
    // The answer is saved as jryc.htm in the data folder and shown from that file.
    QCOMPARE(page.horoscopeView()->currentFile(), dir.filePath(s("jryc.htm")));
    QVERIFY(page.horoscopeView()->toPlainText().contains(s("狮子座本月运势不错")));
    QCOMPARE(page.horoscopeButton(3)->text(), s("本月运程"));
    QCOMPARE(page.findChild<QLabel*>(s("标签运程状态"))->text(), s("以上运程来自运程网站。"));

    // A page that cannot be saved is still shown, and the line says why it was not saved.
    navrelo::app::ScopedWriteFault full([](const std::filesystem::path&) { return ENOSPC; });
    // While full is alive, every file write fails with ENOSPC. The view is cleared so that any
    // text found afterwards must come from the new answer.
    page.horoscopeView()->clear();
    QTest::mouseClick(page.horoscopeButton(4), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(!page.horoscopeRunning(), 5000);
    QVERIFY(page.horoscopeView()->toPlainText().contains(s("狮子座本月运势不错")));
    const QString line = page.findChild<QLabel*>(s("标签运程状态"))->text();
    // The status line names the file that could not be written and says 无法写入.
    QVERIFY2(line.contains(s("jryc.htm")) && line.contains(s("无法写入")), qPrintable(line));
  }

  void surnameOriginsComeFromTheDatabase() {
    RecordingMessages msgs;
    MainWindow w(testOptions());
    QVERIFY(startWindow(w));
    w.showPage(PageTools);
    auto* tools = child<ToolsPage>(&w, "趣味工具页");
    tools->chooseItem(ToolsSurnameOrigin);
    // Choosing the item may start a lookup of its own, so the slot waits for it to end before
    // typing the surname.
    QTRY_VERIFY_WITH_TIMEOUT(!tools->onlineLookupRunning(), 5000);
    child<QLineEdit>(tools, "编辑框姓氏起源")->setText(s("张"));
    QTest::mouseClick(child<QPushButton>(tools, "按钮查姓氏起源"), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(!tools->onlineLookupRunning(), 5000);
    const QString shown = child<HtmlView>(tools, "超文本浏览框6")->toPlainText();
    QVERIFY2(shown.contains(s("张")) && !shown.contains(s("没有")), qPrintable(shown.left(200)));
    // The status names the surname whose origin was shown.
    QCOMPARE(labelText(tools, "标签姓氏起源状态"), s("以上为本机资料中“张”姓的起源。"));
    keep(&w, "surname_origin");
    tools->chooseItem(ToolsNumber);
    child<QLineEdit>(tools, "编辑框分析号码")->setText(s("13912345678"));
    // The eleven-digit number passes the mobile check that the ten-digit one failed in
    // inputChecksSendNothing.
    QVERIFY(tools->startOnlineLookup(ToolsNumber));
    QTRY_VERIFY_WITH_TIMEOUT(!tools->onlineLookupRunning(), 5000);
    QVERIFY(child<QPlainTextEdit>(tools, "编辑框分析号码结果1")->toPlainText().startsWith(s("号码吉凶分析：")));
    QVERIFY(child<QPlainTextEdit>(tools, "编辑框分析号码结果2")->toPlainText().contains(s("【78数】")));
    keep(&w, "number");

    // The fortune page names the data folder's services.ini.
    auto* fortune = child<FortunePage>(&w, "名字评分页");
    fortune->monthBox()->setCurrentText(s("03"));
    fortune->dayBox()->setCurrentText(s("25"));
    QTest::mouseClick(fortune->horoscopeButton(5), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(!fortune->horoscopeRunning(), 5000);
    QVERIFY(fortune->horoscopeView()->toPlainText().contains(s("services.ini")));
    // The fortune page is shown only for the saved picture; its lookup already ran while hidden.
    w.showPage(PageFortune);
    keep(&w, "horoscope_not_set_up");
  }

  // A lookup whose row sits on a damaged page fails on its worker: the page names the damage and
  // the repair, the window offers the repair once, and the window goes on answering lookups.
  void aLookupThatMeetsDamageIsNamedAndTheWindowGoesOn() {
    QTemporaryDir root;
    RecordingMessages msgs;
    // The single confirmation is answered no, so the repair is declined and the window stays up.
    msgs.confirms = {false};
    MainWindow w(testOptions(root.path()));
    QVERIFY(startWindow(w));
    w.showPage(PageTools);
    auto* tools = child<ToolsPage>(&w, "趣味工具页");
    // The 78th number's commentary and 张's origin made long, then their overflow pages wiped.
    navrelo::db::Database& d = *w.database();
    // Incompressible text of 20000 characters is too long for one page, so the row spills onto
    // overflow pages.
    d.prepare("UPDATE N81 SET content = ? WHERE num = '78'").bindAll(navrelo::tests::incompressibleText(20000)).run();
    // 姓氏起源 keeps its content as a deflated blob; deflating incompressible text leaves it long
    // enough to overflow.
    d.prepare("UPDATE 姓氏起源 SET 内容 = ? WHERE 姓氏 = '张'")
        .bindBlob(1, navrelo::db::deflateBlock(navrelo::tests::incompressibleText(30000)))
        .run();
    d.prepare("UPDATE 字典 SET xiangjie = ? WHERE zi = '李'").bindAll(navrelo::tests::incompressibleText(20000)).run();
    // The checkpoint copies the WAL's pages into the main file and empties the WAL, so the pages
    // wiped next are the ones later reads use.
    d.exec("PRAGMA wal_checkpoint(TRUNCATE)");
    const std::filesystem::path file = d.path();
    // dbstat reports each page's type per table; only the overflow pages of the three changed
    // tables are collected.
    const auto pages = navrelo::tests::pagesOf(
        file, "SELECT pageno FROM dbstat WHERE name IN ('N81', '姓氏起源', '字典') AND pagetype = 'overflow'");
    // pagesOf yields no value when dbstat is missing, and the slot is then skipped.
    if (!pages) QSKIP("no dbstat in this SQLite");
    navrelo::tests::wipePages(file, *pages);

    struct Case {
      const char *button, *status;
    } cases[] = {{"按钮号码吉凶开始分析", "标签号码分析状态"}, {"按钮查姓氏起源", "标签姓氏起源状态"}};
    tools->chooseItem(ToolsNumber);
    child<QLineEdit>(tools, "编辑框分析号码")->setText(s("13912345678"));
    child<QLineEdit>(tools, "编辑框姓氏起源")->setText(s("张"));
    // Each click must finish before the next. Its status must start with 查询失败 and name the repair
    // command.
    for (const Case& c : cases) {
      QTest::mouseClick(child<QPushButton>(tools, c.button), Qt::LeftButton);
      QTRY_VERIFY_WITH_TIMEOUT(!tools->onlineLookupRunning(), 5000);
      const QString line = labelText(tools, c.status);
      QVERIFY2(line.startsWith(s("查询失败：数据库已损坏：")) && line.contains(s("请运行 navrelo init --repair")),
               qPrintable(line));
    }
    QVERIFY(child<HtmlView>(tools, "超文本浏览框6")->toPlainText().contains(s("数据库已损坏")));
    // The dictionary, on the tools page and in its own window, names the damage too (with no
    // online dictionary set up, nothing else can answer).
    tools->chooseItem(ToolsDictionary);
    child<QLineEdit>(tools, "编辑框2")->setText(s("李"));
    // The dictionary has its own lookUpCharacter and lookupRunning, apart from the online lookup
    // calls; its status must name the character as well as the damage.
    QVERIFY(tools->lookUpCharacter());
    QTRY_VERIFY_WITH_TIMEOUT(!tools->lookupRunning(), 5000);
    const QString dictLine = labelText(tools, "标签查字典状态");
    QVERIFY2(dictLine.startsWith(s("查字典失败：“李”：数据库已损坏：")), qPrintable(dictLine));
    DictionaryWindow* dict = w.openDictionary();
    dict->lookUp(s("李"));
    // The separate dictionary window reports the same repair command in its view.
    QTRY_VERIFY_WITH_TIMEOUT(dict->view()->toPlainText().contains(s("请运行 navrelo init --repair")), 5000);
    // Asked once (declined here), whichever lookup met the damage first.
    QTRY_COMPARE_WITH_TIMEOUT(msgs.shown.size(), size_t(1), 5000);
    // Although three lookups met damage, exactly one confirmation was shown.
    QCOMPARE(msgs.shown[0].kind, s("confirm"));
    QVERIFY(msgs.shown[0].text.contains(s("是否现在修复")));

    // The window goes on: a lookup that needs no table answers.
    QVERIFY(tools->startOnlineLookup(ToolsBloodPairing));
    QTRY_VERIFY_WITH_TIMEOUT(!tools->onlineLookupRunning(), 5000);
    // Blood pairing reads none of the wiped tables, so its answer still arrives.
    QVERIFY(boxText(tools, "编辑框血型配对").startsWith(s("配对血型：")));
    // The number button is back to its idle text after its failed run.
    QCOMPARE(child<QPushButton>(tools, "按钮号码吉凶开始分析")->text(), s("开始分析"));
  }
};

QTEST_MAIN(OnlineLookupsTest)
#include "online_lookups_test.moc"
