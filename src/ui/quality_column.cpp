#include "ui/quality_column.h"

#include <QTreeWidget>
#include <string>

#include "numerology/full_name.h"
#include "quality/name_quality.h"

namespace navrelo::ui {

namespace {

QString q(std::string_view s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }

quality::NameQuality assess(const QString& fullName, int surnameLength) {
  const std::string name = fullName.toStdString();
  if (surnameLength <= 0) return quality::AssessName(name);
  // Only the surname's character count matters to the decoded name.
  return quality::AssessName(numerology::FullName(name, std::string(static_cast<size_t>(surnameLength), 'x')));
}

}  // namespace

QString qualityHeader() { return QStringLiteral("品质"); }

QualityCell qualityCellOf(const QString& fullName, int surnameLength) {
  const quality::NameQuality nq = assess(fullName, surnameLength);
  QualityCell cell;
  cell.verdict = q(quality::VerdictText(nq.verdict));
  QStringList lines;
  for (const std::string& r : quality::ReasonsOf(nq)) lines << QString::fromStdString(r);
  cell.reasons = lines.isEmpty() ? QStringLiteral("字都常用，读来顺口，没有不好的谐音") : lines.join(QLatin1Char('\n'));
  return cell;
}

QString qualityVerdictOf(const QString& fullName, int surnameLength) {
  return q(quality::VerdictText(assess(fullName, surnameLength).verdict));
}

void addQualityColumn(QTreeWidget* list) {
  if (qualityColumn(list) >= 0) return;
  const int c = list->columnCount();
  list->setColumnCount(c + 1);
  list->headerItem()->setText(c, qualityHeader());
  list->headerItem()->setToolTip(c, QStringLiteral("名字品质：好 / 可 / 慎用（字是否常用、读音是否顺口、有无不好的谐音）"));
  list->setColumnWidth(c, 48);
}

int qualityColumn(const QTreeWidget* list) {
  const int last = list->columnCount() - 1;
  return last > 0 && list->headerItem()->text(last) == qualityHeader() ? last : -1;
}

int storedColumnCount(const QTreeWidget* list) {
  return qualityColumn(list) >= 0 ? list->columnCount() - 1 : list->columnCount();
}

NameRowItem::NameRowItem(const QStringList& cells, int nameColumn, int qualityColumn, int surnameLength)
    : QTreeWidgetItem(cells), nameColumn_(nameColumn), qualityColumn_(qualityColumn), surnameLength_(surnameLength) {}

QVariant NameRowItem::data(int column, int role) const {
  const bool qualityCell = column == qualityColumn_;
  const bool nameTip = qualityColumn_ < 0 && column == nameColumn_ && role == Qt::ToolTipRole;
  if ((qualityCell && (role == Qt::DisplayRole || role == Qt::ToolTipRole)) || nameTip) {
    const QString name = QTreeWidgetItem::data(nameColumn_, Qt::DisplayRole).toString();
    if (name.isEmpty()) return {};
    if (role == Qt::DisplayRole) return qualityVerdictOf(name, surnameLength_);
    const QualityCell cell = qualityCellOf(name, surnameLength_);
    return nameTip ? qualityHeader() + QStringLiteral("：") + cell.verdict + QLatin1Char('\n') + cell.reasons
                   : cell.reasons;
  }
  return QTreeWidgetItem::data(column, role);
}

QTreeWidgetItem* makeNameRowItem(const QTreeWidget* list, const QStringList& cells, const QString& surname) {
  const int nameCol = list->columnCount() == 1 ? 0 : 1;
  return new NameRowItem(cells, nameCol, qualityColumn(list), static_cast<int>(surname.toStdU32String().size()));
}

}  // namespace navrelo::ui
