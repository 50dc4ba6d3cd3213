// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Page 1 "1宝宝信息设置": the baby's profile. It reads and writes vaviza.ini through the core's
// profile rules and tells the session when the profile was saved.
#include <QWidget>
#include <array>

#include "profile/baby_profile.h"
#include "quality/name_quality.h"
#include "ui/session.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QRadioButton;

namespace navrelo::ui {

class GenerationQualityBox;

class ProfilePage : public QWidget {
  Q_OBJECT
 public:
  explicit ProfilePage(Session& session, QWidget* parent = nullptr);

  // 编辑框姓氏 with spaces removed.
  QString surnameText() const;
  void setSurnameText(const QString& s);
  bool boy() const;
  QString lengthText() const;
  bool fixedOn() const;
  int fixedPosition() const;
  QString fixedChar() const;
  std::array<bool, 5> elements() const;
  BirthInput birth() const;
  // The profile as the controls hold it now (saved or not).
  profile::BabyProfile profile() const;
  // The name-quality switches the random-mode runs apply (none unless the parent turned them on).
  quality::QualitySwitches qualitySwitches() const;
  // Whether those runs also draw only suitable characters and skip names judged 慎用.
  bool skipCaution() const;

  // Fills the controls from vaviza.ini of the data folder (start-up).
  void load();
  // The favourable element of the form's birth time into the session.
  void recomputeFavourable();
  void focusSurname();

 signals:
  // "保存设置" succeeded; `surnameChanged` when the saved surname differs from the file's.
  void saved(const QString& surname, bool surnameChanged);

 private:
  void applySurnameRule();
  void applyAutoMatch();
  void onHeadingClicked();
  void onSave();
  void onDeleteGenerated();
  void announce();
  bool eventFilter(QObject* obj, QEvent* e) override;

  Session& session_;
  QLineEdit* surname_ = nullptr;
  QRadioButton* boy_ = nullptr;
  QRadioButton* girl_ = nullptr;
  QComboBox* length_ = nullptr;
  QCheckBox* fixedOn_ = nullptr;
  QComboBox* fixedPos_ = nullptr;
  QLineEdit* fixedChar_ = nullptr;
  std::array<QComboBox*, 5> date_{};  // year, month, day, hour, minute
  std::array<QCheckBox*, 5> elements_{};  // 选择框3 金, 4 木, 5 水, 6 火, 7 土
  QCheckBox* autoMatch_ = nullptr;   // 选择框2
  QCheckBox* hour23_ = nullptr;      // 选择框1
  QGroupBox* elementGroup_ = nullptr;  // 分组框23
  QGroupBox* hourGroup_ = nullptr;     // 分组框24
  QLineEdit* digit_ = nullptr;         // 编辑框3
  QLabel* heading_ = nullptr;          // 标签1
  GenerationQualityBox* quality_ = nullptr;  // 分组框名字品质 (kept in navrelo.ini)
};

}  // namespace navrelo::ui
