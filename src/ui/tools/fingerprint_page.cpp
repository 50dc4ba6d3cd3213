// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/tools/fingerprint_page.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "ui/tools/lookup_runner.h"
#include "ui/tools/tool_widgets.h"
#include "ui/qt_text.h"

namespace navrelo::ui {

using namespace toolkit;

FingerprintPage::FingerprintPage(LookupRunner& lookups, QWidget* parent) : ToolPage(parent), lookups_(lookups) {
  auto* v = new QVBoxLayout(this);
  auto* explain = label(this, "", ToQString("请输入由5个 x 或 o 字母组成的指纹代码，例如 xxoox。"));
  explain->setWordWrap(true);
  v->addWidget(explain);
  auto* row = new QHBoxLayout;
  code_ = lineEdit(this, "编辑框指纹代码", 100);
  go_ = lookupButton(this, "按钮指纹代码测算", "立刻测算");
  row->addWidget(label(this, "", ToQString("指纹代码：")));
  row->addWidget(code_);
  row->addWidget(go_);
  row->addStretch(1);
  v->addLayout(row);
  auto* codeRow = new QHBoxLayout;
  shownCode_ = label(this, "标签指纹代码", QString());
  codeRow->addWidget(label(this, "标签指纹代码为", ToQString("您的指纹代码为：")));
  codeRow->addWidget(shownCode_, 1);
  v->addLayout(codeRow);
  reading_ = label(this, "标签性格解析", QString());
  reading_->setWordWrap(true);
  reading_->setAlignment(Qt::AlignTop | Qt::AlignLeft);
  v->addWidget(reading_, 1);
  status_ = statusLine(this, "标签指纹预测状态");
  v->addWidget(status_);
  connect(go_, &QPushButton::clicked, this, [this] { run(); });
}

bool FingerprintPage::run() {
  // The runner is shared by every lookup page and runs one lookup at a time, so while another runs
  // this page refuses and sends nothing.
  if (lookups_.refuseWhileRunning(status_)) return false;
  const std::string code = noSpaces(code_->text());
  // A refusal names labels by object name and gives text for each; labels not found under this
  // page are skipped, and a code that fails the check never reaches the network.
  if (auto refusal = divination::CheckFingerprint(code)) {
    for (const auto& f : refusal->fields)
      if (auto* l = findChild<QLabel*>(ToQString(f.control))) l->setText(ToQString(f.text));
    // The status is cleared so that a line left by an earlier lookup does not sit beside the
    // refusal.
    status_->clear();
    return false;
  }
  // Places are read here on the GUI thread and copied into the work, which runs on the worker.
  const LookupPlaces places = lookups_.places();
  lookups_.start(
      status_, go_,
      [code, places](const CancelToken& tok) {
        // The token passed through optionsFor lets stop() cancel the lookup while it is running.
        return divination::LookUpFingerprint(hostsOf(places), code, optionsFor(tok));
      },
      [this](const LookupRunner::Answer& a) { showAnswer(this, status_, a); });
  return true;
}

bool FingerprintPage::running() const { return lookups_.running(); }

// When there is no reading, the text of 标签指纹代码 is returned; a refusal may be written there.
QString FingerprintPage::answer() const { return reading_->text().isEmpty() ? shownCode_->text() : reading_->text(); }

}  // namespace navrelo::ui
