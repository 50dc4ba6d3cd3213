#include "ui/number_pickers.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <set>

namespace navrelo::ui {

namespace {

const char* const kClassNames[5] = {"选择框81表大吉", "选择框81表吉", "选择框81表半吉",
                                    "选择框81表凶", "选择框81表大凶"};
const char* const kClassCaptions[5] = {"大吉", "吉", "半吉", "凶", "大凶"};

// Default ticks of the shared instance: 大吉, 吉 and 半吉 (26 and 68 included).
const std::set<int> kSharedDefault = {1,  3,  5,  6,  7,  8,  11, 13, 15, 16, 17, 18, 21, 23, 24,
                                      25, 26, 27, 29, 30, 31, 32, 33, 35, 37, 38, 39, 41, 45, 47,
                                      48, 49, 51, 52, 55, 57, 58, 61, 63, 65, 67, 68, 71, 72, 75,
                                      77, 81};

QString checkedFirstColumns(const QTreeWidget* list) {
  QString out;
  for (int i = 0; i < list->topLevelItemCount(); ++i) {
    const QTreeWidgetItem* it = list->topLevelItem(i);
    if (it->checkState(0) == Qt::Checked) out += it->text(0) + QLatin1Char(',');
  }
  return out;
}

QTreeWidget* checkList(QWidget* parent, const QString& name, const QStringList& headers) {
  auto* list = new QTreeWidget(parent);
  list->setObjectName(name);
  list->setHeaderLabels(headers);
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
  QObject::connect(ok, &QPushButton::clicked, picker, [picker] {
    emit picker->chosen(picker->resultText());
    picker->accept();
  });
}

}  // namespace

std::vector<int> GridNumberPickerWindow::classNumbers(int cls, bool tianInstance) {
  switch (cls) {
    case 0: {
      std::vector<int> v = {1,  3,  5,  11, 13, 15, 16, 18, 21, 23, 24, 25, 31, 32, 33,
                            35, 37, 39, 41, 45, 47, 48, 52, 55, 57, 61, 63, 65, 67};
      if (tianInstance) v.push_back(68);
      v.push_back(81);
      return v;
    }
    case 1: return {7, 8};
    case 2: return {6, 17, 26, 27, 29, 30, 38, 49, 51, 55, 58, 71, 72, 75, 77};
    case 3:
      return {4,  9,  10, 12, 14, 19, 20, 22, 28, 36, 40, 42, 43, 44, 46, 50,
              53, 54, 56, 59, 60, 62, 64, 66, 69, 70, 73, 74, 76, 78, 79, 80};
    case 4: return {2, 34};
  }
  return {};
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
  for (int i = 1; i <= 81; ++i) {
    QStringList cells{QString::number(i)};
    if (static_cast<size_t>(i) <= rows.size()) cells << rows[i - 1].mid(1);
    auto* it = new QTreeWidgetItem(cells);
    bool ticked = tianInstance || kSharedDefault.count(i);
    it->setCheckState(0, ticked ? Qt::Checked : Qt::Unchecked);
    list_->addTopLevelItem(it);
  }
  for (int c = 0; c < 5; ++c) {
    auto* b = new QCheckBox(QString::fromUtf8(kClassCaptions[c]), this);
    b->setObjectName(QString::fromUtf8(kClassNames[c]));
    b->setChecked(tianInstance || c < 3);
    boxes->addWidget(b);
    connect(b, &QCheckBox::toggled, this, [this, c, tianInstance](bool on) {
      for (int n : classNumbers(c, tianInstance))
        list_->topLevelItem(n - 1)->setCheckState(0, on ? Qt::Checked : Qt::Unchecked);
    });
  }
  boxes->addStretch(1);
  v->addLayout(boxes);
  if (tianInstance) {
    auto* note = new QLabel(QStringLiteral("注：天格是天生的，只与姓有关，所以吉凶是无法改变！"), this);
    note->setStyleSheet(QStringLiteral("color: #b00000;"));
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
    auto* it = new QTreeWidgetItem(QStringList{r.value(0), r.value(1)});
    QString cls = r.value(1);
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
