#pragma once
// The pages that features of their own fill in: 3 (star-sign fortunes), 4 (tools) and 8 (Zi Wei
// chart). They are created here and nowhere else; a feature replaces its create function's body
// with its own page class.
#include <QWidget>

#include "ui/session.h"

class QComboBox;

namespace navrelo::ui {

QWidget* createFortunePage(Session& session);  // page 3 "3名字评分"
QWidget* createToolsPage(Session& session);    // page 4 "4趣味工具"
QWidget* createZiWeiPage(Session& session);    // page 8 "8紫微排盘"

// Page 3 until the fortunes arrive: the date group that receives the profile's birth date.
class FortunePage : public QWidget {
  Q_OBJECT
 public:
  explicit FortunePage(Session& session, QWidget* parent = nullptr);

 private:
  QComboBox* date_[3] = {};
};

}  // namespace navrelo::ui
