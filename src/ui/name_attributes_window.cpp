// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/name_attributes_window.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include "ui/database_damage.h"
#include "ui/list_actions.h"
#include "ui/window_core.h"

namespace navrelo::ui {

// Builds the list and four buttons, wires them up, and starts the first fill before returning.
NameAttributesWindow::NameAttributesWindow(WindowEnvPtr env, QWidget* parent)
    : QWidget(parent, Qt::Window), env_(std::move(env)) {
  setObjectName(QStringLiteral("NameAttributesWindow"));
  // The window deletes itself when closed, which is why closeEvent stops the runs.
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle(QStringLiteral("查看各名字属性"));
  resize(760, 560);
  auto* v = new QVBoxLayout(this);
  list_ = new NameListView(QStringLiteral("超级列表框查看各名字属性"), this);
  v->addWidget(list_, 1);
  auto* buttons = new QHBoxLayout;
  const std::pair<const char*, const char*> defs[] = {{"按钮数理筛选", "数理筛选"},
                                                      {"按钮超级筛选", "超级筛选"},
                                                      {"按钮导出名字", "导出名字(电子表格)"},
                                                      {"按钮导出名字文本", "导出名字(文本)"}};
  // The connects below index b in the order of defs: 0 and 1 open filters, 2 and 3 export. The
  // true/false export flag follows that order.
  QPushButton* b[4];
  for (int i = 0; i < 4; ++i) {
    b[i] = new QPushButton(QString::fromUtf8(defs[i].second), this);
    b[i]->setObjectName(QString::fromUtf8(defs[i].first));
    buttons->addWidget(b[i]);
  }
  buttons->addStretch(1);
  v->addLayout(buttons);
  connect(b[0], &QPushButton::clicked, this, [this] {
    // The env callbacks may be empty, in which case the click does nothing.
    if (env_->openNumerologyFilter) env_->openNumerologyFilter();
  });
  connect(b[1], &QPushButton::clicked, this, [this] {
    if (env_->openSuperFilter) env_->openSuperFilter();
  });
  connect(b[2], &QPushButton::clicked, this, [this] { ExportListTo(*env_, list_, true); });
  connect(b[3], &QPushButton::clicked, this, [this] { ExportListTo(*env_, list_, false); });
  connect(list_, &NameListView::actionChosen, this,
          [this](ListAction a) { RunListAction(*env_, list_, MenuOwner::NameAttributes, a); });
  connect(list_, &NameListView::doubleClicked, this,
          [this] { RunListAction(*env_, list_, MenuOwner::NameAttributes, ListAction::DoubleClick); });
  // Rows found by the run reach the list only through this sink.
  run_.setRowSink([this](std::vector<db::NameRecord>& rows) { list_->appendRunRows(rows); });
  run_.setMaxQueuedRows(RunController<db::NameRecord>::kListRowsInFlight);  // reads on its own connection
  refill();
}

NameAttributesWindow::~NameAttributesWindow() = default;

void NameAttributesWindow::refill() {
  list_->clear();
  // Set before start() so filling() is already true while the first rows arrive.
  filling_ = true;
  std::string db = env_->databasePath;
  QString surname = env_->currentSurname();
  list_->setSurname(surname);
  run_.start(
      [this, db, surname](RunController<db::NameRecord>::Context& ctx) {
        const Result<int> listed =
            ListNamesOfSurname(db, surname, ctx.token(), [&](const db::NameRecord& r) { ctx.row(r); });
        // On failure, the clear and the warning are posted back to the window instead of being
        // done in the reader.
        if (!listed)
          ctx.post([this, why = listed.failure()] {
            // The rows read before the failure are not the list.
            list_->clear();
            ShowFailure(why, [this](const QString& m) {
              env_->warn(QStringLiteral("无法读取已生成的名字：") + m, QStringLiteral("特别提示"), this);
            });
          });
      },
      [this](bool) {
        // The done callback ignores its flag, so filling_ is cleared and fillFinished is emitted
        // after a failure too.
        filling_ = false;
        emit fillFinished();
      });
}

void NameAttributesWindow::closeEvent(QCloseEvent* e) {
  if (env_->showMainWindow) env_->showMainWindow();
  // Stops the runs before the self-deleting window goes away, so no sink or posted call reaches a
  // deleted list.
  run_.stopAll();
  e->accept();
}

}  // namespace navrelo::ui
