// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// 血型配对, 星座配对 and 生肖配对: two choices (his, hers) sent to one lookup, whose answer fills
// the page's result controls. One class; each page is a row of choices, names and its lookup.
#include <QStringList>
#include <string_view>
#include <utility>
#include <vector>

#include "divination/lookups.h"
#include "ui/tools/tool_page.h"

class QComboBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace navrelo::ui {

class LookupRunner;

struct PairingSetup {
  const char* maleCaption;
  const char* maleBox;
  const char* femaleCaption;
  const char* femaleBox;
  QStringList choices;  // both boxes; the first is chosen
  const char* button;
  const char* buttonCaption;
  std::vector<std::pair<const char*, const char*>> resultLabels;  // objectName, first text
  const char* resultBox;
  const char* status;
  divination::LookupAnswer (*lookUp)(const divination::ServiceHosts&, std::string_view male,
                                     std::string_view female, const divination::LookupOptions&);
};

PairingSetup bloodPairing();
PairingSetup signPairing();
PairingSetup animalPairing();

class PairingPage : public ToolPage {
 public:
  PairingPage(LookupRunner& lookups, PairingSetup setup, QWidget* parent = nullptr);
  bool run() override;
  bool running() const override;
  // The result box.
  QString answer() const override;

 private:
  LookupRunner& lookups_;
  PairingSetup setup_;
  QComboBox* male_;
  QComboBox* female_;
  QPushButton* go_;
  QPlainTextEdit* result_;
  QLabel* status_;
};

}  // namespace navrelo::ui
