// SPDX-License-Identifier: GPL-3.0-or-later
// Name lists of 1,000,000 typical rows (Qt offscreen): the compact model of the windows'
// lists against the widget items they held before (one item of eight strings per row), and a
// super filter run that keeps every row of a 1,000,000-name database, delivered to a filter
// window's list the way the window does it. Counters: heap bytes per row (malloc's own count),
// the model's bytes per row, and the process's peak resident memory during the run.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <QApplication>
#include <QTreeWidget>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <random>
#include <string>

#include "db/database.h"
#include "db/schema.h"
#include "db/statements.h"
#include "names/super_filter.h"
#include "text/utf8.h"
#include "ui/name_list.h"
#include "ui/name_list_view.h"
#include "ui/run_controller.h"
#include "ui/window_core.h"

using namespace navrelo;

namespace {

constexpr int kRows = 1000000;
constexpr int kBatch = 300;  // what a run hands the window per turn

QApplication& app() {
  static int argc = 1;
  static char arg0[] = "bench_list_model";
  static char* argv[] = {arg0, nullptr};
  static QApplication* a = [] {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    return new QApplication(argc, argv);
  }();
  return *a;
}

std::size_t heapInUse() {
  const struct mallinfo2 m = mallinfo2();
  return m.uordblks + m.hblkhd;  // large blocks are mapped apart from the heap
}

// Peak resident memory since the last reset, in MB.
void resetPeak() { std::ofstream("/proc/self/clear_refs") << "5"; }
double peakMb() {
  std::ifstream f("/proc/self/status");
  std::string line;
  while (std::getline(f, line))
    if (line.rfind("VmHWM:", 0) == 0) return std::stod(line.substr(6)) / 1024.0;
  return 0;
}

db::NameRecord typical(int i, std::mt19937& rng) {
  static const char* el[] = {"金", "木", "水", "火", "土"};
  db::NameRecord r;
  r.name = "张" + text::encode(static_cast<char32_t>(0x4E00 + i / 1000)) + text::encode(static_cast<char32_t>(0x4E00 + i % 1000));
  r.pinyin = "zhang zi han ";
  r.elements = std::string("火-") + el[rng() % 5] + "-" + el[rng() % 5];
  const int a = 1 + static_cast<int>(rng() % 20), b = 1 + static_cast<int>(rng() % 20);
  r.strokes = "7-" + std::to_string(a) + "-" + std::to_string(b);
  r.kangxi = "11-" + std::to_string(a + 1) + "-" + std::to_string(b + 1);
  r.grids = "12," + std::to_string(11 + a) + "," + std::to_string(a + b + 2) + "," + std::to_string(b + 2) + "," +
            std::to_string(11 + a + b + 2);
  r.score = 54 + static_cast<int>(rng() % 47);
  r.mode = "高分";
  r.surname = "张";
  return r;
}

// The main window's lists: records appended batch by batch.
void BM_ModelAppendRecords(benchmark::State& state) {
  app();
  std::mt19937 rng(7);
  std::vector<db::NameRecord> rows;
  for (int i = 0; i < kRows; ++i) rows.push_back(typical(i, rng));
  for (auto _ : state) {
    const std::size_t before = heapInUse();
    auto* list = ui::makeNameList(nullptr, QStringLiteral("超级列表框高分模式"), true);
    std::vector<db::NameRecord> batch;
    for (int i = 0; i < kRows; i += kBatch) {
      batch.assign(rows.begin() + i, rows.begin() + std::min(kRows, i + kBatch));
      ui::appendNameRows(list, batch, false);
    }
    state.PauseTiming();
    state.counters["heap_bytes_per_row"] = double(heapInUse() - before) / kRows;
    state.counters["model_bytes_per_row"] = double(list->rows()->memoryBytes()) / kRows;
    // Shown, the tree view keeps a record of its own per row.
    list->resize(900, 600);
    list->show();
    list->doItemsLayout();
    state.counters["heap_bytes_per_row_shown"] = double(heapInUse() - before) / kRows;
    delete list;
    state.ResumeTiming();
  }
}

std::vector<QStringList> textRows() {
  std::mt19937 rng(7);
  std::vector<QStringList> rows;
  for (int i = 0; i < kRows; ++i) {
    const db::NameRecord r = typical(i, rng);
    rows.push_back({QString::number(i + 1), QString::fromStdString(r.name), QString::fromStdString(r.pinyin),
                    QString::fromStdString(r.elements), QString::fromStdString(r.strokes),
                    QString::fromStdString(r.kangxi), QString::fromStdString(r.grids), QString::number(r.score)});
  }
  return rows;
}

// The filter windows' lists: text rows appended batch by batch.
void BM_ModelAppendTexts(benchmark::State& state) {
  app();
  const std::vector<QStringList> rows = textRows();
  for (auto _ : state) {
    const std::size_t before = heapInUse();
    auto* list = new ui::NameListView(QStringLiteral("超级列表框超级生成"));
    std::vector<QStringList> batch;
    for (int i = 0; i < kRows; i += kBatch) {
      batch.assign(rows.begin() + i, rows.begin() + std::min(kRows, i + kBatch));
      list->appendRows(batch);
    }
    state.PauseTiming();
    state.counters["heap_bytes_per_row"] = double(heapInUse() - before) / kRows;
    state.counters["model_bytes_per_row"] = double(list->rows()->memoryBytes()) / kRows;
    delete list;
    state.ResumeTiming();
  }
}

// What the lists held before: a widget item per row with the eight texts and the three ints
// its 品质 cell read.
class WidgetRow : public QTreeWidgetItem {
 public:
  explicit WidgetRow(const QStringList& cells) : QTreeWidgetItem(cells) {}
  int nameColumn = 1, qualityColumn = 8, surnameLength = 1;
};

void BM_WidgetItemsAppendTexts(benchmark::State& state) {
  app();
  const std::vector<QStringList> rows = textRows();
  for (auto _ : state) {
    const std::size_t before = heapInUse();
    auto* list = new QTreeWidget;
    list->setColumnCount(9);
    list->setUniformRowHeights(true);
    for (int i = 0; i < kRows; i += kBatch) {
      QList<QTreeWidgetItem*> items;
      for (int j = i; j < std::min(kRows, i + kBatch); ++j) items << new WidgetRow(rows[static_cast<size_t>(j)]);
      list->addTopLevelItems(items);
    }
    state.PauseTiming();
    state.counters["heap_bytes_per_row"] = double(heapInUse() - before) / kRows;
    delete list;
    state.ResumeTiming();
  }
}

// A database of 1,000,000 names of one surname (NAVRELO_BENCH_DB=FOLDER keeps it for the next run).
std::string benchDatabase() {
  static std::string path = [] {
    std::filesystem::path dir;
    if (const char* k = std::getenv("NAVRELO_BENCH_DB")) dir = k;
    else dir = std::filesystem::temp_directory_path() / ("navrelo-bench-list-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const auto file = dir / "newdata.dll";
    const bool exists = std::filesystem::exists(file);
    db::Database d = db::Database::open(file);
    if (exists && db::countNames(d) == kRows) return file.string();
    db::createSchema(d);
    std::mt19937 rng(7);
    auto tx = d.transaction();
    db::NameInserter ins(d);
    for (int i = 0; i < kRows; ++i) ins.insert(typical(i, rng));
    tx.commit();
    return file.string();
  }();
  return path;
}

// SuperFilterWindow::runFilter with every row kept: the filter on a worker, its rows handed to
// the list through the window's run controller. `List` is the window's list or, for the figure
// before, a widget list of items fed rows of texts (what the window sent before).
template <class List, class Row>
void superFilterKeepsEveryRow(benchmark::State& state, size_t inFlight, std::function<List*()> make,
                              std::function<Row(const db::NameRecord&, long long n)> rowOf,
                              std::function<void(List*, std::vector<Row>&)> append, std::function<int(List*)> count) {
  app();
  const std::string file = benchDatabase();
  for (auto _ : state) {
    state.PauseTiming();
    malloc_trim(0);
    resetPeak();
    const double base = peakMb();
    state.ResumeTiming();
    List* list = make();
    list->resize(900, 600);
    list->show();  // as in the window: the view lays out its rows
    ui::RunController<Row> run;
    run.setRowSink([&](std::vector<Row>& rows) { append(list, rows); });
    run.setMaxQueuedRows(inFlight);
    names::SuperFilterOptions o;
    o.minScore = "0";
    bool done = false;
    auto failure = std::make_shared<std::string>();
    run.start(
        [file, o, rowOf, failure](typename ui::RunController<Row>::Context& ctx) {
          long long n = 0;
          const auto listed = ui::RunSuperFilter(file, QStringLiteral("张"), o, ctx.token(),
                                                 [&](const db::NameRecord& r) { ctx.row(rowOf(r, ++n)); });
          if (!listed) *failure = listed.error();
        },
        [&done](bool) { done = true; });
    while (!done) QApplication::processEvents(QEventLoop::AllEvents, 50);
    if (!failure->empty()) {
      delete list;
      state.SkipWithError(failure->c_str());
      break;
    }
    state.PauseTiming();
    state.counters["rows"] = count(list);
    state.counters["peak_rss_mb_above_base"] = peakMb() - base;
    delete list;
    state.ResumeTiming();
  }
}

db::NameRecord asFound(const db::NameRecord& r, long long) { return r; }

ui::Row asTexts(const db::NameRecord& r, long long n) {
  return {QString::number(n),           QString::fromStdString(r.name),    QString::fromStdString(r.pinyin),
          QString::fromStdString(r.elements), QString::fromStdString(r.strokes), QString::fromStdString(r.kangxi),
          QString::fromStdString(r.grids),    QString::number(r.score)};
}

void BM_SuperFilterWindowKeepsEveryRow(benchmark::State& state) {
  superFilterKeepsEveryRow<ui::NameListView, db::NameRecord>(
      state, ui::RunController<db::NameRecord>::kListRowsInFlight,
      [] { return new ui::NameListView(QStringLiteral("超级列表框超级生成")); }, asFound,
      [](ui::NameListView* l, std::vector<db::NameRecord>& rows) { l->appendRunRows(rows); },
      [](ui::NameListView* l) { return l->rowCount(); });
}

// The same run with the rows dropped on arrival: what the filter itself costs (its kept rows,
// the mapped file), for the list's share of the figure above.
void BM_SuperFilterRowsDropped(benchmark::State& state) {
  int rows = 0;
  superFilterKeepsEveryRow<QWidget, db::NameRecord>(
      state, ui::RunController<db::NameRecord>::kListRowsInFlight, [] { return new QWidget; }, asFound,
      [&rows](QWidget*, std::vector<db::NameRecord>& r) { rows += static_cast<int>(r.size()); },
      [&rows](QWidget*) { return rows; });
}

// Before: rows of texts, unbounded, into a widget list.
void BM_SuperFilterWidgetItemsKeepEveryRow(benchmark::State& state) {
  superFilterKeepsEveryRow<QTreeWidget, ui::Row>(
      state, 0,
      [] {
        auto* l = new QTreeWidget;
        l->setColumnCount(9);
        l->setUniformRowHeights(true);
        return l;
      },
      asTexts,
      [](QTreeWidget* l, std::vector<ui::Row>& rows) {
        QList<QTreeWidgetItem*> items;
        for (const ui::Row& r : rows) items << new WidgetRow(r);
        l->addTopLevelItems(items);
      },
      [](QTreeWidget* l) { return l->topLevelItemCount(); });
}

}  // namespace

BENCHMARK(BM_ModelAppendRecords)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ModelAppendTexts)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WidgetItemsAppendTexts)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SuperFilterWindowKeepsEveryRow)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SuperFilterRowsDropped)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SuperFilterWidgetItemsKeepEveryRow)->Iterations(1)->Unit(benchmark::kMillisecond);
