// SPDX-License-Identifier: GPL-3.0-or-later
// Every window of the program opens inside a 1366 × 768 screen, frame included: the offscreen
// platform is given that screen (and window frames) before the application starts.
#include <QDir>
#include <QFile>
#include <QScreen>
#include <QTemporaryDir>
#include <QtTest>

#include "ui/dictionary_window.h"
#include "ui/favourites_window.h"
#include "ui/main_window.h"
#include "ui/score_report_window.h"
#include "ui/screen_fit.h"
#include "ui_support.h"

using namespace navrelo::ui;
using namespace navrelo::ui::testing;

namespace {

QString describe(const QWidget* w) {
  const QRect f = w->frameGeometry();
  return QStringLiteral("%1 frame %2,%3 %4x%5").arg(w->objectName()).arg(f.x()).arg(f.y()).arg(f.width()).arg(f.height());
}

bool inside(const QWidget* w) { return w->screen()->availableGeometry().contains(w->frameGeometry()); }

}  // namespace

class ScreenFitTest : public QObject {
  Q_OBJECT
 private slots:
  void theScreenIsTheSmallOne() {
    QCOMPARE(QGuiApplication::primaryScreen()->geometry(), QRect(0, 0, 1366, 768));
  }

  // Each window, opened over the main window where the user left it, lies wholly on the screen.
  void everyWindowOpensOnTheScreen() {
    RecordingMessages msgs;
    MainWindow w(testOptions());
    QVERIFY(startWindow(w));
    w.setCurrentSurname(QStringLiteral("李"));
    w.move(400, 150);  // low on the screen: windows centred on it would run off the bottom
    QTRY_COMPARE(w.pos(), QPoint(400, 150));
    QVERIFY2(inside(&w), qPrintable(describe(&w)));
    const std::vector<std::pair<const char*, std::function<QWidget*()>>> opens = {
        {"report", [&]() -> QWidget* { w.showScoreReport(QStringLiteral("李梓涵")); return w.scoreReportWindow(); }},
        {"favourites", [&]() -> QWidget* { return w.openFavourites(); }},
        {"dictionary", [&]() -> QWidget* { return w.openDictionary(); }},
        {"attributes", [&] { return w.openWindow(AuxWindow::NameAttributes); }},
        {"numerology filter", [&] { return w.openWindow(AuxWindow::NumerologyFilter); }},
        {"super filter", [&] { return w.openWindow(AuxWindow::SuperFilter); }},
        {"poetry", [&] { return w.openWindow(AuxWindow::Poetry); }},
        {"English name", [&] { return w.openWindow(AuxWindow::EnglishName); }},
        {"nickname", [&] { return w.openWindow(AuxWindow::Nickname); }},
        {"lunar clock", [&] { return w.openWindow(AuxWindow::LunarClock); }},
        {"skin", [&] { return w.openWindow(AuxWindow::Skin); }},
    };
    for (const auto& [name, open] : opens) {
      QWidget* x = open();
      QVERIFY2(x, name);
      QTRY_VERIFY2(x->isVisible() && inside(x), qPrintable(QString::fromUtf8(name) + QLatin1Char(' ') + describe(x)));
      // Shown again after a move off the bottom, it comes back inside too.
      x->hide();
      x->move(x->x(), 700);
      x->show();
      QTRY_VERIFY2(inside(x), qPrintable(QString::fromUtf8(name) + QStringLiteral(" again ") + describe(x)));
      x->close();
      if (!w.isVisible()) w.show();  // the naming windows hide the main window while open
    }
  }

  // The helper itself: a window larger than the free area is shrunk and moved into it.
  void fitShrinksAndMoves() {
    ScreenFit::install();
    QWidget big;
    big.resize(1600, 900);
    big.move(300, 300);
    big.show();
    QTRY_VERIFY2(inside(&big), qPrintable(describe(&big)));
    const QRect avail = big.screen()->availableGeometry();
    QVERIFY(big.frameGeometry().width() <= avail.width() && big.frameGeometry().height() <= avail.height());
  }
};

int main(int argc, char** argv) {
  // The screen of a small laptop, with frames around the windows, as the window system gives them.
  QTemporaryDir dir;
  const QString config = dir.filePath(QStringLiteral("screen.json"));
  QFile f(config);
  if (!f.open(QIODevice::WriteOnly)) return 2;
  f.write(R"({"windowFrameMargins": true, "screens": [{"name": "laptop", "x": 0, "y": 0, "width": 1366,
             "height": 768, "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})");
  f.close();
  qputenv("QT_QPA_PLATFORM", ("offscreen:configfile=" + config).toUtf8());
  QApplication app(argc, argv);
  ScreenFitTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "screen_fit_test.moc"
