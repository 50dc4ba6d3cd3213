// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// One page of the tools page's inner tab control: its controls and its one main action.
#include <QString>
#include <QWidget>

namespace navrelo::ui {

// Menu items of 卷帘式菜单1, which are also the page indexes of 高级选择夹2 and the rows of the
// tool page table.
enum ToolsItem {
  ToolsAlmanac = 0,
  ToolsFestivals = 1,
  ToolsGender = 2,
  ToolsBloodPairing = 3,
  ToolsAnimalYear = 4,
  ToolsAnimalTable = 5,
  ToolsFingerprint = 6,
  ToolsSignPairing = 7,
  ToolsDictionary = 8,
  ToolsNumber = 9,
  ToolsAnimalPairing = 10,
  ToolsSurnameOrigin = 11,
};

class ToolPage : public QWidget {
  Q_OBJECT
 public:
  using QWidget::QWidget;

  // The page's main action on what its controls hold now (as its button does); false when
  // nothing was started: an input check refused it, or another lookup is still running.
  virtual bool run() = 0;
  // True while work started by run() has not answered yet.
  virtual bool running() const { return false; }
  // The answer the page shows now, as text (empty: none yet).
  virtual QString answer() const = 0;
  // The menu has just chosen this page.
  virtual void chosen() {}
  // The window closes: work under way ends now, its answer unseen.
  virtual void stop() {}
};

}  // namespace navrelo::ui
