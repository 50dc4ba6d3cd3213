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

namespace navrelo::ui {

using namespace toolkit;

PairingSpec bloodPairing() {
  return {"男方血型：", "组合框血型", "女方血型：", "组合框血型1",
          {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("O"), QStringLiteral("AB")},
          "按钮查看血型配对", "查看", {}, "编辑框血型配对", "标签血型配对状态",
          &divination::LookUpBloodPairing};
}

PairingSpec signPairing() {
  QStringList signs;
  for (const auto& sign : divination::ZodiacSigns()) signs << s(sign.chinese);
  return {"男方星座：", "组合框星座", "女方星座：", "组合框星座1", signs, "按钮查看星座配对", "开始配对",
          {{"标签星座配对结果", "星座配对结果："}, {"标签星座配对结果1", ""}}, "编辑框星座配对结果", "标签星座配对状态",
          &divination::LookUpSignPairing};
}

PairingSpec animalPairing() {
  QStringList animals;
  for (auto a : domain::kAnimalTexts) animals << s(a);
  return {"男方生肖：", "组合框生肖", "女方生肖：", "组合框生肖1", animals, "按钮查看生肖", "查看配对",
          {}, "编辑框生肖查看", "标签生肖配对状态", &divination::LookUpAnimalPairing};
}

PairingPage::PairingPage(LookupRunner& lookups, PairingSpec spec, QWidget* parent)
    : ToolPage(parent), lookups_(lookups), spec_(std::move(spec)) {
  auto* v = new QVBoxLayout(this);
  auto* row = new QHBoxLayout;
  male_ = combo(this, spec_.maleBox, spec_.choices, spec_.choices.first());
  female_ = combo(this, spec_.femaleBox, spec_.choices, spec_.choices.first());
  go_ = lookupButton(this, spec_.button, spec_.buttonCaption);
  row->addWidget(label(this, "", s(spec_.maleCaption)));
  row->addWidget(male_);
  row->addWidget(label(this, "", s(spec_.femaleCaption)));
  row->addWidget(female_);
  row->addWidget(go_);
  row->addStretch(1);
  v->addLayout(row);
  for (const auto& [name, text] : spec_.resultLabels) {
    v->addWidget(label(this, name, s(text)));
  }
  result_ = textBox(this, spec_.resultBox, true);
  v->addWidget(result_, 1);
  status_ = statusLine(this, spec_.status);
  v->addWidget(status_);
  connect(go_, &QPushButton::clicked, this, [this] { run(); });
}

bool PairingPage::run() {
  if (lookups_.refuseWhileRunning(status_)) return false;
  const LookupPlaces places = lookups_.places();
  lookups_.start(
      status_, go_,
      [a = noSpaces(male_->currentText()), b = noSpaces(female_->currentText()), places,
       lookUp = spec_.lookUp](const CancelToken& tok) { return lookUp(hostsOf(places), a, b, optionsFor(tok)); },
      [this](const LookupRunner::Answer& a) { showAnswer(this, status_, a); });
  return true;
}

bool PairingPage::running() const { return lookups_.running(); }

QString PairingPage::answer() const { return result_->toPlainText(); }

}  // namespace navrelo::ui
