// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/pages/profile_page.h"

#include <QCheckBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QRadioButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include "db/database.h"
#include "domain/ganzhi.h"
#include "domain/sex.h"
#include "names/name_lists.h"
#include "ui/database_damage.h"
#include "profile/baby_profile.h"
#include "profile/validation.h"
#include "profile/generation_quality.h"
#include "ui/message_service.h"
#include "ui/pages/generation_quality_box.h"
#include "ui/pages/page_widgets.h"
#include "ui/qt_text.h"

namespace navrelo::ui {

using namespace pages;

// Builds the profile form inside a scroll area. The sections are surname and sex, length and fixed
// character, birth time, elements, the 23-hour rule, generation quality, then the buttons. The
// surname and auto-match controls re-run the element rules; save and delete go through onSave and
// onDeleteGenerated.
ProfilePage::ProfilePage(Session& session, QWidget* parent) : QWidget(parent), session_(session) {
  setObjectName(QStringLiteral("宝宝信息设置页"));
  // On a small or scaled screen the page scrolls rather than cutting its lower controls.
  auto* pageLayout = new QVBoxLayout(this);
  pageLayout->setContentsMargins(0, 0, 0, 0);
  auto* scroll = new QScrollArea(this);
  scroll->setObjectName(QStringLiteral("宝宝信息设置页_滚动"));
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  auto* content = new QWidget(scroll);
  // Neither the content nor the viewport fills its background, so whatever the page paints shows
  // through the scroll area.
  content->setAutoFillBackground(false);
  scroll->viewport()->setAutoFillBackground(false);
  scroll->setWidget(content);
  pageLayout->addWidget(scroll);
  auto* outer = new QVBoxLayout(content);
  outer->setContentsMargins(16, 10, 16, 10);

  auto* head = new QHBoxLayout;
  // This is a frameless, transparent line edit the user can type in. Its text picks the groups
  // that a click on the heading reveals.
  digit_ = new QLineEdit(ToQString("1、"), this);
  digit_->setObjectName(QStringLiteral("编辑框3"));
  digit_->setFixedWidth(34);
  digit_->setFrame(false);
  digit_->setStyleSheet(QStringLiteral("background:transparent;font-weight:bold;"));
  heading_ = label(this, "标签1", "请设置宝宝相关信息");
  QFont hf = heading_->font();
  hf.setPointSize(hf.pointSize() + 3);
  hf.setBold(true);
  heading_->setFont(hf);
  // The page filters the heading's events and turns a mouse press into onHeadingClicked.
  heading_->installEventFilter(this);
  head->addWidget(digit_);
  head->addWidget(heading_);
  head->addStretch(1);
  outer->addLayout(head);

  auto* grid = new QGridLayout;
  grid->setHorizontalSpacing(8);
  grid->setVerticalSpacing(8);
  grid->addWidget(label(this, "标签姓氏", "宝宝姓氏："), 0, 0);
  surname_ = new QLineEdit(this);
  surname_->setObjectName(QStringLiteral("编辑框姓氏"));
  surname_->setMaximumWidth(120);
  grid->addWidget(surname_, 0, 1);
  grid->addWidget(label(this, "标签性别", "宝宝性别："), 0, 2);
  auto* genderBox = new QWidget(this);
  auto* gl = new QHBoxLayout(genderBox);
  gl->setContentsMargins(0, 0, 0, 0);
  boy_ = new QRadioButton(ToQString("男"), genderBox);
  boy_->setObjectName(QStringLiteral("单选框男"));
  girl_ = new QRadioButton(ToQString("女"), genderBox);
  girl_->setObjectName(QStringLiteral("单选框女"));
  boy_->setChecked(true);
  gl->addWidget(boy_);
  gl->addWidget(girl_);
  gl->addStretch(1);
  grid->addWidget(genderBox, 0, 3);

  grid->addWidget(label(this, "标签名字个数", "名字总长："), 1, 0);
  length_ = combo(this, "组合框设置名字个数", {ToQString("二字"), ToQString("三字"), ToQString("四字")}, ToQString("三字"), false);
  grid->addWidget(length_, 1, 1);
  auto* fixedRow = new QWidget(this);
  auto* fl = new QHBoxLayout(fixedRow);
  fl->setContentsMargins(0, 0, 0, 0);
  fixedOn_ = new QCheckBox(ToQString("第"), fixedRow);
  fixedOn_->setObjectName(QStringLiteral("选择框自定义名字"));
  // The position counts the surname, so "2" means the first character after a one-character
  // surname. fixedPosition() reads it with toInt.
  fixedPos_ = combo(fixedRow, "组合框名字限定字位数", {"2", "3", "4"}, "2", false);
  fixedChar_ = new QLineEdit(ToQString("玉"), fixedRow);
  fixedChar_->setObjectName(QStringLiteral("编辑框限定字"));
  fixedChar_->setMaximumWidth(50);
  fl->addWidget(fixedOn_);
  fl->addWidget(fixedPos_);
  fl->addWidget(label(fixedRow, "标签限定字", "个字为"));
  fl->addWidget(fixedChar_);
  fl->addWidget(label(fixedRow, "标签限定字说明", "（名字中固定某个字，含姓氏计算位置）"));
  fl->addStretch(1);
  grid->addWidget(fixedRow, 1, 2, 1, 2);

  grid->addWidget(label(this, "标签出生日期", "出生时间(公历)："), 2, 0);
  auto* dateRow = new QWidget(this);
  auto* dl = new QHBoxLayout(dateRow);
  dl->setContentsMargins(0, 0, 0, 0);
  struct DateBox {
    const char* name;
    QStringList items;
    const char* initial;
    const char* unit;
  };
  // The five boxes run year, month, day, hour, minute. birth(), readControls and load all index
  // date_ in that order.
  const DateBox boxes[5] = {{"组合框年1", yearItems(), "2014", "年"},
                            {"组合框月1", monthItems(), "01", "月"},
                            {"组合框日1", dayItems(), "01", "日"},
                            {"组合框时1", hourItems(), "01", "时"},
                            {"组合框分1", minuteItems(), "01", "分"}};
  for (int i = 0; i < 5; ++i) {
    date_[i] = combo(dateRow, boxes[i].name, boxes[i].items, ToQString(boxes[i].initial), true);
    dl->addWidget(date_[i]);
    dl->addWidget(label(dateRow, "", boxes[i].unit));
  }
  dl->addStretch(1);
  grid->addWidget(dateRow, 2, 1, 1, 3);
  outer->addLayout(grid);

  elementGroup_ = new QGroupBox(ToQString("名字须包含的五行"), this);
  elementGroup_->setObjectName(QStringLiteral("分组框23"));
  auto* el = new QHBoxLayout(elementGroup_);
  // The checkboxes follow kElementTexts order, and their object names run 选择框3 to 选择框7 (i + 3).
  for (int i = 0; i < 5; ++i) {
    const std::string_view name = domain::kElementTexts[static_cast<size_t>(i)];
    elements_[i] = new QCheckBox(QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size())), elementGroup_);
    elements_[i]->setObjectName(QStringLiteral("选择框%1").arg(i + 3));
    el->addWidget(elements_[i]);
  }
  el->addWidget(label(elementGroup_, "标签五行提示", "(姓氏对应五行，自动勾选，不可选择)"));
  autoMatch_ = new QCheckBox(ToQString("自动匹配喜用神"), elementGroup_);
  autoMatch_->setObjectName(QStringLiteral("选择框2"));
  el->addSpacing(16);
  el->addWidget(autoMatch_);
  el->addStretch(1);
  outer->addWidget(elementGroup_);

  hourGroup_ = new QGroupBox(ToQString("农历23时处理"), this);
  hourGroup_->setObjectName(QStringLiteral("分组框24"));
  auto* hl = new QHBoxLayout(hourGroup_);
  hour23_ = new QCheckBox(ToQString("勾选后，按农历历法，23时出生的宝宝，农历日期将计算为第二天的子时"), hourGroup_);
  hour23_->setObjectName(QStringLiteral("选择框1"));
  hl->addWidget(hour23_);
  outer->addWidget(hourGroup_);

  quality_ = new GenerationQualityBox(this);
  outer->addWidget(quality_);

  auto* buttons = new QHBoxLayout;
  auto* save = button(this, "按钮保存设置", "保存设置");
  auto* chart = button(this, "按钮五行缺什么", "查看生辰八字");
  auto* calendar = button(this, "按钮12", "查询万年历");
  for (QPushButton* b : {save, chart, calendar}) {
    b->setMinimumSize(110, 32);
    buttons->addWidget(b);
  }
  buttons->addStretch(1);
  outer->addSpacing(6);
  outer->addLayout(buttons);

  auto* del = new QHBoxLayout;
  auto* delButton = button(this, "按钮16", "删除已生成名字");
  del->addWidget(label(this, "标签删除提示", "提示：如使用中途更改过宝宝信息，可删除之前缓存的名字！"));
  del->addWidget(delButton);
  del->addStretch(1);
  outer->addLayout(del);
  outer->addStretch(1);

  // Both fixed fields start disabled to match the unticked fixedOn_; toggling fixedOn_ enables or
  // disables them together.
  fixedPos_->setEnabled(false);
  fixedChar_->setEnabled(false);
  // Every surname edit re-runs the surname rule. The rule may rewrite the text and check or lock
  // element boxes.
  connect(surname_, &QLineEdit::textChanged, this, [this] { applySurnameRule(); });
  connect(fixedOn_, &QCheckBox::toggled, this, [this](bool on) {
    fixedPos_->setEnabled(on);
    fixedChar_->setEnabled(on);
  });
  // This listens for clicked, not toggled, so load's setChecked does not fire it; load calls
  // applyAutoMatch itself.
  connect(autoMatch_, &QCheckBox::clicked, this, [this] { applyAutoMatch(); });
  connect(save, &QPushButton::clicked, this, &ProfilePage::onSave);
  connect(chart, &QPushButton::clicked, this, [this] { session_.requestPage(PageBirthChart); });
  connect(calendar, &QPushButton::clicked, this, [this] { session_.requestWindow(AuxWindow::LunarClock); });
  connect(delButton, &QPushButton::clicked, this, &ProfilePage::onDeleteGenerated);
}

QString ProfilePage::surnameText() const { return noSpaces(surname_->text()); }
void ProfilePage::setSurnameText(const QString& s) { surname_->setText(s); }
bool ProfilePage::boy() const { return boy_->isChecked(); }
QString ProfilePage::lengthText() const { return length_->currentText(); }
bool ProfilePage::fixedOn() const { return fixedOn_->isChecked(); }
// The box is not editable and holds "2" to "4", so the value is one of those numbers.
int ProfilePage::fixedPosition() const { return fixedPos_->currentText().toInt(); }
QString ProfilePage::fixedChar() const { return noSpaces(fixedChar_->text()); }
std::array<bool, 5> ProfilePage::elements() const {
  std::array<bool, 5> out{};
  for (int i = 0; i < 5; ++i) out[i] = elements_[i]->isChecked();
  return out;
}
// Year to minute are in box order, followed by the 23-hour flag and the sex text for the ticked
// radio.
BirthInput ProfilePage::birth() const {
  return {date_[0]->currentText(), date_[1]->currentText(), date_[2]->currentText(), date_[3]->currentText(),
          date_[4]->currentText(), hour23_->isChecked(), ToQString(domain::sexText(domain::sexOf(boy())))};
}
void ProfilePage::focusSurname() { surname_->setFocus(); }
quality::QualitySwitches ProfilePage::qualitySwitches() const { return quality_->switches(); }
bool ProfilePage::skipCaution() const { return quality_->value().skipFailing; }

namespace {

// Reads the controls' raw texts: the surname and fixed character keep any spaces, unlike
// surnameText and fixedChar. It is used by profile(), by load as the base, and by onSave.
profile::BabyProfile readControls(const ProfilePage& page, QLineEdit* surname, QLineEdit* fixedChar,
                                  QComboBox* fixedPos, const std::array<QComboBox*, 5>& date, QCheckBox* autoMatch,
                                  QCheckBox* hour23) {
  profile::BabyProfile p;
  p.surname = ToUtf8(surname->text());
  p.gender = domain::sexText(domain::sexOf(page.boy()));
  p.nameLength = ToUtf8(page.lengthText());
  p.customChar = page.fixedOn();
  p.fixedPosition = ToUtf8(fixedPos->currentText());
  p.fixedChar = ToUtf8(fixedChar->text());
  p.year = ToUtf8(date[0]->currentText());
  p.month = ToUtf8(date[1]->currentText());
  p.day = ToUtf8(date[2]->currentText());
  p.hour = ToUtf8(date[3]->currentText());
  p.minute = ToUtf8(date[4]->currentText());
  p.elements = page.elements();
  p.autoMatch = autoMatch->isChecked();
  p.lateHourNextDay = hour23->isChecked();
  return p;
}

}  // namespace

profile::BabyProfile ProfilePage::profile() const {
  return readControls(*this, surname_, fixedChar_, fixedPos_, date_, autoMatch_, hour23_);
}

void ProfilePage::load() {
  // With no data directory, the form keeps its built-in values and nothing is announced.
  if (session_.dataDirectory().isEmpty()) return;
  // The current form values are passed to loadProfileFile as the base profile. The quality
  // settings are loaded before the profile file is checked, so they are restored even when that
  // file has a problem.
  const profile::BabyProfile base = readControls(*this, surname_, fixedChar_, fixedPos_, date_, autoMatch_, hour23_);
  quality_->setValue(profile::loadGenerationQuality(session_.dataPath() / profile::kProgramSettingsFile));
  const auto iniFile = session_.dataPath() / profile::kIniFile;
  // A problem with the file goes to the status line, and loading stops with the form unchanged.
  if (const std::string why = profile::profileFileProblem(iniFile); !why.empty()) {
    session_.requestStatus(ToQString(why));
    return;
  }
  const auto loaded = profile::loadProfileFile(iniFile, base);
  // A load that returns nothing stops silently; nothing is announced.
  if (!loaded) return;
  const profile::BabyProfile& p = *loaded;
  surname_->setText(ToQString(p.surname));  // runs the element-lock rule first
  length_->setCurrentText(ToQString(p.nameLength));
  (domain::parseSex(p.gender) == domain::Sex::Boy ? boy_ : girl_)->setChecked(true);
  const std::string* parts[5] = {&p.year, &p.month, &p.day, &p.hour, &p.minute};
  for (int i = 0; i < 5; ++i) date_[i]->setCurrentText(ToQString(*parts[i]));
  // Setting this fires toggled, which enables or disables the fixed position and character.
  fixedOn_->setChecked(p.customChar);
  fixedPos_->setCurrentText(ToQString(p.fixedPosition));
  fixedChar_->setText(ToQString(p.fixedChar));
  // The saved element ticks replace what the surname rule ticked; the locks the rule set stay as
  // they are.
  for (int i = 0; i < 5; ++i) elements_[i]->setChecked(p.elements[i]);
  autoMatch_->setChecked(p.autoMatch);
  hour23_->setChecked(p.lateHourNextDay);
  // The saved birth time, not the form's default date, gives the favourable element, and
  // auto-match ticks that chart's elements from the start.
  if (autoMatch_->isChecked()) applyAutoMatch();
  else recomputeFavourable();
  // Called last, so birthChanged listeners get the loaded birth time and surname.
  announce();
}

void ProfilePage::announce() { session_.announceBirth(birth(), surnameText()); }

// Works out the favourable elements from the year, month, day and hour in the boxes and stores the
// result in the session.
void ProfilePage::recomputeFavourable() {
  profile::BabyProfile p;
  const BirthInput b = birth();
  p.year = ToUtf8(b.year);
  p.month = ToUtf8(b.month);
  p.day = ToUtf8(b.day);
  p.hour = ToUtf8(b.hour);
  session_.setFavourableElements(ToQString(profile::favourableElementsOf(p)));
}

void ProfilePage::applySurnameRule() {
  // When the rule returns nothing, the text and boxes stay as they are. Otherwise the rule's
  // surname and its checked and locked states for the five boxes are applied.
  const auto r = profile::applySurnameRule(ToUtf8(surname_->text()), profile::characterElements());
  if (!r) return;
  if (surname_->text() != ToQString(r->surname)) {
    // Signals are blocked so that rewriting the text does not fire textChanged and run this rule
    // again.
    QSignalBlocker b(surname_);
    surname_->setText(ToQString(r->surname));
  }
  for (int i = 0; i < 5; ++i) {
    elements_[i]->setChecked(r->boxes.checked[i]);
    elements_[i]->setEnabled(!r->boxes.locked[i]);
  }
}

void ProfilePage::applyAutoMatch() {
  // The birth time in the boxes now, saved or not, gives the elements to tick.
  recomputeFavourable();
  // The rule gets the boxes' present ticks and locks (a disabled box counts as locked). Only the
  // ticks it returns are applied; the locks stay as they were.
  profile::ElementBoxes boxes;
  for (int i = 0; i < 5; ++i) {
    boxes.checked[i] = elements_[i]->isChecked();
    boxes.locked[i] = !elements_[i]->isEnabled();
  }
  const auto out =
      profile::applyAutoMatch(boxes, autoMatch_->isChecked(), ToUtf8(session_.favourableElements()));
  for (int i = 0; i < 5; ++i) elements_[i]->setChecked(out.checked[i]);
}

void ProfilePage::onHeadingClicked() {
  // The digit in 编辑框3 (ASCII or full width) picks the hidden group to reveal.
  const QString t = digit_->text();
  // 0xFF15 and 0xFF16 are the full-width 5 and 6. A text holding both digits reveals both groups.
  if (t.contains(QLatin1Char('5')) || t.contains(QChar(0xFF15))) elementGroup_->show();
  if (t.contains(QLatin1Char('6')) || t.contains(QChar(0xFF16))) hourGroup_->show();
}

bool ProfilePage::eventFilter(QObject* obj, QEvent* e) {
  if (obj == heading_ && e->type() == QEvent::MouseButtonPress) {
    onHeadingClicked();
    // Returning true consumes the press, so the label gets no other handling of it.
    return true;
  }
  return QWidget::eventFilter(obj, e);
}

void ProfilePage::onSave() {
  // Save runs in this order: read the form, prepare and check it, write the cleaned texts back,
  // apply the elements, then write the profile file, the quality settings, and update the session.
  profile::BabyProfile p = readControls(*this, surname_, fixedChar_, fixedPos_, date_, autoMatch_, hour23_);
  profile::ElementBoxes boxes;
  for (int i = 0; i < 5; ++i) {
    boxes.checked[i] = elements_[i]->isChecked();
    boxes.locked[i] = !elements_[i]->isEnabled();
  }
  const profile::SaveOutcome out = profile::prepareSave(p, boxes);
  // The texts without their spaces go back into the boxes whatever the outcome.
  {
    // The blocker keeps applySurnameRule from running on this write-back and re-ticking the boxes
    // before out.boxes is applied.
    QSignalBlocker b(surname_);
    surname_->setText(ToQString(p.surname));
  }
  fixedChar_->setText(ToQString(p.fixedChar));
  // The too-many-elements message still counts as the fields passing: the favourable elements and
  // ticks are applied, but save stops below because check.ok is false.
  const bool fieldsPassed = out.check.ok || out.check.message == profile::kMsgTooManyElements;
  if (fieldsPassed) {
    session_.setFavourableElements(ToQString(out.favourableElements));
    for (int i = 0; i < 5; ++i) elements_[i]->setChecked(out.boxes.checked[i]);
    if (out.notice) messages().information(this, ToQString(profile::kMsgSpeedNotice));
  }
  if (!out.check.ok) {
    messages().information(this, ToQString(out.check.message));
    // The focus target is found by object name anywhere in the window, not only on this page.
    if (QWidget* w = window()->findChild<QWidget*>(ToQString(out.check.focus))) w->setFocus();
    return;
  }
  const auto iniFile = session_.dataPath() / profile::kIniFile;
  // The profile on disk is read before it is overwritten, so the surname change can be detected
  // afterwards.
  const auto before = profile::loadProfileFile(iniFile);
  std::error_code ec;
  // A failure to create the folder is ignored here; saveProfileFile reports the write failure that
  // follows from it.
  std::filesystem::create_directories(session_.dataPath(), ec);
  if (auto w = profile::saveProfileFile(iniFile, p); !w) {
    // Nothing else changes: the saved profile on disk is still the old one.
    messages().warning(this, ToQString(w.message), ToQString("保存设置"));
    return;
  }
  // The profile is saved; a failure here loses only this choice, and says so.
  if (auto w = profile::saveGenerationQuality(session_.dataPath() / profile::kProgramSettingsFile, quality_->value()); !w)
    messages().warning(this, ToQString("“") + quality_->title() + ToQString("”未能保存：") + ToQString(w.message), ToQString("保存设置"));
  session_.setCurrentSurname(ToQString(p.surname));
  session_.loadSurnameOrigin(ToQString(p.surname));
  announce();
  // The second argument is true when there was no earlier profile or its surname differs from the
  // saved one.
  emit saved(ToQString(p.surname), !before || before->surname != p.surname);
}

void ProfilePage::onDeleteGenerated() {
  const QString surname = surnameText();
  // Nothing happens unless the user confirms the question built for this surname.
  if (!messages().confirm(this, ToQString(names::DeleteNamesQuestion(ToUtf8(surname))), ToQString("特别提示"))) return;
  // The generated names are only deleted when the session has an open database. A failed deletion
  // shows its message and returns before the completion message.
  if (db::Database* d = session_.database()) {
    if (const auto deleted = names::DeleteGeneratedNames(*d, ToUtf8(surname)); !deleted) {
      ShowFailure(deleted.failure(),
                  [this](const QString& m) { messages().warning(this, ToQString("删除失败：") + m, ToQString("特别提示")); });
      return;
    }
  }
  messages().information(this, ToQString("删除完毕！"));
}

}  // namespace navrelo::ui
