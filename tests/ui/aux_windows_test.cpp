// SPDX-License-Identifier: GPL-3.0-or-later
// The filter, poetry and attribute windows opened from the main window: its surname, mode,
// message service and list-action resolution reach them.
#include <QCheckBox>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QtTest>

#include "db/database.h"
#include "db/schema.h"
#include "db/statements.h"
#include "ui/main_window.h"
#include "ui/name_list.h"
#include "ui/numerology_filter_window.h"
#include "ui/poetry_mode_window.h"
#include "ui/super_filter_window.h"
#include "ui_support.h"

using namespace navrelo;
using namespace navrelo::ui;
using namespace navrelo::ui::testing;

class AuxWindowsTest : public QObject {
  Q_OBJECT
  QTemporaryDir dir_;
  MainWindowOptions options() { return isolatedOptions(dir_.path()); }

 private slots:
  void windowsSeeTheMainWindow() {
    RecordingMessages msgs;
    MainWindow w(options());
    w.runFirstActivated();
    QVERIFY(QTest::qWaitFor([&] { return w.startupDone(); }, 60000));
    w.setSurnameText(QStringLiteral("张"));
    child<QRadioButton>(&w, "单选框高分模式")->click();
    {
      QDir().mkpath(w.dataDirectory());
      auto d = db::Database::open(QDir(w.dataDirectory()).filePath("newdata.dll").toStdString());
      db::createSchema(d);
      db::insertName(d, {"张子涵", "zhang zi han ", "火-木-土", "7-3-11", "11-3-12", "12,14,15,5,26", 90, "高分", "张"});
    }
    auto* sf = qobject_cast<SuperFilterWindow*>(w.openWindow(AuxWindow::SuperFilter));
    QVERIFY(sf);
    QCOMPARE(child<QLabel>(sf, "当前模式")->text(), QStringLiteral("高分模式"));
    child<QCheckBox>(sf, "选择框第二个字笔画数范围")->click();
    QCOMPARE(msgs.last(), QStringLiteral("请先选择简体笔画或康熙笔画"));
    QSignalSpy done(sf, &SuperFilterWindow::filterFinished);
    // A range without a stroke column cannot be applied: the run is refused, not run without it.
    child<QPushButton>(sf, "超级按钮生成")->click();
    QCOMPARE(done.count(), 0);
    QVERIFY(msgs.last().contains(QStringLiteral("请先选择简体笔画或康熙笔画")));
    child<QCheckBox>(sf, "选择框第二个字笔画数范围")->click();
    child<QPushButton>(sf, "超级按钮生成")->click();
    QTRY_COMPARE(done.count(), 1);
    QCOMPARE(sf->list()->rowCount(), 1);
    // The numerology filter's caption carries the surname and its element.
    auto* nf = qobject_cast<NumerologyFilterWindow*>(w.openWindow(AuxWindow::NumerologyFilter));
    QVERIFY(nf);
    QCOMPARE(nf->windowTitle(), QStringLiteral("数理筛选     （姓氏<张>属性为<火>）"));
    // A double-click in the main window's list scores the name double-clicked, even with a row
    // selected in the open numerology filter; the floating panel prefers the filter's row.
    nf->list()->appendRows({{"1", "张数理", "", "", "", "", "", "88"}});
    nf->list()->selectRow(0);
    w.showPage(PageClassic);
    auto* classic = child<NameList>(&w, "超级列表框经典模式");
    classic->appendTexts({QStringList{"张经典"}});
    classic->selectRow(0);
    emit classic->doubleClicked(classic->model()->index(0, 0));
    QCOMPARE(w.currentName(), QStringLiteral("张经典"));
    w.runPanelAction(ListAction::Score);
    QCOMPARE(w.currentName(), QStringLiteral("张数理"));
    // With nothing selected in the main list, its double-click does nothing.
    classic->clearSelection();
    emit classic->doubleClicked(QModelIndex());
    QCOMPARE(w.currentName(), QStringLiteral("张数理"));
    // The super filter's 名字评分 prefers the numerology filter too; its copy stays on its list.
    sf->list()->selectRow(0);
    emit sf->list()->actionChosen(ListAction::Copy);
    QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("张子涵"));
    nf->close();
    QTRY_VERIFY(!w.auxWindow(AuxWindow::NumerologyFilter));
    w.runPanelAction(ListAction::Score);
    QCOMPARE(w.currentName(), QStringLiteral("张子涵"));
  }

  void poetryWindowOnlyHides() {
    RecordingMessages msgs;
    MainWindow w(options());
    w.runFirstActivated();
    QVERIFY(QTest::qWaitFor([&] { return w.startupDone(); }, 60000));
    auto* pm = qobject_cast<PoetryModeWindow*>(w.openWindow(AuxWindow::Poetry));
    QVERIFY(pm);
    pm->close();
    QVERIFY(!pm->isVisible());
    QCOMPARE(w.openWindow(AuxWindow::Poetry), static_cast<QWidget*>(pm));
  }
};

QTEST_MAIN(AuxWindowsTest)
#include "aux_windows_test.moc"
