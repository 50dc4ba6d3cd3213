// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/pages/generation_quality_box.h"

#include <QCheckBox>
#include <QHBoxLayout>

#include "ui/pages/page_widgets.h"
#include "ui/qt_text.h"

namespace navrelo::ui {

using namespace pages;

// The group is checkable, and it and all three checks start ticked; load later overwrites them
// through setValue.
GenerationQualityBox::GenerationQualityBox(QWidget* parent)
    : QGroupBox(ToQString("生成时跳过品质不合格的名字（经典、高分、明星模式）"), parent) {
  setObjectName(QStringLiteral("分组框名字品质"));
  setCheckable(true);
  setChecked(true);
  setToolTip(ToQString("勾选后，随机生成时只用适合名字和宝宝性别的字，跳过评为“慎用”和未通过下面各项检查的名字，"
                "好名字排在前面。不勾选则与原来的生成完全相同。"));
  auto* l = new QHBoxLayout(this);
  // Index i is the same switch in both arrays and in value/setValue: common characters only,
  // smooth tones, no homophones.
  const char* names[3] = {"选择框生成只用一级字", "选择框生成读音顺口", "选择框生成无不良谐音"};
  const char* captions[3] = {"只用常见字", "读音顺口", "没有不好的谐音"};
  for (int i = 0; i < 3; ++i) {
    checks_[i] = new QCheckBox(ToQString(captions[i]), this);
    checks_[i]->setObjectName(ToQString(names[i]));
    checks_[i]->setChecked(true);
    l->addWidget(checks_[i]);
  }
  l->addStretch(1);
}

// The three check states are read even while the group is off, so they are saved and restored as
// they are.
profile::GenerationQuality GenerationQualityBox::value() const {
  profile::GenerationQuality g;
  g.skipFailing = isChecked();
  g.switches = {checks_[0]->isChecked(), checks_[1]->isChecked(), checks_[2]->isChecked()};
  return g;
}

void GenerationQualityBox::setValue(const profile::GenerationQuality& g) {
  setChecked(g.skipFailing);
  checks_[0]->setChecked(g.switches.commonOnly);
  checks_[1]->setChecked(g.switches.tonesOk);
  checks_[2]->setChecked(g.switches.noHomophones);
}

}  // namespace navrelo::ui
