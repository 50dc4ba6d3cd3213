// SPDX-License-Identifier: GPL-3.0-or-later
// The name lists keep their rows compactly and build texts only when shown: every cell, the
// 品质 cell and its tooltip, the selection and the exports read as the lists always showed them,
// a long list costs a small, bounded number of bytes per row, and an append is one insertion.
#include <QFile>
#include <QHeaderView>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>
#include <malloc.h>

#include "names/export.h"
#include "ui/list_export.h"
#include "ui/name_list.h"
#include "ui/name_list_view.h"
#include "ui/quality_column.h"
#include "ui_support.h"

using namespace navrelo;
using namespace navrelo::ui;
using namespace navrelo::ui::testing;

namespace {

QString u8(const char* s) { return QString::fromUtf8(s); }

db::NameRecord typical(int i) {
  static const char* const el[] = {"金", "木", "水", "火", "土"};
  return {"张" + std::string(i % 2 ? "子涵" : "梓萱"), "zhang zi han ", std::string("火-") + el[i % 5] + "-" + el[(i / 5) % 5],
          "7-" + std::to_string(1 + i % 20) + "-9", "11-" + std::to_string(2 + i % 20) + "-9", "12,19,16,10,26",
          60 + i % 40, "高分", "张"};
}

std::size_t heapInUse() {
  const struct mallinfo2 m = mallinfo2();
  return m.uordblks + m.hblkhd;  // large blocks are mapped apart from the heap
}

QByteArray readAll(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

}  // namespace

class NameListModelTest : public QObject {
  Q_OBJECT
 private slots:
  void cellsReadAsGiven_data();
  void cellsReadAsGiven();
  void qualityCellAndTooltips();
  void recordsTakeTheirOrdinalsAndExportTheirCells();
  void selectionAndClear();
  void anAppendIsOneInsertionAndScrollsToItsLastRow();
  void aStreamOfAppendsIsLaidOutTogether();
  void aMillionRowsStayCompact();
};

void NameListModelTest::cellsReadAsGiven_data() {
  QTest::addColumn<QStringList>("cells");
  QTest::addColumn<int>("rowIndex");  // where the row lands: its implicit ordinal is rowIndex + 1
  QTest::newRow("typical") << QStringList{"1", "张子涵", "zhang zi han ", "火-木-土", "7-3-11", "11-3-12", "12,14,15,5,26", "90"} << 0;
  QTest::newRow("ordinal not its place") << QStringList{"7", "李白", "li bai ", "火-水", "7-5", "7-5", "8,12,6,2,12", "61"} << 0;
  QTest::newRow("ordinal after others") << QStringList{"3", "欧阳子涵", "ou yang zi han ", "土-土-金-水", "15-6-3-11", "15-6-3-12", "18,28,38,48,58", "100"} << 2;
  QTest::newRow("empty cells") << QStringList{"1", "王", "", "", "", "", "", ""} << 0;
  QTest::newRow("short row") << QStringList{"1", "赵钱"} << 0;
  QTest::newRow("long cell") << QStringList{"1", "张长", QString(300, QLatin1Char('a')), u8("火").repeated(200), "", "", "", "1"} << 0;
  QTest::newRow("huge cell") << QStringList{"1", "张大", QString(300000, QLatin1Char('b')), "", "", "", "", "2"} << 0;
}

void NameListModelTest::cellsReadAsGiven() {
  QFETCH(QStringList, cells);
  QFETCH(int, rowIndex);
  NameListView list(QStringLiteral("超级列表框超级生成"));
  std::vector<QStringList> before;
  for (int i = 0; i < rowIndex; ++i) before.push_back({QString::number(i + 1), u8("张甲")});
  list.appendRows(before);
  list.appendRows({cells});
  QCOMPARE(list.rowCount(), rowIndex + 1);
  QCOMPARE(list.columnCount(), 9);
  std::vector<std::string> stored;
  list.rows()->cellsOf(rowIndex, stored);
  QCOMPARE(stored.size(), size_t(8));
  for (int c = 0; c < 8; ++c) {
    const QString want = cells.value(c);
    QCOMPARE(list.text(rowIndex, c), want);
    QCOMPARE(list.model()->index(rowIndex, c).data().toString(), want);
    QCOMPARE(QString::fromStdString(stored[static_cast<size_t>(c)]), want);
  }
  // The row before keeps its cells whatever came after it.
  if (rowIndex > 0) QCOMPARE(list.text(rowIndex - 1, 1), u8("张甲"));
}

void NameListModelTest::qualityCellAndTooltips() {
  // The verdict and reasons are those of the judgement itself, for the surname given.
  const char* const names[] = {"杜子腾", "张子涵", "欧阳娜娜", "史珍香"};
  NameListView view(QStringLiteral("超级列表框超级生成"));
  std::unique_ptr<NameList> main(makeNameList(nullptr, QStringLiteral("超级列表框高分模式"), true));
  std::unique_ptr<NameList> classic(makeClassicList(nullptr, QStringLiteral("超级列表框经典模式")));
  view.setSurname(QString());  // recognised from each name
  std::vector<QStringList> rows;
  std::vector<db::NameRecord> recs;
  for (int i = 0; i < 4; ++i) {
    rows.push_back({QString::number(i + 1), u8(names[i]), "", "", "", "", "", "80"});
    recs.push_back({names[i], "", "", "", "", "", 80, "高分", i == 2 ? "欧阳" : std::string(names[i]).substr(0, 3)});
  }
  view.appendRows(rows);
  appendNameRows(main.get(), recs, false);
  appendNameRows(classic.get(), recs, false);
  for (int i = 0; i < 4; ++i) {
    const int surnameLength = i == 2 ? 2 : 1;
    const QualityCell q = qualityCellOf(u8(names[i]), surnameLength);
    const QualityCell recognised = qualityCellOf(u8(names[i]));
    QCOMPARE(view.text(i, 8), recognised.verdict);
    QCOMPARE(view.model()->index(i, 8).data(Qt::ToolTipRole).toString(), recognised.reasons);
    QCOMPARE(main->text(i, 8), q.verdict);
    QCOMPARE(main->model()->index(i, 8).data(Qt::ToolTipRole).toString(), q.reasons);
    QCOMPARE(main->model()->index(i, 8).data().toString(), q.verdict);
    for (NameList* list : {static_cast<NameList*>(&view), main.get()})
      QVERIFY(!list->model()->index(i, 1).data(Qt::ToolTipRole).isValid());
    QCOMPARE(classic->text(i, 0), u8(names[i]));
    QCOMPARE(classic->model()->index(i, 0).data(Qt::ToolTipRole).toString(),
             u8("品质：") + q.verdict + QLatin1Char('\n') + q.reasons);
  }
  QCOMPARE(main->headerText(8), u8("品质"));
  QVERIFY(main->model()->headerData(8, Qt::Horizontal, Qt::ToolTipRole).toString().startsWith(u8("名字品质")));
  QCOMPARE(listHeaders(&view), names::NameListHeaders());
  QCOMPARE(main->headerText(6), u8("五格_天人地外总"));
  // A row without a name has no verdict.
  view.appendRows({{"5", "", "", "", "", "", "", ""}});
  QCOMPARE(view.text(4, 8), QString());
  QVERIFY(!view.model()->index(4, 8).data(Qt::ToolTipRole).isValid());
}

void NameListModelTest::recordsTakeTheirOrdinalsAndExportTheirCells() {
  RecordingMessages msgs;
  QWidget window;
  NameList* list = makeNameList(&window, QStringLiteral("超级列表框组合模式"));
  appendNameRows(list, {typical(0), typical(1)});
  appendNameRows(list, {typical(2)});
  const std::vector<std::vector<std::string>> want = {
      {"1", "张梓萱", "zhang zi han ", "火-金-金", "7-1-9", "11-2-9", "12,19,16,10,26", "60"},
      {"2", "张子涵", "zhang zi han ", "火-木-金", "7-2-9", "11-3-9", "12,19,16,10,26", "61"},
      {"3", "张梓萱", "zhang zi han ", "火-水-金", "7-3-9", "11-4-9", "12,19,16,10,26", "62"}};
  QCOMPARE(listCells(list), want);
  // Both formats carry exactly the bytes of the whole-list export.
  QTemporaryDir out;
  msgs.files = {out.filePath("a.csv"), out.filePath("a.txt")};
  exportNameList(&window, list, true);
  QTRY_COMPARE(msgs.last(), u8("导出成功　　"));
  exportNameList(&window, list, false);
  QTRY_COMPARE(msgs.shown.size(), size_t(4));
  QCOMPARE(msgs.last(), u8("导出成功　　"));
  const std::string csv = names::CsvExport(want), text = names::TextExport(names::NameListHeaders(), want);
  QCOMPARE(readAll(out.filePath("a.csv")), QByteArray::fromStdString(csv));
  QCOMPARE(readAll(out.filePath("a.txt")), QByteArray::fromStdString(text));
  // The classic list shows the name only.
  std::unique_ptr<NameList> classic(makeClassicList(nullptr, QStringLiteral("超级列表框经典模式")));
  appendNameRows(classic.get(), {typical(0), typical(1)});
  QCOMPARE(listCells(classic.get()), (std::vector<std::vector<std::string>>{{"张梓萱"}, {"张子涵"}}));
  QCOMPARE(nameColumn(classic.get()), 0);
  QCOMPARE(nameColumn(list), 1);
  // A filter window's run: rows numbered by their place, 品质 read with the window's surname.
  NameListView view(QStringLiteral("超级列表框超级生成"));
  view.setSurname(u8("欧阳"));
  db::NameRecord r = typical(0);
  r.name = "欧阳娜娜";
  r.surname = "欧";
  view.appendRunRows({typical(1), r});
  QCOMPARE(view.rowCount(), 2);
  QCOMPARE(view.text(1, 0), u8("2"));
  QCOMPARE(view.text(1, 1), u8("欧阳娜娜"));
  QCOMPARE(view.text(1, 7), u8("60"));
  QCOMPARE(view.toolTip(1, 8), qualityCellOf(u8("欧阳娜娜"), 2).reasons);
  QCOMPARE(view.text(1, 8), qualityVerdictOf(u8("欧阳娜娜"), 2));
}

void NameListModelTest::selectionAndClear() {
  NameListView list(QStringLiteral("超级列表框超级生成"));
  list.appendRows({{"1", "张甲", "", "", "", "", "", "1"}, {"2", "张乙", "", "", "", "", "", "2"}});
  QCOMPARE(list.selectedName(), QString());
  QCOMPARE(selectedName(&list), QString());
  list.selectRow(1);
  QCOMPARE(list.selectedRow(), 1);
  QCOMPARE(list.selectedName(), u8("张乙"));
  QCOMPARE(selectedName(&list), u8("张乙"));
  // A row selected without being current counts as well.
  list.selectRow(-1);
  QCOMPARE(list.selectedName(), QString());
  list.selectionModel()->select(list.model()->index(0, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
  QCOMPARE(list.selectedName(), u8("张甲"));
  list.clear();
  QCOMPARE(list.rowCount(), 0);
  QCOMPARE(list.selectedName(), QString());
  QCOMPARE(list.rows()->memoryBytes(), size_t(0));
  // After a clear the ordinals start again.
  list.appendRows({{"1", "张丙", "", "", "", "", "", "3"}});
  QCOMPARE(list.text(0, 0), u8("1"));
  QCOMPARE(list.text(0, 1), u8("张丙"));
}

void NameListModelTest::anAppendIsOneInsertionAndScrollsToItsLastRow() {
  QWidget window;
  window.resize(600, 300);
  NameList* list = makeNameList(&window, QStringLiteral("超级列表框高分模式"), true);
  list->resize(600, 300);
  window.show();
  QVERIFY(QTest::qWaitForWindowExposed(&window));
  QSignalSpy inserted(list->model(), &QAbstractItemModel::rowsInserted);
  std::vector<db::NameRecord> rows;
  for (int i = 0; i < 5000; ++i) rows.push_back(typical(i));
  appendNameRows(list, rows, true);
  QCOMPARE(inserted.count(), 1);
  QCOMPARE(inserted.at(0).at(1).toInt(), 0);
  QCOMPARE(inserted.at(0).at(2).toInt(), 4999);
  QApplication::processEvents();
  const QRect last = list->visualRect(list->model()->index(4999, 1));
  QVERIFY(list->viewport()->rect().intersects(last));
  // Without scrolling the view stays where it was.
  const int top = list->indexAt(QPoint(2, 2)).row();
  appendNameRows(list, rows, false);
  QCOMPARE(inserted.count(), 2);
  QApplication::processEvents();
  QCOMPARE(list->indexAt(QPoint(2, 2)).row(), top);
  QCOMPARE(list->text(9999, 0), u8("10000"));
}

// Counts the view's layouts: each one visits every row.
class CountingList : public NameList {
 public:
  using NameList::NameList;
  void doItemsLayout() override {
    ++layouts;
    NameList::doItemsLayout();
  }
  int layouts = 0;
};

void NameListModelTest::aStreamOfAppendsIsLaidOutTogether() {
  QWidget window;
  window.resize(600, 300);
  auto* list = new CountingList(&window, QStringLiteral("超级列表框高分模式"), nameListHeaders(true), true);
  list->resize(600, 300);
  window.show();
  QVERIFY(QTest::qWaitForWindowExposed(&window));
  std::vector<db::NameRecord> batch;
  for (int i = 0; i < 300; ++i) batch.push_back(typical(i));
  // As a run delivers them: a batch per turn of the event loop, each scrolled to.
  constexpr int kBatches = 400;
  list->layouts = 0;
  for (int b = 0; b < kBatches; ++b) {
    appendNameRows(list, batch, true);
    QApplication::processEvents();
  }
  QCOMPARE(list->rowCount(), kBatches * 300);
  QVERIFY2(list->layouts < kBatches / 10, qPrintable(QString::number(list->layouts)));
  // The view catches up: the last row is laid out and scrolled into view.
  const QModelIndex last = list->model()->index(kBatches * 300 - 1, 1);
  QTRY_VERIFY(list->viewport()->rect().intersects(list->visualRect(last)));
  QCOMPARE(list->indexAt(list->visualRect(last).center()), last);
  // Columns fitted to the rows take the ones just appended into account.
  db::NameRecord wide = typical(0);
  wide.grids = "128,256,512,1024,2048,4096,8192";
  appendNameRows(list, batch, false);
  appendNameRows(list, {wide}, false);
  const int before = list->columnWidth(6);
  fitNameColumnsToRows(list);
  QVERIFY2(list->columnWidth(6) > before, qPrintable(QString::number(list->columnWidth(6))));
  // Rows not laid out yet are already there for everything else.
  const int shown = list->rowCount();
  appendNameRows(list, batch, false);
  appendNameRows(list, batch, false);
  QCOMPARE(list->rowCount(), shown + 600);
  list->selectRow(shown + 599);
  QCOMPARE(selectedName(list), QString::fromStdString(batch.back().name));
  QCOMPARE(list->text(shown + 599, 0), QString::number(shown + 600));
}

void NameListModelTest::aMillionRowsStayCompact() {
  // A list of typical rows costs well under 150 bytes a row on the heap (a list of widget
  // items spent close to a kilobyte); a shown tree view adds its own record per row to that.
  constexpr int kRows = 1000000;
  const std::size_t before = heapInUse();
  auto* list = new NameListView(QStringLiteral("超级列表框超级生成"));
  std::vector<QStringList> batch;
  for (int i = 0; i < kRows; ++i) {
    const db::NameRecord r = typical(i);
    batch.push_back({QString::number(i + 1), QString::fromStdString(r.name), QString::fromStdString(r.pinyin),
                     QString::fromStdString(r.elements), QString::fromStdString(r.strokes),
                     QString::fromStdString(r.kangxi), QString::fromStdString(r.grids), QString::number(r.score)});
    if (batch.size() == 300 || i + 1 == kRows) {  // as a run delivers them
      list->appendRows(batch);
      batch.clear();
    }
  }
  QCOMPARE(list->rowCount(), kRows);
  const double modelBytes = double(list->rows()->memoryBytes()) / kRows;
  const double heapBytes = double(heapInUse() - before) / kRows;
  qInfo("model %.1f bytes/row, heap %.1f bytes/row", modelBytes, heapBytes);
  QVERIFY2(modelBytes < 100, qPrintable(QString::number(modelBytes)));
  QVERIFY2(heapBytes < 150, qPrintable(QString::number(heapBytes)));
  QCOMPARE(list->text(kRows - 1, 0), QString::number(kRows));
  QCOMPARE(list->text(kRows - 1, 3), QString::fromStdString(typical(kRows - 1).elements));
  delete list;
}

QTEST_MAIN(NameListModelTest)
#include "name_list_model_test.moc"
