// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/tools/surname_origin_page.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "ui/html_view.h"
#include "ui/tools/lookup_runner.h"
#include "ui/tools/tool_widgets.h"
#include "ui/qt_text.h"

namespace navrelo::ui {

using namespace toolkit;

namespace {

// Returns the note for the status line. A local answer for an empty surname gets no note, and an
// online answer gets a fixed note. Any other answer names the stored origin and adds the fallback
// reason when it is known. Example: ErrorStatus with httpStatus 404 and surname 王 gives
// "以上为本机资料中“王”姓的起源（在线页面回答了错误 HTTP 404）。". A reason outside the three listed cases adds nothing.
std::string originNote(const divination::LookupAnswer& a, const std::string& surname) {
  if (surname.empty() && a.source == divination::AnswerSource::Local) return {};
  if (a.source == divination::AnswerSource::Online) return "以上页面来自在线服务。";
  std::string why;
  switch (a.reason) {
    case divination::FallbackReason::NotConfigured: why = "（在线页面未设置）"; break;
    case divination::FallbackReason::Failed: why = "（在线页面没有回应）"; break;
    case divination::FallbackReason::ErrorStatus:
      why = "（在线页面回答了错误 HTTP " + std::to_string(a.httpStatus) + "）";
      break;
    default: break;
  }
  return "以上为本机资料中“" + surname + "”姓的起源" + why + "。";
}

}  // namespace

// The button click and Enter in the surname box both call run(), which shows only the stored
// origin. Choosing the page calls chosen() instead, which prefers the online page.
SurnameOriginPage::SurnameOriginPage(LookupRunner& lookups, QWidget* parent) : ToolPage(parent), lookups_(lookups) {
  auto* v = new QVBoxLayout(this);
  auto* row = new QHBoxLayout;
  surname_ = lineEdit(this, "编辑框姓氏起源", 80);
  auto* go = new QPushButton(ToQString("查看"), this);
  go->setObjectName(ToQString("按钮查姓氏起源"));
  status_ = statusLine(this, "标签姓氏起源状态");
  row->addWidget(label(this, "", ToQString("姓氏：")));
  row->addWidget(surname_);
  row->addWidget(go);
  row->addWidget(status_, 1);
  v->addLayout(row);
  // Its objectName 超文本浏览框6 is also the field name read from the answer when it arrives.
  view_ = new HtmlView(this);
  view_->setObjectName(ToQString("超文本浏览框6"));
  v->addWidget(view_, 1);
  connect(go, &QPushButton::clicked, this, [this] { run(); });
  connect(surname_, &QLineEdit::returnPressed, this, [this] { run(); });
}

bool SurnameOriginPage::running() const { return lookups_.running(); }

QString SurnameOriginPage::answer() const { return view_->toPlainText(); }

bool SurnameOriginPage::showOrigin(bool preferOnline) {
  const LookupPlaces places = lookups_.places();
  // An empty box is filled with the current surname even when the lookup is then refused. The box
  // then still says whose origin the pane should show.
  if (surname_->text().trimmed().isEmpty()) surname_->setText(places.surname);
  if (lookups_.running()) {
    status_->setText(ToQString("另一项查询正在进行，请稍候再试。"));
    return false;
  }
  const std::string surname = noSpaces(surname_->text());
  // A null button means no caption is swapped while this lookup runs.
  lookups_.start(
      status_, nullptr,
      [surname, places, preferOnline](const CancelToken& tok) {
        // The database is opened inside the work and released when the work returns. A null handle
        // is passed on when no database path is set.
        auto db = openDatabase(places.databasePath);
        return preferOnline ? divination::LookUpSurnameOrigin(hostsOf(places), surname, db.get(), optionsFor(tok))
                            : divination::LocalSurnameOrigin(surname, db.get());
      },
      [this, surname](const LookupRunner::Answer& a) {
        // The pane changes only when the answer carries that field. Otherwise it keeps its earlier
        // page, and only the note under it changes.
        if (const std::string* html = a.text("超文本浏览框6")) view_->setHtml(ToQString(*html));
        status_->setText(ToQString(originNote(a, surname)));
      },
      // The pane says why too, or it would go on showing the last surname's origin.
      [this](const QString& line) { view_->setHtml(ToQString("<p>") + line.toHtmlEscaped() + ToQString("</p>")); });
  return true;
}

}  // namespace navrelo::ui
