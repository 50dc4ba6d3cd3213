// SPDX-License-Identifier: GPL-3.0-or-later
#include <charconv>
#include <optional>
#include <ostream>

#include "calendar/chinese_calendar.h"
#include "calendar/moment_text.h"
#include "chart/birth_chart.h"
#include "chart/chart_page.h"
#include "cli/registry.h"
#include "profile/validation.h"
#include "text/json.h"
#include "text/utf8.h"

namespace navrelo::cli {

namespace {

using calendar::ChineseCalendar;
using calendar::Moment;

std::string joined(const Args& args) {
  std::string s;
  for (const auto& p : args.positional) s += (s.empty() ? "" : " ") + p;
  return s;
}

text::Json array(const std::array<std::string, 4>& a) {
  text::Json j = text::Json::array();
  for (const auto& s : a) j.push(s);
  return j;
}

int runCalendar(Context& ctx, const Args& args) {
  // A moment the calendar does not cover is refused like an impossible one: its pillars
  // would be empty and its lunar date zero.
  const calendar::MomentText t = calendar::ReadMoment(joined(args));
  if (!t.ok()) return ctx.fail(kBadInput, t.message);
  const Moment m = t.moment;
  calendar::LunarDate lunar;
  ChineseCalendar::toLunarDate(m, lunar);
  calendar::PillarTexts texts;
  calendar::PillarIndices idx;
  const bool ok = ChineseCalendar::fourPillarTexts(m, texts);
  ChineseCalendar::fourPillarIndices(m, idx);
  std::array<std::string, 4> nayin;
  for (int i = 0; i < 4; ++i) nayin[i] = ChineseCalendar::nayinOf(texts[i]);
  if (ctx.json) {
    text::Json ij = text::Json::array();
    for (int i : idx) ij.push(i);
    ctx.out << text::Json::object()
                   .set("ok", ok)
                   .set("lunar", text::Json::object()
                                     .set("year", lunar.year)
                                     .set("month", lunar.month)
                                     .set("day", lunar.day)
                                     .set("leap", lunar.leap))
                   .set("pillars", array(texts))
                   .set("indices", ij)
                   .set("nayin", array(nayin))
                   .dump()
            << "\n";
  } else if (ok) {
    ctx.out << "农历\t" << lunar.year << "年" << (lunar.leap ? "闰" : "") << lunar.month << "月" << lunar.day << "日\n"
            << "四柱\t" << texts[0] << " " << texts[1] << " " << texts[2] << " " << texts[3] << "\n"
            << "纳音\t" << nayin[0] << " " << nayin[1] << " " << nayin[2] << " " << nayin[3] << "\n";
  } else {
    ctx.out << "不在支持的范围内 (1901-02-19 00:00:00 … 2048-12-31 23:59:59)\n";
  }
  return kOk;
}

int runTerms(Context& ctx, const Args& args) {
  const std::string s = joined(args);
  if (s.empty()) return ctx.fail(kBadInput, "请给出年份，例如 navrelo terms 2016");
  const calendar::NumberText y = calendar::ReadNumberIn(s, calendar::kFirstTermYear, calendar::kLastTermYear, "年份");
  if (!y.value) return ctx.fail(kBadInput, y.message);
  const int year = static_cast<int>(*y.value);
  text::Json list = text::Json::array();
  for (int n = 1; n <= 24; ++n) {
    const std::string name = ChineseCalendar::solarTermName(n);
    const std::string moment = calendar::formatMoment(ChineseCalendar::solarTermMoment(year, n));
    if (ctx.json)
      list.push(text::Json::object().set("n", n).set("name", name).set("moment", moment));
    else
      ctx.out << n << "\t" << name << "\t" << moment << "\n";
  }
  if (ctx.json) ctx.out << list.dump() << "\n";
  return kOk;
}

int runBazi(Context& ctx, const Args& args) {
  const calendar::MomentText t = calendar::ReadMoment(joined(args));
  if (!t.ok()) return ctx.fail(kBadInput, t.message);
  Moment m = t.moment;
  m.minute = m.second = 0;
  const chart::BirthChart c = chart::computeBirthChart(m);
  calendar::PillarTexts texts;
  ChineseCalendar::fourPillarTexts(m, texts);
  const std::pair<const char*, const std::string*> fields[] = {
      {"dayMasterElement", &c.dayMasterElement}, {"sameKindElements", &c.sameKindElements},
      {"sameKindScore", &c.sameKindScore},       {"otherKindElements", &c.otherKindElements},
      {"otherKindScore", &c.otherKindScore},     {"balance", &c.balance},
      {"strengthVerdict", &c.strengthVerdict},   {"favourableElements", &c.favourableElements},
      {"sameKindDetail", &c.sameKindDetail},     {"otherKindDetail", &c.otherKindDetail}};
  if (ctx.json) {
    text::Json j = text::Json::object();
    j.set("pillars", array(texts));
    for (const auto& [k, v] : fields) j.set(k, *v);
    ctx.out << j.dump() << "\n";
  } else {
    ctx.out << "pillars\t" << texts[0] << " " << texts[1] << " " << texts[2] << " " << texts[3] << "\n";
    for (const auto& [k, v] : fields) ctx.out << k << "\t" << *v << "\n";
  }
  return kOk;
}

int runChartText(Context& ctx, const Args& args) {
  const auto& p = args.positional;
  std::optional<int> v[4];
  for (size_t i = 0; i < 4 && i < p.size(); ++i)
    if (p[i].size() <= 8) v[i] = profile::readNumber(text::removeSpaces(p[i]), i == 0 ? 4 : 2);
  if (p.size() != 4 || !v[0] || !v[1] || !v[2] || !v[3])
    return ctx.fail(kBadInput, "请按 YYYY MM DD HH 给出出生时间，例如 navrelo chart-text 2014 01 05 08");
  if (const std::string why = profile::momentProblem(*v[0], *v[1], *v[2], *v[3], 0); !why.empty())
    return ctx.fail(kBadInput, why);
  const auto runs = chart::birthChartPage({p[0], p[1], p[2], p[3], args.flag("--late-zi")});
  if (ctx.json) {
    text::Json list = text::Json::array();
    for (const auto& r : runs) {
      text::Json rgb = text::Json::array();
      rgb.push(int(r.colour.r)).push(int(r.colour.g)).push(int(r.colour.b));
      list.push(text::Json::object()
                    .set("text", r.text)
                    .set("newLine", r.newLine)
                    .set("colour", rgb)
                    .set("size", r.pointSize));
    }
    ctx.out << list.dump() << "\n";
  } else {
    ctx.out << chart::chartPageText(runs);
  }
  return kOk;
}

}  // namespace

void register_calendar(Registry& r) {
  r.add({"calendar", "lunar date, four pillars and 纳音 of a moment",
         "Usage: navrelo calendar \"YYYY-MM-DD HH:MM[:SS]\" [--json]\n"
         "  The lunar date (year, month, day, leap), the year, month, day and hour pillars with\n"
         "  their numbers (1 = 甲子 … 60 = 癸亥) and their 纳音. Supported: 1901-02-19 00:00:00 to\n"
         "  2048-12-31 23:59:59; a moment outside is refused (exit 2). Also 2016年2月4日18时.\n",
         {}, {},
         runCalendar});
  r.add({"terms", "the 24 solar terms of a year (China Standard Time)",
         "Usage: navrelo terms YEAR [--json]\n"
         "  Moments of the 24 solar terms of YEAR to the second, numbered 1 = 立春 … 22 = 冬至,\n"
         "  23 = 小寒 and 24 = 大寒 of the same January. Years 1880-2079; others are refused.\n",
         {}, {},
         runTerms});
  r.add({"bazi", "birth chart: element strength and favourable element",
         "Usage: navrelo bazi \"YYYY-MM-DD HH\" [--json]\n"
         "  The four pillars and the ten fields of the birth chart of the date at that hour\n"
         "  (minutes are not used). Births from 1901-02-19 to 2048-12-31; others are refused.\n",
         {}, {},
         runBazi});
  r.add({"chart-text", "the lines of the 生辰八字 page",
         "Usage: navrelo chart-text YYYY MM DD HH [--late-zi] [--json]\n"
         "  The birth-chart page as text. --late-zi: an hour of 23 shows the lunar date of the\n"
         "  next day. --json gives the runs with their new-line flag, colour and point size.\n",
         {}, {"--late-zi"},
         runChartText});
}

}  // namespace navrelo::cli
