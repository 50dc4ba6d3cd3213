// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/pages/mode_page.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QRadioButton>
#include <QTextEdit>
#include <QVBoxLayout>
#include <array>
#include <utility>

#include "domain/mode.h"
#include "ui/pages/page_widgets.h"
#include "ui/qt_text.h"

namespace navrelo::ui {

using namespace pages;

namespace {

// One radio choice: the value mode() returns, the radio's object name, its caption and the word
// modeWord() returns.
struct ModeChoice {
  NamingMode mode;
  std::string_view objectName;
  std::string_view caption;
  std::string_view word;
};
// Every naming mode, with its words from the mode table; then the two tools.
template <size_t... I>
constexpr std::array<ModeChoice, sizeof...(I) + 2> choices(std::index_sequence<I...>) {
  // The pack expansion builds the array at compile time: one entry per row of kNameModes in table
  // order, then the two tools. kChoices[i] and radios_[i] always describe the same choice, and
  // mode() and modeWord() rely on that.
  return {{{domain::kNameModes[I].mode, domain::kNameModes[I].radio, domain::kNameModes[I].label,
            domain::kNameModes[I].word}...,
           {ModeTool::English, "单选框取英文名", "取英文名", "英文"},
           {ModeTool::Nickname, "单选框起小名", "起小名", "小名"}}};
}
constexpr auto kChoices = choices(std::make_index_sequence<domain::kNameModes.size()>());

const char* kIntro =
    "欢迎使用 Navrelo 取名软件\n\n"
    "一、宝宝信息：填写姓氏、性别、名字总长、出生日期与时辰，可固定名字中的某一个字，"
    "并可指定名字须包含的五行；勾选“自动匹配喜用神”后，软件按生辰八字推算的喜用神自动勾选五行。\n\n"
    "二、生成名字：经典模式从常用字库中随机组合；高分模式只保留高分名字；明星字库采用明星常用字；"
    "诗词模式从古诗词中挑选汉字；组合模式用你自己输入的汉字两两组合。每个名字都附带拼音、五行、"
    "简体与康熙笔画、五格数理与评分。\n\n"
    "三、名字评分：按《康熙字典》笔画计算天格、人格、地格、外格、总格，结合八十一数理与三才配置"
    "给出详细解析与分数。\n\n"
    "四、生辰八字：列出四柱、纳音、五行个数与旺衰，给出喜用神与取名建议。\n\n"
    "五、名字管理：超级筛选、数理筛选、自选列表（可保存评分报告）、导出为文本或电子表格。\n\n"
    "六、其他：新华字典、姓氏起源、英文名、小名、紫微斗数、星座运程与万年历。\n\n"
    "使用步骤：1、设置宝宝信息 → 2、选择取名模式 → 3、生成名字 → 双击名字查看详细解释。";

}  // namespace

// Builds the read-only introduction, which fills the page, above a fixed-height row. The row holds
// the two step buttons with the mode group between them. Both buttons are only passed on as
// signals.
ModePage::ModePage(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("模式选择页"));
  auto* outer = new QVBoxLayout(this);
  // The introduction fills the page; the mode row keeps its height at the bottom.
  outer->setContentsMargins(0, 0, 4, 38);
  outer->setSpacing(6);
  intro_ = new QTextEdit(this);
  intro_->setObjectName(QStringLiteral("编辑框1"));
  intro_->setReadOnly(true);
  intro_->setPlainText(ToQString(kIntro));
  outer->addWidget(intro_, 1);

  auto* modeRow = new QWidget(this);
  modeRow_ = modeRow;
  modeRow->setFixedHeight(66);
  auto* row = new QHBoxLayout(modeRow);
  row->setContentsMargins(4, 0, 6, 0);
  auto* setBaby = button(modeRow, "按钮设置宝宝信息", "1、设置宝宝信息");
  auto* group = new QGroupBox(ToQString("2、选择相应的取名模式"), modeRow);
  group->setObjectName(QStringLiteral("分组框模式选择"));
  choices_ = new QGridLayout(group);
  choices_->setContentsMargins(6, 2, 6, 2);
  choices_->setHorizontalSpacing(6);
  choices_->setVerticalSpacing(0);
  for (const ModeChoice& c : kChoices) {
    radios_.push_back(new QRadioButton(ToQString(c.caption), group));
    radios_.back()->setObjectName(ToQString(c.objectName));
  }
  // choiceRows_ starts at 0, so this first call always lays the radios into the grid.
  flowChoices();
  // All radios share the group as parent, so they are exclusive; the first kChoices entry starts
  // ticked.
  radios_[0]->setChecked(true);
  auto* generate = button(modeRow, "按钮生成", "3、生成名字");
  for (QPushButton* b : {setBaby, generate}) {
    b->setMinimumHeight(36);
    QFont f = b->font();
    f.setBold(true);
    b->setFont(f);
  }
  row->addWidget(setBaby);
  row->addWidget(group, 1);
  row->addWidget(generate);
  outer->addWidget(modeRow);
  connect(setBaby, &QPushButton::clicked, this, &ModePage::profileRequested);
  connect(generate, &QPushButton::clicked, this, &ModePage::generateRequested);
}

void ModePage::resizeEvent(QResizeEvent* e) {
  QWidget::resizeEvent(e);
  flowChoices();
}

void ModePage::flowChoices() {
  // One row at the designed width; a narrow window (a small or scaled screen) wraps the
  // choices instead of cutting their captions.
  int need = 0;
  // need is the width the choices take in a single row: each radio's size hint plus the grid
  // spacing.
  for (QRadioButton* r : radios_) need += r->sizeHint().width() + choices_->horizontalSpacing();
  QWidget* group = choices_->parentWidget();
  // Room left beside the two step buttons, the margins and the group's frame.
  QLayout* row = modeRow_->layout();
  // others is the width the row spends on anything but the group: its margins, two spacings, 16
  // pixels for the group frame, and the size hints of the other widgets in the row.
  int others = row->contentsMargins().left() + row->contentsMargins().right() + 2 * row->spacing() + 16;
  for (int i = 0; i < row->count(); ++i)
    if (QWidget* w = row->itemAt(i)->widget(); w && w != group) others += w->sizeHint().width();
  const int room = width() - others;
  const int count = static_cast<int>(std::size(radios_));
  int rows = 1;
  while (rows < 3 && need / rows > room) ++rows;
  // When the row count is unchanged the grid is left alone, so most resizes do no layout work.
  if (rows == choiceRows_) return;
  choiceRows_ = rows;
  const int perRow = (count + rows - 1) / rows;
  for (QRadioButton* r : radios_) choices_->removeWidget(r);
  for (int i = 0; i < count; ++i) choices_->addWidget(radios_[i], i / perRow, i % perRow);
  // One row keeps the 66-pixel height; more rows use 40 + 22 × rows, which is 84 for two and 106
  // for three.
  modeRow_->setFixedHeight(rows == 1 ? 66 : 40 + 22 * rows);
}

// If no radio is ticked, it falls back to Classic. In that case modeWord and checkedRadioName
// return empty strings.
NamingMode ModePage::mode() const {
  for (size_t i = 0; i < std::size(kChoices); ++i)
    if (radios_[i]->isChecked()) return kChoices[i].mode;
  return domain::NameMode::Classic;
}

QString ModePage::modeWord() const {
  for (size_t i = 0; i < std::size(kChoices); ++i)
    if (radios_[i]->isChecked()) return ToQString(kChoices[i].word);
  return {};
}

QString ModePage::checkedRadioName() const {
  for (QRadioButton* r : radios_)
    if (r->isChecked()) return r->objectName();
  return {};
}

}  // namespace navrelo::ui
