// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/number_pickers.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QRegularExpression>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "domain/luck.h"
#include <set>

#include "names/filters.h"

namespace navrelo::ui {

namespace {

// Rows are read top to bottom, so the ticked first columns reach names::PickerText in list order;
// for the 81-number list that order is ascending number.
QString checkedFirstColumns(const QTreeWidget* list) {
  std::vector<std::string> checked;
  for (int i = 0; i < list->topLevelItemCount(); ++i) {
    const QTreeWidgetItem* it = list->topLevelItem(i);
    if (it->checkState(0) == Qt::Checked) checked.push_back(it->text(0).toStdString());
  }
  return QString::fromStdString(names::PickerText(checked));
}

// The table texts carry HTML line breaks (and the odd tag) meant for the report pages; a list
// cell shows plain text, so the breaks become spaces and the full text with its lines is the
// cell's tooltip.
QString plainCell(const QString& html, QString* lines = nullptr) {
  // Static, so each pattern is compiled once; the break pattern accepts spaces and an optional
  // slash in any case, as in <br>, <BR/> or < br / >.
  static const QRegularExpression br(QStringLiteral("<\\s*br\\s*/?\\s*>"), QRegularExpression::CaseInsensitiveOption);
  static const QRegularExpression tag(QStringLiteral("<[^>]*>"));
  QString broken = html;
  // Breaks become newlines before any tag is stripped; stripping first would delete each <br> and
  // run its lines together. For example "吉<br>旺" leaves "吉\n旺".
  broken.replace(br, QStringLiteral("\n"));
  broken.remove(tag);
  // The tooltip text keeps its inner newlines and loses only its outer whitespace, while
  // simplified() folds every whitespace run, newlines included, into one space, so the cell shows
  // "吉 旺".
  if (lines) *lines = broken.trimmed();
  return broken.simplified();
}

QTreeWidget* checkList(QWidget* parent, const QString& name, const QStringList& headers) {
  auto* list = new QTreeWidget(parent);
  list->setObjectName(name);
  list->setHeaderLabels(headers);
  // The rows are flat, so no expand decoration is drawn in front of them.
  list->setRootIsDecorated(false);
  list->setAlternatingRowColors(true);
  return list;
}

// The list and, under it, the 确定 row that reports the ticked first column and closes the picker.
template <class Picker>
void addListAndOk(Picker* picker, QVBoxLayout* v, QTreeWidget* list, const QString& okName) {
  v->addWidget(list, 1);
  auto* ok = new QPushButton(QStringLiteral("确定"), picker);
  ok->setObjectName(okName);
  auto* okRow = new QHBoxLayout;
  okRow->addStretch(1);
  okRow->addWidget(ok);
  v->addLayout(okRow);
  // The chosen text is emitted before accept() closes the dialog, so receivers read it while the
  // list still exists.
  QObject::connect(ok, &QPushButton::clicked, picker, [picker] {
    emit picker->chosen(picker->resultText());
    picker->accept();
  });
}

}  // namespace

std::vector<int> GridNumberPickerWindow::classNumbers(int cls, bool tianInstance) {
  // Only the five indices of kLuckClasses map to a class; any other index gives an empty list, so
  // its box changes no row.
  if (cls < 0 || cls >= 5) return {};
  return names::PickerClassNumbers(domain::kLuckClasses[static_cast<size_t>(cls)], tianInstance);
}

GridNumberPickerWindow::GridNumberPickerWindow(bool tianInstance,
                                               const std::vector<QStringList>& rows,
                                               QWidget* parent)
    : QDialog(parent) {
  setObjectName(QStringLiteral("GridNumberPickerWindow"));
  setWindowTitle(tianInstance ? QStringLiteral("天格数理") : QStringLiteral("五格数理"));
  setModal(true);
  resize(760, 520);
  auto* v = new QVBoxLayout(this);
  auto* boxes = new QHBoxLayout;
  list_ = checkList(this, QStringLiteral("超级列表框81表"),
                    {QStringLiteral("数"), QStringLiteral("寓意"), QStringLiteral("吉凶"),
                     QStringLiteral("暗示"), QStringLiteral("说明")});
  list_->setColumnWidth(0, 56);
  list_->setColumnWidth(1, 120);
  list_->setColumnWidth(2, 50);
  list_->setColumnWidth(3, 120);
  const std::vector<int> defaults = names::GridPickerDefaultNumbers();
  // There are always 81 rows and row n-1 holds number n; the class boxes depend on this when they
  // tick topLevelItem(n - 1).
  for (int i = 1; i <= 81; ++i) {
    QStringList cells{QString::number(i)};
    QStringList tips{QString()};
    if (static_cast<size_t>(i) <= rows.size())
      for (const QString& c : rows[i - 1].mid(1)) {
        QString full;
        cells << plainCell(c, &full);
        tips << full;
      }
    auto* it = new QTreeWidgetItem(cells);
    // A tooltip is set only where the plain cell differs from the lined text, that is where the
    // cell had breaks, tags or repeated whitespace.
    for (int c = 1; c < tips.size(); ++c)
      if (tips[c] != cells[c]) it->setToolTip(c, tips[c]);
    // binary_search needs the default numbers sorted ascending; the 天格 instance ticks all 81
    // whatever the defaults are.
    bool ticked = tianInstance || std::binary_search(defaults.begin(), defaults.end(), i);
    it->setCheckState(0, ticked ? Qt::Checked : Qt::Unchecked);
    list_->addTopLevelItem(it);
  }
  for (int c = 0; c < 5; ++c) {
    const std::string_view caption = domain::text(domain::kLuckClasses[static_cast<size_t>(c)]);
    auto* b = new QCheckBox(QString::fromUtf8(caption.data(), static_cast<qsizetype>(caption.size())), this);
    b->setObjectName(QStringLiteral("选择框81表") + b->text());
    b->setChecked(tianInstance || c < 3);
    boxes->addWidget(b);
    // A box sets or clears only the numbers of its own class, so rows ticked by hand in other
    // classes keep their state.
    connect(b, &QCheckBox::toggled, this, [this, c, tianInstance](bool on) {
      for (int n : classNumbers(c, tianInstance))
        list_->topLevelItem(n - 1)->setCheckState(0, on ? Qt::Checked : Qt::Unchecked);
    });
  }
  boxes->addStretch(1);
  v->addLayout(boxes);
  if (tianInstance) {
    auto* note = new QLabel(QStringLiteral("注：天格是天生的，只与姓有关，所以吉凶是无法改变！"), this);
    note->setStyleSheet(QStringLiteral("color: palette(link);"));
    v->addWidget(note);
  }
  addListAndOk(this, v, list_, QStringLiteral("按钮确定"));
}

QString GridNumberPickerWindow::resultText() const { return checkedFirstColumns(list_); }

TalentPickerWindow::TalentPickerWindow(const std::vector<QStringList>& rows, QWidget* parent)
    : QDialog(parent) {
  setObjectName(QStringLiteral("TalentPickerWindow"));
  setWindowTitle(QStringLiteral("三才筛选"));
  setModal(true);
  resize(360, 520);
  auto* v = new QVBoxLayout(this);
  list_ = checkList(this, QStringLiteral("超级列表框三才筛选"),
                    {QStringLiteral("三才"), QStringLiteral("吉凶")});
  for (const QStringList& r : rows) {
    // value() returns an empty string for a missing column, so a short table row still becomes an
    // item.
    auto* it = new QTreeWidgetItem(QStringList{r.value(0), r.value(1)});
    QString cls = r.value(1);
    // Rows rated 吉 or 平 start ticked, the same classes whose boxes below start checked.
    it->setCheckState(0, cls == QStringLiteral("吉") || cls == QStringLiteral("平")
                             ? Qt::Checked
                             : Qt::Unchecked);
    list_->addTopLevelItem(it);
  }
  auto* boxes = new QHBoxLayout;
  const std::pair<const char*, const char*> classes[] = {
      {"选择框三才筛选吉", "吉"}, {"选择框三才筛选平", "平"}, {"选择框三才筛选凶", "凶"}};
  for (auto [name, caption] : classes) {
    auto* b = new QCheckBox(QString::fromUtf8(caption), this);
    b->setObjectName(QString::fromUtf8(name));
    b->setChecked(QString::fromUtf8(caption) != QStringLiteral("凶"));
    QString cls = QString::fromUtf8(caption);
    connect(b, &QCheckBox::toggled, this, [this, cls](bool on) {
      for (int i = 0; i < list_->topLevelItemCount(); ++i) {
        QTreeWidgetItem* it = list_->topLevelItem(i);
        // The class is matched on the exact 吉凶 text, so a row whose text is none of the three
        // captions follows no box.
        if (it->text(1) == cls) it->setCheckState(0, on ? Qt::Checked : Qt::Unchecked);
      }
    });
    boxes->addWidget(b);
  }
  boxes->addStretch(1);
  v->addLayout(boxes);
  addListAndOk(this, v, list_, QStringLiteral("按钮三才筛选确定"));
}

QString TalentPickerWindow::resultText() const { return checkedFirstColumns(list_); }

}  // namespace navrelo::ui
