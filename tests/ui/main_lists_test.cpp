// SPDX-License-Identifier: GPL-3.0-or-later
// Exports through the save dialog, favourites deletion, the delete of generated names.
#include <QAction>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QtTest>

#include "text/gbk.h"
#include "ui/favourites_window.h"
#include "ui/score_report_window.h"
#include "ui/html_view.h"
#include "ui/main_window.h"
#include "ui/name_list.h"
#include "ui_support.h"

using namespace navrelo::ui;
using namespace navrelo::ui::testing;

namespace {
// Wraps the UTF-8 byte strings of this source file as QString, so the Chinese literals compare as
// text.
QString u8(const char* s) { return QString::fromUtf8(s); }
// Reads a whole exported file and converts it from GBK to a QString through gbkToUtf8; a file that
// cannot be opened reads as an empty string, so a missing export fails the later comparisons
// instead of stopping the test.
QString readGbk(const QString& path) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) return {};
  const QByteArray b = f.readAll();
  return QString::fromStdString(navrelo::text::gbkToUtf8(std::string_view(b.constData(), b.size())));
}
}  // namespace

class MainListsTest : public QObject {
  Q_OBJECT
 private slots:
  // One row is put in the high-score list and exported three times: a cancelled text export, a
  // text export to a.txt and a CSV export to b.csv, each answered from the queue of file names.
  void exportsWriteGbkFilesAndSayDone() {
    RecordingMessages msgs;
    QTemporaryDir out;
    MainWindow w(testOptions());
    QVERIFY(startWindow(w));
    auto* high = child<NameList>(&w, "超级列表框高分模式");
    navrelo::db::NameRecord r{"李子涵", "lǐ zǐ hán ", "木-水-水", "7-3-11", "7-3-12", "8,10,15,6,22", 91, "高分", "李"};
    appendNameRow(high, r);
    // Each entry answers one save dialog in turn; the empty first entry is taken as a cancel, so
    // the first click writes nothing.
    msgs.files = {QString(), out.filePath("a.txt"), out.filePath("b.csv")};
    QTest::mouseClick(child<QPushButton>(&w, "按钮高分模式导出名字文本"), Qt::LeftButton);
    QCOMPARE(msgs.shown.size(), size_t(1));  // cancelled: no message
    // The recorded dialog keeps its title and, as its text, the filter it was offered.
    QCOMPARE(msgs.shown[0].title, u8("导出资料"));
    QCOMPARE(msgs.shown[0].text, QStringLiteral("*.txt|txt"));
    QTest::mouseClick(child<QPushButton>(&w, "按钮高分模式导出名字文本"), Qt::LeftButton);
    // After a real export the success box, titled 特别提示, is the last one recorded.
    QCOMPARE(msgs.last(), u8("导出成功　　"));
    QCOMPARE(msgs.shown.back().title, u8("特别提示"));
    const QString text = readGbk(out.filePath("a.txt"));
    QVERIFY(text.startsWith(u8("序号")));
    QVERIFY(text.contains(u8("五格_天人地外总")));
    // The text export pads the name column with spaces, so the name is followed by a run of blanks
    // rather than a separator.
    QVERIFY(text.contains(u8("李子涵") + QString(13, ' ')));
    QTest::mouseClick(child<QPushButton>(&w, "按钮高分模式导出名字"), Qt::LeftButton);
    // The CSV click records the save dialog and then the success box, which puts the dialog second
    // from the end.
    QCOMPARE(msgs.shown[msgs.shown.size() - 2].text, QStringLiteral("*.csv|csv"));
    // The CSV rows end in CRLF, the ASCII hyphens of both stroke fields come out as '―', and
    // neither the 品质 field nor the surname of the record is written.
    QCOMPARE(readGbk(out.filePath("b.csv")),
             u8("序号,名字,汉字拼音,汉字五行,汉字笔画,康熙笔画,天格,人格,地格,外格,总格,评分\r\n"
                "1,李子涵,lǐ zǐ hán ,木-水-水,7―3―11,7―3―12,8,10,15,6,22,91\r\n"));
  }

  // A fresh data directory keeps favourites from other runs out of the list, so the counts start
  // from the two names added here.
  void favouritesDeleteOneAndAll() {
    RecordingMessages msgs;
    QTemporaryDir dir;
    MainWindow w(testOptions(dir.path()));
    QVERIFY(startWindow(w));
    child<QLineEdit>(&w, "编辑框姓氏")->setText(u8("周"));
    // The surname goes both into the edit box and into the window's current surname, since
    // favourites are grouped by surname.
    w.setCurrentSurname(u8("周"));
    w.addToFavourites(u8("周子涵"), false);
    w.addToFavourites(u8("周梓萱"), false);
    QVERIFY(msgs.shown.empty());
    FavouritesWindow* fav = w.openFavourites();
    QCOMPARE(fav->list()->count(), 2);
    fav->list()->setCurrentRow(0);
    // Deleting the selected row leaves one name, and the view then shows the page whose path ends
    // in 123.htm.
    fav->deleteSelected();
    QCOMPARE(fav->list()->count(), 1);
    QVERIFY(fav->view()->currentFile().endsWith(QStringLiteral("123.htm")));
    // The first confirm is refused, so the list keeps its name; once the queue of answers is used
    // up the next confirm goes ahead and clears the surname.
    msgs.confirms = {false};
    fav->deleteAllOfSurname();
    QCOMPARE(msgs.shown.back().title, u8("特别提示"));
    QCOMPARE(msgs.last(), u8("删除后，姓氏【周】下的所有自选名字将清空，是否继续？"));
    QCOMPARE(fav->list()->count(), 1);
    fav->deleteAllOfSurname();
    QCOMPARE(fav->list()->count(), 0);
  }

  // The main menu's so搜同名 first checks that the search service can be reached.
  void searchWithoutConnectionWarns() {
    RecordingMessages msgs;
    MainWindow w(testOptions());
    QVERIFY(startWindow(w));
    // The services file in the data directory points the search at local port 9, where nothing is
    // expected to answer, so the reachability check fails.
    QFile ini(w.dataDirectory() + QStringLiteral("/services.ini"));
    QVERIFY(ini.open(QIODevice::WriteOnly));
    ini.write(QString::fromUtf8("[服务]\nsearch=http://127.0.0.1:9\n").toUtf8());
    ini.close();
    w.searchName(u8("李子涵"), true);
    // The check finishes later than the call, so the message is polled for with QTRY.
    QTRY_COMPARE(msgs.last(), u8("您的电脑未连接网络，请连接后再试！"));
    QCOMPARE(msgs.shown.back().title, u8("未检测到网络"));
    // The file is removed so later windows over the same data directory do not pick up the
    // unreachable service.
    QFile::remove(ini.fileName());
  }

  // A one-character given name fills only the first name button with that character and hides the
  // other two; the buttons then load the character's page, the surname page and the numerology
  // notes.
  void reportButtonsFollowTheGivenName() {
    RecordingMessages msgs;
    MainWindow w(testOptions());
    QVERIFY(startWindow(w));
    child<QLineEdit>(&w, "编辑框名字评分姓")->setText(u8("李"));
    w.setCurrentSurname(u8("李"));
    w.showScoreReport(u8("李涵"));
    ScoreReportWindow* r = w.scoreReportWindow();
    QVERIFY(r && r->isVisible());
    auto* one = r->findChild<QPushButton*>(QStringLiteral("按钮名一"));
    QCOMPARE(one->text(), u8("涵"));
    QVERIFY(!r->findChild<QPushButton*>(QStringLiteral("按钮名二"))->isVisible());
    QVERIFY(!r->findChild<QPushButton*>(QStringLiteral("按钮名三"))->isVisible());
    QTest::mouseClick(one, Qt::LeftButton);  // the character's dictionary page
    // The dictionary page arrives after the click, so its text is polled for.
    QTRY_VERIFY(r->view()->toPlainText().contains(u8("涵")));
    QTest::mouseClick(r->findChild<QPushButton*>(QStringLiteral("按钮姓氏")), Qt::LeftButton);
    QVERIFY(r->view()->currentFile().endsWith(QStringLiteral("xsqy.htm")));
    QTest::mouseClick(r->findChild<QPushButton*>(QStringLiteral("按钮6")), Qt::LeftButton);
    QVERIFY(r->view()->toPlainText().startsWith(u8("关于女性不宜数理")));
  }

  // Boxes of a window in use belong to that window, so the main window does not come up in
  // front of it: the report's 加入自选 and the super filter's export with its dialog.
  void boxesBelongToTheWindowInUse() {
    RecordingMessages msgs;
    QTemporaryDir out;
    MainWindow w(testOptions());
    QVERIFY(startWindow(w));
    w.setCurrentSurname(u8("李"));
    child<QLineEdit>(&w, "编辑框名字评分姓")->setText(u8("李"));
    w.showScoreReport(u8("李梓涵"));
    ScoreReportWindow* r = w.scoreReportWindow();
    QVERIFY(r && r->isVisible());
    for (int i = 0; i < 2; ++i) {  // added, then already there
      msgs.clear();
      QTest::mouseClick(r->findChild<QPushButton*>(QStringLiteral("按钮5")), Qt::LeftButton);
      QCOMPARE(msgs.shown.size(), size_t(1));
      QCOMPARE(msgs.shown[0].parent.data(), static_cast<QWidget*>(r));
    }
    r->close();

    QWidget* filter = w.openWindow(AuxWindow::SuperFilter);
    QVERIFY(filter && filter->isVisible());
    msgs.clear();
    // A single file name answers the save dialog, and the test waits for two boxes, the dialog and
    // the success message, both parented to the filter window.
    msgs.files = {out.filePath(QStringLiteral("super.csv"))};
    QTest::mouseClick(child<QPushButton>(filter, "按钮4"), Qt::LeftButton);
    QTRY_COMPARE(msgs.shown.size(), size_t(2));
    QCOMPARE(msgs.shown[0].kind, u8("save"));
    QCOMPARE(msgs.shown[1].text, u8("导出成功　　"));
    for (const Shown& box : msgs.shown) QCOMPARE(box.parent.data(), filter);
    filter->close();
  }

  // Deleting the generated names of the surname asks first: a refusal shows only the question, and
  // the next click, with no answer left in the queue, goes ahead and reports 删除完毕.
  void deleteGeneratedNamesAsksFirst() {
    RecordingMessages msgs;
    MainWindow w(testOptions());
    QVERIFY(startWindow(w));
    child<QLineEdit>(&w, "编辑框姓氏")->setText(u8("钱"));
    msgs.confirms = {false};
    QTest::mouseClick(child<QPushButton>(&w, "按钮16"), Qt::LeftButton);
    QCOMPARE(msgs.texts(), QStringList{u8("删除后，姓氏【钱】下已生成的所有名字将清空，建议筛选好后再删除，是否继续？")});
    QTest::mouseClick(child<QPushButton>(&w, "按钮16"), Qt::LeftButton);
    QCOMPARE(msgs.last(), u8("删除完毕！"));
  }
};

// QTEST_MAIN creates the application and runs every private slot in order; the moc include is
// needed because the Q_OBJECT class is declared in this .cpp.
QTEST_MAIN(MainListsTest)
#include "main_lists_test.moc"
