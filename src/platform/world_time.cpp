// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/world_time.h"

#include <QDateTime>
#include <QTimeZone>

#include "clock/world_clock.h"

namespace navrelo::platform {

using calendar::Moment;

// QDate and QTime reject out-of-range parts such as 30 February or hour 24. Qt::LocalTime reads
// the fields in the computer's zone before conversion.
std::optional<long long> utcOfLocal(const Moment& m) {
  const QDate d(m.year, m.month, m.day);
  const QTime t(m.hour, m.minute, m.second);
  if (!d.isValid() || !t.isValid()) return std::nullopt;
  return QDateTime(d, t, Qt::LocalTime).toSecsSinceEpoch();
}

long long utcNow() { return QDateTime::currentSecsSinceEpoch(); }

// The id is wrapped in a QByteArray for QTimeZone; an unknown id yields an invalid zone and
// nullopt.
std::optional<Moment> wallClockIn(const char* zoneId, long long utcSeconds) {
  const QTimeZone zone{QByteArray(zoneId)};
  if (!zone.isValid()) return std::nullopt;
  const QDateTime t = QDateTime::fromSecsSinceEpoch(utcSeconds, zone);
  const QDate d = t.date();
  const QTime h = t.time();
  return Moment{d.year(), d.month(), d.day(), h.hour(), h.minute(), h.second()};
}

// An unknown zone gets an error text instead of being skipped, so each zone keeps its position in
// the output.
std::vector<std::string> worldClockTexts(long long utcSeconds) {
  std::vector<std::string> out;
  for (const auto& z : clock::kWorldClockZones) {
    const auto m = wallClockIn(z.zoneId, utcSeconds);
    out.push_back(m ? clock::worldClockText(*m) : std::string("未找到时区 ") + z.zoneId);
  }
  return out;
}

}  // namespace navrelo::platform
