// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/pages/scoring_page.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QVBoxLayout>

#include "ui/message_service.h"
#include "ui/pages/page_widgets.h"
#include "ui/qt_text.h"

namespace navrelo::ui {

using namespace pages;

namespace {
// Shown both when scoring starts without a surname and when the read-only surname box is
// double-clicked.
const char* kSetProfileFirst = "请先在宝宝信息设置里，设置好宝宝姓氏与生日，再评分！";
}

ScoringPage::ScoringPage(Session& session, QWidget* parent) : QWidget(parent), session_(session) {
  setObjectName(QStringLiteral("名字评分2页"));
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(30, 30, 30, 30);
  auto* title = label(this, "标签名字评分标题", "名字评分");
  QFont tf = title->font();
  tf.setPointSize(tf.pointSize() + 4);
  tf.setBold(true);
  title->setFont(tf);
  outer->addWidget(title);
  auto* row = new QHBoxLayout;
  surname_ = new QLineEdit(this);
  surname_->setObjectName(QStringLiteral("编辑框名字评分姓"));
  // The surname is never typed here: it arrives through birthChanged, and clicks on the box are
  // turned into profileRequested by eventFilter.
  surname_->setReadOnly(true);
  surname_->setMaximumWidth(90);
  surname_->installEventFilter(this);
  given_ = new QLineEdit(this);
  given_->setObjectName(QStringLiteral("编辑框名字评分名"));
  given_->setMaximumWidth(120);
  auto* start = button(this, "按钮名字评分", "开始评分");
  row->addWidget(label(this, "标签评分姓", "姓："));
  row->addWidget(surname_);
  row->addWidget(label(this, "标签评分名", "名："));
  row->addWidget(given_);
  row->addWidget(start);
  row->addStretch(1);
  outer->addLayout(row);
  auto* hint = label(this, "标签6", "（姓氏取自宝宝信息设置，点击此处修改姓氏）");
  hint->setStyleSheet(QStringLiteral("color:palette(link-visited);"));
  hint->setCursor(Qt::PointingHandCursor);
  hint->installEventFilter(this);
  hint_ = hint;
  outer->addWidget(hint);
  outer->addStretch(1);
  connect(start, &QPushButton::clicked, this, &ScoringPage::onStart);
  // Every birth change from the session overwrites the surname box with the surname sent along
  // with it.
  connect(&session_, &Session::birthChanged, this,
          [this](const BirthInput&, const QString& surname) { surname_->setText(surname); });
}

QString ScoringPage::surname() const { return noSpaces(surname_->text()); }
void ScoringPage::focusSurname() { surname_->setFocus(); }

void ScoringPage::onStart() {
  // The surname is checked before the given name, so an empty surname sends the user to the
  // profile page even when a given name is typed.
  if (surname().isEmpty()) {
    messages().information(this, ToQString(kSetProfileFirst));
    emit profileRequested();
    return;
  }
  if (noSpaces(given_->text()).isEmpty()) {
    messages().information(this, ToQString("请设置名！"));
    given_->setFocus();
    return;
  }
  // The surname's origin is loaded before the report is requested; the report receives surname and
  // given name joined with spaces removed, e.g. 王 and 小 明 give 王小明.
  session_.loadSurnameOrigin(surname());
  session_.requestScoreReport(surname() + noSpaces(given_->text()));
}

bool ScoringPage::eventFilter(QObject* obj, QEvent* e) {
  // Presses and double-clicks on either the surname box or the hint are consumed; returning true
  // keeps them from the widgets themselves.
  if ((obj == surname_ || obj == hint_) &&
      (e->type() == QEvent::MouseButtonPress || e->type() == QEvent::MouseButtonDblClick)) {
    if (e->type() == QEvent::MouseButtonDblClick && obj == surname_)
      messages().information(this, ToQString(kSetProfileFirst));
    emit profileRequested();
    return true;
  }
  return QWidget::eventFilter(obj, e);
}

}  // namespace navrelo::ui
