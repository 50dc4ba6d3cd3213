// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// 汉字字典: the box 分组框20 that looks a character up and shows its page. It lies over the
// inner tab control (its tab is left empty) and has a lookup of its own, apart from the online
// lookups of the other pages.
#include <QPointer>
#include <cstdint>
#include <functional>

#include "ui/character_page.h"
#include "ui/run_controller.h"
#include "ui/tools/tool_page.h"

class QGroupBox;
class QLabel;
class QLineEdit;

namespace navrelo::ui {

class HtmlView;

class DictionaryPage : public ToolPage {
  Q_OBJECT
 public:
  // Looks a character up and returns the page file to show, or why there is none. It may
  // take long (an online dictionary) and is called off the GUI thread.
  using Lookup = std::function<CharacterPage(const QString& character)>;
  // Starts a lookup that answers later through `done` on the GUI thread; returns false when it
  // could not start (another lookup of its owner runs).
  using AsyncLookup =
      std::function<bool(const QString& character, std::function<void(const CharacterPage& page)> done)>;

  // With neither lookup, every lookup fails (and says so).
  DictionaryPage(Lookup lookUp, AsyncLookup asyncLookUp, QWidget* parent = nullptr);
  ~DictionaryPage() override;

  // Looks up 编辑框2 (查字典); false when one is still running or the box is empty.
  bool run() override;
  bool running() const override { return running_; }
  // The status line when it says something (a refusal or a failure), else the page shown.
  QString answer() const override;
  void stop() override;

 signals:
  // A lookup finished and 超文本浏览框2 shows its page.
  void characterShown(const QString& page);

 private:
  void finish(const QString& character, const CharacterPage& page);

  Lookup lookUp_;
  AsyncLookup asyncLookUp_;
  QLineEdit* character_;
  HtmlView* view_;
  QLabel* status_;
  RunController<char> run_;
  QString failure_;  // what the running lookup threw
  bool running_ = false;
};

}  // namespace navrelo::ui
