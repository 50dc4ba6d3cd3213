// SPDX-License-Identifier: GPL-3.0-or-later
#include "chart/chart_page.h"

#include <array>
#include <charconv>

#include "calendar/chinese_calendar.h"
#include "chart/birth_chart.h"
#include "domain/ganzhi.h"
#include "text/utf8.h"

namespace navrelo::chart {

namespace {

using calendar::ChineseCalendar;
using calendar::Moment;


// Whole decimal number of a box text; -1 when it is not one.
int numberOf(const std::string& s) {
  // Texts that are empty or longer than six characters are refused before parsing, which keeps
  // `from_chars` within `int`. The whole text must be consumed, so "12a" and " 8" give -1, while
  // "0008" gives 8. A leading '-' parses, but the `v < 0` test turns it into -1.
  if (s.empty() || s.size() > 6) return -1;
  int v = 0;
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  if (ec != std::errc() || p != s.data() + s.size() || v < 0) return -1;
  return v;
}

// The birth moment of the boxes; ZeroDate (out of the calendar's range) when they do not make a
// date and an hour.
Moment birthMoment(const std::string& y, const std::string& m, const std::string& d, const std::string& h) {
  // A box that is not a number gives -1. That fails the year test or the hour test, or is passed
  // on to `isValidDate` as the month or day. The minute and second are always zero.
  const int year = numberOf(y), month = numberOf(m), day = numberOf(d), hour = numberOf(h);
  if (year < 1 || !calendar::isValidDate(year, month, day) || hour < 0 || hour > 23) return calendar::ZeroDate;
  return {year, month, day, hour, 0, 0};
}

std::string lastCharacter(const std::string& s) {
  // `splitChars` cuts the text into UTF-8 characters, so the last whole character is kept. For a
  // pillar like "甲子" that is "子", the hour branch shown on the lunar line. An empty pillar gives
  // "".
  auto chars = text::splitChars(s);
  return chars.empty() ? "" : chars.back();
}

}  // namespace

std::vector<ChartRun> birthChartPage(const ChartPageInput& in) {
  // Spaces are removed only for reading the date. The first run prints `in.year` and the other
  // boxes as typed.
  const std::string year = text::removeSpaces(in.year), month = text::removeSpaces(in.month),
                    day = text::removeSpaces(in.day), hour = text::removeSpaces(in.hour);
  const Moment birth = birthMoment(year, month, day, hour);

  calendar::PillarTexts pillars;
  // The result of `fourPillarTexts` is not checked. For a failed date the page shows whatever
  // pillars it leaves, which the header describes as empty.
  ChineseCalendar::fourPillarTexts(birth, pillars);

  Moment lunarDay = birth;
  // Only the lunar date moves to the next civil day, through the day count plus one: for example
  // 2014-01-31 at hour 23 shows the lunar date of 2014-02-01. The pillars keep the typed day. The
  // `ZeroDate` test keeps the day arithmetic off the failure value.
  if (in.lateZiNextDay && birth.hour == 23 && birth != calendar::ZeroDate)
    lunarDay = calendar::civilFromDays(calendar::daysFromCivil(birth.year, birth.month, birth.day) + 1);
  calendar::LunarDate lunar;
  ChineseCalendar::toLunarDate(lunarDay, lunar);

  std::string elementList;
  std::array<int, 5> count{};
  // Each pillar that reads as a valid pair adds two entries, its stem's element and then its
  // branch's element, each followed by a comma. Four pillars give eight entries. Skipped pillars
  // add nothing, so a failed date leaves every count at zero.
  for (const std::string& p : pillars) {
    const domain::Ganzhi g = domain::ganzhiFromText(p);
    if (!g.valid()) continue;
    for (domain::Element e : {g.stem().element(), g.branch().element()}) {
      elementList += std::string(domain::text(e)) + ",";
      ++count[domain::index(e)];
    }
  }
  std::string counts, missing;
  for (domain::Element e : domain::kElements) {
    const int c = count[domain::index(e)];
    counts += "【" + std::string(domain::text(e)) + "】" + std::to_string(c);
    // Each missing element goes in front, so the list reads 土 火 水 木 金 (no 土 and no 金 shows
    // " 土 金").
    if (c == 0) missing = " " + std::string(domain::text(e)) + missing;
  }

  // `computeBirthChart` works from `birth` again by itself. On a failed date it gives empty texts
  // and "0" scores, which are printed as they are.
  const BirthChart chart = computeBirthChart(birth);
  const std::string& fav = chart.favourableElements;

  std::vector<ChartRun> runs;
  auto add = [&](std::string t, bool nl, Rgb c, int size) { runs.push_back({std::move(t), nl, c, size}); };
  add("公历日期:" + in.year + "年" + in.month + "月" + in.day + "日 " + in.hour + "时", true, kPageBlue, 12);
  add("农历日期:" + pillars[0] + "年" + std::to_string(lunar.month) + "月" + std::to_string(lunar.day) + "日 " +
          lastCharacter(pillars[3]) + "时",
      true, kPageBlue, 12);
  add("八字四柱:" + pillars[0] + " " + pillars[1] + " " + pillars[2] + " " + pillars[3], true, kPageBlue, 11);
  add("八字五行:", true, kPageBlue, 12);
  add(elementList, false, kPageBlue, 12);
  add("纳音:" + ChineseCalendar::nayinOf(pillars[0]) + "(通常指的命)  " + ChineseCalendar::nayinOf(pillars[1]) + " " +
          ChineseCalendar::nayinOf(pillars[2]) + " " + ChineseCalendar::nayinOf(pillars[3]),
      true, kPageBlue, 11);
  add("五行情况:", true, kPageBlue, 12);
  add(counts, false, kPageBlue, 12);
  add("    " + (missing.empty() ? std::string("   五行什么也不缺") : "   五行缺：" + missing), true, kPageRed, 14);
  add("喜用神分析:", true, kPageBlue, 12);
  add("    日主天干为:", true, kPageBlue, 12);
  add(chart.dayMasterElement, false, kPageOrange, 13);
  add("  同类为：" + chart.sameKindElements + "；异类为：" + chart.otherKindElements, false, kPageBlue, 13);
  add(" 〖同类得分〗：" + chart.sameKindDetail + "；〖异类得分〗：" + chart.otherKindDetail + "；〖差〗：" + chart.balance +
          "分；〖综合旺衰得分〗：" + chart.balance + "分，" + chart.strengthVerdict + "；〖八字喜用神〗：" + fav +
          "，八字喜「" + fav + "」 ",
      false, kPageBlue, 13);
  add("「" + fav + "」就是此命的「喜神」。", false, kPageRed, 14);
  add("取名字建议选择五行含有「" + fav + "」的名字。", false, kPageRed, 14);
  add("\r\n注:取名软件，属相按立春划分。两个生肖的划分，既不是以公历的1月1日为界限，也不是以农历的正月初一为界限，"
      "而是是从立春开始算的",
      true, kPageRed, 12);
  return runs;
}

std::string chartPageText(const std::vector<ChartRun>& runs) {
  std::string out;
  for (const ChartRun& r : runs) {
    // A line break is added only once `out` holds text, so the first run never starts with an
    // empty line.
    if (r.newLine && !out.empty()) out += "\n";
    std::string t = r.text;
    // The search starts again from the beginning after each replacement, so "\r\r\n" also ends up
    // as a single "\n".
    for (size_t p; (p = t.find("\r\n")) != std::string::npos;) t.replace(p, 2, "\n");
    out += t;
  }
  // The closing "\n" is always added, so an empty list of runs gives "\n".
  return out + "\n";
}

}  // namespace navrelo::chart
