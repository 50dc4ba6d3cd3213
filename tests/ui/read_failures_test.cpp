// SPDX-License-Identifier: GPL-3.0-or-later
// A database read that fails under a window's list reaches the user: the filter windows and the
// attributes list show the cause (damage goes to the main window, which offers the repair) and
// keep no rows, the favourites window warns or offers the repair instead of an empty list, and a
// batch add names the names it could not add; the poem lists, the number pickers and a poetry run
// show the failure instead of an empty list, an empty picker or a run "done".
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalSpy>
#include <QTreeWidget>
#include <QtTest>

#include <map>

#include <sqlite3.h>

#include "db/database.h"
#include "support/ui_env.h"
#include "ui/database_damage.h"
#include "ui/favourites_window.h"
#include "ui/main_window.h"
#include "ui/name_attributes_window.h"
#include "ui/name_list_view.h"
#include "ui/numerology_filter_window.h"
#include "ui/poetry_mode_window.h"
#include "ui/super_filter_window.h"
#include "ui_support.h"

using namespace navrelo;
using navrelo::tests::UiEnv;

namespace {

QString u8(const char* s) { return QString::fromUtf8(s); }

// Picks which list window a data row opens.
enum class Window { Super, Numerology, Attributes };

}  // namespace

// Registering the enum lets it serve as a QTest data column.
Q_DECLARE_METATYPE(Window)

class ReadFailuresTest : public QObject {
  Q_OBJECT
 private slots:
  void listWindowsShowTheFailure_data();
  void listWindowsShowTheFailure();
  void favouritesWindowShowsTheFailure_data();
  void favouritesWindowShowsTheFailure();
  void batchAddNamesTheNamesNotAdded();
  void poemsAndPickersShowTheFailure_data();
  void poemsAndPickersShowTheFailure();
};

// Three windows times three cases. A disk error and unhandled damage reach the window's own
// message. Damage with a handler installed goes to the handler, which stands in for the main
// window's repair offer.
void ReadFailuresTest::listWindowsShowTheFailure_data() {
  QTest::addColumn<Window>("window");
  QTest::addColumn<int>("code");
  QTest::addColumn<bool>("repairHandler");  // a main window is there to offer the repair
  QTest::addColumn<QString>("named");
  const struct {
    const char* name;
    Window window;
  } windows[] = {{"super filter", Window::Super},
                 {"numerology filter", Window::Numerology},
                 {"attributes", Window::Attributes}};
  for (const auto& w : windows) {
    QTest::addRow("%s, disk error", w.name) << w.window << SQLITE_IOERR << false << u8("磁盘读写错误");
    QTest::addRow("%s, damaged, on its own", w.name) << w.window << SQLITE_CORRUPT << false << u8("数据库已损坏");
    QTest::addRow("%s, damaged, repair offered", w.name) << w.window << SQLITE_CORRUPT << true << u8("数据库已损坏");
  }
}

void ReadFailuresTest::listWindowsShowTheFailure() {
  QFETCH(Window, window);
  QFETCH(int, code);
  QFETCH(bool, repairHandler);
  QFETCH(QString, named);
  UiEnv u;
  // Two stored names mean a read without the fault would list rows. Zero rows therefore proves the
  // failure left the list empty.
  u.addName("张子涵", 95, "火-水-水");
  u.addName("张木林", 85, "火-木-木");
  QStringList repairs;
  // The handler records into repairs by reference. It is cleared again at the end of the test,
  // before repairs goes out of scope.
  if (repairHandler) ui::setDatabaseDamageHandler([&repairs](const QString& m) { repairs << m; });
  {
    // The fault is held until after all the checks. The window is declared after it, so the window
    // is destroyed first.
    db::ScopedReadFault fault("FROM 生成名字", code);
    std::unique_ptr<QWidget> w;
    ui::NameListView* list = nullptr;
    bool done = false;
    switch (window) {
      case Window::Super: {
        auto* sf = new ui::SuperFilterWindow(u.env);
        w.reset(sf);
        list = sf->list();
        // The finished signal is the only sign that the filter's run has ended. Without it the
        // message count could be checked too early.
        connect(sf, &ui::SuperFilterWindow::filterFinished, this, [&done] { done = true; });
        sf->runFilter();
        break;
      }
      case Window::Numerology: {
        auto* nf = new ui::NumerologyFilterWindow(u.env);
        w.reset(nf);
        list = nf->list();
        connect(nf, &ui::NumerologyFilterWindow::filterFinished, this, [&done] { done = true; });
        nf->runFilter();
        break;
      }
      case Window::Attributes: {
        auto* na = new ui::NameAttributesWindow(u.env);
        w.reset(na);
        list = na->list();
        // The attributes window starts filling by itself when it is built. Once filling() turns
        // false, its read is over.
        QTRY_VERIFY(!na->filling());
        done = true;
        break;
      }
    }
    QTRY_VERIFY(done);
    // The failure is shown once: by the window, or by the main window offering the repair.
    QStringList& shown = repairHandler ? repairs : u.messages;
    QTRY_COMPARE(shown.size(), 1);
    QVERIFY2(shown[0].contains(named), qPrintable(shown[0]));
    QVERIFY2(shown[0].contains(u8("newdata.dll")), qPrintable(shown[0]));
    // When the handler takes the damage, the window itself must not report it a second time.
    if (repairHandler) QVERIFY(u.messages.isEmpty());
    QCOMPARE(list->rowCount(), 0);
  }
  ui::setDatabaseDamageHandler({});
}

// A disk error is shown as a plain warning. Damage comes as a confirm asking whether to repair
// now.
void ReadFailuresTest::favouritesWindowShowsTheFailure_data() {
  QTest::addColumn<int>("code");
  QTest::addColumn<QString>("kind");  // how the message service shows it
  QTest::addColumn<QString>("named");
  QTest::newRow("disk error") << SQLITE_IOERR << u8("warning") << u8("磁盘读写错误");
  QTest::newRow("damaged") << SQLITE_CORRUPT << u8("confirm") << u8("是否现在修复");
}

void ReadFailuresTest::favouritesWindowShowsTheFailure() {
  QFETCH(int, code);
  QFETCH(QString, kind);
  QFETCH(QString, named);
  ui::testing::RecordingMessages msgs;
  QTemporaryDir dir;
  ui::MainWindow w(ui::testing::testOptions(dir.path()));
  QVERIFY(ui::testing::startWindow(w));
  ui::testing::child<QLineEdit>(&w, "编辑框姓氏")->setText(u8("周"));
  // The surname is set both in the box and as the current surname, so the favourite is stored
  // under 周.
  w.setCurrentSurname(u8("周"));
  w.addToFavourites(u8("周子涵"), false);
  // This add is expected to show no message, so later checks see only the failure.
  QVERIFY(msgs.shown.empty());
  // The queued answer declines the repair confirm that the damage case raises.
  msgs.confirms = {false};  // the repair is declined
  ui::FavouritesWindow* fav = nullptr;
  {
    // The fault covers only opening the window. Once the block ends, reads work again for the
    // refill.
    db::ScopedReadFault fault("FROM 自选列表", code);
    fav = w.openFavourites();
    QTRY_VERIFY(!msgs.shown.empty());
  }
  QCOMPARE(msgs.shown.size(), size_t(1));
  QCOMPARE(msgs.shown[0].kind, kind);
  QVERIFY2(msgs.shown[0].text.contains(named), qPrintable(msgs.shown[0].text));
  QCOMPARE(fav->list()->count(), 0);
  // The list is read again once the file answers.
  fav->refill();
  QCOMPARE(fav->list()->count(), 1);
}

// Two rows are appended directly, so no generation is needed. The fault on any statement touching
// 自选列表 lasts to the end of the test.
void ReadFailuresTest::batchAddNamesTheNamesNotAdded() {
  UiEnv u;
  ui::SuperFilterWindow sf(u.env);
  sf.show();
  sf.list()->appendRows({{"1", u8("张子涵"), "", "", "", "", "", "95"}, {"2", u8("张雨桐"), "", "", "", "", "", "88"}});
  db::ScopedReadFault fault("自选列表", SQLITE_IOERR);
  auto* batch = sf.findChild<QPushButton*>(QStringLiteral("按钮5"));
  QVERIFY(batch);
  batch->click();
  // The batch button is disabled while the add runs and enabled again when it ends. Only then is
  // the summary message checked.
  QTRY_VERIFY(batch->isEnabled());
  QVERIFY2(u.messages.last().contains(u8("有 2 个名字没有加入自选列表")), qPrintable(u.messages.last()));
  QVERIFY2(u.messages.last().contains(u8("磁盘读写错误")), qPrintable(u.messages.last()));
}

namespace {

// What a read behind a window opens or lists: the action, and whether it shows anything.
struct Reader {
  // Performs the read being tested: a choice in the poetry window, a picker button, or a poetry
  // run.
  std::function<void()> act;
  // Tells whether the reader's result appeared. For the poetry run, this means no message was
  // shown.
  std::function<bool()> showsSomething;
};

}  // namespace

// The table column is the SQL fragment that is faulted. The poetry run faults its insert into 生成名字
// rather than a read.
void ReadFailuresTest::poemsAndPickersShowTheFailure_data() {
  QTest::addColumn<QString>("reader");
  QTest::addColumn<QString>("table");
  QTest::newRow("poets of a dynasty") << u8("poets") << u8("FROM 诗词");
  QTest::newRow("titles of a poet") << u8("titles") << u8("FROM 诗词");
  QTest::newRow("the poem of a title") << u8("poem") << u8("FROM 诗词");
  QTest::newRow("grid number picker") << u8("grid picker") << u8("FROM N81");
  QTest::newRow("three talents picker") << u8("talent picker") << u8("FROM SC");
  QTest::newRow("poetry run") << u8("poetry run") << u8("INTO 生成名字");
}

void ReadFailuresTest::poemsAndPickersShowTheFailure() {
  QFETCH(QString, reader);
  QFETCH(QString, table);
  UiEnv u;
  {
    // The database handle is closed at the end of this block, before the windows open.
    auto d = u.open();
    // A single poem lets each step find something: dynasty to poet, poet to title, title to its
    // characters.
    d.exec("INSERT INTO 诗词(朝代,诗人,诗名,诗句) VALUES('唐','李白','花间','生如夏花，秋叶静美。')");
  }
  ui::PoetryModeWindow poetry(u.env);
  ui::NumerologyFilterWindow numerology(u.env);
  auto* poets = ui::testing::child<QTreeWidget>(&poetry, "超级列表框诗人");
  auto* titles = ui::testing::child<QTreeWidget>(&poetry, "超级列表框诗词标题");
  QSignalSpy generated(&poetry, &ui::PoetryModeWindow::generationFinished);
  const std::map<QString, Reader> readers = {
      {u8("poets"), {[&] { poetry.chooseDynasty(u8("唐")); }, [&] { return poets->topLevelItemCount() > 0; }}},
      {u8("titles"), {[&] { poetry.choosePoet(u8("李白")); }, [&] { return titles->topLevelItemCount() > 0; }}},
      {u8("poem"), {[&] { poetry.chooseTitle(u8("花间")); }, [&] { return !poetry.characterBoxes().empty(); }}},
      {u8("grid picker"),
       {[&] { ui::testing::child<QPushButton>(&numerology, "按钮81表天格")->click(); },
        [&] { return numerology.openPicker() != nullptr; }}},
      {u8("talent picker"),
       {[&] { ui::testing::child<QPushButton>(&numerology, "按钮81表三才")->click(); },
        [&] { return numerology.openPicker() != nullptr; }}},
      {u8("poetry run"),
       {[&] {
          ui::testing::child<QLineEdit>(&poetry, "编辑框诗内容")->setText(u8("生如"));
          poetry.generate();
          // The act waits for the run to finish, so the message check that follows does not race
          // it.
          QTRY_COMPARE(generated.count(), 1);
        },
        [&] { return u.messages.isEmpty(); }}},
  };
  // at() throws for a reader name not in the map, so a mistyped data row cannot quietly pass.
  const Reader& r = readers.at(reader);
  {
    // The fault covers only the action, and the checks run after it is lifted.
    db::ScopedReadFault fault(table.toStdString(), SQLITE_IOERR);
    r.act();
  }
  QTRY_COMPARE(u.messages.size(), 1);
  QVERIFY2(u.messages[0].contains(u8("磁盘读写错误")), qPrintable(u.messages[0]));
  QVERIFY(!r.showsSomething());
  // The same action works once the file answers.
  u.messages.clear();
  // The spy is cleared so that the poetry run's wait for exactly one finished signal holds again
  // on the retry.
  generated.clear();
  r.act();
  // The retry must show its result. Any message it raises is printed if it does not.
  QVERIFY2(r.showsSomething(), qPrintable(u.messages.join(u8("; "))));
}

QTEST_MAIN(ReadFailuresTest)
#include "read_failures_test.moc"
