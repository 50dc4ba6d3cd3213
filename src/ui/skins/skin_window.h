// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// SkinWindow: twelve skin buttons, each with a small preview of its colours, and the default.
// A click applies the skin at once and remembers it in the data folder.
#include <QWidget>
#include <functional>

namespace navrelo::ui {

class SkinWindow : public QWidget {
  Q_OBJECT
 public:
  // dataFolder() gives the folder skin.ini lives in (known only once the data folder is open);
  // report(text) shows a failure in the owner's status line.
  SkinWindow(std::function<QString()> dataFolder, std::function<void(const QString&)> report,
             QWidget* parent = nullptr);

 private:
  void choose(const QString& id);
  std::function<QString()> dataFolder_;
  std::function<void(const QString&)> report_;
};

}  // namespace navrelo::ui
