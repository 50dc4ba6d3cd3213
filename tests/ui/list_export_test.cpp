// SPDX-License-Identifier: GPL-3.0-or-later
// A long list is exported slice by slice: the window keeps running, shows the progress, can
// cancel, and the file holds the same bytes as the whole-list export or is not there at all.
#include <QDir>
#include <QFile>
#include <QProgressDialog>
#include <QtTest>

#include "names/export.h"
#include "ui/list_export.h"
#include "ui/name_list.h"
#include "ui_support.h"

using namespace navrelo;
using namespace navrelo::ui;
using namespace navrelo::ui::testing;

namespace {

constexpr int kRows = 3 * kExportRowsPerSlice + 123;

QByteArray readAll(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QStringList leftovers(const QTemporaryDir& dir) { return QDir(dir.path()).entryList(QDir::Files | QDir::Hidden); }

}  // namespace

class ListExportTest : public QObject {
  Q_OBJECT
 private:
  QWidget window;
  NameList* list = nullptr;

 private slots:
  void init() {
    list = makeNameList(&window, QStringLiteral("超级列表框"), false);
    std::vector<db::NameRecord> rows;
    for (int i = 0; i < kRows; ++i)
      rows.push_back({"张" + std::to_string(i), "zhāng lǘ ", "火-金-火", "7-" + std::to_string(i % 30) + "-9",
                      "11-8-9", "12,19,16,10,26", 60 + i % 40, "经典", "张"});
    appendNameRows(list, rows);
  }
  void cleanup() { delete list; }

  void writesTheSameBytesSliceBySlice() {
    RecordingMessages msgs;
    QTemporaryDir out;
    msgs.files = {out.filePath("all.csv")};
    exportNameList(&window, list, true);
    // Not done at once: the progress is shown and the window goes on.
    QVERIFY(!QFile::exists(out.filePath("all.csv")));
    QVERIFY(window.findChild<QProgressDialog*>(QStringLiteral("导出进度")));
    QTRY_COMPARE_WITH_TIMEOUT(msgs.last(), QStringLiteral("导出成功　　"), 60000);
    const std::string expected = names::CsvExport(listCells(list));
    QCOMPARE(readAll(out.filePath("all.csv")), QByteArray(expected.data(), static_cast<qsizetype>(expected.size())));
    QCOMPARE(leftovers(out), QStringList{QStringLiteral("all.csv")});
  }

  void aCancelledExportLeavesNoFile() {
    RecordingMessages msgs;
    QTemporaryDir out;
    msgs.files = {out.filePath("all.txt")};
    exportNameList(&window, list, false);
    auto* dialog = window.findChild<QProgressDialog*>(QStringLiteral("导出进度"));
    QVERIFY(dialog);
    dialog->cancel();
    QTRY_VERIFY_WITH_TIMEOUT(!window.findChild<QProgressDialog*>(QStringLiteral("导出进度")), 60000);
    QVERIFY(leftovers(out).isEmpty());
    QCOMPARE(msgs.shown.size(), size_t(1));  // the save dialog only
  }

  void aListEmptiedMeanwhileFailsWithoutAFile() {
    RecordingMessages msgs;
    QTemporaryDir out;
    msgs.files = {out.filePath("all.csv")};
    exportNameList(&window, list, true);
    list->clear();
    QTRY_COMPARE_WITH_TIMEOUT(msgs.shown.back().kind, QStringLiteral("warning"), 60000);
    QVERIFY(msgs.last().contains(QStringLiteral("被清空")));
    QVERIFY(leftovers(out).isEmpty());
  }
};

QTEST_MAIN(ListExportTest)
#include "list_export_test.moc"
