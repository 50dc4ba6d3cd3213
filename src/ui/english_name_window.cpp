// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/english_name_window.h"

#include <QCloseEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "tools/english_names.h"

namespace navrelo::ui {

namespace {

// Both ASCII spaces and the full-width space U+3000 are removed, so a field holding only either
// kind of blank counts as empty.
QString noBlanks(QString s) { return s.remove(QLatin1Char(' ')).remove(QChar(0x3000)); }

}  // namespace

EnglishNameWindow::EnglishNameWindow(WindowEnvPtr env, QWidget* parent)
    : QWidget(parent, Qt::Window), env_(std::move(env)) {
  setObjectName(QStringLiteral("EnglishNameWindow"));
  setWindowTitle(QStringLiteral("取英文名"));
  // WA_DeleteOnClose: closing destroys the window, so each opening builds a fresh one.
  setAttribute(Qt::WA_DeleteOnClose);
  resize(620, 560);

  auto* outer = new QVBoxLayout(this);
  auto* input = new QGroupBox(QStringLiteral("输入中文姓名"), this);
  auto* row = new QHBoxLayout(input);
  row->addWidget(new QLabel(QStringLiteral("姓："), input));
  surname_ = new QLineEdit(input);
  surname_->setObjectName(QStringLiteral("编辑框取英文名姓"));
  surname_->setMaximumWidth(90);
  row->addWidget(surname_);
  row->addSpacing(8);
  row->addWidget(new QLabel(QStringLiteral("名："), input));
  given_ = new QLineEdit(input);
  given_->setObjectName(QStringLiteral("编辑框取英文名名"));
  given_->setMaximumWidth(120);
  row->addWidget(given_);
  row->addSpacing(12);
  male_ = new QRadioButton(QStringLiteral("男"), input);
  male_->setObjectName(QStringLiteral("单选框取英文名男"));
  female_ = new QRadioButton(QStringLiteral("女"), input);
  female_->setObjectName(QStringLiteral("单选框取英文名女"));
  // Male is preselected; with the two buttons mutually exclusive, one of them stays checked from
  // then on.
  male_->setChecked(true);
  row->addWidget(male_);
  row->addWidget(female_);
  row->addSpacing(12);
  auto* go = new QPushButton(QStringLiteral("生成"), input);
  go->setObjectName(QStringLiteral("按钮生成"));
  row->addWidget(go);
  row->addStretch(1);
  outer->addWidget(input);

  auto* names = new QGroupBox(QStringLiteral("英文名"), this);
  auto* nl = new QVBoxLayout(names);
  list_ = new QTreeWidget(names);
  list_->setObjectName(QStringLiteral("超级列表框1"));
  // One column per field: run together on one line the name, its Chinese rendering and the
  // meaning read as one word ("Wade韦德古英语…").
  list_->setHeaderLabels({QStringLiteral("英文名"), QStringLiteral("中文译名"), QStringLiteral("来源"), QStringLiteral("含义")});
  list_->setRootIsDecorated(false);
  list_->setUniformRowHeights(true);
  list_->setAlternatingRowColors(true);
  // Only the first three columns get fixed widths; the last one, 含义, fills what remains as the
  // header's last section.
  const int widths[] = {110, 90, 90};
  for (int i = 0; i < 3; ++i) list_->setColumnWidth(i, widths[i]);
  nl->addWidget(list_);
  outer->addWidget(names, 1);

  // The window starts with the main window's surname box.
  surname_->setText(env_->currentSurname());
  connect(go, &QPushButton::clicked, this, &EnglishNameWindow::generate);
  connect(given_, &QLineEdit::returnPressed, this, &EnglishNameWindow::generate);
}

void EnglishNameWindow::closeEvent(QCloseEvent* e) {
  e->accept();
  // showMainWindow is called only when it is set, so a window used without it still closes
  // normally.
  if (env_->showMainWindow) env_->showMainWindow();
}

void EnglishNameWindow::generate() {
  // The surname only has to be non-blank; the English names below are chosen from the given name
  // and the sex alone.
  if (noBlanks(surname_->text()).isEmpty()) {
    surname_->setFocus();
    env_->info(QStringLiteral("请输入姓氏"), QString(), this);
    return;
  }
  const QString given = noBlanks(given_->text());
  if (given.isEmpty()) {
    given_->setFocus();
    env_->info(QStringLiteral("请输入名字"), QString(), this);
    return;
  }
  // Guards the state where neither sex is checked; nothing is generated then.
  if (!male_->isChecked() && !female_->isChecked()) return;
  const bool male = male_->isChecked();
  // The old list is cleared before the initial is looked up, so a given name with no known reading
  // leaves the list empty.
  list_->clear();
  // The initial comes from the given name with its blanks removed, e.g. "小 明" is looked up as
  // "小明"; an empty optional means no reading was found.
  auto letter = tools::EnglishKeyLetter(given.toStdString());
  if (!letter) {
    given_->setFocus();
    env_->warn(QStringLiteral("名：查不到“%1”的拼音，无法确定英文名的首字母").arg(given), QStringLiteral("取英文名"), this);
    return;
  }
  // At most a few dozen lines: filled at once.
  QList<QTreeWidgetItem*> items;
  // Each name of the chosen sex with that initial becomes one four-column item, in the order the
  // core returns them.
  for (const auto& n : tools::EnglishNamesStartingWith(male, *letter))
    items << new QTreeWidgetItem(QStringList{QString::fromStdString(n.name), QString::fromStdString(n.chinese),
                                             QString::fromStdString(n.origin), QString::fromStdString(n.meaning)});
  // All items are added in one call rather than one insert per name.
  list_->addTopLevelItems(items);
  // Each column as wide as its widest entry, so that no name or rendering is cut.
  for (int c = 0; c + 1 < list_->columnCount(); ++c) list_->resizeColumnToContents(c);
}

}  // namespace navrelo::ui
