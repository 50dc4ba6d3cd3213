// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The result pages of the random modes (5 高分模式, 7 经典模式, 9 明星模式): a name list with the
// buttons under it. One class; each page is described by a ResultListLayout.
#include <QWidget>
#include <vector>

#include "ui/run_controller.h"
#include "ui/session.h"

class QLabel;

namespace navrelo::ui {

class NameList;

enum class ResultButton { Again, Sort, Copy, ExportText, ExportCsv, Attributes };

// The page index, the list's objectName and the 模式 of its rows are the mode's (domain/mode.h).
struct ResultListLayout {
  domain::NameMode mode;
  const char* pageName;   // objectName of the page
  bool classic = false;   // the single-column list of names without header
  bool highScoreHeader = false;
  bool counters = false;  // "名字已生成：" / "距名字完成还差："
  struct Button {
    ResultButton action;
    const char* objectName;
    const char* caption;
  };
  std::vector<Button> buttons;
  bool sortOnHeaderClick = false;
};

// The three pages as the window builds them.
ResultListLayout highScoreLayout();
ResultListLayout classicLayout();
ResultListLayout celebrityLayout();

class ResultListPage : public QWidget {
  Q_OBJECT
 public:
  ResultListPage(Session& session, ResultListLayout layout, QWidget* parent = nullptr);
  ~ResultListPage() override;

  NameList* list() const { return list_; }
  domain::NameMode mode() const { return layout_.mode; }
  int pageIndex() const { return domain::resultPageOf(layout_.mode); }
  QString modeWord() const;
  void setCounters(int done, int planned);
  // "按评分排序": the stored names of the surname in this mode, best first (on a worker).
  void sortByScore();
  bool sorting() const { return sort_.busy(); }

 signals:
  void againRequested();  // "再次生成"

 private:
  void onButton(ResultButton action);

  Session& session_;
  ResultListLayout layout_;
  NameList* list_ = nullptr;
  QLabel* done_ = nullptr;
  QLabel* left_ = nullptr;
  RunController<QStringList> sort_;
  QString sortSurname_;  // the surname of the sorted rows (their 品质 reads it)
};

}  // namespace navrelo::ui
