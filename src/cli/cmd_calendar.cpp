// SPDX-License-Identifier: GPL-3.0-or-later
#include <charconv>
#include <optional>
#include <ostream>

#include "calendar/chinese_calendar.h"
#include "calendar/moment_text.h"
#include "chart/birth_chart.h"
#include "chart/chart_page.h"
#include "cli/date_range.h"
#include "cli/registry.h"
#include "profile/validation.h"
#include <nlohmann/json.hpp>

#include "text/json.h"
#include "text/utf8.h"

namespace navrelo::cli {

namespace {

using calendar::ChineseCalendar;
using calendar::Moment;

// Implements the calendar, terms, bazi and chart-text commands and registers them. Most commands
// join their positional words into one moment text, parse it with calendar::ParseMoment and refuse
// it when parsing fails. calendarDay gathers the lunar date, pillar texts, pillar indices and
// nayin for one moment; runCalendar prints that once, and runCalendarRange prints it for each day
// of a range. runBazi pairs key names with BirthChart strings so that plain and JSON output walk
// one list. runChartText accepts either four numbers or one moment, normalises both to four words,
// then builds the chart page runs.
std::string joined(const Args& args) {
  std::string s;
  // Words are joined with one space and no leading blank, so {"2016-02-04", "18:30"} gives
  // "2016-02-04 18:30" and no words give an empty string.
  for (const auto& p : args.positional) s += (s.empty() ? "" : " ") + p;
  return s;
}

// Copies the four strings in order into a JSON array; it is used for both the pillar texts and the
// nayin.
text::Json array(const std::array<std::string, 4>& a) {
  text::Json j = text::Json::array();
  for (const auto& s : a) j.push(s);
  return j;
}

// The lunar date, pillars and nayin of one moment as `calendar` gives them.
struct CalendarDay {
  calendar::LunarDate lunar;
  calendar::PillarTexts texts;
  calendar::PillarIndices idx;
  std::array<std::string, 4> nayin;
  // ok records only whether fourPillarTexts succeeded. The lunar date and indices are filled
  // whatever it returns, so callers check ok before trusting any field.
  bool ok = false;
};

// Each field is filled from ChineseCalendar in turn. The nayin of each pillar is looked up from
// that pillar's text, so it depends on the texts filled just before it.
CalendarDay calendarDay(const Moment& m) {
  CalendarDay d;
  ChineseCalendar::toLunarDate(m, d.lunar);
  d.ok = ChineseCalendar::fourPillarTexts(m, d.texts);
  ChineseCalendar::fourPillarIndices(m, d.idx);
  for (int i = 0; i < 4; ++i) d.nayin[i] = ChineseCalendar::nayinOf(d.texts[i]);
  return d;
}

// Adds the lunar, pillars, pillarNumbers and nayin keys to the object passed in and returns it.
// The lunar date becomes a nested object with year, month, day and leap.
text::Json calendarJson(text::Json j, const CalendarDay& d) {
  text::Json ij = text::Json::array();
  for (int i : d.idx) ij.push(i);
  return j.set("lunar", text::Json::object()
                            .set("year", d.lunar.year)
                            .set("month", d.lunar.month)
                            .set("day", d.lunar.day)
                            .set("leap", d.lunar.leap))
      .set("pillars", array(d.texts))
      .set("pillarNumbers", ij)
      .set("nayin", array(d.nayin));
}

// Example: year 2016, month 6, day 3 with leap set gives 2016年闰6月3日; without leap it gives
// 2016年6月3日.
std::string lunarText(const calendar::LunarDate& l) {
  return std::to_string(l.year) + "年" + (l.leap ? "闰" : "") + std::to_string(l.month) + "月" + std::to_string(l.day) + "日";
}

// calendar --from D --to D: one row per day (its midnight, as `calendar D`), a JSON line each
// with --json.
int runCalendarRange(Context& ctx, const Args& args) {
  // Both bounds are required together, and the range form refuses any positional moment alongside
  // them.
  const auto from = args.value("--from"), to = args.value("--to");
  if (!from || !to || !args.positional.empty())
    return ctx.fail(kBadInput, "--from 与 --to 须一起给出，且不再另给时刻，例如 navrelo calendar --from 2026-01-01 --to 2026-12-31");
  // The typed bounds are checked against the calendar's first and last supported moments. The
  // result holds inclusive day numbers, first through last.
  const DayRange r = ReadDayRange(*from, *to, calendar::kFirstSupportedMoment, calendar::kLastSupportedMoment);
  if (!r.ok()) return ctx.fail(kBadInput, r.message);
  for (long day = r.first; day <= r.last; ++day) {
    // Each day number becomes its civil date at midnight, so every row matches what `calendar D`
    // gives for that date.
    const Moment m = calendar::civilFromDays(day);
    const CalendarDay d = calendarDay(m);
    // A day whose pillars cannot be computed ends the listing with kFailed. Rows already printed
    // stay on the output.
    if (!d.ok) return ctx.fail(kFailed, "无法计算 " + calendar::IsoDateText(m) + " 的四柱");
    if (ctx.json) {
      std::string numbers = "[";
      // The index array is built as raw JSON text. A comma goes before each number once the string
      // holds more than the opening bracket, so indices 12, 5, 40, 7 give [12,5,40,7].
      for (int i : d.idx) numbers += (numbers.size() > 1 ? "," : "") + std::to_string(i);
      // Each day is written as one complete JSON object on its own line, not collected into a
      // single answer, so output grows row by row.
      JsonLine()
          .text("date", calendar::IsoDateText(m))
          .raw("lunar", JsonLine()
                            .number("year", d.lunar.year)
                            .number("month", d.lunar.month)
                            .number("day", d.lunar.day)
                            .boolean("leap", d.lunar.leap)
                            .done())
          .raw("pillars", JsonTexts(d.texts))
          .raw("pillarNumbers", numbers + "]")
          .raw("nayin", JsonTexts(d.nayin))
          .print(ctx.out);
    } else {
      // Plain rows are tab-separated: ISO date, lunar date, the four pillars and the four nayin,
      // with each group separated by spaces.
      ctx.out << calendar::IsoDateText(m) << "\t" << lunarText(d.lunar) << "\t" << d.texts[0] << " " << d.texts[1]
              << " " << d.texts[2] << " " << d.texts[3] << "\t" << d.nayin[0] << " " << d.nayin[1] << " "
              << d.nayin[2] << " " << d.nayin[3] << "\n";
    }
  }
  return kOk;
}

int runCalendar(Context& ctx, const Args& args) {
  // Either range option selects the range form, which then demands both.
  if (args.has("--from") || args.has("--to")) return runCalendarRange(ctx, args);
  // A moment the calendar does not cover is refused like an impossible one: its pillars
  // would be empty and its lunar date zero.
  const calendar::MomentText t = calendar::ParseMoment(joined(args));
  if (!t.ok()) return ctx.fail(kBadInput, t.message);
  const CalendarDay d = calendarDay(t.moment);
  if (ctx.json) {
    // In JSON mode an uncovered moment is a bad-input failure. Plain mode prints the same notice
    // and still returns kOk.
    if (!d.ok) return ctx.fail(kBadInput, "不在支持的范围内 (1901-02-19 00:00:00 … 2048-12-31 23:59:59)");
    return ctx.answer(calendarJson(text::Json::object(), d));
  } else if (d.ok) {
    ctx.out << "农历\t" << lunarText(d.lunar) << "\n"
            << "四柱\t" << d.texts[0] << " " << d.texts[1] << " " << d.texts[2] << " " << d.texts[3] << "\n"
            << "纳音\t" << d.nayin[0] << " " << d.nayin[1] << " " << d.nayin[2] << " " << d.nayin[3] << "\n";
  } else {
    ctx.out << "不在支持的范围内 (1901-02-19 00:00:00 … 2048-12-31 23:59:59)\n";
  }
  return kOk;
}

int runTerms(Context& ctx, const Args& args) {
  // All positional words are joined, so a year typed as several words reaches ReadNumberIn as one
  // text.
  const std::string s = joined(args);
  if (s.empty()) return ctx.fail(kBadInput, "请给出年份，例如 navrelo terms 2016");
  // ReadNumberIn limits the year to kFirstTermYear through kLastTermYear and labels its message
  // 年份. An empty value means the input was refused.
  const calendar::NumberText y = calendar::ReadNumberIn(s, calendar::kFirstTermYear, calendar::kLastTermYear, "年份");
  if (!y.value) return ctx.fail(kBadInput, y.message);
  const int year = static_cast<int>(*y.value);
  text::Json list = text::Json::array();
  // Terms are numbered 1 to 24, and each name and moment is fetched separately. JSON collects them
  // into one list, while plain output prints a tab-separated row for each term.
  for (int n = 1; n <= 24; ++n) {
    const std::string name = ChineseCalendar::solarTermName(n);
    const std::string moment = calendar::formatMoment(ChineseCalendar::solarTermMoment(year, n));
    if (ctx.json)
      list.push(text::Json::object().set("number", n).set("name", name).set("moment", moment));
    else
      ctx.out << n << "\t" << name << "\t" << moment << "\n";
  }
  if (ctx.json) return ctx.answer(text::Json::object().set("year", year).set("terms", std::move(list)));
  return kOk;
}

int runBazi(Context& ctx, const Args& args) {
  const calendar::MomentText t = calendar::ParseMoment(joined(args));
  if (!t.ok()) return ctx.fail(kBadInput, t.message);
  Moment m = t.moment;
  // Minutes and seconds are zeroed so that only the hour matters: 18:45 and 18:00 give the same
  // chart and pillars.
  m.minute = m.second = 0;
  const chart::BirthChart c = chart::computeBirthChart(m);
  calendar::PillarTexts texts;
  // The pillars are computed from the calendar for the same truncated moment, separately from the
  // chart.
  ChineseCalendar::fourPillarTexts(m, texts);
  // Each pair points at a string member of the chart, so both output branches print the same keys
  // in the same order.
  const std::pair<const char*, const std::string*> fields[] = {
      {"dayMasterElement", &c.dayMasterElement}, {"sameKindElements", &c.sameKindElements},
      {"sameKindScore", &c.sameKindScore},       {"otherKindElements", &c.otherKindElements},
      {"otherKindScore", &c.otherKindScore},     {"balance", &c.balance},
      {"strengthVerdict", &c.strengthVerdict},   {"favourableElements", &c.favourableElements},
      {"sameKindDetail", &c.sameKindDetail},     {"otherKindDetail", &c.otherKindDetail}};
  if (ctx.json) {
    text::Json j = text::Json::object();
    j.set("pillars", array(texts));
    // All ten fields are first stored as strings; the three numeric ones are replaced below.
    for (const auto& [k, v] : fields) j.set(k, *v);
    // The scores and their balance are numbers the chart page writes as text.
    for (const char* k : {"sameKindScore", "otherKindScore", "balance"}) {
      const std::string& v = j.value()[k].get_ref<const std::string&>();
      double d = 0;
      // A value is converted only when from_chars consumes the whole text. "1.5" becomes the
      // number 1.5, while "1.5分" or an empty string stays a string.
      auto [p, ec] = std::from_chars(v.data(), v.data() + v.size(), d);
      if (ec == std::errc() && p == v.data() + v.size()) j.set(k, d);
    }
    return ctx.answer(std::move(j));
  } else {
    ctx.out << "pillars\t" << texts[0] << " " << texts[1] << " " << texts[2] << " " << texts[3] << "\n";
    for (const auto& [k, v] : fields) ctx.out << k << "\t" << *v << "\n";
  }
  return kOk;
}

int runChartText(Context& ctx, const Args& args) {
  auto p = args.positional;
  std::optional<int> v[4];
  // At most four words are tried as numbers, after their spaces are removed. The first word gets
  // readNumber's argument 4 and the others 2. A word longer than eight bytes is not read, so its
  // slot stays empty.
  for (size_t i = 0; i < 4 && i < p.size(); ++i)
    if (p[i].size() <= 8) v[i] = profile::readNumber(text::removeSpaces(p[i]), i == 0 ? 4 : 2);
  // The four-number form needs exactly four words that all read as numbers; any other input falls
  // back to a single moment.
  if (p.size() != 4 || !v[0] || !v[1] || !v[2] || !v[3]) {
    // Otherwise the moment as every other command reads it (2014-01-05 08, 2014年1月5日8时 …).
    // Four words are the YYYY MM DD HH form; anything else is one moment.
    if (p.empty() || p.size() == 4)
      return ctx.fail(kBadInput, "请按 YYYY MM DD HH 给出出生时间，例如 navrelo chart-text 2014 01 05 08，"
                                 "或写成一个时刻，例如 \"2014-01-05 08:00\"");
    const calendar::MomentText t = calendar::ParseMoment(joined(args));
    if (!t.ok()) return ctx.fail(kBadInput, t.message);
    // Pads a single digit with a zero: 5 gives "05", and 12 stays "12".
    auto two = [](int n) { return (n < 10 ? "0" : "") + std::to_string(n); };
    // The parsed moment is rebuilt into the four-word form, so 2014年1月5日8时 becomes 2014, 01, 05,
    // 08, and the same numbers are copied into v.
    p = {std::to_string(t.moment.year), two(t.moment.month), two(t.moment.day), two(t.moment.hour)};
    v[0] = t.moment.year, v[1] = t.moment.month, v[2] = t.moment.day, v[3] = t.moment.hour;
  }
  // Both input forms pass the same momentProblem check, with minute 0, before the page is built. A
  // non-empty text is the reason for refusal.
  if (const std::string why = profile::momentProblem(*v[0], *v[1], *v[2], *v[3], 0); !why.empty())
    return ctx.fail(kBadInput, why);
  // The page receives year, month, day and hour as text together with the --late-zi flag.
  const auto runs = chart::birthChartPage({p[0], p[1], p[2], p[3], args.flag("--late-zi")});
  if (ctx.json) {
    text::Json list = text::Json::array();
    for (const auto& r : runs) {
      text::Json rgb = text::Json::array();
      // Colour components are widened to int so they enter the JSON as numbers.
      rgb.push(int(r.colour.r)).push(int(r.colour.g)).push(int(r.colour.b));
      list.push(text::Json::object()
                    .set("text", r.text)
                    .set("newLine", r.newLine)
                    .set("colour", rgb)
                    .set("size", r.pointSize));
    }
    return ctx.answer(text::Json::object().set("runs", std::move(list)));
  } else {
    ctx.out << chart::chartPageText(runs);
  }
  return kOk;
}

}  // namespace

// All four commands are registered here, each with its help text and its run function.
void register_calendar(Registry& r) {
  Help calendarHelp{
      .usage = {"时刻", "--from 日期 --to 日期"},
      .description = "时刻写作 2016-02-04、2016-02-04 18:30[:15]、2016-02-04T18:30，或 2016年2月4日18时30分，\n"
                     "可用全角数字。给出农历年月日（含闰月）、年月日时四柱及其在六十甲子中的序号、各柱纳音。\n"
                     "支持 1901-02-19 00:00:00 至 2048-12-31 23:59:59，范围外的时刻会被拒绝。\n"
                     "给出 --from 与 --to 时逐日（零时）列出其间每一天，每天一行；加 --json 时每行一个 JSON 对象。\n",
      .options = {
          {"--from", "日期", "范围的第一天（年份、年月或日期）"},
          {"--to", "日期", "范围的最后一天（年份、年月或日期）"},
      },
      .examples = {"navrelo calendar --from 2026-01-01 --to 2026-12-31 --json",
                   "navrelo calendar 2016-02-04",
                    "navrelo calendar \"2016-02-04 18:00\" --json",
                    "navrelo calendar 2016年2月4日18时",},
  };
  r.add({"calendar", "某一时刻的农历日期、四柱与纳音", "", {}, {},
         runCalendar},
        std::move(calendarHelp));
  Help termsHelp{
      .usage = {"年份"},
      .description = "列出该年二十四节气的时刻，精确到秒：1 立春 … 22 冬至，23、24 为同年一月的小寒、大寒。\n"
                     "支持 1880 至 2079 年。\n",
      .examples = {"navrelo terms 2016",
                    "navrelo terms 2026 --json",},
  };
  r.add({"terms", "一年的二十四节气时刻（北京时间）", "", {}, {},
         runTerms},
        std::move(termsHelp));
  Help baziHelp{
      .usage = {"时刻"},
      .description = "按出生时刻（只看到小时，分钟不计）排出四柱，并给出日主五行、同类与异类的力量、两者之差、\n"
                     "强弱判断和喜用神。时刻写法同 calendar；支持 1901-02-19 至 2048-12-31 出生。\n",
      .examples = {"navrelo bazi \"2016-02-04 18\"",
                    "navrelo bazi 1990-06-15T12:00 --json",},
  };
  r.add({"bazi", "生辰八字：五行强弱与喜用神", "", {}, {},
         runBazi},
        std::move(baziHelp));
  Help chartTextHelp{
      .usage = {"年 月 日 时", "时刻"},
      .description = "按“年 月 日 时”四个数或一个时刻（写法同 calendar）排出生辰八字页面，以纯文本输出；\n"
                     "--json 给出每段文字及其换行、颜色与字号。\n",
      .options = {
          {"--late-zi", "", "23 时按次日的农历日期计算"},
      },
      .examples = {"navrelo chart-text 2014 01 05 08",
                    "navrelo chart-text 2014 01 05 23 --late-zi",
                    "navrelo chart-text 2014年1月5日8时 --json",},
  };
  r.add({"chart-text", "生辰八字页面的文字", "", {}, {},
         runChartText},
        std::move(chartTextHelp));
}

}  // namespace navrelo::cli
