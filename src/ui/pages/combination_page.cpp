// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/pages/combination_page.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QStyle>
#include <QTextEdit>
#include <QVBoxLayout>

#include "db/database.h"
#include "domain/mode.h"
#include "generation/run.h"
#include "generation/storage.h"
#include "ui/message_service.h"
#include "ui/name_list.h"
#include "ui/pages/page_widgets.h"
#include "ui/scrolling.h"
#include "ui/qt_text.h"

namespace navrelo::ui {

using namespace pages;

// Builds the name list, which takes the width, beside a fixed 190-pixel column of inputs that can
// scroll. The run controller's sinks feed rows into the list and post errors to the status line.
CombinationPage::CombinationPage(Session& session, QWidget* parent) : QWidget(parent), session_(session) {
  setObjectName(QStringLiteral("组合模式页"));
  auto* outer = new QHBoxLayout(this);
  // The list takes the width; the input column keeps its width at the right edge.
  outer->setContentsMargins(4, 4, 16, 30);
  outer->setSpacing(10);
  list_ = makeNameList(this, ToQString(domain::modeRow(domain::NameMode::Combination).listName));
  outer->addWidget(list_, 1);
  auto* column = new QWidget(this);
  column->setFixedWidth(190);
  auto* l = new QVBoxLayout(column);
  l->setContentsMargins(0, 0, 0, 0);
  auto* hint = new QGroupBox(ToQString("提示"), column);
  hint->setObjectName(QStringLiteral("分组框组合模式提示"));
  auto* hl = new QVBoxLayout(hint);
  auto* hintText = label(hint, "标签组合模式提示", "请输入要用于取名的汉字。格式随意，软件会智能提取汉字。");
  hintText->setWordWrap(true);
  hl->addWidget(hintText);
  input_ = new QLineEdit(column);
  input_->setObjectName(QStringLiteral("编辑框组合模式字"));
  // A prompt only: as text its characters would be paired into names (张在在, 张在此).
  input_->setPlaceholderText(ToQString("在此输入自选字"));
  generate_ = button(column, "按钮组合模式生成", "生成名字");
  auto* txt = button(column, "按钮14", "导出名字(文本)");
  auto* csv = button(column, "按钮导出名字1", "导出名字(电子表格)");
  // Holds the paired names as text, one per CRLF line. It stays hidden and is not placed in the
  // column layout.
  pairs_ = new QTextEdit(column);
  pairs_->setObjectName(QStringLiteral("编辑框组合模式临时用"));
  pairs_->hide();
  for (QWidget* w : std::initializer_list<QWidget*>{hint, input_, generate_, txt, csv}) l->addWidget(w);
  l->addStretch(1);
  // A short window scrolls the column rather than squeezing the hint.
  QScrollArea* columnArea = scrollingFrame(column, this);
  columnArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // The area is the column's fixed width plus one scroll-bar width, so a vertical bar never covers
  // the column.
  columnArea->setFixedWidth(column->width() + style()->pixelMetric(QStyle::PM_ScrollBarExtent));
  outer->addWidget(columnArea);

  // Each batch of rows is appended to the list; the true flag is passed on to appendNameRows.
  run_.setRowSink([this](std::vector<db::NameRecord>& rows) { appendNameRows(list_, rows, true); });
  run_.setErrorSink([this](const std::string& e) {
    session_.requestStatus(ToQString("组合模式生成失败：") + QString::fromStdString(e));
  });
  connect(generate_, &QPushButton::clicked, this, &CombinationPage::generate);
  connect(txt, &QPushButton::clicked, this, [this] { exportNameList(this, list_, false); });
  connect(csv, &QPushButton::clicked, this, [this] { exportNameList(this, list_, true); });
}

CombinationPage::~CombinationPage() = default;

void CombinationPage::generate() {
  // Spaces are removed and the text is cleaned to the characters to pair. If nothing is left, the
  // page warns, focuses the input and starts no run.
  const auto chars = generation::CleanCollectedText(noSpaces(input_->text()).toStdString());
  if (chars.empty()) {
    messages().warning(this, ToQString("编辑框组合模式字：请输入要用于取名的汉字"), ToQString("组合模式"));
    input_->setFocus();
    return;
  }
  // The button is disabled, and the list and pair text are cleared, before the run starts. A new
  // run therefore replaces the earlier rows instead of adding to them.
  generate_->setEnabled(false);
  list_->clear();
  pairs_->clear();
  // The profile's surname becomes the current surname first. The pairing, and whatever later reads
  // currentSurname, then use the same one.
  session_.setCurrentSurname(session_.surnameText());
  const std::string surname = session_.currentSurname().toStdString();
  QString temp;
  for (const auto& n : generation::PairNames(surname, chars)) temp += QString::fromStdString(n) + QStringLiteral("\r\n");
  pairs_->setPlainText(temp);
  const auto file = session_.databaseFile();
  // These are captured by value for the worker: the skip-caution switch and the sex read from the
  // gender text.
  const generation::PairQuality judged{session_.skipCaution(),
                                       quality::SexFromText(session_.genderText().toStdString())};
  run_.start(
      [surname, chars, file, judged](RunController<db::NameRecord>::Context& ctx) {
        // The run writes through a connection of its own (WAL); no other thread waits for it.
        std::unique_ptr<db::Database> d;
        std::unique_ptr<generation::NameWriter> writer;
        // When there is no database file, no connection or writer is made. RunPairs then gets a
        // null writer and the rows are only listed.
        if (!file.empty()) {
          d = std::make_unique<db::Database>(db::Database::open(file));
          writer = std::make_unique<generation::NameWriter>(*d);
        }
        const CancelToken& token = ctx.token();
        generation::RunPairs(surname, chars, generation::PairMode::Combination, &token,
                             [&](const generation::GeneratedRow& r) { ctx.row(r.record); }, writer.get(), judged);
        // The stored rows are committed once, after RunPairs returns.
        if (writer) writer->commit();
      },
      [this](bool) {
        // When the run finishes, the columns are fitted to the rows, the button comes back and
        // generationFinished is emitted.
        fitNameColumnsToRows(list_);
        generate_->setEnabled(true);
        emit generationFinished();
      });
}

}  // namespace navrelo::ui
