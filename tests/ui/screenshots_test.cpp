// SPDX-License-Identifier: GPL-3.0-or-later
// Renders the main pages and the report window after a typical session and checks that each
// shows content. With NAVRELO_UI_SHOTS=<dir> the pictures are saved there for a look.
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

#include "ui/main_window.h"
#include "ui/score_report_window.h"
#include "ui_support.h"

using namespace navrelo::ui;
using namespace navrelo::ui::testing;

namespace {
// Distinct colours in a sample of the picture: a blank or single-colour page has very few.
int colourCount(const QImage& img) {
  QSet<QRgb> seen;
  for (int y = 0; y < img.height(); y += 7)
    for (int x = 0; x < img.width(); x += 7) seen.insert(img.pixel(x, y));
  return seen.size();
}

void keep(QWidget* w, const QString& name) {
  const QImage img = w->grab().toImage();
  QVERIFY2(colourCount(img) > 20, qPrintable(name));
  const QString dir = qEnvironmentVariable("NAVRELO_UI_SHOTS");
  if (!dir.isEmpty()) img.save(dir + QLatin1Char('/') + name + QStringLiteral(".png"));
}
}  // namespace

class ScreenshotsTest : public QObject {
  Q_OBJECT
 private slots:
  void pagesAndReport() {
    RecordingMessages msgs;
    MainWindow w(testOptions());
    QVERIFY(startWindow(w));
    keep(&w, QStringLiteral("page0"));
    child<QLineEdit>(&w, "编辑框姓氏")->setText(QString::fromUtf8("李"));
    child<QRadioButton>(&w, "单选框女")->click();
    w.showPage(PageProfile);
    keep(&w, QStringLiteral("page1"));
    QTest::mouseClick(child<QPushButton>(&w, "按钮保存设置"), Qt::LeftButton);
    bool finished = false;
    connect(&w, &MainWindow::generationFinished, this, [&] { finished = true; });
    QTest::mouseClick(child<QPushButton>(&w, "按钮生成"), Qt::LeftButton);
    QVERIFY(QTest::qWaitFor([&] { return finished; }, 120000));
    keep(&w, QStringLiteral("page7"));
    w.showPage(PageBirthChart);
    keep(&w, QStringLiteral("page10"));
    w.showScoreReport(QString::fromUtf8("李梓涵"));
    QVERIFY(w.scoreReportWindow());
    keep(w.scoreReportWindow(), QStringLiteral("report"));
  }
};

QTEST_MAIN(ScreenshotsTest)
#include "screenshots_test.moc"
