// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Page 0 "0模式选择": the introduction, the mode choices and the two step buttons.
#include <QWidget>
#include <variant>
#include <vector>

#include "domain/mode.h"

class QGridLayout;
class QRadioButton;
class QTextEdit;

namespace navrelo::ui {

// The page offers the naming modes of the mode table, in its order, and then two tools.
enum class ModeTool { English, Nickname };
using NamingMode = std::variant<domain::NameMode, ModeTool>;

class ModePage : public QWidget {
  Q_OBJECT
 public:
  explicit ModePage(QWidget* parent = nullptr);
  NamingMode mode() const;
  // The 模式 word of the ticked choice ("经典", "高分", "明星", "诗词", "组合", "英文", "小名").
  QString modeWord() const;
  // objectName of the ticked radio button (单选框经典模式 …).
  QString checkedRadioName() const;

 signals:
  void profileRequested();   // "1、设置宝宝信息"
  void generateRequested();  // "3、生成名字"

 protected:
  void resizeEvent(QResizeEvent* e) override;

 private:
  // Lays the choices out in as few rows as the width allows.
  void flowChoices();

  QTextEdit* intro_ = nullptr;
  QWidget* modeRow_ = nullptr;
  QGridLayout* choices_ = nullptr;
  int choiceRows_ = 0;
  std::vector<QRadioButton*> radios_;
};

}  // namespace navrelo::ui
