// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/tools/pairing_page.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "divination/zodiac.h"
#include "domain/ganzhi.h"
#include "ui/tools/lookup_runner.h"
#include "ui/tools/tool_widgets.h"
#include "ui/qt_text.h"

namespace navrelo::ui {

using namespace toolkit;

// Both boxes list the four blood groups A, B, O and AB and start on A. No result labels are added,
// so the answer lands in the result box 编辑框血型配对 and the status line only.
PairingSetup bloodPairing() {
  return {"男方血型：", "组合框血型", "女方血型：", "组合框血型1",
          {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("O"), QStringLiteral("AB")},
          "按钮查看血型配对", "查看", {}, "编辑框血型配对", "标签血型配对状态",
          &divination::LookUpBloodPairing};
}

// The choices are the Chinese names from ZodiacSigns(), in the order that call returns them. Two
// result labels sit above the result box: the first starts as the caption "星座配对结果：" and the second
// starts empty.
PairingSetup signPairing() {
  QStringList signs;
  for (const auto& sign : divination::ZodiacSigns()) signs << ToQString(sign.chinese);
  return {"男方星座：", "组合框星座", "女方星座：", "组合框星座1", signs, "按钮查看星座配对", "开始配对",
          {{"标签星座配对结果", "星座配对结果："}, {"标签星座配对结果1", ""}}, "编辑框星座配对结果", "标签星座配对状态",
          &divination::LookUpSignPairing};
}

// The animal names come from domain::kAnimalTexts in table order. Both boxes start on the first
// animal.
PairingSetup animalPairing() {
  QStringList animals;
  for (auto a : domain::kAnimalTexts) animals << ToQString(a);
  return {"男方生肖：", "组合框生肖", "女方生肖：", "组合框生肖1", animals, "按钮查看生肖", "查看配对",
          {}, "编辑框生肖查看", "标签生肖配对状态", &divination::LookUpAnimalPairing};
}

// Builds one row holding his caption and box, her caption and box, and the button. The result
// labels go below that row, then the result box, then the status line. setup_.choices must hold at
// least one item, since first() picks the starting entry of both boxes.
PairingPage::PairingPage(LookupRunner& lookups, PairingSetup setup, QWidget* parent)
    : ToolPage(parent), lookups_(lookups), setup_(std::move(setup)) {
  auto* v = new QVBoxLayout(this);
  auto* row = new QHBoxLayout;
  male_ = combo(this, setup_.maleBox, setup_.choices, setup_.choices.first());
  female_ = combo(this, setup_.femaleBox, setup_.choices, setup_.choices.first());
  go_ = lookupButton(this, setup_.button, setup_.buttonCaption);
  row->addWidget(label(this, "", ToQString(setup_.maleCaption)));
  row->addWidget(male_);
  row->addWidget(label(this, "", ToQString(setup_.femaleCaption)));
  row->addWidget(female_);
  row->addWidget(go_);
  row->addStretch(1);
  v->addLayout(row);
  // Labels are stacked in the order of setup_.resultLabels. Each gets its objectName and its first
  // text from the pair.
  for (const auto& [name, text] : setup_.resultLabels) {
    v->addWidget(label(this, name, ToQString(text)));
  }
  result_ = textBox(this, setup_.resultBox, true);
  // A stretch factor of 1 gives the read-only result box all the leftover height.
  v->addWidget(result_, 1);
  status_ = statusLine(this, setup_.status);
  v->addWidget(status_);
  // A click ignores run()'s result. A refusal already shows on the status line.
  connect(go_, &QPushButton::clicked, this, [this] { run(); });
}

bool PairingPage::run() {
  // Nothing starts while any lookup of the shared runner is still going, not just this page's own
  // lookup.
  if (lookups_.refuseWhileRunning(status_)) return false;
  const LookupPlaces places = lookups_.places();
  // The work captures copies of both choices, with their blanks removed, plus the places and the
  // lookup function. It reads no widget once it has started.
  lookups_.start(
      status_, go_,
      [a = noSpaces(male_->currentText()), b = noSpaces(female_->currentText()), places,
       lookUp = setup_.lookUp](const CancelToken& tok) { return lookUp(hostsOf(places), a, b, optionsFor(tok)); },
      [this](const LookupRunner::Answer& a) { showAnswer(this, status_, a); });
  return true;
}

bool PairingPage::running() const { return lookups_.running(); }

QString PairingPage::answer() const { return result_->toPlainText(); }

}  // namespace navrelo::ui
