// SPDX-License-Identifier: GPL-3.0-or-later
// Page 8: choosing a moment and options, "确定", the chart in 编辑框紫微斗数排盘.
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QtTest>
#include <functional>

#include "divination/ziwei/ziwei_chart.h"
#include "divination/ziwei/ziwei_text.h"
#include "ui/main_window.h"
#include "ui/ziwei_page.h"
#include "ui_support.h"

using namespace navrelo::ui;
using namespace navrelo::ui::testing;
namespace zw = navrelo::divination::ziwei;

namespace {

QString u(const char* s) { return QString::fromUtf8(s); }

// What the box should hold for a chart: the core's grid, one line per line.
QString expectedGrid(zw::ZiweiInput in) {
  const zw::ZiweiResult r = zw::computeZiweiChart(in);
  QString t = QString::fromStdString(zw::ziweiChartText(*r.chart));
  t.replace(u("\r\n"), u("\n"));
  t.chop(1);
  return t;
}

void choose(ZiweiPage& p, int year, int month, int day, int hour) {
  child<QComboBox>(&p, "组合框紫微斗数排盘1")->setCurrentText(QString::number(year));
  child<QComboBox>(&p, "组合框紫微斗数排盘2")->setCurrentText(QString::number(month));
  child<QComboBox>(&p, "组合框紫微斗数排盘3")->setCurrentText(QString::number(day));
  child<QComboBox>(&p, "组合框紫微斗数排盘4")->setCurrentText(QString::number(hour));
}

QString draw(ZiweiPage& p) {
  QTest::mouseClick(child<QPushButton>(&p, "按钮紫微斗数排盘"), Qt::LeftButton);
  return child<QPlainTextEdit>(&p, "编辑框紫微斗数排盘")->toPlainText();
}

// Turns the wheel one notch down over the middle of `w`, as the window system would.
void wheelDown(QWidget* w) {
  const QPointF at = QRectF(w->rect()).center();
  QWheelEvent e(at, w->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                Qt::NoScrollPhase, false);
  QApplication::sendEvent(w, &e);
}

}  // namespace

class ZiweiPageTest : public QObject {
  Q_OBJECT

 private slots:
  void listsAndCaptions() {
    ZiweiPage p;
    auto* year = child<QComboBox>(&p, "组合框紫微斗数排盘1");
    QCOMPARE(year->count(), 150);
    QCOMPARE(year->itemText(0), u("1901"));
    QCOMPARE(year->itemText(149), u("2050"));
    QCOMPARE(year->currentText(), u("2016"));
    QCOMPARE(child<QComboBox>(&p, "组合框紫微斗数排盘2")->count(), 12);
    QCOMPARE(child<QComboBox>(&p, "组合框紫微斗数排盘3")->count(), 31);
    auto* hour = child<QComboBox>(&p, "组合框紫微斗数排盘4");
    QCOMPARE(hour->count(), 24);
    QCOMPARE(hour->itemText(0), u("0"));
    QStringList captions;
    for (auto* r : p.findChildren<QRadioButton*>()) captions << r->text();
    for (const char* c : {"男命", "女命", "完整盘(90颗星) ", "常见盘(66颗星) ", "简盘(35颗星) ", "极简盘(30颗星) ",
                          "辅曜星等  ", "正曜星等 ", "增长生十二运", "忽略 "})
      QVERIFY2(captions.contains(u(c)), c);
    QCOMPARE(child<QPushButton>(&p, "按钮紫微斗数排盘")->text(), u("确定"));
  }

  void drawsTheChosenChart() {
    ZiweiPage p;
    p.setMinuteSource([] { return 30; });
    choose(p, 1990, 6, 15, 10);
    QCOMPARE(draw(p), expectedGrid({{1990, 6, 15, 10, 30, 0}, false, zw::ChartDetail::Full,
                                    zw::StarDetail::AllBrightness}));

    child<QRadioButton>(&p, "单选框女命")->setChecked(true);
    child<QRadioButton>(&p, "单选框极简盘")->setChecked(true);
    child<QRadioButton>(&p, "单选框忽略")->setChecked(true);
    p.setMinuteSource([] { return 5; });
    choose(p, 2000, 1, 1, 23);
    const QString text = draw(p);
    QCOMPARE(text, expectedGrid({{2000, 1, 1, 23, 5, 0}, true, zw::ChartDetail::Minimal, zw::StarDetail::None}));
    QVERIFY(text.contains(u("阳历　2000-01-01 23:05")));
  }

  void impossibleMomentGivesOneLine() {
    ZiweiPage p;
    choose(p, 2016, 2, 30, 8);
    QString text = draw(p);
    QVERIFY2(text.startsWith(u("无法排盘：日期不存在")), qPrintable(text));
    QVERIFY(!text.contains(QLatin1Char('\n')));
    choose(p, 1901, 1, 1, 8);
    text = draw(p);
    QVERIFY2(text.startsWith(u("无法排盘：")) && text.contains(u("超出排盘范围")), qPrintable(text));
    choose(p, 2049, 6, 1, 8);
    QVERIFY(draw(p).contains(u("超出排盘范围")));
  }

  // The grid is straight only when every line has the same advance in the box's font.
  void gridLinesShareOneWidth() {
    ZiweiPage p;
    p.resize(760, 560);
    p.show();
    choose(p, 1990, 6, 15, 10);
    const QStringList lines = draw(p).split(QLatin1Char('\n'));
    QCOMPARE(lines.size(), 33);
    const QFontMetricsF fm(child<QPlainTextEdit>(&p, "编辑框紫微斗数排盘")->font());
    // Box drawing, ideographs and the ideographic space take two Latin columns.
    for (const char* wide : {"─", "│", "┼", "　", "紫", "◆"})
      QCOMPARE(fm.horizontalAdvance(u(wide)), 2 * fm.horizontalAdvance(QLatin1Char(' ')));
    const qreal width = fm.horizontalAdvance(lines[0]);
    for (const QString& line : lines) QCOMPARE(fm.horizontalAdvance(line), width);
    QVERIFY(width <= child<QPlainTextEdit>(&p, "编辑框紫微斗数排盘")->viewport()->width());
  }

  void mainWindowPageAndResize() {
    QTemporaryDir dir;
    MainWindow w(isolatedOptions(dir.path()));
    w.buildAllPages();
    w.resize(900, 700);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    // The pages wait (disabled) until the data folder is open.
    QVERIFY(QTest::qWaitFor([&] { return w.startupDone(); }, 60000));
    auto* bar = child<QWidget>(&w, "工具条1");
    bar->actions()[12]->trigger();  // 紫微斗数
    QCOMPARE(w.tabs()->currentIndex(), 8);
    // The tab holds the page (built on first use) in a frameless holder.
    auto* page = w.tabs()->currentWidget()->findChild<ZiweiPage*>();
    QVERIFY(page);
    auto* options = child<QGroupBox>(page, "分组框紫微斗数排盘");
    auto* box = child<QPlainTextEdit>(page, "编辑框紫微斗数排盘");
    QCOMPARE(options->x(), w.width() - 210);
    // 确定 below the options, the note below the chart, each column H - 160 high.
    auto* ok = child<QPushButton>(page, "按钮紫微斗数排盘");
    QCOMPARE(ok->geometry().bottom() + 1 - options->y(), w.height() - 160);
    QVERIFY(options->geometry().bottom() < ok->y());
    auto* note = child<QLabel>(page, "标签紫微换年说明");
    QCOMPARE(note->geometry().bottom() + 1 - box->y(), w.height() - 160);
    QVERIFY(box->geometry().bottom() < note->y());
    QVERIFY(box->geometry().right() < options->x());
    page->setMinuteSource([] { return 0; });
    choose(*page, 1990, 6, 15, 10);
    QVERIFY(draw(*page).startsWith(u("┌──────────┬")));
  }

  // Opened, the page shows the saved baby's chart at once, with 确定 in sight at the designed size
  // and the note on why its year pillar may differ from the birth chart's; a new save redraws it.
  void showsTheSavedBabyAtOnce() {
    QTemporaryDir dir;
    RecordingMessages msgs;
    MainWindow w(testOptions(dir.path()));
    w.resize(793, 598);
    QVERIFY(startWindow(w));
    w.showPage(PageProfile);
    // A girl born 2016-02-04 18:30: after 立春 (丙申 in the birth chart), before 春节 (乙未 here).
    child<QLineEdit>(&w, "编辑框姓氏")->setText(u("张"));
    child<QRadioButton>(&w, "单选框女")->setChecked(true);
    const std::pair<const char*, const char*> moment[] = {
        {"组合框年1", "2016"}, {"组合框月1", "02"}, {"组合框日1", "04"}, {"组合框时1", "18"}, {"组合框分1", "30"}};
    for (auto [box, value] : moment) child<QComboBox>(&w, box)->setCurrentText(u(value));
    QTest::mouseClick(child<QPushButton>(&w, "按钮保存设置"), Qt::LeftButton);

    w.showPage(PageZiWei);
    auto* page = w.tabs()->currentWidget()->findChild<ZiweiPage*>();
    QVERIFY(page);
    auto* box = child<QPlainTextEdit>(page, "编辑框紫微斗数排盘");
    const QString chart = box->toPlainText();
    QCOMPARE(chart, expectedGrid({{2016, 2, 4, 18, 30, 0}, true, zw::ChartDetail::Full, zw::StarDetail::AllBrightness}));
    QVERIFY(chart.contains(u("乙未")));
    QVERIFY(child<QRadioButton>(page, "单选框女命")->isChecked());
    auto* note = child<QLabel>(page, "标签紫微换年说明");
    QVERIFY(note->isVisible() && note->text().contains(u("春节")) && note->text().contains(u("立春")));
    auto* ok = child<QPushButton>(page, "按钮紫微斗数排盘");
    QVERIFY(ok->isVisible());
    QCOMPARE(ok->visibleRegion().boundingRect(), ok->rect());  // whole, with nothing to scroll to it
    QVERIFY(!note->geometry().intersects(box->geometry()));

    w.showPage(PageProfile);
    child<QComboBox>(&w, "组合框时1")->setCurrentText(u("08"));
    QTest::mouseClick(child<QPushButton>(&w, "按钮保存设置"), Qt::LeftButton);
    QCOMPARE(box->toPlainText(),
             expectedGrid({{2016, 2, 4, 8, 30, 0}, true, zw::ChartDetail::Full, zw::StarDetail::AllBrightness}));
  }

  // A wheel over the options scrolls them: the hour stays and the chart is not redrawn.
  void wheelOverTheOptionsScrollsThem() {
    QTemporaryDir dir;
    MainWindow w(isolatedOptions(dir.path()));
    w.buildAllPages();
    w.resize(900, 420);  // too short for the options, which then scroll
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QVERIFY(QTest::qWaitFor([&] { return w.startupDone(); }, 60000));
    child<QWidget>(&w, "工具条1")->actions()[12]->trigger();  // 紫微斗数
    auto* page = w.tabs()->currentWidget()->findChild<ZiweiPage*>();
    QVERIFY(page);
    auto* area = page->findChild<QScrollArea*>();
    QVERIFY(area);
    QTRY_VERIFY(area->verticalScrollBar()->maximum() > 0);
    page->setMinuteSource([] { return 0; });
    choose(*page, 1990, 6, 15, 10);
    const QString chart = draw(*page);
    auto* hour = child<QComboBox>(page, "组合框紫微斗数排盘4");
    QVERIFY(!hour->hasFocus());
    QCOMPARE(hour->focusPolicy(), Qt::StrongFocus);
    wheelDown(hour);
    QCOMPARE(hour->currentText(), u("10"));
    QVERIFY(area->verticalScrollBar()->value() > 0);
    QCOMPARE(child<QPlainTextEdit>(page, "编辑框紫微斗数排盘")->toPlainText(), chart);
  }

  // Anywhere in the program: an unfocused combo, spin or date box passes the wheel to its
  // scroll area; the focused one takes it.
  void wheelChangesOnlyTheFocusedInput() {
    QTemporaryDir dir;
    MainWindow main(isolatedOptions(dir.path()));  // installs the guard for the whole program
    struct Case {
      const char* kind;
      QWidget* input;
      std::function<QString()> value;
    };
    QScrollArea area;
    auto* content = new QWidget;
    auto* col = new QVBoxLayout(content);
    auto* combo = new QComboBox;
    combo->addItems({u("甲"), u("乙"), u("丙")});
    auto* spin = new QSpinBox;
    spin->setValue(5);
    auto* date = new QDateEdit(QDate(2026, 3, 9));
    auto* edit = new QLineEdit;
    for (QWidget* x : {static_cast<QWidget*>(combo), static_cast<QWidget*>(spin), static_cast<QWidget*>(date), static_cast<QWidget*>(edit)})
      col->addWidget(x);
    content->setMinimumHeight(2000);
    area.setWidget(content);
    area.resize(300, 200);
    area.show();
    area.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&area));
    const std::vector<Case> cases = {{"combo", combo, [&] { return combo->currentText(); }},
                                     {"spin", spin, [&] { return spin->text(); }},
                                     {"date", date, [&] { return date->text(); }}};
    for (const Case& c : cases) {
      edit->setFocus();
      QTRY_VERIFY(edit->hasFocus());
      area.verticalScrollBar()->setValue(0);
      const QString before = c.value();
      wheelDown(c.input);
      QVERIFY2(c.value() == before, c.kind);
      QVERIFY2(area.verticalScrollBar()->value() > 0, c.kind);
      QVERIFY2(!c.input->hasFocus(), c.kind);
      c.input->setFocus();
      QTRY_VERIFY2(c.input->hasFocus(), c.kind);
      const int scrolled = area.verticalScrollBar()->value();
      wheelDown(c.input);
      QVERIFY2(c.value() != before, c.kind);
      QVERIFY2(area.verticalScrollBar()->value() == scrolled, c.kind);
    }
  }
};

QTEST_MAIN(ZiweiPageTest)
#include "ziwei_page_test.moc"
