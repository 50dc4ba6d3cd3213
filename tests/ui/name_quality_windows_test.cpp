// SPDX-License-Identifier: GPL-3.0-or-later
// The name's 品质 in the windows: the column and its tooltip, the exports that leave it out, the
// super filter's quality tab against `navrelo filter super`, and page 1's generation switch.
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QtTest>
#include <cerrno>
#include <sstream>

#include "app/file_write.h"

#include "cli/registry.h"
#include "db/database.h"
#include "db/statements.h"
#include "names/export.h"
#include "names/name_lists.h"
#include "numerology/full_name.h"
#include "quality/name_quality.h"
#include "support/temp_folder.h"
#include "support/ui_env.h"
#include "ui/main_window.h"
#include "ui/name_list.h"
#include "ui/name_list_view.h"
#include "ui/pages/profile_page.h"
#include "ui/quality_column.h"
#include "ui/super_filter_window.h"
#include "ui_support.h"

using namespace navrelo;
using navrelo::tests::TempFolder;
using navrelo::tests::UiEnv;
using navrelo::tests::waitFor;

namespace {

// Turns UTF-8 literals into QString, so the Chinese names, headers and object names in this file
// compare as the code wrote them.
QString u8(const char* s) { return QString::fromUtf8(s); }

// A shorthand so each widget lookup by object name reads as one call; what a lookup without a
// match does is up to navrelo::tests::child.
template <class T>
T* named(QObject* root, const char* name) {
  return navrelo::tests::child<T>(root, name);
}

// The command line in this process, as `navrelo <args>` runs it.
std::string runCli(const std::vector<std::string>& args, int* code = nullptr) {
  // Runs the command line in this process and returns only what it wrote to standard output;
  // standard error is collected and dropped, and the exit code reaches the caller only when it
  // passes a pointer.
  std::ostringstream out, err;
  const int rc = navrelo::cli::run(args, out, err);
  if (code) *code = rc;
  return out.str();
}

// Names (second column) of the plain output of `navrelo filter …`, header left out.
QStringList filterNames(const std::string& out) {
  QStringList names;
  const QStringList lines = QString::fromStdString(out).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
  // The name is the second tab-separated field; for "1\t杜子涵\t…" this yields 杜子涵, and a line with
  // no tab yields an empty string through value(1).
  for (qsizetype i = 1; i < lines.size(); ++i) names << lines[i].split(QLatin1Char('\t')).value(1);
  return names;
}

// Reads column 1, the name, of every row in order, so two lists can be compared name for name,
// order included.
QStringList listedNames(const ui::NameList* list) {
  QStringList out;
  for (int i = 0; i < list->rowCount(); ++i) out << list->text(i, 1);
  return out;
}

// The verdict the core gives for a name judged with the given surname; the tests compare the
// lists' 品质 cells with it.
QString verdictOf(const std::string& name, const std::string& surname) {
  const auto q = quality::AssessName(numerology::FullName(name, surname));
  const auto v = quality::VerdictText(q.verdict);
  // The view's data() and size() are passed explicitly, so the conversion does not rely on a
  // terminating null.
  return QString::fromUtf8(v.data(), static_cast<qsizetype>(v.size()));
}

// Builds the eight cells a filter run delivers, with only the ordinal and the name varying; there
// is no ninth cell, because the 品质 cell is derived from the name when it is shown.
ui::Row row(int n, const char* name) {
  return {QString::number(n), u8(name), u8("du zi teng "), u8("火-金-木"), u8("7-3-13"), u8("7-3-15"),
          u8("8,10,16,7,23"), u8("88")};
}

// A data folder made by `navrelo init`, with stored names of the surname 杜: a homophone
// (杜子腾 ~ 肚子疼), a character outside level 1 (勰), one tone throughout (杜进步), and
// names without a fault.
struct SeededFolder {
  // Temporary data root; the database file lives inside it, so both go away with the fixture.
  TempFolder root;
  std::string dbFile;
  std::string rootText() const { return root.path().string(); }
  SeededFolder() {
    int code = -1;
    // The folder is made by the command line's init, just as a user would make it; a non-zero code
    // or a missing database file stops the whole test run through qFatal.
    runCli({"--data-root", root.path().string(), "init"}, &code);
    dbFile = (root.path() / "vaviza" / "data" / "newdata.dll").string();
    if (code != 0 || !std::filesystem::exists(dbFile)) qFatal("navrelo init failed");
    db::Database d = db::Database::open(dbFile);
    // Scores count down from 95 for the six names, 95 to 90, so each stored name has its own
    // score.
    int score = 95;
    for (const char* n : {"杜子腾", "杜勰明", "杜进步", "杜子涵", "杜雨欣", "杜明华"}) {
      db::NameRecord r{n, "du a b ", "火-木-土", "7-3-4", "7-3-4", "8,10,7,5,14", score--, "经典", "杜"};
      db::insertName(d, r);
    }
  }
};

}  // namespace

class NameQualityWindowsTest : public QObject {
  Q_OBJECT
 private slots:
  void columnShowsVerdictAndTooltipReasons_data();
  void columnShowsVerdictAndTooltipReasons();
  void classicListTellsTheVerdictInTheNameTooltip();
  void exportsLeaveTheColumnOut();
  void filterTabNarrowsAsTheCommandLine_data();
  void filterTabNarrowsAsTheCommandLine();
  void generationSwitchIsOnByDefaultAndKept();
  void failedSwitchSaveIsReported();
  void runWithTheSwitchStoresOnlyPassingNames();
};

// Each row gives a name, the verdict it must show, and a piece of text its tooltip must contain.
void NameQualityWindowsTest::columnShowsVerdictAndTooltipReasons_data() {
  QTest::addColumn<QString>("name");
  // An empty inTooltip means only the core's reasons are checked.
  QTest::addColumn<QString>("verdict");  // empty: whatever the core says
  QTest::addColumn<QString>("inTooltip");
  QTest::newRow("homophone") << u8("杜子腾") << u8("慎用") << u8("肚子疼");
  QTest::newRow("outside level 1") << u8("张勰挺") << QString() << u8("勰");
  QTest::newRow("plain name") << u8("张子涵") << QString() << QString();
}

void NameQualityWindowsTest::columnShowsVerdictAndTooltipReasons() {
  QFETCH(QString, name);
  QFETCH(QString, verdict);
  QFETCH(QString, inTooltip);
  const std::string n = name.toStdString();
  // The surname is taken as the first character, which holds for every name in the data rows.
  const std::string surname = name.left(1).toStdString();
  const auto nq = quality::AssessName(numerology::FullName(n, surname));
  QStringList reasons;
  for (const auto& r : quality::ReasonsOf(nq)) reasons << QString::fromStdString(r);
  // With no verdict given, it is taken from the core, and the comparison below then holds
  // trivially; with one given, it checks that the fixture and the core agree.
  if (verdict.isEmpty()) verdict = verdictOf(n, surname);
  QCOMPARE(verdictOf(n, surname), verdict);  // the fixture agrees with the core

  // The filter windows' list and the main window's lists.
  ui::NameListView view(u8("超级列表框超级生成"));
  // The view gets the same one-character surname the main list's record carries, so both lists
  // judge the name the same way.
  view.setSurname(name.left(1));
  view.appendRows({row(1, n.c_str())});
  ui::NameList* mainList = ui::makeNameList(nullptr, u8("超级列表框高分模式"), true);
  // The list is made without a parent, so the unique_ptr owns it and deletes it at the end of the
  // test.
  std::unique_ptr<ui::NameList> owner(mainList);
  db::NameRecord rec{n, "", "", "", "", "", 88, "高分", surname};
  ui::appendNameRows(mainList, {rec}, false);
  // The cast gives the initializer list a single element type, NameList*, so both lists go through
  // the same checks.
  for (ui::NameList* list : {static_cast<ui::NameList*>(&view), mainList}) {
    QCOMPARE(list->columnCount(), 9);
    QCOMPARE(list->headerText(8), u8("品质"));
    QCOMPARE(list->text(0, 1), name);
    QCOMPARE(list->text(0, 8), verdict);
    const QString tip = list->toolTip(0, 8);
    // Even a plain name with no reasons has a non-empty tooltip.
    QVERIFY(!tip.isEmpty());
    for (const QString& r : reasons) QVERIFY2(tip.contains(r), qPrintable(tip));
    if (!inTooltip.isEmpty()) QVERIFY2(tip.contains(inTooltip), qPrintable(tip));
    // The same through the model, as the view draws it.
    const QModelIndex idx = list->model()->index(0, 8);
    QCOMPARE(idx.data(Qt::DisplayRole).toString(), verdict);
    QCOMPARE(idx.data(Qt::ToolTipRole).toString(), tip);
    // The other cells are untouched.
    QCOMPARE(list->toolTip(0, 1), QString());
    QVERIFY(!list->model()->index(0, 1).data(Qt::ToolTipRole).isValid());
  }
}

void NameQualityWindowsTest::classicListTellsTheVerdictInTheNameTooltip() {
  std::unique_ptr<ui::NameList> list(ui::makeClassicList(nullptr, u8("超级列表框经典模式")));
  db::NameRecord rec{"杜子腾", "", "", "", "", "", 70, "经典", "杜"};
  ui::appendNameRows(list.get(), {rec}, false);
  // The classic list does not grow a 品质 column; its verdict and reasons go into the name's tooltip
  // instead, prefixed with 品质：.
  QCOMPARE(list->columnCount(), 1);  // the classic list keeps its single column
  QCOMPARE(list->text(0, 0), u8("杜子腾"));
  const QString tip = list->toolTip(0, 0);
  QVERIFY2(tip.startsWith(u8("品质：慎用")), qPrintable(tip));
  QCOMPARE(list->model()->index(0, 0).data(Qt::ToolTipRole).toString(), tip);  // as the view shows it
  QVERIFY(tip.contains(u8("肚子疼")));
}

void NameQualityWindowsTest::exportsLeaveTheColumnOut() {
  // What the exports wrote before the column existed: the eight cells as listed.
  std::vector<std::vector<std::string>> cells;
  // The expected export bytes are computed from the same rows the lists receive, with the eight
  // headers of the view, so a ninth 品质 column in either file breaks the byte comparison.
  std::vector<ui::Row> rows;
  const char* names[] = {"杜子腾", "杜子涵"};
  for (int i = 0; i < 2; ++i) {
    rows.push_back(row(i + 1, names[i]));
    std::vector<std::string> c;
    for (const QString& s : rows.back()) c.push_back(s.toStdString());
    cells.push_back(c);
  }
  std::vector<std::string> headers;
  for (const QString& h : ui::NameListView::headers()) headers.push_back(h.toStdString());
  const std::string csv = names::CsvExport(cells), text = names::TextExport(headers, cells);
  auto fileBytes = [](const QString& path) {
    QFile f(path);
    // A file that cannot be opened reads as the text "missing", so the failure shows up in the
    // comparison message.
    return f.open(QIODevice::ReadOnly) ? f.readAll().toStdString() : std::string("missing");
  };

  // A filter window's list.
  UiEnv u;
  ui::SuperFilterWindow w(u.env);
  w.list()->appendRows(rows);
  QCOMPARE(w.list()->cells(), cells);
  // The save path is set before each button is clicked, so the CSV and the text export each go to
  // their own file.
  u.savePath = QString::fromStdString((u.tmp.path() / "out.csv").string());
  named<QPushButton>(&w, "按钮4")->click();
  QCOMPARE(fileBytes(u.savePath), csv);
  u.savePath = QString::fromStdString((u.tmp.path() / "out.txt").string());
  named<QPushButton>(&w, "按钮6")->click();
  QCOMPARE(fileBytes(u.savePath), text);

  // A main-window list (its own export path).
  ui::testing::RecordingMessages msgs;
  std::unique_ptr<ui::NameList> list(ui::makeNameList(nullptr, u8("超级列表框组合模式")));
  std::vector<db::NameRecord> recs;
  // The records are rebuilt from the cells, with the score parsed back from the eighth cell, so
  // the main list must show exactly the same eight cells.
  for (const auto& c : cells) recs.push_back({c[1], c[2], c[3], c[4], c[5], c[6], std::stoi(c[7]), "组合", "杜"});
  ui::appendNameRows(list.get(), recs, false);
  QCOMPARE(ui::listCells(list.get()), cells);
  QCOMPARE(ui::listHeaders(list.get()), headers);
  const QString csvPath = QString::fromStdString((u.tmp.path() / "main.csv").string());
  const QString txtPath = QString::fromStdString((u.tmp.path() / "main.txt").string());
  // The paths are given in the order of the exports below: CSV first (true), then text (false).
  msgs.files = {csvPath, txtPath};
  ui::exportNameList(nullptr, list.get(), true);
  ui::exportNameList(nullptr, list.get(), false);
  QCOMPARE(fileBytes(csvPath), csv);
  QCOMPARE(fileBytes(txtPath), text);
}

void NameQualityWindowsTest::filterTabNarrowsAsTheCommandLine_data() {
  QTest::addColumn<QStringList>("boxes");
  QTest::addColumn<QStringList>("flags");
  QTest::addColumn<QString>("dropped");  // a seeded name the switch must turn away
  QTest::newRow("only level-1 characters") << QStringList{u8("选择框只用一级字")} << QStringList{"--common-only"}
                                           << u8("杜勰明");
  QTest::newRow("sound") << QStringList{u8("选择框读音顺口")} << QStringList{"--tones-ok"} << u8("杜进步");
  QTest::newRow("homophones") << QStringList{u8("选择框无不良谐音")} << QStringList{"--no-homophones"}
                              << u8("杜子腾");
  QTest::newRow("all three") << QStringList{u8("选择框只用一级字"), u8("选择框读音顺口"), u8("选择框无不良谐音")}
                             << QStringList{"--common-only", "--tones-ok", "--no-homophones"} << u8("杜子腾");
}

void NameQualityWindowsTest::filterTabNarrowsAsTheCommandLine() {
  QFETCH(QStringList, boxes);
  QFETCH(QStringList, flags);
  QFETCH(QString, dropped);
  // Static, so the folder is seeded and its database built only once, then shared by every data
  // row.
  static SeededFolder folder;
  UiEnv u;
  u.surname = u8("杜");
  u.env->databasePath = folder.dbFile;
  ui::SuperFilterWindow w(u.env);
  auto* tabs = named<QTabWidget>(&w, "高级选择夹1");
  // The quality filter is the fifth and last tab, at index 4.
  QCOMPARE(tabs->count(), 5);
  QCOMPARE(tabs->tabText(4), u8("根据名字品质筛选"));
  QSignalSpy done(&w, &ui::SuperFilterWindow::filterFinished);
  // Clicks the generate button, waits until filterFinished has fired once more than before, and
  // then returns the listed names; if the signal never comes, qFatal stops the run.
  auto runWindow = [&] {
    named<QPushButton>(&w, "超级按钮生成")->click();
    const int want = static_cast<int>(done.count()) + 1;
    if (!waitFor([&] { return done.count() == want; })) qFatal("the filter did not finish");
    return listedNames(w.list());
  };
  // Without any switch, all six seeded names are listed.
  const QStringList all = runWindow();
  QCOMPARE(all.size(), 6);
  for (const QString& b : boxes) {
    auto* box = w.findChild<QCheckBox*>(b);
    QVERIFY2(box, qPrintable(b));
    // Every box starts unticked; click() ticks it as a user would, with its signals sent.
    QVERIFY(!box->isChecked());
    box->click();
  }
  const QStringList narrowed = runWindow();

  // The command line runs against the same data root and surname as the window, with the flags
  // matching the ticked boxes.
  std::vector<std::string> args = {"--data-root", folder.rootText(), "filter", "super", "--surname", "杜"};
  for (const QString& f : flags) args.push_back(f.toStdString());
  int code = -1;
  const QStringList fromCli = filterNames(runCli(args, &code));
  QCOMPARE(code, 0);
  // QStringList equality is order-sensitive, so the window and the command line must agree on the
  // order as well as on the names.
  QCOMPARE(narrowed, fromCli);
  QVERIFY(!narrowed.contains(dropped));
  QVERIFY(narrowed.size() < all.size());
  QVERIFY(!narrowed.isEmpty());
  // With every switch on, what is left is judged 好 in the column.
  if (boxes.size() == 3)
    for (int i = 0; i < w.list()->rowCount(); ++i) QCOMPARE(w.list()->text(i, 8), u8("好"));
}

// The first window lives inside the block and is destroyed before the second opens the same data
// root, so the second sees only what was saved.
void NameQualityWindowsTest::generationSwitchIsOnByDefaultAndKept() {
  ui::testing::RecordingMessages msgs;
  TempFolder dir;
  const QString root = QString::fromStdString(dir.path().string());
  {
    ui::MainWindow w(ui::testing::testOptions(root));
    QVERIFY(ui::testing::startWindow(w));
    auto* box = named<QGroupBox>(&w, "分组框名字品质");
    QVERIFY(box->isCheckable());
    // A new data folder has good names first.
    QVERIFY(box->isChecked());
    // In a new data folder the group box is ticked, some switch is on and caution-judged names are
    // skipped.
    QVERIFY(w.profilePage()->qualitySwitches().any());
    QVERIFY(w.profilePage()->skipCaution());
    for (const char* n : {"选择框生成只用一级字", "选择框生成读音顺口", "选择框生成无不良谐音"})
      QVERIFY(named<QCheckBox>(&w, n)->isChecked());
    named<QCheckBox>(&w, "选择框生成读音顺口")->setChecked(false);
    const auto s = w.profilePage()->qualitySwitches();
    // Unticking one box leaves the other two switches on.
    QVERIFY(s.commonOnly && !s.tonesOk && s.noHomophones);
    named<QLineEdit>(&w, "编辑框姓氏")->setText(u8("杜"));
    named<QPushButton>(&w, "按钮保存设置")->click();
    // vaviza.ini keeps its eighteen keys; the choice is in the program's own file.
    QFile ini(QDir(w.dataDirectory()).filePath(QStringLiteral("vaviza.ini")));
    QVERIFY(ini.open(QIODevice::ReadOnly));
    // The quality choice must not appear in vaviza.ini; it is stored in navrelo.ini beside it.
    QVERIFY(!ini.readAll().contains(QByteArray("品质")));
    QVERIFY(QFile::exists(QDir(w.dataDirectory()).filePath(QStringLiteral("navrelo.ini"))));
  }
  ui::MainWindow again(ui::testing::testOptions(root));
  QVERIFY(ui::testing::startWindow(again));
  QVERIFY(named<QGroupBox>(&again, "分组框名字品质")->isChecked());
  QVERIFY(!named<QCheckBox>(&again, "选择框生成读音顺口")->isChecked());
  QVERIFY(named<QCheckBox>(&again, "选择框生成只用一级字")->isChecked());
  // Unticked, the plain run is kept too.
  named<QGroupBox>(&again, "分组框名字品质")->setChecked(false);
  named<QPushButton>(&again, "按钮保存设置")->click();
  QVERIFY(!again.profilePage()->skipCaution());
  QVERIFY(!again.profilePage()->qualitySwitches().any());
}

void NameQualityWindowsTest::failedSwitchSaveIsReported() {
  ui::testing::RecordingMessages msgs;
  TempFolder dir;
  ui::MainWindow w(ui::testing::testOptions(QString::fromStdString(dir.path().string())));
  QVERIFY(ui::testing::startWindow(w));
  named<QGroupBox>(&w, "分组框名字品质")->setChecked(true);
  named<QLineEdit>(&w, "编辑框姓氏")->setText(u8("杜"));
  // Until the end of the test, every write to a file named navrelo.ini fails with ENOSPC, while
  // other files, vaviza.ini among them, are written normally.
  app::ScopedWriteFault full([](const std::filesystem::path& p) { return p.filename() == "navrelo.ini" ? ENOSPC : 0; });
  // Messages from starting the window are dropped, so only those caused by the save are searched.
  msgs.clear();
  named<QPushButton>(&w, "按钮保存设置")->click();
  bool warned = false;
  // The save must raise a warning that says it could not save and names navrelo.ini.
  for (const auto& m : msgs.shown)
    if (m.kind == QStringLiteral("warning") && m.text.contains(u8("未能保存")) && m.text.contains(u8("navrelo.ini")))
      warned = true;
  QVERIFY2(warned, qPrintable(msgs.texts().join(QLatin1Char('\n'))));
  QVERIFY(!QFile::exists(QDir(w.dataDirectory()).filePath(QStringLiteral("navrelo.ini"))));
  // The profile itself was saved.
  QVERIFY(QFile::exists(QDir(w.dataDirectory()).filePath(QStringLiteral("vaviza.ini"))));
}

void NameQualityWindowsTest::runWithTheSwitchStoresOnlyPassingNames() {
  ui::testing::RecordingMessages msgs;
  TempFolder dir;
  ui::MainWindow w(ui::testing::testOptions(QString::fromStdString(dir.path().string())));
  QVERIFY(ui::testing::startWindow(w));
  named<QLineEdit>(&w, "编辑框姓氏")->setText(u8("张"));
  named<QGroupBox>(&w, "分组框名字品质")->setChecked(true);
  named<QRadioButton>(&w, "单选框经典模式")->click();
  bool finished = false;
  // Connected before the click, so a quick finish is not missed.
  connect(&w, &ui::MainWindow::generationFinished, this, [&] { finished = true; });
  QTest::mouseClick(named<QPushButton>(&w, "按钮生成"), Qt::LeftButton);
  // Generation may take a while, so the wait allows up to two minutes.
  QVERIFY(QTest::qWaitFor([&] { return finished; }, 120000));
  const auto stored = names::ScoreSortedList(*w.database(), "张", "经典").value();
  QVERIFY(!stored.empty());
  // All three switches are on, as the ticked group box in a new folder sets them.
  const quality::QualitySwitches all{true, true, true};
  // Column 1 of each stored row is the name; every one must pass all three checks for the surname
  // 张.
  for (const auto& r : stored)
    QVERIFY2(quality::Passes(quality::AssessName(numerology::FullName(r[1], "张")), all), r[1].c_str());
  // Every listed name passes too, and its tooltip says so.
  auto* list = named<ui::NameList>(&w, "超级列表框经典模式");
  // The list may show at least as many rows as were stored for this surname and mode.
  QVERIFY(list->rowCount() >= static_cast<int>(stored.size()));
  for (int i = 0; i < list->rowCount(); ++i)
    QVERIFY2(list->toolTip(i, 0).startsWith(u8("品质：好")), qPrintable(list->text(i, 0)));
}

QTEST_MAIN(NameQualityWindowsTest)
#include "name_quality_windows_test.moc"
