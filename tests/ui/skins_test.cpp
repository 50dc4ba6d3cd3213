// SPDX-License-Identifier: GPL-3.0-or-later
// Skins: every skin parses, keeps text readable, reaches windows opened later, and the choice
// survives a restart (or falls back to the default when its setting is damaged).
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <cerrno>
#include <filesystem>

#include "app/file_write.h"
#include "ui/main_window.h"
#include "ui/skins/skin.h"
#include "ui/skins/skin_window.h"
#include "ui_support.h"

using namespace navrelo::ui;
using navrelo::ui::testing::RecordingMessages;
using navrelo::ui::testing::testOptions;

namespace {

QStringList g_warnings;
// Qt reports a style sheet it cannot parse as a warning naming the sheet; the offscreen
// platform's own notices are not about skins.
void collect(QtMsgType type, const QMessageLogContext&, const QString& msg) {
  if (type != QtDebugMsg && type != QtInfoMsg && msg.contains(QLatin1String("style"), Qt::CaseInsensitive))
    g_warnings << msg;
}

// A window with the controls the sheet styles, shown so that the sheet is parsed and applied.
QWidget* sampleWindow() {
  auto* w = new QWidget;
  auto* box = new QVBoxLayout(w);
  box->addWidget(new QLineEdit(QStringLiteral("张子涵")));
  box->addWidget(new QPushButton(QStringLiteral("确定")));
  auto* tabs = new QTabWidget;
  auto* list = new QTreeWidget;
  for (int i = 0; i < 200; ++i) list->addTopLevelItem(new QTreeWidgetItem({QString::number(i)}));
  tabs->addTab(list, QStringLiteral("名字"));
  box->addWidget(tabs);
  w->resize(300, 200);
  w->show();
  return w;
}

}  // namespace

class SkinsTest : public QObject {
  Q_OBJECT
 private slots:
  void everySkinParsesAndIsReadable() {
    QStringList ids = skinIds();
    ids.prepend(QString::fromLatin1(kDefaultSkin));
    QCOMPARE(ids.size(), 13);
    auto previous = qInstallMessageHandler(collect);
    for (const QString& id : ids) {
      g_warnings.clear();
      QVERIFY2(applySkin(id), qPrintable(id));
      QWidget* w = sampleWindow();
      QTest::qWait(10);
      delete w;
      QVERIFY2(g_warnings.isEmpty(), qPrintable(id + QStringLiteral(": ") + g_warnings.join(QLatin1Char('\n'))));
      const Skin skin = loadSkin(id);
      QVERIFY2(!skin.name.isEmpty(), qPrintable(id));
      const QPalette p = QApplication::palette();
      const std::pair<QPalette::ColorRole, QPalette::ColorRole> pairs[] = {
          {QPalette::WindowText, QPalette::Window},     {QPalette::Text, QPalette::Base},
          {QPalette::Text, QPalette::AlternateBase},    {QPalette::ButtonText, QPalette::Button},
          {QPalette::HighlightedText, QPalette::Highlight}, {QPalette::ToolTipText, QPalette::ToolTipBase},
          {QPalette::Link, QPalette::Window},           {QPalette::LinkVisited, QPalette::Window},  // hint texts
      };
      for (auto [fg, bg] : pairs) {
        const double ratio = contrastRatio(p.color(fg), p.color(bg));
        QVERIFY2(ratio >= 4.5, qPrintable(QStringLiteral("%1: %2 on %3 is %4:1")
                                              .arg(id, p.color(fg).name(), p.color(bg).name())
                                              .arg(ratio, 0, 'f', 2)));
      }
    }
    qInstallMessageHandler(previous);
    QVERIFY(!applySkin(QStringLiteral("nonexistent")));
    QVERIFY(applySkin(QString::fromLatin1(kDefaultSkin)));
  }

  void skinReachesWindowsOpenedLater() {
    QVERIFY(applySkin(QStringLiteral("night")));
    QWidget later;
    later.show();
    QCOMPARE(later.palette().color(QPalette::Window), QColor(QStringLiteral("#20232A")));
    QVERIFY(applySkin(QString::fromLatin1(kDefaultSkin)));
    QWidget after;
    QVERIFY(after.palette().color(QPalette::Window) != QColor(QStringLiteral("#20232A")));
  }

  // Under 墨夜 the main window is dark all round the pages: its frame takes the skin's window
  // colour instead of the beige paper (on which the skin's salmon tip could not be read), and
  // the tip stands out from it.
  void darkSkinFramesThePagesInDark() {
    QTemporaryDir dir;
    RecordingMessages msgs;
    QVERIFY(applySkin(QStringLiteral("night")));
    {
      MainWindow w(testOptions(dir.path()));
      w.resize(793, 598);
      w.show();
      QVERIFY(QTest::qWaitForWindowExposed(&w));
      QWidget* backdrop = w.findChild<QWidget*>(QStringLiteral("主窗口背景"));
      QVERIFY(backdrop);
      const QImage img = backdrop->grab().toImage();
      const QColor frame = img.pixelColor(1, img.height() / 2);
      QVERIFY2(frame.lightness() < 80, qPrintable(frame.name()));
      QVERIFY(contrastRatio(w.palette().color(QPalette::Link), frame) >= 4.5);
    }
    // A checked radio button's mark stands out from an unchecked one.
    QRadioButton on(QStringLiteral("经典模式")), off(QStringLiteral("高分模式"));
    on.setChecked(true);
    for (QRadioButton* r : {&on, &off}) {
      r->show();
      QVERIFY(QTest::qWaitForWindowExposed(r));
    }
    QStyleOptionButton opt;
    opt.initFrom(&on);
    const QPoint mark = on.style()->subElementRect(QStyle::SE_RadioButtonIndicator, &opt, &on).center();
    const QColor checked = on.grab().toImage().pixelColor(mark), unchecked = off.grab().toImage().pixelColor(mark);
    QVERIFY2(contrastRatio(checked, unchecked) >= 3.0, qPrintable(checked.name() + QLatin1Char(' ') + unchecked.name()));
    QVERIFY(applySkin(QString::fromLatin1(kDefaultSkin)));
  }

  void choiceIsRememberedAndDamageFallsBack() {
    QTemporaryDir dir;
    const QString folder = dir.path();
    QCOMPARE(rememberedSkin(folder), QString::fromLatin1(kDefaultSkin));  // nothing saved yet

    QString reported;
    SkinWindow window([&] { return folder; }, [&](const QString& t) { reported = t; });
    auto* night = window.findChild<QToolButton*>(QStringLiteral("按钮皮肤10"));
    QVERIFY(night);
    QCOMPARE(night->text(), QStringLiteral("墨夜"));
    night->click();
    QCOMPARE(currentSkin(), QStringLiteral("night"));
    QCOMPARE(rememberedSkin(folder), QStringLiteral("night"));  // what the next start applies
    QVERIFY(reported.isEmpty());

    window.findChild<QPushButton*>(QStringLiteral("按钮默认皮肤"))->click();
    QCOMPARE(currentSkin(), QString::fromLatin1(kDefaultSkin));
    QCOMPARE(rememberedSkin(folder), QString::fromLatin1(kDefaultSkin));

    const QString file = folder + QStringLiteral("/skin.ini");
    for (const QByteArray& damaged : {QByteArray("\x00\xff garbage"), QByteArray("[skin]\nskin=../../etc\n"),
                                      QByteArray("skin=")}) {
      QFile f(file);
      QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
      f.write(damaged);
      f.close();
      QCOMPARE(rememberedSkin(folder), QString::fromLatin1(kDefaultSkin));
    }
    // A folder in place of the setting: not readable, not writable; the failure is reported.
    QFile::remove(file);
    QVERIFY(QDir(folder).mkdir(QStringLiteral("skin.ini")));
    QCOMPARE(rememberedSkin(folder), QString::fromLatin1(kDefaultSkin));
    window.findChild<QToolButton*>(QStringLiteral("按钮皮肤1"))->click();
    QCOMPARE(currentSkin(), QStringLiteral("red"));  // still applied for this session
    QVERIFY(!reported.isEmpty());
    QVERIFY(applySkin(QString::fromLatin1(kDefaultSkin)));
  }

  // A full disk (or any failed write) while the choice is saved: the old skin.ini stays whole and
  // the window says the choice was not kept.
  void aFailedSaveKeepsTheOldChoiceAndSaysSo() {
    QTemporaryDir dir;
    const QString folder = dir.path();
    QString reported;
    SkinWindow window([&] { return folder; }, [&](const QString& t) { reported = t; });
    window.findChild<QToolButton*>(QStringLiteral("按钮皮肤10"))->click();
    QCOMPARE(rememberedSkin(folder), QStringLiteral("night"));
    const QByteArray before = [&] {
      QFile f(folder + QStringLiteral("/skin.ini"));
      return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }();
    for (int error : {ENOSPC, EIO}) {
      reported.clear();
      {
        navrelo::app::ScopedWriteFault fault(
            [&](const std::filesystem::path& p) { return p.filename().string() == "skin.ini" ? error : 0; });
        window.findChild<QToolButton*>(QStringLiteral("按钮皮肤1"))->click();
      }
      QCOMPARE(currentSkin(), QStringLiteral("red"));  // applied for this session
      QVERIFY2(reported.contains(QStringLiteral("无法保存")), qPrintable(reported));
      QFile f(folder + QStringLiteral("/skin.ini"));
      QVERIFY(f.open(QIODevice::ReadOnly));
      QCOMPARE(f.readAll(), before);
      QCOMPARE(rememberedSkin(folder), QStringLiteral("night"));
      QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden).size(), 1);  // no temporary left
    }
    QVERIFY(applySkin(QString::fromLatin1(kDefaultSkin)));
  }
};

QTEST_MAIN(SkinsTest)
#include "skins_test.moc"
