// SPDX-License-Identifier: GPL-3.0-or-later
// List actions of the filter, poetry and attribute windows act on the list the user is
// looking at, across all open windows.
#include <QTest>

#include <QPushButton>
#include <cerrno>

#include "app/file_write.h"
#include "support/ui_env.h"
#include "ui/name_list.h"
#include "ui_support.h"
#include "ui/list_actions.h"
#include "ui/name_attributes_window.h"
#include "ui/numerology_filter_window.h"
#include "ui/poetry_mode_window.h"
#include "ui/super_filter_window.h"

using namespace navrelo;
using navrelo::tests::UiEnv;
using navrelo::ui::ListAction;
using navrelo::ui::MenuOwner;

namespace {
void fillAndSelect(ui::NameListView* list, const QString& name) {
  list->clear();
  list->appendRows({{"1", name, "", "", "", "", "", "90"}});
  list->selectRow(0);
}
}  // namespace

class ListActionsTest : public QObject {
  Q_OBJECT
 private slots:
  void eachListActsOnItself();
  void poetryDoubleClickUsesItsOwnListAndMinimises();
  void numerologySearchAndEmptySelectionDoNothing();
  void copyAndFavouritesShowTheirMessages();
  void failedFavouriteWritesAreReported();
  void attributesListAllNamesBestFirst();
  void bothExportFlowsTellAFailureAlike();
};

// A list's own menu acts on that list, whatever other list windows show a selected row.
void ListActionsTest::eachListActsOnItself() {
  UiEnv u;
  ui::NumerologyFilterWindow nf(u.env);
  ui::SuperFilterWindow sf(u.env);
  ui::NameAttributesWindow na(u.env);
  nf.show();
  sf.show();
  na.show();
  QTRY_VERIFY(!na.filling());
  fillAndSelect(nf.list(), QStringLiteral("张数理"));
  fillAndSelect(sf.list(), QStringLiteral("张超级"));
  fillAndSelect(na.list(), QStringLiteral("张属性"));
  struct Case {
    ui::NameListView* list;
    MenuOwner owner;
    const char* name;
  };
  const Case cases[] = {{na.list(), MenuOwner::NameAttributes, "张属性"},
                        {sf.list(), MenuOwner::SuperFilter, "张超级"},
                        {nf.list(), MenuOwner::NumerologyFilter, "张数理"}};
  for (const Case& c : cases) {
    ui::RunListAction(*u.env, c.list, c.owner, ListAction::Score);
    QCOMPARE(u.reports.last(), QString::fromUtf8(c.name));
    emit c.list->doubleClicked(c.list->model()->index(0, 1));
    QCOMPARE(u.reports.last(), QString::fromUtf8(c.name));
    ui::RunListAction(*u.env, c.list, c.owner, ListAction::Copy);
    QCOMPARE(u.clipboard.last(), QString::fromUtf8(c.name));
  }
  QCOMPARE(u.reports.size(), 6);
}

void ListActionsTest::poetryDoubleClickUsesItsOwnListAndMinimises() {
  UiEnv u;
  ui::PoetryModeWindow pm(u.env);
  ui::SuperFilterWindow sf(u.env);
  pm.show();
  sf.show();
  fillAndSelect(sf.list(), QStringLiteral("张超级"));
  pm.list()->clear();
  ui::RunListAction(*u.env, pm.list(), MenuOwner::Poetry, ListAction::DoubleClick);
  QVERIFY(u.reports.isEmpty());  // nothing selected in the poetry list: no fallback
  fillAndSelect(pm.list(), QStringLiteral("张诗词"));
  emit pm.list()->doubleClicked(pm.list()->model()->index(0, 1));
  QCOMPARE(u.reports, QStringList{"张诗词"});
  QCOMPARE(u.minimised, 1);
  // The menu's 名字评分 does not minimise.
  ui::RunListAction(*u.env, pm.list(), MenuOwner::Poetry, ListAction::Score);
  QCOMPARE(u.minimised, 1);
}

void ListActionsTest::numerologySearchAndEmptySelectionDoNothing() {
  UiEnv u;
  ui::NumerologyFilterWindow nf(u.env);
  nf.show();
  fillAndSelect(nf.list(), QStringLiteral("张数理"));
  ui::RunListAction(*u.env, nf.list(), MenuOwner::NumerologyFilter, ListAction::Search);
  QVERIFY(u.urls.isEmpty());  // the numerology filter's menu offers no search
  ui::SuperFilterWindow sf(u.env);
  sf.show();
  ui::RunListAction(*u.env, sf.list(), MenuOwner::SuperFilter, ListAction::Search);
  QVERIFY(u.urls.isEmpty());  // nothing selected in its own list
  fillAndSelect(sf.list(), QStringLiteral("张超级"));
  ui::RunListAction(*u.env, sf.list(), MenuOwner::SuperFilter, ListAction::Search);
  QCOMPARE(u.urls.size(), 1);
  QVERIFY(u.urls[0].endsWith(QStringLiteral("/s?q=张超级")));
  nf.list()->clearSelection();
  nf.list()->selectRow(-1);
  ui::RunListAction(*u.env, nf.list(), MenuOwner::NumerologyFilter, ListAction::Copy);
  QVERIFY(u.clipboard.isEmpty());
  ui::RunListAction(*u.env, nf.list(), MenuOwner::NumerologyFilter, ListAction::ShowFavourites);
  QCOMPARE(u.favouritesShown, 1);
}

void ListActionsTest::copyAndFavouritesShowTheirMessages() {
  UiEnv u;
  ui::SuperFilterWindow sf(u.env);
  sf.show();
  fillAndSelect(sf.list(), QStringLiteral("张子涵"));
  ui::RunListAction(*u.env, sf.list(), MenuOwner::SuperFilter, ListAction::Copy);
  QCOMPARE(u.messages.last(), QStringLiteral("|复制成功"));
  ui::RunListAction(*u.env, sf.list(), MenuOwner::SuperFilter, ListAction::AddToFavourites);
  QCOMPARE(u.messages.last(), QStringLiteral("|名字  张子涵  加入成功！"));
  // A second add keeps the one row and says so.
  ui::RunListAction(*u.env, sf.list(), MenuOwner::SuperFilter, ListAction::AddToFavourites);
  QCOMPARE(u.messages.last(), QStringLiteral("|名字  张子涵  已在自选列表中"));
  auto d = u.open();
  QCOMPARE(db::favouriteEntries(d).size(), size_t(1));
  auto rows = d.prepare("SELECT COUNT(*) FROM 自选列表");
  QVERIFY(rows.step());
  QCOMPARE(rows.integer(0), qint64(1));
}

// The report copy cannot be written: the single add warns instead of staying silent, the batch
// names how many were not added instead of announcing success, and no row is stored.
void ListActionsTest::failedFavouriteWritesAreReported() {
  UiEnv u;
  ui::SuperFilterWindow sf(u.env);
  sf.show();
  fillAndSelect(sf.list(), QStringLiteral("张子涵"));
  sf.list()->appendRows({{"2", QStringLiteral("张雨桐"), "", "", "", "", "", "88"}});
  app::ScopedWriteFault full([](const std::filesystem::path&) { return ENOSPC; });
  ui::RunListAction(*u.env, sf.list(), MenuOwner::SuperFilter, ListAction::AddToFavourites);
  QVERIFY2(u.messages.last().startsWith(QStringLiteral("加入自选失败|")), qPrintable(u.messages.last()));
  auto* batch = sf.findChild<QPushButton*>(QStringLiteral("按钮5"));
  QVERIFY(batch);
  batch->click();
  QTRY_VERIFY(batch->isEnabled());
  QVERIFY2(u.messages.last().contains(QStringLiteral("有 2 个名字没有加入自选列表")), qPrintable(u.messages.last()));
  auto d = u.open();
  QCOMPARE(db::favouriteEntries(d).size(), size_t(0));
}

void ListActionsTest::attributesListAllNamesBestFirst() {
  UiEnv u;
  u.addName("张甲", 70, "火-木", "7-5", "11-5", "zhang jia ", "12,16,6,2,16", "高分");
  u.addName("张乙", 90, "火-木", "7-1", "11-1", "zhang yi ", "12,12,2,2,12", "诗词");
  u.addName("李丙", 95, "木-火", "7-5", "7-5", "li bing ", "8,12,6,2,12", "经典", "李");
  auto* na = new ui::NameAttributesWindow(u.env);
  na->show();
  QTRY_VERIFY(!na->filling());
  QCOMPARE(na->windowTitle(), QStringLiteral("查看各名字属性"));
  QCOMPARE(na->list()->rowCount(), 2);
  QCOMPARE(na->list()->text(0, 1), QStringLiteral("张乙"));
  QCOMPARE(na->list()->text(1, 0), QStringLiteral("2"));
  QCOMPARE(na->list()->text(1, 7), QStringLiteral("70"));
  QPointer<ui::NameAttributesWindow> guard(na);
  na->close();
  QCOMPARE(u.mainShown, 1);
  QTRY_VERIFY(guard.isNull());
}

// A list window exports through its env, a page through the message service: one flow, so a
// write that fails is told in the same words, naming the file, under the same title.
void ListActionsTest::bothExportFlowsTellAFailureAlike() {
  UiEnv u;
  ui::testing::RecordingMessages msgs;
  ui::SuperFilterWindow sf(u.env);
  fillAndSelect(sf.list(), QStringLiteral("张子涵"));
  const QString target = QString::fromStdString((u.tmp.path() / "no-such-folder" / "out.csv").string());
  u.savePath = target;
  ui::ExportListTo(*u.env, sf.list(), true);
  QTRY_COMPARE(u.messages.size(), 1);
  msgs.files = {target};
  ui::exportNameList(&sf, sf.list(), true);
  QTRY_COMPARE(msgs.shown.size(), size_t(2));  // the save dialog, then the outcome
  const auto& told = msgs.shown.back();
  QCOMPARE(told.kind, QStringLiteral("warning"));
  QCOMPARE(u.messages[0], told.title + QLatin1Char('|') + told.text);
  QVERIFY2(told.text.startsWith(QStringLiteral("导出失败：")) && told.text.contains(QStringLiteral("out.csv")),
           qPrintable(told.text));
}

QTEST_MAIN(ListActionsTest)
#include "list_actions_test.moc"
