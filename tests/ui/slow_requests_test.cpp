// SPDX-License-Identifier: GPL-3.0-or-later
// Outside requests run off the window thread: against a service that answers only when the test
// lets it, the window keeps turning, shows that the request runs, and takes one at a time.
#include <QDesktopServices>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QUrl>
#include <QtTest>
#include <atomic>
#include <memory>

#include "support/local_http_server.h"
#include "ui/main_window.h"
#include "ui/pages/chart_query_page.h"
#include "ui_support.h"

using namespace navrelo::ui;
using namespace navrelo::ui::testing;

namespace {

QString u8(const char* s) { return QString::fromUtf8(s); }

// Points every outside service of the window's data folder at `base`.
void useServices(MainWindow& w, const std::string& base) {
  QFile ini(w.dataDirectory() + QStringLiteral("/services.ini"));
  QVERIFY(ini.open(QIODevice::WriteOnly | QIODevice::Truncate));
  const QString b = QString::fromStdString(base);
  ini.write((u8("[服务]\nsearch=") + b + u8("\ndictionary=") + b + u8("\nfortune3=") + b + u8("\n")).toUtf8());
}

}  // namespace

// Catches the URLs the window would hand to the browser.
class UrlCatcher : public QObject {
  Q_OBJECT
 public:
  QList<QUrl> urls;
 public slots:
  void open(const QUrl& url) { urls << url; }
};

class SlowRequestsTest : public QObject {
  Q_OBJECT
  UrlCatcher catcher_;

 private slots:
  void initTestCase() {
    QDesktopServices::setUrlHandler(QStringLiteral("http"), &catcher_, "open");
  }
  void cleanupTestCase() { QDesktopServices::unsetUrlHandler(QStringLiteral("http")); }

  void requestsLeaveTheWindowAnswering_data() {
    QTest::addColumn<int>("which");
    QTest::newRow("测试八字") << 0;
    QTest::newRow("dictionary fallback") << 1;
    QTest::newRow("so搜同名 connection check") << 2;
  }

  void requestsLeaveTheWindowAnswering() {
    QFETCH(int, which);
    std::atomic<int> arrived{0}, served{0};
    auto gate = std::make_shared<Gate>();
    navrelo::test::LocalHttpServer server([&, gate](const navrelo::test::RecordedRequest&) {
      ++arrived;
      gate->wait();
      ++served;
      return navrelo::test::LocalHttpServer::ok("<html><body>ok</body></html>");
    });
    auto release = qScopeGuard([gate] { gate->open(); });
    RecordingMessages msgs;
    QTemporaryDir dir;
    MainWindow w(testOptions(dir.path()));
    QVERIFY(startWindow(w));
    useServices(w, server.base());
    catcher_.urls.clear();

    std::function<bool()> done;
    QString lookedUp = QStringLiteral("-");
    if (which == 0) {
      w.showPage(PageChartQuery);
      child<QLineEdit>(&w, "编辑框生辰八字姓")->setText(u8("李"));
      child<QLineEdit>(&w, "编辑框生辰八字名字")->setText(u8("子涵"));
      auto* go = child<QPushButton>(&w, "按钮_开始算命");
      QTest::mouseClick(go, Qt::LeftButton);
      // It shows that it runs and takes no second request meanwhile.
      QCOMPARE(w.statusText(), u8("正在查询生辰八字，请稍后....."));
      QVERIFY(!go->isEnabled());
      w.chartQueryPage()->query(false);
      done = [&] { return !w.chartQueryPage()->querying(); };
    } else if (which == 1) {
      // "𠀀" is in no local dictionary: the online one is asked (letters are refused locally).
      w.lookUpCharacter(u8("𠀀"), [&](const CharacterPage& page) { lookedUp = page.file; });
      QVERIFY(w.lookingUp());
      done = [&] { return lookedUp != QStringLiteral("-"); };
    } else {
      w.searchName(u8("李子涵"), true);
      w.searchName(u8("李子涵"), true);
      QVERIFY(w.searching());
      done = [&] { return !w.searching(); };
    }
    // The request has reached the service and waits for its answer: the event loop turns meanwhile.
    LoopTurns turns;
    QTRY_COMPARE(arrived.load(), 1);
    const int before = turns.count();
    QTRY_VERIFY(turns.count() > before + 2);
    QVERIFY(!done());
    gate->open();
    QTRY_VERIFY_WITH_TIMEOUT(done(), 20000);
    QCOMPARE(server.requests().size(), size_t(1));
    QCOMPARE(served.load(), 1);
    if (which == 0) {
      QCOMPARE(w.statusText(), u8("已完成"));
      QVERIFY(child<QPushButton>(&w, "按钮_开始算命")->isEnabled());
    } else if (which == 1) {
      QVERIFY(QFile::exists(lookedUp));
    } else {
      QCOMPARE(catcher_.urls.size(), 1);
      QVERIFY(msgs.shown.empty());
    }
  }
};

QTEST_MAIN(SlowRequestsTest)
#include "slow_requests_test.moc"
