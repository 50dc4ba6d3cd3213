// SPDX-License-Identifier: GPL-3.0-or-later
// Build-time generator of the Chinese calendar tables.
//
// Computes, with ERFA, the moments of the 24 solar terms for the Gregorian years 1880–2079 and the
// new moons needed for the lunar years 1901–2049, then writes them as constant C++ arrays, so that
// the calendar at run time is nothing but table lookups.
//
// Astronomy
//   Sun: apparent geocentric ecliptic longitude of date. Earth's barycentric and heliocentric
//     position and velocity from eraEpv00; the Sun's place corrected for light time, then for
//     aberration (eraAb, Earth's barycentric velocity); rotated to the mean ecliptic and equinox of
//     date (eraEcm06, IAU 2006 precession with frame bias) and moved to the true equinox by the
//     nutation in longitude (eraNut06a, IAU 2000A).
//   Moon: eraMoon98 (truncated ELP-2000/82) for the geocentric place, corrected for light time.
//     A new moon is the moment the apparent longitudes of Sun and Moon are equal.
//   TT is used for TDB (the difference is below 2 ms).
//
// ΔT (TT − UT) model
//   1860–2005: the Espenak–Meeus polynomials (fits to the observed values, within about 1 s).
//   2005–2026: yearly observed values (IERS, TT − UT1 at 1 January), linearly interpolated.
//   after 2026: the Espenak–Meeus extrapolation (2005–2050 and 2050–2150 polynomials), shifted by a
//     constant so that it continues from the last observed value.
//   UTC is taken equal to UT1 (they differ by less than 0.9 s).
// Solar-term moments become China Standard Time (UT + 8 h). The days of the lunar calendar are
// counted in UT + 8 as well, except 1912–1928, counted in Beijing mean time (see calendarDay).
//
// Lunar months: the month that holds 冬至 is month 11; a 岁 (month 11 to the next month 11) of
// thirteen months has a leap month, the first month of that span without a 中气, numbered after
// the month before it.
//
// Usage: calendar_gen OUTPUT.cpp            writes the tables
//        calendar_gen --dump                 prints every computed moment (for validation)
#include <erfa.h>
#include <erfam.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

constexpr double kJ2000 = 2451545.0;
constexpr double kTwoPi = 6.283185307179586476925287;
constexpr int kTermFirstYear = 1880, kTermLastYear = 2079;
constexpr int kLunarFirstYear = 1901, kLunarLastYear = 2049;

// ---------- ΔT ----------

double deltaTEspenakMeeus(double y) {
  if (y < 1900) {
    double t = y - 1860;
    return 7.62 + 0.5737 * t - 0.251754 * t * t + 0.01680668 * t * t * t -
           0.0004473624 * std::pow(t, 4) + std::pow(t, 5) / 233174;
  }
  if (y < 1920) {
    double t = y - 1900;
    return -2.79 + 1.494119 * t - 0.0598939 * t * t + 0.0061966 * t * t * t - 0.000197 * std::pow(t, 4);
  }
  if (y < 1941) {
    double t = y - 1920;
    return 21.20 + 0.84493 * t - 0.076100 * t * t + 0.0020936 * t * t * t;
  }
  if (y < 1961) {
    double t = y - 1950;
    return 29.07 + 0.407 * t - t * t / 233 + t * t * t / 2547;
  }
  if (y < 1986) {
    double t = y - 1975;
    return 45.45 + 1.067 * t - t * t / 260 - t * t * t / 718;
  }
  if (y < 2005) {
    double t = y - 2000;
    return 63.86 + 0.3345 * t - 0.060374 * t * t + 0.0017275 * t * t * t + 0.000651814 * std::pow(t, 4) +
           0.00002373599 * std::pow(t, 5);
  }
  if (y < 2050) {
    double t = y - 2000;
    return 62.92 + 0.32217 * t + 0.005589 * t * t;
  }
  double u = (y - 1820) / 100;
  return -20 + 32 * u * u - 0.5628 * (2150 - y);
}

// TT − UT1 at 1 January of 2005 … 2026 (seconds).
constexpr double kObservedFrom = 2005;
constexpr double kObserved[] = {64.69, 64.85, 65.15, 65.46, 65.78, 66.07, 66.32, 66.60,
                                66.91, 67.28, 67.64, 68.10, 68.59, 68.97, 69.22, 69.36,
                                69.36, 69.29, 69.20, 69.18, 69.14, 69.10};
constexpr int kObservedCount = sizeof(kObserved) / sizeof(kObserved[0]);

double deltaT(double y) {
  const double last = kObservedFrom + kObservedCount - 1;
  if (y < kObservedFrom) return deltaTEspenakMeeus(y);
  if (y < last) {
    int i = static_cast<int>(y - kObservedFrom);
    double f = y - kObservedFrom - i;
    return kObserved[i] + f * (kObserved[i + 1] - kObserved[i]);
  }
  return deltaTEspenakMeeus(y) + (kObserved[kObservedCount - 1] - deltaTEspenakMeeus(last));
}

double decimalYear(double jd) { return 2000.0 + (jd - kJ2000) / 365.2425; }

double ttToUt(double jdTT) { return jdTT - deltaT(decimalYear(jdTT)) / 86400.0; }
double utToTt(double jdUT) { return jdUT + deltaT(decimalYear(jdUT)) / 86400.0; }

// ---------- positions ----------

double wrapPi(double a) {
  a = std::fmod(a, kTwoPi);
  if (a > kTwoPi / 2) a -= kTwoPi;
  if (a <= -kTwoPi / 2) a += kTwoPi;
  return a;
}

double eclipticLongitudeOfDate(double jdTT, double p[3]) {
  double rm[3][3], e[3];
  eraEcm06(kJ2000, jdTT - kJ2000, rm);
  eraRxp(rm, p, e);
  return std::atan2(e[1], e[0]);
}

// Apparent longitude of the Sun without nutation (radians, mean equinox of date).
double sunLongitudeNoNutation(double jdTT) {
  double pvh[2][3], pvb[2][3];
  eraEpv00(kJ2000, jdTT - kJ2000, pvh, pvb);
  const double c = ERFA_DAYSEC / ERFA_AULT;  // speed of light, au/day
  double dist = std::sqrt(pvh[0][0] * pvh[0][0] + pvh[0][1] * pvh[0][1] + pvh[0][2] * pvh[0][2]);
  double tau = dist / c;
  double p[3], v[3], v2 = 0;
  for (int i = 0; i < 3; ++i) {
    double sunPos = pvb[0][i] - pvh[0][i];
    double sunVel = pvb[1][i] - pvh[1][i];
    p[i] = sunPos - sunVel * tau - pvb[0][i];
    v[i] = pvb[1][i] / c;
    v2 += v[i] * v[i];
  }
  double r, u[3], ppr[3];
  eraPn(p, &r, u);
  eraAb(u, v, r, std::sqrt(1 - v2), ppr);
  return eclipticLongitudeOfDate(jdTT, ppr);
}

double nutationInLongitude(double jdTT) {
  double dpsi, deps;
  eraNut06a(kJ2000, jdTT - kJ2000, &dpsi, &deps);
  return dpsi;
}

double sunApparentLongitude(double jdTT) { return sunLongitudeNoNutation(jdTT) + nutationInLongitude(jdTT); }

// Apparent longitude of the Moon without nutation (nutation cancels in Moon − Sun).
double moonLongitudeNoNutation(double jdTT) {
  double pv[2][3];
  eraMoon98(kJ2000, jdTT - kJ2000, pv);
  double dist = std::sqrt(pv[0][0] * pv[0][0] + pv[0][1] * pv[0][1] + pv[0][2] * pv[0][2]);
  double tau = dist / (ERFA_DAYSEC / ERFA_AULT);
  double p[3];
  for (int i = 0; i < 3; ++i) p[i] = pv[0][i] - pv[1][i] * tau;
  return eclipticLongitudeOfDate(jdTT, p);
}

// ---------- events ----------

// Moment (JD TT) when the Sun's apparent longitude reaches `target` radians, near `guess`.
double solveSunLongitude(double target, double guess) {
  double t = guess;
  for (int i = 0; i < 30; ++i) {
    double f = wrapPi(sunApparentLongitude(t) - target);
    double f2 = wrapPi(sunApparentLongitude(t + 0.01) - target);
    double rate = (f2 - f) / 0.01;
    double dt = -f / rate;
    t += dt;
    if (std::fabs(dt) < 1e-8) break;
  }
  return t;
}

double moonSunElongation(double t) { return wrapPi(moonLongitudeNoNutation(t) - sunLongitudeNoNutation(t)); }

// New moon (JD TT) near `guess`.
double solveNewMoon(double guess) {
  double t = guess;
  for (int i = 0; i < 30; ++i) {
    double f = moonSunElongation(t);
    double f2 = moonSunElongation(t + 0.01);
    double dt = -f / ((f2 - f) / 0.01);
    t += dt;
    if (std::fabs(dt) < 1e-8) break;
  }
  return t;
}

// ---------- civil dates ----------

struct Civil {
  int y, m, d, hh, mm, ss;
};

// Days since 1970-01-01 of a proleptic Gregorian date.
long daysFromCivil(int y, int m, int d) {
  y -= m <= 2;
  const long era = (y >= 0 ? y : y - 399) / 400;
  const long yoe = y - era * 400;
  const long doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 719468;
}

void civilFromDays(long z, int& y, int& m, int& d) {
  z += 719468;
  const long era = (z >= 0 ? z : z - 146096) / 146097;
  const long doe = z - era * 146097;
  const long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  long yy = yoe + era * 400;
  const long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const long mp = (5 * doy + 2) / 153;
  d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  y = static_cast<int>(yy + (m <= 2));
}

constexpr double kJdUnixEpoch = 2440587.5;

// Seconds since 1970-01-01 00:00 CST of a JD TT moment, rounded to the second.
long long cstSeconds(double jdTT) {
  double jdUT = ttToUt(jdTT);
  double days = jdUT - kJdUnixEpoch + 8.0 / 24.0;
  return std::llround(days * 86400.0);
}

// Day number (days since 1970-01-01) on which a moment falls in the calendar's civil time.
// From 1912 to 1928 the Republic's observatory published the calendar for the Beijing meridian
// (116°25′ E, UT + 7:45:40); China adopted the 120° E standard time in 1929. Counting those years
// in UT + 8 would move three new moons between 23:45 and midnight (1914, 1915, 1916) and one
// 中气 (1920) to the next day, against every published calendar (1916 began on 3 February).
// All other years are counted in UT + 8.
long calendarDay(double jdTT) {
  double jdUT = ttToUt(jdTT);
  auto utMidnightCst = [](int y) { return kJdUnixEpoch + static_cast<double>(daysFromCivil(y, 1, 1)) - 8.0 / 24.0; };
  const bool beijing = jdUT >= utMidnightCst(1912) && jdUT < utMidnightCst(1929);
  const double offset = beijing ? (7 * 3600 + 45 * 60 + 40) / 86400.0 : 8.0 / 24.0;
  return static_cast<long>(std::floor(jdUT - kJdUnixEpoch + offset));
}

Civil civilFromSeconds(long long s) {
  long long day = s >= 0 ? s / 86400 : -((-s + 86399) / 86400);
  long long rem = s - day * 86400;
  Civil c{};
  civilFromDays(static_cast<long>(day), c.y, c.m, c.d);
  c.hh = static_cast<int>(rem / 3600);
  c.mm = static_cast<int>(rem / 60 % 60);
  c.ss = static_cast<int>(rem % 60);
  return c;
}

double jdTTOfCivil(int y, int m, int d) {
  return utToTt(kJdUnixEpoch + static_cast<double>(daysFromCivil(y, m, d)));
}

// ---------- tables ----------

// Position 1 = 小寒 (285°) … 24 = 冬至 (270°).
double termLongitude(int position) {
  return std::fmod(285.0 + 15.0 * (position - 1), 360.0) * kTwoPi / 360.0;
}

// Term moments (JD TT) of a Gregorian year, positions 1–24.
std::array<double, 24> termsOfYear(int y) {
  std::array<double, 24> out{};
  double start = jdTTOfCivil(y, 1, 6);
  for (int pos = 1; pos <= 24; ++pos)
    out[pos - 1] = solveSunLongitude(termLongitude(pos), start + (pos - 1) * 15.2184);
  return out;
}

struct LunarMonth {
  long startDay;  // CST day number (days since 1970-01-01)
  int number;     // 1–12
  bool leap;
  double newMoonTT;
};

struct LunarYear {
  int year;
  uint16_t word;
  int leap;
  long startDay;
  std::vector<int> sizes;
};

struct Computation {
  std::vector<std::array<double, 24>> terms;  // 1880 … 2079
  std::vector<double> newMoons;               // JD TT, in order
  std::vector<LunarMonth> months;
  std::vector<LunarYear> years;
};

Computation compute() {
  Computation c;
  for (int y = kTermFirstYear; y <= kTermLastYear; ++y) c.terms.push_back(termsOfYear(y));

  // New moons from autumn 1899 to spring 2051.
  const double meanLunation = 29.530588861;
  double t = jdTTOfCivil(1899, 10, 1);
  double nm = solveNewMoon(t);
  while (nm > t) nm = solveNewMoon(nm - meanLunation);
  const double end = jdTTOfCivil(2051, 4, 1);
  while (nm < end) {
    c.newMoons.push_back(nm);
    nm = solveNewMoon(nm + meanLunation);
  }
  std::vector<long> nmDay;
  for (double m : c.newMoons) nmDay.push_back(calendarDay(m));

  // 中气 days (even positions) for every computed year, sorted.
  std::vector<long> zhongqi;
  for (const auto& row : c.terms)
    for (int pos = 2; pos <= 24; pos += 2) zhongqi.push_back(calendarDay(row[pos - 1]));
  auto hasZhongqi = [&](long from, long to) {  // in [from, to)
    for (long z : zhongqi)
      if (z >= from && z < to) return true;
    return false;
  };
  // Index of the lunation holding 冬至 of Gregorian year y.
  auto month11 = [&](int y) {
    long dz = calendarDay(c.terms[y - kTermFirstYear][23]);
    size_t i = 0;
    while (i + 1 < nmDay.size() && nmDay[i + 1] <= dz) ++i;
    return i;
  };

  for (int y = 1899; y <= kLunarLastYear; ++y) {
    size_t a = month11(y), b = month11(y + 1);
    size_t leapAt = 0;  // index of the leap lunation, 0 = none
    if (b - a == 13) {
      for (size_t i = a + 1; i < b; ++i)
        if (!hasZhongqi(nmDay[i], nmDay[i + 1])) {
          leapAt = i;
          break;
        }
      if (!leapAt) {
        std::fprintf(stderr, "no month without 中气 in the 岁 of %d\n", y);
        std::exit(1);
      }
    } else if (b - a != 12) {
      std::fprintf(stderr, "岁 of %d has %zu months\n", y, b - a);
      std::exit(1);
    }
    int number = 11;
    for (size_t i = a; i < b; ++i) {
      bool leap = i == leapAt;
      if (i != a && !leap) number = number % 12 + 1;
      c.months.push_back({nmDay[i], number, leap, c.newMoons[i]});
    }
  }

  // Group into lunar years: each begins with a month 1 (not leap).
  for (size_t i = 0; i + 1 < c.months.size(); ++i) {
    const LunarMonth& m = c.months[i];
    if (m.number != 1 || m.leap) continue;
    int gy, gm, gd;
    civilFromDays(m.startDay, gy, gm, gd);
    if (gy < kLunarFirstYear || gy > kLunarLastYear) continue;
    LunarYear ly{gy, 0, 0, m.startDay, {}};
    int bit = 15;
    size_t j = i;
    for (; j + 1 < c.months.size(); ++j) {
      if (j != i && c.months[j].number == 1 && !c.months[j].leap) break;
      int size = static_cast<int>(c.months[j + 1].startDay - c.months[j].startDay);
      if (size != 29 && size != 30) {
        std::fprintf(stderr, "month of %d days\n", size);
        std::exit(1);
      }
      if (c.months[j].leap) ly.leap = c.months[j].number;
      if (size == 30) ly.word |= static_cast<uint16_t>(1u << bit);
      ly.sizes.push_back(size);
      --bit;
    }
    if (j + 1 >= c.months.size()) {
      std::fprintf(stderr, "lunar year %d runs past the computed new moons\n", gy);
      std::exit(1);
    }
    c.years.push_back(ly);
  }
  if (c.years.size() != kLunarLastYear - kLunarFirstYear + 1) {
    std::fprintf(stderr, "computed %zu lunar years\n", c.years.size());
    std::exit(1);
  }
  return c;
}

void dump(const Computation& c) {
  static const char* names[24] = {"小寒", "大寒", "立春", "雨水", "惊蛰", "春分", "清明", "谷雨",
                                   "立夏", "小满", "芒种", "夏至", "小暑", "大暑", "立秋", "处暑",
                                   "白露", "秋分", "寒露", "霜降", "立冬", "小雪", "大雪", "冬至"};
  for (size_t y = 0; y < c.terms.size(); ++y)
    for (int p = 0; p < 24; ++p) {
      Civil m = civilFromSeconds(cstSeconds(c.terms[y][p]));
      double exact = (ttToUt(c.terms[y][p]) - kJdUnixEpoch + 8.0 / 24.0) * 86400.0;
      std::printf("term %04d-%02d-%02d %02d:%02d:%02d %s %.3f\n", m.y, m.m, m.d, m.hh, m.mm, m.ss, names[p],
                  std::fmod(exact, 86400.0));
    }
  for (double nm : c.newMoons) {
    Civil m = civilFromSeconds(cstSeconds(nm));
    std::printf("newmoon %04d-%02d-%02d %02d:%02d:%02d\n", m.y, m.m, m.d, m.hh, m.mm, m.ss);
  }
  for (const LunarYear& ly : c.years) {
    int y, m, d;
    civilFromDays(ly.startDay, y, m, d);
    std::printf("lunar %d start %04d-%02d-%02d word 0x%04X leap %d\n", ly.year, y, m, d, ly.word, ly.leap);
  }
}

void write(const Computation& c, const char* path) {
  FILE* f = std::fopen(path, "w");
  if (!f) {
    std::perror(path);
    std::exit(1);
  }
  std::fprintf(f,
               "// Generated by data/calendar/calendar_gen.cpp from ERFA. Do not edit.\n"
               "#include \"calendar/calendar_tables.h\"\n\n"
               "namespace navrelo::calendar::tables {\n\n");
  std::fprintf(f, "const LunarYearEntry kLunarYears[kLunarYearCount] = {\n");
  for (const LunarYear& ly : c.years) {
    int y, m, d;
    civilFromDays(ly.startDay, y, m, d);
    std::fprintf(f, "    {0x%04X, %d, %ld},  // %d begins %04d-%02d-%02d\n", ly.word, ly.leap, ly.startDay,
                 ly.year, y, m, d);
  }
  std::fprintf(f, "};\n\nconst TermRecord kSolarTerms[kTermYearCount][24] = {\n");
  for (size_t y = 0; y < c.terms.size(); ++y) {
    std::fprintf(f, "    {  // %zu\n", kTermFirstYear + y);
    for (int p = 0; p < 24; ++p) {
      Civil m = civilFromSeconds(cstSeconds(c.terms[y][p]));
      if (m.y != static_cast<int>(kTermFirstYear + y)) {
        std::fprintf(stderr, "term %d of %zu falls in %d\n", p + 1, kTermFirstYear + y, m.y);
        std::exit(1);
      }
      std::fprintf(f, "        {%d, %d, %d, %d, %d},\n", m.m, m.d, m.hh, m.mm, m.ss);
    }
    std::fprintf(f, "    },\n");
  }
  std::fprintf(f, "};\n\n}  // namespace navrelo::calendar::tables\n");
  if (std::fclose(f) != 0) {
    std::perror(path);
    std::exit(1);
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: calendar_gen OUTPUT.cpp | --dump\n");
    return 2;
  }
  Computation c = compute();
  if (std::string(argv[1]) == "--dump")
    dump(c);
  else
    write(c, argv[1]);
  return 0;
}
