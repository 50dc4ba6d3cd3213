// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/tools/gender_page.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "divination/gender.h"
#include "ui/tools/lookup_runner.h"
#include "ui/tools/tool_widgets.h"
#include "ui/qt_text.h"

namespace navrelo::ui {

using namespace toolkit;

namespace {
// The texts keep their \r\n breaks and go through boxText before they are shown.
constexpr const char* kIntro =
    "想预测一下，你们会生个男宝宝或是女宝宝吗？\r\n\r\n测算数据来自《清宫珍藏的生男生女预测表》，仅供参考，请勿太信！ "
    "怀孕月份以\r\n\r\n农历为准。遇闰月，上半月以上个月份计算，下半月以下个月份计算。";
constexpr const char* kHint =
    "年龄为母亲虚岁，月份指怀孕月份，农历为准。遇闰月，上半月以上个月份计算，下半月以下个月份计算。";
}  // namespace

GenderPage::GenderPage(LookupRunner& lookups, QWidget* parent) : ToolPage(parent), lookups_(lookups) {
  auto* v = new QVBoxLayout(this);
  auto* intro = label(this, "标签生男生女说明", boxText(kIntro));
  intro->setWordWrap(true);
  v->addWidget(intro);

  auto* q1 = new QGroupBox(ToQString("要预测宝宝性别"), this);
  q1->setObjectName(ToQString("分组框生男生女1"));
  // Two rows, so that every caption shows whole at the designed window size.
  auto* q1v = new QVBoxLayout(q1);
  auto* r1 = new QHBoxLayout;
  auto* r1b = new QHBoxLayout;
  name_ = lineEdit(q1, "编辑框生男生女名字", 80);
  // The age and month lists start empty; chosen() fills them each time the page is shown.
  age_ = combo(q1, "组合框生男生女岁数", {}, QString(), true);
  month_ = combo(q1, "组合框生男生女月", {}, QString(), true);
  go_ = lookupButton(q1, "按钮开始推算男女", "开始推算");
  r1->addWidget(label(q1, "", ToQString("我的芳名叫：")));
  r1->addWidget(name_);
  r1->addWidget(label(q1, "", ToQString("，今年芳龄(虚岁)是:")));
  r1->addWidget(age_);
  r1->addStretch(1);
  r1b->addWidget(label(q1, "", ToQString("，怀孕的月份(农历)是")));
  r1b->addWidget(month_);
  r1b->addWidget(label(q1, "", ToQString("月")));
  r1b->addWidget(go_);
  r1b->addStretch(1);
  q1v->addLayout(r1);
  q1v->addLayout(r1b);
  status_ = statusLine(q1, "标签生男生女状态");
  q1v->addWidget(status_);
  v->addWidget(q1);

  auto* q2 = new QGroupBox(ToQString("我要查询适合怀孕的月份"), this);
  q2->setObjectName(ToQString("分组框生男生女2"));
  auto* q2v = new QVBoxLayout(q2);
  auto* r2 = new QHBoxLayout;
  auto* r2b = new QHBoxLayout;
  wishName_ = lineEdit(q2, "编辑框生男生女名字1", 80);
  wishAge_ = combo(q2, "组合框生男生女岁数1", {}, QString(), true);
  wishSex_ = combo(q2, "组合框生男生女男女", {ToQString("小王子"), ToQString("小公主")}, ToQString("小王子"), true);
  auto* wishGo = new QPushButton(ToQString("开始推算"), q2);
  wishGo->setObjectName(ToQString("按钮开始想要男女推算"));
  r2->addWidget(label(q2, "", ToQString("我的芳名叫：")));
  r2->addWidget(wishName_);
  r2->addWidget(label(q2, "", ToQString("，今年芳龄(虚岁)是:")));
  r2->addWidget(wishAge_);
  r2->addStretch(1);
  r2b->addWidget(label(q2, "", ToQString("，我计划生个：")));
  r2b->addWidget(wishSex_);
  r2b->addWidget(wishGo);
  r2b->addStretch(1);
  q2v->addLayout(r2);
  q2v->addLayout(r2b);
  v->addWidget(q2);

  auto* hint = label(this, "标签生男生女提示", ToQString(kHint));
  hint->setWordWrap(true);
  hint->setStyleSheet(ToQString("color:palette(link);"));
  v->addWidget(hint);
  result_ = textBox(this, "编辑框生男生女查询结果", false);
  v->addWidget(result_, 1);

  // The boy/girl box is wider (90) than the number boxes (64) so its captions fit.
  for (QComboBox* c : {age_, month_, wishAge_, wishSex_}) c->setFixedWidth(c == wishSex_ ? 90 : 64);
  // These defaults are set before the lists are filled; chosen() keeps each current text across
  // its refill.
  age_->setCurrentText(ToQString("22"));
  month_->setCurrentText(ToQString("1"));
  wishAge_->setCurrentText(ToQString("22"));
  connect(go_, &QPushButton::clicked, this, [this] { run(); });
  // Question 2 calls answerWish directly instead of run(), so it needs no worker and is not
  // refused while a lookup runs.
  connect(wishGo, &QPushButton::clicked, this, &GenderPage::answerWish);
}

void GenderPage::chosen() {
  // Each showing refills the lists, so every value is there exactly once; typed texts stay.
  const auto refill = [](QComboBox* c, const QStringList& items) {
    // The text is saved before clear(), which empties the current text along with the items.
    const QString text = c->currentText();
    c->clear();
    c->addItems(items);
    c->setCurrentText(text);
  };
  // The lists are rebuilt rather than added to, so showing the page again does not repeat items.
  refill(month_, numberItems(1, 12));
  refill(age_, numberItems(divination::kFirstTableAge, divination::kLastTableAge));
  refill(wishAge_, numberItems(divination::kFirstTableAge, divination::kLastTableAge));
}

bool GenderPage::run() {
  // This refuses while any page's lookup runs on the shared runner.
  if (lookups_.refuseWhileRunning(status_)) return false;
  const LookupPlaces places = lookups_.places();
  lookups_.start(
      status_, go_,
      [n = noSpaces(name_->text()), age = noSpaces(age_->currentText()), month = noSpaces(month_->currentText()),
       places](const CancelToken& tok) {
        return divination::LookUpSexPrediction(hostsOf(places), n, age, month, optionsFor(tok));
      },
      [this](const LookupRunner::Answer& a) { showAnswer(this, status_, a); });
  return true;
}

bool GenderPage::running() const { return lookups_.running(); }

QString GenderPage::answer() const { return result_->toPlainText(); }

void GenderPage::answerWish() {
  // The box is emptied first, so answer() never returns the old result mixed with the new one.
  result_->clear();
  // The copy is needed because remove changes its string in place and t is const.
  const auto clean = [](const QString& t) { return ToUtf8(QString(t).remove(QLatin1Char(' '))); };
  const std::string text = divination::ConceptionAnswerText(clean(wishName_->text()), clean(wishAge_->currentText()),
                                                            clean(wishSex_->currentText()));
  // Unlike question 1, this answer is computed on the GUI thread and shown at once.
  result_->setPlainText(boxText(text));
}

}  // namespace navrelo::ui
