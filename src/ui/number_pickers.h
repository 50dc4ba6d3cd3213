// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The modal pickers of the numerology filter: the 81-number picker (a 天格 instance and one
// shared by 人格, 地格, 外格, 总格) and the three-talent picker "三才筛选". "确定" hands back the
// ticked first columns, each followed by ","; closing otherwise changes nothing.
#include <QDialog>
#include <QStringList>
#include <vector>

class QCheckBox;
class QTreeWidget;

namespace navrelo::ui {

class GridNumberPickerWindow : public QDialog {
  Q_OBJECT
 public:
  // rows: the N81 table (num, yy, jx, as, content) in stored order.
  GridNumberPickerWindow(bool tianInstance, const std::vector<QStringList>& rows,
                         QWidget* parent = nullptr);
  QString resultText() const;
  QTreeWidget* list() const { return list_; }
  // The class lists of the boxes 大吉 吉 半吉 凶 大凶.
  static std::vector<int> classNumbers(int cls, bool tianInstance);

 signals:
  void chosen(const QString& text);

 private:
  QTreeWidget* list_;
};

class TalentPickerWindow : public QDialog {
  Q_OBJECT
 public:
  // rows: the SC table (title, jx) in stored order.
  TalentPickerWindow(const std::vector<QStringList>& rows, QWidget* parent = nullptr);
  QString resultText() const;
  QTreeWidget* list() const { return list_; }

 signals:
  void chosen(const QString& text);

 private:
  QTreeWidget* list_;
};

}  // namespace navrelo::ui
