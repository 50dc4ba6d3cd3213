// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/quality_column.h"

#include <QStringList>
#include <string>

#include "numerology/full_name.h"
#include "quality/name_quality.h"
#include "ui/qt_text.h"

namespace navrelo::ui {

namespace {

// A function-local static, so the setter and assess share one source. It stays empty until
// setQualitySexSource is called.
std::function<quality::Sex()>& sexSource() {
  static std::function<quality::Sex()> source;
  return source;
}

quality::NameQuality assess(const QString& fullName, int surnameLength) {
  const std::string name = fullName.toStdString();
  // Without a source, names are judged as for Sex::Unknown.
  const quality::Sex sex = sexSource() ? sexSource()() : quality::Sex::Unknown;
  if (surnameLength <= 0) return quality::AssessName(name, sex);
  // Only the surname's character count matters to the decoded name.
  return quality::AssessName(numerology::FullName(name, std::string(static_cast<size_t>(surnameLength), 'x')), sex);
}

}  // namespace

void setQualitySexSource(std::function<quality::Sex()> source) { sexSource() = std::move(source); }

QString qualityHeader() { return QStringLiteral("品质"); }

QualityCell qualityCellOf(const QString& fullName, int surnameLength) {
  const quality::NameQuality nq = assess(fullName, surnameLength);
  QualityCell cell;
  cell.verdict = ToQString(quality::VerdictText(nq.verdict));
  QStringList lines;
  for (const std::string& r : quality::ReasonsOf(nq)) lines << QString::fromStdString(r);
  // A name with no reasons gets the fixed all-clear text. Otherwise its reasons become the
  // tooltip, one per line.
  cell.reasons = lines.isEmpty() ? QStringLiteral("字都常用，读来顺口，没有不好的谐音") : lines.join(QLatin1Char('\n'));
  return cell;
}

// Skips building the reason texts and the cell.
quality::Verdict qualityOf(const QString& fullName, int surnameLength) {
  return assess(fullName, surnameLength).verdict;
}

QString qualityVerdictOf(const QString& fullName, int surnameLength) {
  return ToQString(quality::VerdictText(qualityOf(fullName, surnameLength)));
}

}  // namespace navrelo::ui
