// SPDX-License-Identifier: GPL-3.0-or-later
// Paper output of the report, favourites and dictionary windows: "导出PDF" writes an A4 PDF
// whose text pdftotext finds and whose printed lines, rendered by pdftoppm, are at least 3 mm
// high; 打印 without a printer offers the PDF; a PDF that cannot be written is named as failed.
// With NAVRELO_UI_SHOTS=<dir> the rendered first page of the report is kept there.
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QListWidget>
#include <QPrinterInfo>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QtTest>
#include <algorithm>

#include "db/database.h"
#include "ui/dictionary_window.h"
#include "ui/favourites_window.h"
#include "ui/html_view.h"
#include "ui/main_window.h"
#include "ui/pdf_text_map.h"
#include "ui/score_report_window.h"
#include "ui_support.h"

using namespace navrelo::ui;
using namespace navrelo::ui::testing;

namespace {
QString u8(const char* s) { return QString::fromUtf8(s); }

QString run(const QString& program, const QStringList& args) {
  QProcess p;
  p.start(program, args);
  if (!p.waitForFinished(60000) || p.exitCode() != 0) {
    qWarning("%s failed: %s", qPrintable(program), p.readAllStandardError().constData());
    return {};
  }
  return QString::fromUtf8(p.readAllStandardOutput());
}

QString pdfText(const QString& pdf) { return run(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")}); }

constexpr int kDpi = 150;

// Page 1 rendered at kDpi.
QImage firstPage(const QString& pdf, const QString& dir) {
  const QString stem = dir + QStringLiteral("/page");
  run(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QString::number(kDpi), QStringLiteral("-f"), QStringLiteral("1"),
                                   QStringLiteral("-l"), QStringLiteral("1"), QStringLiteral("-png"),
                                   QStringLiteral("-singlefile"), pdf, stem});
  return QImage(stem + QStringLiteral(".png"));
}

// Heights in pixels of the bands of rows that hold dark (text) pixels, one band per printed
// line; the light table borders do not count.
std::vector<int> textBands(const QImage& img) {
  std::vector<int> bands;
  int run = 0;
  for (int y = 0; y < img.height(); ++y) {
    bool dark = false;
    for (int x = 0; x < img.width() && !dark; ++x) {
      const QColor c = img.pixelColor(x, y);
      dark = std::max({c.red(), c.green(), c.blue()}) < 96;
    }
    if (dark) {
      ++run;
    } else if (run) {
      bands.push_back(run);
      run = 0;
    }
  }
  if (run) bands.push_back(run);
  return bands;
}

double medianMm(std::vector<int> bands) {
  if (bands.empty()) return 0;
  std::sort(bands.begin(), bands.end());
  return bands[bands.size() / 2] * 25.4 / kDpi;
}

struct PrintFixture {
  QTemporaryDir dir;
  RecordingMessages msgs;
  MainWindow w{testOptions(dir.path())};
  bool start() {
    if (!startWindow(w)) return false;
    child<QLineEdit>(&w, "编辑框姓氏")->setText(u8("李"));
    QTest::mouseClick(child<QPushButton>(&w, "按钮保存设置"), Qt::LeftButton);
    msgs.clear();
    return true;
  }
  QString exportVia(QWidget* window, const char* button, const QString& file) {
    const QString path = dir.filePath(file);
    msgs.files.push_back(path);
    QTest::mouseClick(child<QPushButton>(window, button), Qt::LeftButton);
    return path;
  }
};
}  // namespace

class PrintingTest : public QObject {
  Q_OBJECT
 private slots:
  void reportPrintsReadablyOnA4() {
    PrintFixture s;
    QVERIFY(s.start());
    s.w.showScoreReport(u8("李梓涵"));
    ScoreReportWindow* report = s.w.scoreReportWindow();
    QVERIFY(report);
    const QString pdf = s.exportVia(report, "按钮导出PDF", QStringLiteral("report.pdf"));
    QVERIFY2(QFile::exists(pdf), qPrintable(s.msgs.texts().join('|')));
    QVERIFY(s.msgs.last().startsWith(u8("已导出PDF文件：")));
    const QString shots = qEnvironmentVariable("NAVRELO_UI_SHOTS");
    if (!shots.isEmpty()) {
      QFile::remove(shots + QStringLiteral("/report.pdf"));
      QFile::copy(pdf, shots + QStringLiteral("/report.pdf"));
    }
    const QString text = pdfText(pdf);
    QVERIFY2(text.contains(u8("李梓涵")) && text.contains(u8("总格")), qPrintable(text.left(400)));
    QVERIFY(text.contains(u8("姓名五格评分")));  // the last section is printed too

    const QImage page = firstPage(pdf, s.dir.path());
    QVERIFY(!page.isNull());
    // A4 at 150 dpi: 1240 x 1754 pixels.
    QVERIFY2(qAbs(page.width() - 1240) <= 2 && qAbs(page.height() - 1754) <= 2,
             qPrintable(QStringLiteral("%1x%2").arg(page.width()).arg(page.height())));
    const auto bands = textBands(page);
    QVERIFY2(bands.size() >= 10, qPrintable(QString::number(bands.size())));
    const double mm = medianMm(bands);
    qInfo("printed text height (median line band): %.2f mm over %d lines", mm, int(bands.size()));
    QVERIFY2(mm >= 3.0, qPrintable(QString::number(mm)));
    if (!shots.isEmpty()) page.save(shots + QStringLiteral("/report_pdf_page1.png"));
  }

  // Copied or searched, the PDF's text is the page's own characters: fonts that draw 水 and the
  // radical ⽔ alike must not make the text map say ⽔. The save dialog starts in the documents
  // folder with the name and what the page is.
  void pdfTextHoldsTheIdeographsThemselves() {
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty()) QSKIP("pdftotext is not installed");
    PrintFixture s;
    QVERIFY(s.start());
    s.w.showScoreReport(u8("李水音"));
    ScoreReportWindow* report = s.w.scoreReportWindow();
    QVERIFY(report);
    const QString pdf = s.exportVia(report, "按钮导出PDF", QStringLiteral("ideographs.pdf"));
    QCOMPARE(s.msgs.shown.front().kind, QStringLiteral("save"));
    QCOMPARE(s.msgs.shown.front().suggested,
             QDir(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation)).filePath(u8("李水音-名字评分.pdf")));
    const QString text = pdfText(pdf);
    const QString shown = report->view()->toPlainText();
    for (const char* c : {"水", "音", "火", "行"}) {
      if (!shown.contains(u8(c))) continue;  // only what the page shows can be looked for
      QVERIFY2(text.contains(u8(c)), c);
    }
    QVERIFY(text.contains(u8("水")) && text.contains(u8("音")));
    for (const QChar c : text) QVERIFY2(c.unicode() < 0x2E80 || c.unicode() > 0x2FDF, qPrintable(QString(c)));
  }

  // The text map as Qt writes it, with radicals alone, in a list and in a linear range: each
  // becomes its ideograph, and the lengths and cross references follow the longer map.
  void radicalsInTheTextMapBecomeIdeographs() {
    const QByteArray map = "/CIDInit /ProcSet findresource begin\n12 dict begin\nbegincmap\n1 begincodespacerange\n"
                           "<0000> <FFFF>\nendcodespacerange\n5 beginbfrange\n<0000> <0000> <0000>\n<0003> <0003> <2f54>\n"
                           "<0004> <0005> [<2f00> <5b50> ]\n<0006> <0006> <2ed9>\n<0010> <0019> <2f00>\nendbfrange\nendcmap\nend\nend\n";
    QByteArray pdf = "%PDF-1.4\n";
    QList<qsizetype> at;
    at << pdf.size();
    pdf += "1 0 obj\n<< /Length " + QByteArray::number(map.size()) + " >>\nstream\n" + map + "\nendstream\nendobj\n";
    at << pdf.size();
    pdf += "2 0 obj\n<< /Type /Font /ToUnicode 1 0 R >>\nendobj\n";
    const qsizetype xref = pdf.size();
    pdf += "xref\n0 3\n0000000000 65535 f \n";
    for (qsizetype a : at) pdf += QByteArray::number(a).rightJustified(10, '0') + " 00000 n \n";
    pdf += "trailer\n<< /Size 3 >>\nstartxref\n" + QByteArray::number(xref) + "\n%%EOF\n";

    const QByteArray out = withIdeographsForRadicals(pdf);
    QVERIFY(out != pdf);
    QVERIFY(out.contains("<0003> <0003> <6C34>"));  // 水
    QVERIFY(out.contains("<0004> <0005> [<4E00> <5B50> ]"));  // 一 子
    QVERIFY(out.contains("<0006> <0006> <97E6>"));  // 韦
    QVERIFY(out.contains("<0010> <0019> [<4E00> <4E28> <4E36> <4E3F> <4E59> <4E85> <4E8C> <4EA0> <4EBA> <513F> ]"));
    // The stream's length is the new map's, and every cross reference finds its object.
    const qsizetype body = out.indexOf("stream\n") + 7;
    const qsizetype length = out.mid(out.indexOf("/Length ") + 8).split(' ').first().toLongLong();
    QCOMPARE(out.mid(body + length, 10), QByteArray("\nendstream"));
    const qsizetype newXref = out.mid(out.lastIndexOf("startxref\n") + 10).split('\n').first().toLongLong();
    QVERIFY(out.mid(newXref).startsWith("xref\n0 3\n"));
    for (int i = 1; i <= 2; ++i) {
      const qsizetype entry = out.mid(newXref + 9 + 20 * i, 10).toLongLong();
      QVERIFY2(out.mid(entry).startsWith(QByteArray::number(i) + " 0 obj"), qPrintable(QString::number(i)));
    }
    // Nothing to change, or a file not laid out as expected: the bytes as they came.
    QByteArray plain = pdf;
    plain.replace("<2f54>", "<6c34>").replace("<2f00>", "<4e00>").replace("<2ed9>", "<97e6>");
    QCOMPARE(withIdeographsForRadicals(plain), plain);
    QByteArray cut = pdf;
    cut.replace("startxref", "startxrxx");
    QCOMPARE(withIdeographsForRadicals(cut), cut);
  }

  void favouritesAndDictionaryPrintTheirPage() {
    PrintFixture s;
    QVERIFY(s.start());
    // Added twice: one row, and the second add says the name is there already.
    s.w.addToFavourites(u8("李梓涵"), true);
    s.w.addToFavourites(u8("李梓涵"), true);
    QCOMPARE(s.msgs.texts(), (QStringList{u8("名字  李梓涵  加入成功！"), u8("名字  李梓涵  已在自选列表中")}));
    {
      auto rows = s.w.database()->prepare("SELECT COUNT(*) FROM 自选列表");
      QVERIFY(rows.step());
      QCOMPARE(rows.integer(0), qint64(1));
    }
    FavouritesWindow* fav = s.w.openFavourites();
    QVERIFY(fav && fav->list()->count() == 1);
    QVERIFY(QTest::qWaitFor([&] { return fav->view()->toPlainText().contains(u8("总格")); }, 10000));
    const QString favPdf = s.exportVia(fav, "窗口_自选列表_按钮_导出PDF", QStringLiteral("fav.pdf"));
    QVERIFY(pdfText(favPdf).contains(u8("李梓涵")));
    QVERIFY(medianMm(textBands(firstPage(favPdf, s.dir.path()))) >= 3.0);

    DictionaryWindow* dict = s.w.openDictionary();
    QVERIFY(dict);
    dict->lookUp(u8("涵"));
    QVERIFY(QTest::qWaitFor([&] { return !dict->view()->toPlainText().trimmed().isEmpty(); }, 20000));
    const QString dictPdf = s.exportVia(dict, "超级按钮导出PDF", QStringLiteral("dict.pdf"));
    QVERIFY2(QFile::exists(dictPdf), qPrintable(s.msgs.texts().join('|')));
    QVERIFY(pdfText(dictPdf).contains(u8("涵")));
    QVERIFY(medianMm(textBands(firstPage(dictPdf, s.dir.path()))) >= 3.0);
  }

  void printWithoutPrinterOffersThePdf() {
    if (!QPrinterInfo::availablePrinterNames().isEmpty()) QSKIP("a printer is installed here");
    PrintFixture s;
    QVERIFY(s.start());
    s.w.showScoreReport(u8("李梓涵"));
    ScoreReportWindow* report = s.w.scoreReportWindow();
    s.msgs.confirms.push_back(false);
    QTest::mouseClick(child<QPushButton>(report, "按钮3"), Qt::LeftButton);
    QCOMPARE(s.msgs.shown.size(), size_t(1));
    QCOMPARE(s.msgs.shown[0].kind, QStringLiteral("confirm"));
    QVERIFY(s.msgs.shown[0].text.contains(u8("没有找到可用的打印机")));
    // Accepted, the offer goes on to the PDF.
    s.msgs.clear();
    s.msgs.confirms.push_back(true);
    const QString pdf = s.exportVia(report, "按钮3", QStringLiteral("offered.pdf"));
    QVERIFY(QFile::exists(pdf));
  }

  void unwritablePdfIsAFailure() {
    PrintFixture s;
    QVERIFY(s.start());
    s.w.showScoreReport(u8("李梓涵"));
    ScoreReportWindow* report = s.w.scoreReportWindow();
    const QString pdf = s.exportVia(report, "按钮导出PDF", QStringLiteral("missing-folder/report.pdf"));
    QVERIFY(!QFile::exists(pdf));
    QCOMPARE(s.msgs.shown.back().kind, QStringLiteral("warning"));
    QVERIFY(s.msgs.last().startsWith(u8("导出PDF失败：")));
    QVERIFY(s.msgs.last().contains(QStringLiteral("missing-folder")));
  }
};

QTEST_MAIN(PrintingTest)
#include "printing_test.moc"
