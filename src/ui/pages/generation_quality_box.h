// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The profile page's group "生成时跳过品质不合格的名字": one switch, off by default, and the
// three checks it applies (only level-1 characters, smooth sound, no unfortunate homophone),
// all ticked, so that the parent can relax one of them (the sound rules turn many names away).
// It governs the random-mode runs (经典, 高分, 明星); poetry and combination list every pair of
// the characters the parent picked.
#include <QGroupBox>
#include <array>

#include "profile/generation_quality.h"

class QCheckBox;

namespace navrelo::ui {

class GenerationQualityBox : public QGroupBox {
 public:
  explicit GenerationQualityBox(QWidget* parent = nullptr);

  profile::GenerationQuality value() const;
  void setValue(const profile::GenerationQuality& g);
  // The switches a run applies (none while the group is off).
  quality::QualitySwitches switches() const { return value().effective(); }

 private:
  std::array<QCheckBox*, 3> checks_{};
};

}  // namespace navrelo::ui
