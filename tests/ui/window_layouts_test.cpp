// SPDX-License-Identifier: GPL-3.0-or-later
// Layout of every page and window at the designed 793 × 598, at 1366 × 768 and in the space a
// 200 % scaled 1366 × 768 screen leaves (683 × 384 logical pixels, less the title bar): no
// control is cut or pushed out of sight, no caption is shortened, and the name lists show all
// their columns without scrolling sideways.
// With NAVRELO_UI_SHOTS=<dir> every state is saved there as a picture: the whole screen when
// run on a real display (e.g. under xvfb-run with a window manager), the window otherwise.
// On a real display only the sizes that fit the screen are tried.
#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPrintPreviewDialog>
#include <QPushButton>
#include <QScreen>
#include <QStyleOptionFrame>
#include <QMessageBox>
#include <QFile>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QtTest>

#include "ui/dictionary_window.h"
#include "ui/favourites_window.h"
#include "ui/html_view.h"
#include "ui/main_window.h"
#include "ui/name_list.h"
#include "ui/numerology_filter_window.h"
#include "ui/score_report_window.h"
#include "ui_support.h"

using namespace navrelo::ui;
using namespace navrelo::ui::testing;

namespace {

// The longest reading of a name a list can hold: a compound surname and two six-letter syllables.
constexpr const char* kLongestReading = "shàng guān zhuāng shuǎng ";
QString u8(const char* s) { return QString::fromUtf8(s); }

bool insideScrolledView(const QWidget* w) {
  for (const QWidget* p = w->parentWidget(); p; p = p->parentWidget())
    if (qobject_cast<const QAbstractScrollArea*>(p) && p != w) return true;
  return false;
}

QString nameOf(const QWidget* w) {
  QString n = w->objectName();
  if (auto* b = qobject_cast<const QAbstractButton*>(w)) n += QLatin1Char('"') + b->text() + QLatin1Char('"');
  else if (auto* l = qobject_cast<const QLabel*>(w)) n += QLatin1Char('"') + l->text().left(20) + QLatin1Char('"');
  else if (auto* g = qobject_cast<const QGroupBox*>(w)) n += QLatin1Char('"') + g->title() + QLatin1Char('"');
  return QString::fromLatin1(w->metaObject()->className()) + QLatin1Char(' ') + n;
}

// What a user would see cut in `top` as it is shown now.
QStringList layoutProblems(QWidget* top) {
  QStringList out;
  for (QWidget* w : top->findChildren<QWidget*>()) {
    if (!w->isVisible() || w->window() != top || insideScrolledView(w)) continue;
    const QSize hint = w->sizeHint();
    int needW = 0, needH = 0;
    if (auto* l = qobject_cast<QLabel*>(w)) {
      if (l->text().isEmpty() || !l->pixmap().isNull()) continue;
      // A wrapping label needs the height of its wrapped lines.
      needW = l->wordWrap() ? 0 : hint.width();
      needH = l->wordWrap() ? l->heightForWidth(l->width()) : l->fontMetrics().height();
    } else if (auto* b = qobject_cast<QAbstractButton*>(w)) {
      if (b->text().isEmpty() || qobject_cast<QToolButton*>(w)) continue;
      // A push button's hint carries the style's minimum width; its caption needs less.
      needW = qobject_cast<QPushButton*>(w) ? b->fontMetrics().horizontalAdvance(b->text()) + 8 : hint.width();
      needH = b->fontMetrics().height();
    } else if (qobject_cast<QGroupBox*>(w) || qobject_cast<QComboBox*>(w)) {
      needW = w->minimumSizeHint().width();
      needH = w->minimumSizeHint().height();
    } else if (qobject_cast<QLineEdit*>(w)) {
      needH = w->fontMetrics().height();
    } else if (auto* t = qobject_cast<QTreeView*>(w)) {
      if (!t->isHeaderHidden() && t->horizontalScrollBar()->maximum() > 0)
        out << nameOf(w) + QStringLiteral(" scrolls sideways by %1").arg(t->horizontalScrollBar()->maximum());
      continue;
    } else {
      continue;
    }
    if (w->width() + 1 < needW || w->height() + 1 < needH)
      out << nameOf(w) + QStringLiteral(" %1x%2 < %3x%4").arg(w->width()).arg(w->height()).arg(needW).arg(needH);
    const QRect seen = w->visibleRegion().boundingRect();
    if (seen.width() + 1 < w->width() || seen.height() + 1 < w->height())
      out << nameOf(w) + QStringLiteral(" only %1x%2 of %3x%4 in sight")
                             .arg(seen.width()).arg(seen.height()).arg(w->width()).arg(w->height());
  }
  return out;
}

// Text fields of `top` in sight whose value is wider than the room the field gives its text
// (a date cut to "2026-12-1", a clock reading losing its first digits).
QStringList clippedFields(QWidget* top) {
  QStringList out;
  for (QLineEdit* e : top->findChildren<QLineEdit*>()) {
    if (!e->isVisible() || e->window() != top || e->echoMode() != QLineEdit::Normal || e->displayText().isEmpty()) continue;
    QStyleOptionFrame opt;
    opt.initFrom(e);
    opt.rect = e->rect();
    opt.lineWidth = e->hasFrame() ? e->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &opt, e) : 0;
    const QRect text = e->style()->subElementRect(QStyle::SE_LineEditContents, &opt, e).marginsRemoved(e->textMargins());
    const int room = text.width() - 2 * 2;  // QLineEdit keeps two pixels either side of its text
    const int need = e->fontMetrics().horizontalAdvance(e->displayText());
    // A list too long for any screen (the 81 numbers) must at least be whole in the field's tip.
    if (e->property("wholeValueInToolTip").toBool()) {
      if (e->toolTip() != e->displayText() || e->cursorPosition() != 0) out << nameOf(e) + QStringLiteral(" tip differs from its value");
      continue;
    }
    if (need > room)
      out << nameOf(e) + QStringLiteral(" \"%1\" needs %2 of %3").arg(e->displayText()).arg(need).arg(room);
  }
  return out;
}

// Every tab of every tab control of `top` in turn (a window's other pages hold fields too).
template <class Check>
QStringList onEveryTab(QWidget* top, Check check) {
  QStringList out = check();
  for (QTabWidget* t : top->findChildren<QTabWidget*>()) {
    if (!t->isVisible() || t->window() != top) continue;
    const int was = t->currentIndex();
    for (int i = 0; i < t->count(); ++i) {
      if (i == was) continue;
      t->setCurrentIndex(i);
      QApplication::processEvents();
      for (const QString& p : check()) out << t->tabText(i) + QStringLiteral(": ") + p;
    }
    t->setCurrentIndex(was);
  }
  return out;
}

struct Config {
  const char* name;
  QSize size;
};
// 683 × 384 is 1366 × 768 at 200 %; the title bar takes about 12 of it.
const Config kConfigs[] = {{"793x598", {793, 598}}, {"1366x768", {1366, 768}}, {"scale200", {683, 372}}};

bool realDisplay() { return QGuiApplication::platformName() != QStringLiteral("offscreen"); }

void settle() {
  QApplication::processEvents();
  QTest::qWait(realDisplay() ? 250 : 20);
}

// Whether the window fits the configuration's size, or on a real display the screen.
bool fits(const QWidget* w, QSize size) {
  if (realDisplay()) {
    // Frame included; a pixel of border either side is the window manager's.
    const QSize avail = QGuiApplication::primaryScreen()->availableGeometry().size() + QSize(2, 2);
    return w->frameGeometry().width() <= avail.width() && w->frameGeometry().height() <= avail.height();
  }
  return w->width() <= size.width() && w->height() <= size.height();
}

void shoot(QWidget* w, const QString& name) {
  const QString dir = qEnvironmentVariable("NAVRELO_UI_SHOTS");
  if (dir.isEmpty()) return;
  settle();
  const QPixmap pic = realDisplay() ? QGuiApplication::primaryScreen()->grabWindow(0) : w->grab();
  pic.save(dir + QLatin1Char('/') + name + QStringLiteral(".png"));
}

// Sizes a window to the configuration (or as large as the screen allows) and shows it.
void place(QWidget* w, QSize size) {
  const QRect avail = QGuiApplication::primaryScreen()->availableGeometry();
  if (realDisplay() && (size.width() >= avail.width() || size.height() >= avail.height())) {
    w->showMaximized();
  } else {
    w->showNormal();
    w->resize(size);
    if (realDisplay()) w->move(avail.topLeft());
  }
  w->raise();
  w->activateWindow();
  settle();
}

}  // namespace

class WindowLayoutsTest : public QObject {
  Q_OBJECT
 private slots:
  void initTestCase() {
    QVERIFY(startWindow(w));
    child<QLineEdit>(&w, "编辑框姓氏")->setText(u8("欧阳"));
    child<QGroupBox>(&w, "分组框名字品质")->setChecked(false);  // every typed pair, the widest rows
    QTest::mouseClick(child<QPushButton>(&w, "按钮保存设置"), Qt::LeftButton);
    child<QLineEdit>(&w, "编辑框组合模式字")->setText(u8("子涵梓萱"));
    QTest::mouseClick(child<QPushButton>(&w, "按钮组合模式生成"), Qt::LeftButton);
    NameList* combo = w.listOfPage(PageCombination);
    QVERIFY(QTest::qWaitFor([&] { return child<QPushButton>(&w, "按钮组合模式生成")->isEnabled() &&
                                         combo->rowCount() == 16; }, 60000));
    // The other result lists get the same rows, the widest the lists show.
    for (int page : {int(PageHighScore), int(PageClassic), int(PageCelebrity)}) {
      NameList* list = w.listOfPage(page);
      for (int i = 0; i < combo->rowCount(); ++i) {
        QStringList cells;
        for (int c = 0; c < combo->columnCount(); ++c) cells << combo->text(i, c);
        if (list->columnCount() == 1) cells = QStringList{cells.value(1)};
        list->appendTexts({cells});
      }
      // And the longest reading a row can have, which the column must show whole.
      if (list->columnCount() > 3) {
        QStringList cells;
        for (int c = 0; c < combo->columnCount(); ++c) cells << combo->text(0, c);
        cells[2] = QString::fromUtf8(kLongestReading);
        list->appendTexts({cells});
      }
    }
    w.showScoreReport(u8("欧阳子涵"));
    msgs.clear();
  }

  void pages_data() { configs(); }
  void pages() {
    QFETCH(QSize, size);
    QFETCH(QString, config);
    place(&w, size);
    QStringList problems;
    if (!fits(&w, size))
      problems << QStringLiteral("main window %1x%2 does not fit").arg(w.width()).arg(w.height());
    for (int page = 0; page < w.tabs()->count(); ++page) {
      w.showPage(page);
      settle();
      for (const QString& p : layoutProblems(&w)) problems << QStringLiteral("page %1: ").arg(page) + p;
      for (const QString& p : clippedFields(&w)) problems << QStringLiteral("page %1: ").arg(page) + p;
      // The readings are read whole wherever the list has the room for a row without scrolling.
      if (NameList* list = w.listOfPage(page); list && list->columnCount() > 3 && config != QStringLiteral("scale200")) {
        int need = 0;
        for (int i = 0; i < list->rowCount(); ++i) need = std::max(need, list->fontMetrics().horizontalAdvance(list->text(i, 2)));
        // A cell keeps the focus frame's margin and a pixel either side of its text.
        need += 2 * (list->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, list) + 1);
        if (list->columnWidth(2) < need)
          problems << QStringLiteral("page %1: 汉字拼音 %2 < %3").arg(page).arg(list->columnWidth(2)).arg(need);
      }
      if (page == PageModes || page == PageProfile || page == PageCombination || page == PageClassic ||
          page == PageZiWei)
        shoot(&w, config + QStringLiteral("_page%1").arg(page));
    }
    w.showPage(PageModes);
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));
  }

  void windows_data() { configs(); }
  void windows() {
    QFETCH(QSize, size);
    QFETCH(QString, config);
    place(&w, size);
    struct Opened {
      const char* name;
      QWidget* window;
    };
    const std::vector<Opened> opened = {
        {"report", w.scoreReportWindow()},
        {"favourites", w.openFavourites()},
        {"dictionary", w.openDictionary()},
        {"superfilter", w.openWindow(AuxWindow::SuperFilter)},
        {"numerologyfilter", w.openWindow(AuxWindow::NumerologyFilter)},
        {"attributes", w.openWindow(AuxWindow::NameAttributes)},
        {"poetry", w.openWindow(AuxWindow::Poetry)},
        {"nickname", w.openWindow(AuxWindow::Nickname)},
        {"englishname", w.openWindow(AuxWindow::EnglishName)},
        {"lunarclock", w.openWindow(AuxWindow::LunarClock)},
        {"skin", w.openWindow(AuxWindow::Skin)},
    };
    for (const Opened& o : opened) {
      QVERIFY2(o.window, o.name);
      o.window->hide();  // one at a time, so that each is seen on its own
    }
    QStringList problems;
    for (const Opened& o : opened) {
      const QSize want = o.window->size().boundedTo(size);
      place(o.window, want);
      if (!fits(o.window, size))
        problems << QString::fromUtf8(o.name) + QStringLiteral(" %1x%2 does not fit").arg(o.window->width()).arg(o.window->height());
      for (const QString& p : layoutProblems(o.window)) problems << QString::fromUtf8(o.name) + QStringLiteral(": ") + p;
      for (const QString& p : onEveryTab(o.window, [&] { return clippedFields(o.window); }))
        problems << QString::fromUtf8(o.name) + QStringLiteral(": ") + p;
      shoot(o.window, config + QLatin1Char('_') + QString::fromUtf8(o.name));
      if (o.window == w.scoreReportWindow()) {
        QTimer::singleShot(800, this, [&] {
          if (QWidget* d = QApplication::activeModalWidget()) {
            shoot(d, config + QStringLiteral("_report_preview"));
            d->close();
          }
        });
        w.scoreReportWindow()->view()->printPreview();
      }
      if (o.window != w.scoreReportWindow()) o.window->hide();
    }
    auto* filter = qobject_cast<NumerologyFilterWindow*>(w.auxWindow(AuxWindow::NumerologyFilter));
    place(filter, filter->size().boundedTo(size));
    const std::pair<int, const char*> pickers[] = {{0, "picker_tian"}, {1, "picker_grids"}, {5, "picker_talents"}};
    for (auto [which, name] : pickers) {
      filter->pick(which);
      QDialog* d = filter->openPicker();
      QVERIFY(d);
      place(d, d->size().boundedTo(size));
      if (!fits(d, size))
        problems << QString::fromUtf8(name) + QStringLiteral(" %1x%2 does not fit").arg(d->width()).arg(d->height());
      for (const QString& p : layoutProblems(d)) problems << QString::fromUtf8(name) + QStringLiteral(": ") + p;
      shoot(d, config + QLatin1Char('_') + QString::fromUtf8(name));
      d->close();
      settle();
    }
    filter->hide();
    w.scoreReportWindow()->hide();
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));
  }

  // A box with a short message still shows its whole title: the box is as wide as the title bar
  // needs (the title in bold, beside the window menu and three buttons), for the program's own
  // title and every title a box had while the windows above were used.
  void messageBoxTitlesAreWhole() {
    QStringList titles = {MessageService::defaultTitle(), QStringLiteral("特别提示"), QStringLiteral("导出PDF"),
                          QStringLiteral("关于 Navrelo")};
    for (const Shown& b : msgs.shown)
      if (!b.title.isEmpty() && !titles.contains(b.title)) titles << b.title;
    for (const QString& title : titles) {
      auto box = MessageService::makeBox(&w, QMessageBox::Information, title, QStringLiteral("好"), QMessageBox::Ok);
      box->show();
      QVERIFY(QTest::qWaitForWindowExposed(box.get()));
      QFont bold = box->font();
      bold.setBold(true);
      const int need = QFontMetrics(bold).horizontalAdvance(box->windowTitle()) + 4 * QFontMetrics(bold).height();
      QVERIFY2(box->width() >= need, qPrintable(title + QStringLiteral(" %1 < %2").arg(box->width()).arg(need)));
      box->close();
    }
  }

  // On each screen of the program's test set-up (1366 × 768, 1280 × 720, and 1366 × 768 at
  // 200 %), the main window and every window opened over it lie wholly on that screen, frames
  // included.
  void everyWindowOnEveryScreen() {
    const QList<QScreen*> screens = QGuiApplication::screens();
    if (realDisplay() || screens.size() < 3) QSKIP("needs the offscreen screens set up in main()");
    for (QScreen* screen : screens) {
      const QRect avail = screen->availableGeometry();
      auto inside = [&](const QWidget* x) { return avail.contains(x->frameGeometry()); };
      auto describe = [&](const QString& name, const QWidget* x) {
        const QRect f = x->frameGeometry();
        return screen->name() + QLatin1Char(' ') + name + QStringLiteral(" frame %1,%2 %3x%4").arg(f.x()).arg(f.y()).arg(f.width()).arg(f.height());
      };
      w.hide();
      w.setScreen(screen);
      w.move(avail.topLeft() + QPoint(avail.width() / 3, avail.height() / 3));  // low and right: room to run off
      w.resize(793, 598);
      w.show();
      QTRY_VERIFY2(inside(&w), qPrintable(describe(QStringLiteral("main"), &w)));
      const std::vector<std::pair<const char*, std::function<QWidget*()>>> opens = {
          {"report", [&]() -> QWidget* { w.showScoreReport(QStringLiteral("欧阳子涵")); return w.scoreReportWindow(); }},
          {"favourites", [&]() -> QWidget* { return w.openFavourites(); }},
          {"dictionary", [&]() -> QWidget* { return w.openDictionary(); }},
          {"attributes", [&] { return w.openWindow(AuxWindow::NameAttributes); }},
          {"numerologyfilter", [&] { return w.openWindow(AuxWindow::NumerologyFilter); }},
          {"superfilter", [&] { return w.openWindow(AuxWindow::SuperFilter); }},
          {"poetry", [&] { return w.openWindow(AuxWindow::Poetry); }},
          {"englishname", [&] { return w.openWindow(AuxWindow::EnglishName); }},
          {"nickname", [&] { return w.openWindow(AuxWindow::Nickname); }},
          {"lunarclock", [&] { return w.openWindow(AuxWindow::LunarClock); }},
          {"skin", [&] { return w.openWindow(AuxWindow::Skin); }},
      };
      for (const auto& [name, open] : opens) {
        QWidget* x = open();
        QVERIFY2(x, name);
        QTRY_VERIFY2(x->isVisible() && inside(x), qPrintable(describe(QString::fromUtf8(name), x)));
        x->hide();
        if (!w.isVisible()) w.show();  // the naming windows hide the main window while open
      }
    }
  }

 private:
  void configs() {
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QString>("config");
    const QRect avail = QGuiApplication::primaryScreen()->availableGeometry();
    for (const Config& c : kConfigs) {
      // On a real screen a size larger than the screen is the maximised window.
      if (realDisplay() && c.size.width() > avail.width() + 1 && c.size.height() > avail.height() + 1) continue;
      QTest::newRow(c.name) << c.size << QString::fromUtf8(c.name);
    }
  }

  RecordingMessages msgs;
  QTemporaryDir dir;
  MainWindow w{testOptions(dir.path())};
};

int main(int argc, char** argv) {
  // Offscreen, the windows meet the screens of small laptops, with frames as a window system
  // gives them: 1366 × 768, 1280 × 720, and 1366 × 768 at 200 % (683 × 384 logical pixels).
  QTemporaryDir dir;
  if (qEnvironmentVariable("QT_QPA_PLATFORM") == QStringLiteral("offscreen")) {
    const QString config = dir.filePath(QStringLiteral("screens.json"));
    QFile f(config);
    if (!f.open(QIODevice::WriteOnly)) return 2;
    f.write(R"({"windowFrameMargins": true, "screens": [
      {"name": "1366x768", "x": 0, "y": 0, "width": 1366, "height": 768, "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1},
      {"name": "1280x720", "x": 1366, "y": 0, "width": 1280, "height": 720, "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1},
      {"name": "scale200", "x": 2646, "y": 0, "width": 1366, "height": 768, "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 2}]})");
    f.close();
    qputenv("QT_QPA_PLATFORM", ("offscreen:configfile=" + config).toUtf8());
  }
  QApplication app(argc, argv);
  WindowLayoutsTest test;
  return QTest::qExec(&test, argc, argv);
}
#include "window_layouts_test.moc"
