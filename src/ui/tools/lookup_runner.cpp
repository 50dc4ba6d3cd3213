// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/tools/lookup_runner.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <optional>

#include "ui/database_damage.h"
#include "ui/tools/tool_widgets.h"
#include "ui/qt_text.h"

namespace navrelo::ui {


namespace {
constexpr const char* kRunningCaption = "查询中…";
}

LookupRunner::LookupRunner() {
  // The sink runs when the work throws; it writes to the status line of the lookup that was
  // started last, skips it if that label is gone, and then tells failed_.
  run_.setErrorSink([this](const std::string& e) {
    const QString line = ToQString("查询失败：") + QString::fromStdString(e);
    if (status_) status_->setText(line);
    if (failed_) failed_(line);
  });
}

bool LookupRunner::refuseWhileRunning(QLabel* status) {
  if (!run_.running()) return false;
  // The running lookup's own line already says so.
  if (status != status_) status->setText(ToQString("另一项查询正在进行，请稍候再试。"));
  return true;
}

void LookupRunner::start(QLabel* status, QPushButton* button, Work work, std::function<void(const Answer&)> shown,
                         std::function<void(const QString&)> failed) {
  // These are kept in members because the error sink, set once in the constructor, has no other
  // way to reach them.
  status_ = status;
  failed_ = std::move(failed);
  // A QPointer, so a button destroyed before the lookup ends is not touched.
  QPointer<QPushButton> b = button;
  const QString caption = button ? button->text() : QString();
  if (button) button->setText(ToQString(kRunningCaption));
  status->setText(ToQString("正在查询，请稍候……"));
  // The worker writes the answer and the finish callback reads it; an empty optional means the
  // work threw.
  auto answer = std::make_shared<std::optional<Answer>>();
  run_.start(
      [work = std::move(work), answer](RunController<char>::Context& ctx) {
        try {
          *answer = work(ctx.token());
        } catch (const db::DbError& e) {
          // A damaged database is reported before rethrowing, and the rethrow lets the error sink
          // show the failure on the status line.
          if (e.damaged()) reportDatabaseDamage(e.what());
          throw;
        }
      },
      // Without an answer the work threw, and the error sink has shown why by now.
      [answer, b, caption, shown = std::move(shown)](bool) {
        if (b) b->setText(caption);
        if (*answer) shown(**answer);
      });
}

divination::ServiceHosts hostsOf(const LookupPlaces& p) {
  // With no data folder the built-in hosts are used; otherwise they are loaded from that folder.
  return p.dataDir.empty() ? divination::DefaultServiceHosts() : divination::LoadServiceHosts(p.dataDir);
}

std::unique_ptr<db::Database> openDatabase(const std::string& path) {
  if (path.empty()) return nullptr;
  return std::make_unique<db::Database>(db::Database::open(path, db::Database::Mode::ReadWrite));
}

divination::LookupOptions optionsFor(const CancelToken& tok) {
  divination::LookupOptions o;
  // Only the token's address is stored, so the lookup can check for cancellation while it runs.
  o.limits.cancel = &tok;
  return o;
}

void showAnswer(QWidget* page, QLabel* status, const divination::LookupAnswer& a) {
  for (const auto& f : a.fields) {
    const QString value = ToQString(f.text);
    // A label is tried first, then a plain-text box; a control name that matches neither under
    // `page` is skipped.
    if (auto* l = page->findChild<QLabel*>(ToQString(f.control))) l->setText(value);
    else if (auto* t = page->findChild<QPlainTextEdit*>(ToQString(f.control)))
      t->setPlainText(QString(value).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
  }
  if (status) status->setText(ToQString(divination::SourceNote(a.source, a.reason, a.httpStatus)));
}

}  // namespace navrelo::ui
