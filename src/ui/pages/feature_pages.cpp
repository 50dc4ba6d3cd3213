#include "ui/pages/feature_pages.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "ui/pages/page_widgets.h"

namespace navrelo::ui {

using namespace pages;

namespace {
QWidget* emptyPage(const char* objectName) {
  auto* page = new QWidget;
  page->setObjectName(u8(objectName));
  return page;
}
}  // namespace

QWidget* createFortunePage(Session& session) { return new FortunePage(session); }
QWidget* createToolsPage(Session&) { return emptyPage("趣味工具页"); }
QWidget* createZiWeiPage(Session&) { return emptyPage("紫微排盘页"); }

FortunePage::FortunePage(Session& session, QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("名字评分页"));
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 10, 16, 0);
  auto* row = new QHBoxLayout;
  row->addStretch(1);
  // The group keeps its place at the right edge.
  auto* group = new QGroupBox(u8("∨运程测式∨"), this);
  group->setObjectName(QStringLiteral("分组框运程"));
  group->setFixedSize(180, 60);
  auto* l = new QHBoxLayout(group);
  date_[0] = combo(group, "组合框名字评分年", yearItems(), QStringLiteral("2014"), true);
  date_[1] = combo(group, "组合框名字评分月", monthItems(), QStringLiteral("01"), true);
  date_[2] = combo(group, "组合框名字评分日", dayItems(), QStringLiteral("01"), true);
  for (QComboBox* c : date_) l->addWidget(c);
  row->addWidget(group);
  outer->addLayout(row);
  outer->addStretch(1);
  connect(&session, &Session::birthChanged, this, [this](const BirthInput& b, const QString&) {
    date_[0]->setCurrentText(b.year);
    date_[1]->setCurrentText(b.month);
    date_[2]->setCurrentText(b.day);
  });
}

}  // namespace navrelo::ui
