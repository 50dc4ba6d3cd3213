// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/tools/animal_pages.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QVBoxLayout>

#include "divination/zodiac.h"
#include "ui/tools/tool_widgets.h"
#include "ui/qt_text.h"

namespace navrelo::ui {

using namespace toolkit;

// Fills the combo with the zodiac keys and selects the initial key from the divination code.
// textActivated fires only on a user's choice, so the first text is shown by the direct call at
// the end.
AnimalYearPage::AnimalYearPage(QWidget* parent) : ToolPage(parent) {
  auto* v = new QVBoxLayout(this);
  QStringList keys;
  for (const std::string& k : divination::AnimalYearKeys()) keys << ToQString(k);
  key_ = combo(this, "组合框生肖人士运程", keys, ToQString(divination::AnimalYearInitialKey()));
  key_->setMinimumWidth(220);
  auto* row = new QHBoxLayout;
  row->addWidget(label(this, "", ToQString("请选择生肖：")));
  row->addWidget(key_);
  row->addStretch(1);
  v->addLayout(row);
  text_ = textBox(this, "编辑框龙年总体运势", true);
  v->addWidget(text_, 1);
  connect(key_, &QComboBox::textActivated, this, &AnimalYearPage::showKey);
  showKey(key_->currentText());
}

// Redisplays the selected key and always reports success.
bool AnimalYearPage::run() {
  showKey(key_->currentText());
  return true;
}

QString AnimalYearPage::answer() const { return text_->toPlainText(); }

// A key that AnimalYearText does not know leaves the previous text in place.
void AnimalYearPage::showKey(const QString& key) {
  if (auto text = divination::AnimalYearText(ToUtf8(key))) text_->setPlainText(boxText(*text));
}

AnimalTablePage::AnimalTablePage(QWidget* parent) : ToolPage(parent) {
  auto* v = new QVBoxLayout(this);
  table_ = textBox(this, "编辑框12", true);
  // A monospaced CJK face gives each Chinese character two columns, so the years line up.
  QFont mono(ToQString("Noto Sans Mono CJK SC"));
  mono.setStyleHint(QFont::Monospace);
  mono.setFixedPitch(true);
  mono.setPointSize(11);
  table_->setFont(mono);
  table_->setLineWrapMode(QPlainTextEdit::NoWrap);
  // The table is built once here; run() rebuilds it from the same source on request.
  run();
  v->addWidget(table_, 1);
}

// Always true: the table depends on no input.
bool AnimalTablePage::run() {
  table_->setPlainText(boxText(divination::AnimalYearTable()));
  return true;
}

QString AnimalTablePage::answer() const { return table_->toPlainText(); }

}  // namespace navrelo::ui
