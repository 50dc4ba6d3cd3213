// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/tools/number_page.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "ui/message_service.h"
#include "ui/tools/lookup_runner.h"
#include "ui/tools/tool_widgets.h"
#include "ui/qt_text.h"

namespace navrelo::ui {

using namespace toolkit;

NumberPage::NumberPage(LookupRunner& lookups, QWidget* parent) : ToolPage(parent), lookups_(lookups) {
  auto* v = new QVBoxLayout(this);
  auto* row = new QHBoxLayout;
  number_ = lineEdit(this, "编辑框分析号码", 160);
  row->addWidget(label(this, "", ToQString("号码：")));
  row->addWidget(number_);
  qq_ = new QRadioButton(ToQString("QQ号"), this);
  qq_->setObjectName(ToQString("单选框QQ号"));
  phone_ = new QRadioButton(ToQString("手机号"), this);
  phone_->setObjectName(ToQString("单选框手机号"));
  phone_->setChecked(true);
  other_ = new QRadioButton(ToQString("其它号码"), this);
  other_->setObjectName(ToQString("单选框其它号码"));
  // The order in the row is phone, QQ, then other; phone is checked by default.
  for (QRadioButton* r : {phone_, qq_, other_}) row->addWidget(r);
  go_ = lookupButton(this, "按钮号码吉凶开始分析", "开始分析");
  row->addWidget(go_);
  row->addStretch(1);
  v->addLayout(row);
  // The three result boxes, in order, are the ones whose names the answer's fields use.
  const char* boxes[] = {"编辑框分析号码结果", "编辑框分析号码结果1", "编辑框分析号码结果2"};
  for (int i = 0; i < 3; ++i) {
    results_[i] = textBox(this, boxes[i], true);
    v->addWidget(results_[i]);
  }
  status_ = statusLine(this, "标签号码分析状态");
  v->addWidget(status_);
  connect(go_, &QPushButton::clicked, this, [this] { run(); });
}

bool NumberPage::run() {
  if (lookups_.refuseWhileRunning(status_)) return false;
  // Radio buttons with the same parent are exclusive by default, so at most one sets kind; with
  // none checked it stays None.
  divination::NumberKind kind = divination::NumberKind::None;
  if (qq_->isChecked()) kind = divination::NumberKind::QQ;
  if (phone_->isChecked()) kind = divination::NumberKind::Phone;
  if (other_->isChecked()) kind = divination::NumberKind::Other;
  const std::string number = noSpaces(number_->text());
  // A refused number is shown in a message box with focus back in the number field, and no lookup
  // starts.
  if (auto refusal = divination::CheckNumber(number, kind)) {
    number_->setFocus();
    messages().information(this, ToQString(*refusal));
    return false;
  }
  const LookupPlaces places = lookups_.places();
  lookups_.start(
      status_, go_,
      [number, kind, places](const CancelToken& tok) {
        // The database is opened on the worker, one connection per lookup, and closed when the
        // work returns; with no path it is null.
        auto db = openDatabase(places.databasePath);
        return divination::LookUpNumber(hostsOf(places), number, kind, db.get(), optionsFor(tok));
      },
      [this](const LookupRunner::Answer& a) { showAnswer(this, status_, a); });
  return true;
}

bool NumberPage::running() const { return lookups_.running(); }

// Empty boxes are skipped, so text only in boxes one and three gives those two texts separated by
// one newline.
QString NumberPage::answer() const {
  QStringList parts;
  for (const QPlainTextEdit* box : results_)
    if (!box->toPlainText().isEmpty()) parts << box->toPlainText();
  return parts.join(QLatin1Char('\n'));
}

}  // namespace navrelo::ui
