#pragma once
// The 品质 column of the name lists: the verdict of the row's name (好 / 可 / 慎用) with its
// reasons as the cell's tooltip. Nothing is stored: the item judges its name whenever the
// column is drawn or its tooltip asked for (the judgement is a few table lookups), so a list of
// a million rows costs no more memory than before. The exports never see the column.
#include <QString>
#include <QStringList>
#include <QTreeWidgetItem>

class QTreeWidget;

namespace navrelo::ui {

// "品质".
QString qualityHeader();

// Verdict and tooltip of a full name whose surname has `surnameLength` characters (0: the
// surname is recognised from the surname table).
struct QualityCell {
  QString verdict;  // "好", "可", "慎用"
  QString reasons;  // one reason per line; a short all-clear for a name without any
};
QualityCell qualityCellOf(const QString& fullName, int surnameLength = 0);
// Only the verdict (no reason texts built).
QString qualityVerdictOf(const QString& fullName, int surnameLength = 0);

// Adds the 品质 column after the list's last column (once).
void addQualityColumn(QTreeWidget* list);
// Its index, or -1 for a list without it.
int qualityColumn(const QTreeWidget* list);
// The columns before 品质: what the exports, the copy and the stored tables know.
int storedColumnCount(const QTreeWidget* list);

// A row of a name list whose 品质 cell (and, on a list without that column, the name cell's
// tooltip) is judged from the name cell when asked for.
class NameRowItem : public QTreeWidgetItem {
 public:
  NameRowItem(const QStringList& cells, int nameColumn, int qualityColumn, int surnameLength);
  QVariant data(int column, int role) const override;

 private:
  int nameColumn_;
  int qualityColumn_;
  int surnameLength_;
};

// A row for `list` (name column 1, or 0 on the classic list) of a name whose surname is
// `surname` (empty: recognised from the name).
QTreeWidgetItem* makeNameRowItem(const QTreeWidget* list, const QStringList& cells, const QString& surname);

}  // namespace navrelo::ui
