// SPDX-License-Identifier: GPL-3.0-or-later
// The range forms of almanac, calendar, festivals and termlist against their single forms: one
// process over the whole supported range gives, for a sample of days, months and years, exactly
// the rows the single commands give, every day once and in order; bad, inverted and
// out-of-range ends are refused by name.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "cli/run_args.h"

using navrelo::tests::Ran;
using navrelo::tests::RunArgs;
using nlohmann::ordered_json;

namespace {

std::vector<ordered_json> jsonLines(const std::string& out) {
  std::vector<ordered_json> rows;
  std::istringstream in(out);
  std::string line;
  while (std::getline(in, line)) rows.push_back(ordered_json::parse(line));
  return rows;
}

// The rows of a day range by date, read only where a sample needs them; checks that each line is
// one day's row, every day once and in order (ISO dates sort as text).
std::map<std::string, std::string> dayLines(const std::string& out, size_t days, const std::string& first,
                                            const std::string& last) {
  std::map<std::string, std::string> byDate;
  std::istringstream in(out);
  std::string line, previous;
  while (std::getline(in, line)) {
    EXPECT_EQ(line.rfind("{\"date\":\"", 0), 0u) << line;
    const std::string date = line.substr(9, 10);
    EXPECT_LT(previous, date);
    previous = date;
    byDate[date] = line;
  }
  EXPECT_EQ(byDate.size(), days);
  EXPECT_EQ(byDate.begin()->first, first);
  EXPECT_EQ(byDate.rbegin()->first, last);
  return byDate;
}

ordered_json single(const std::vector<std::string>& args) {
  const Ran r = RunArgs(args);
  EXPECT_EQ(r.code, 0) << args[0] << " " << args[1] << ": " << r.err;
  return ordered_json::parse(r.out);
}

// Runs a range once and returns its rows; checks it succeeded and printed nothing else.
std::vector<ordered_json> rangeRows(const std::vector<std::string>& args) {
  const Ran r = RunArgs(args);
  EXPECT_EQ(r.code, 0) << r.err;
  EXPECT_EQ(r.err, "");
  return jsonLines(r.out);
}

}  // namespace

TEST(DateRanges, AlmanacOfEveryDayEqualsTheMonths) {
  const Ran all = RunArgs({"almanac", "1901-03", "2048-12", "--json"});
  ASSERT_EQ(all.code, 0) << all.err;
  auto byDate = dayLines(all.out, 53998, "1901-03-01", "2048-12-31");
  for (const char* month : {"1901-03", "1912-02", "1984-02", "2000-02", "2023-03", "2026-12", "2048-12"})
    for (const auto& day : single({"almanac", month, "--json"})["days"])
      EXPECT_EQ(ordered_json::parse(byDate[day["date"].get<std::string>()]), day) << month;
  // Text rows, and a range that crosses a month inside it.
  Ran r = RunArgs({"almanac", "2026-12-13", "2027-01-02"});
  EXPECT_EQ(r.code, 0);
  EXPECT_EQ(r.out.rfind("2026-12-13\t十一月初五\t辛酉\t收\t明堂\t黄道\n", 0), 0u) << r.out;
  EXPECT_EQ(std::count(r.out.begin(), r.out.end(), '\n'), 21);
  EXPECT_NE(r.out.find("\n2027-01-02\t"), std::string::npos);
}

TEST(DateRanges, CalendarOfEveryDayEqualsTheDays) {
  const Ran all = RunArgs({"calendar", "--from", "1901-02-19", "--to", "2048-12-31", "--json"});
  ASSERT_EQ(all.code, 0) << all.err;
  auto byDate = dayLines(all.out, 54008, "1901-02-19", "2048-12-31");
  for (const char* day : {"1901-02-19", "1949-10-01", "1984-02-02", "2000-02-29", "2016-02-04", "2020-05-23",
                          "2033-08-25", "2048-12-31"}) {
    ordered_json want = single({"calendar", day, "--json"});
    want.erase("ok");
    ordered_json got = ordered_json::parse(byDate[day]);
    EXPECT_EQ(got["date"], day);
    got.erase("date");
    EXPECT_EQ(got, want) << day;
  }
  const Ran r = RunArgs({"calendar", "--from", "2016-02-04", "--to", "2016-02-04"});
  EXPECT_EQ(r.out, "2016-02-04\t2015年12月26日\t乙未 己丑 丙辰 戊子\t沙中金 霹雳火 沙中土 霹雳火\n");
}

TEST(DateRanges, FestivalsAndTermsOfEveryYearEqualTheYears) {
  const auto festivals = rangeRows({"festivals", "1902", "2049", "--json"});
  const auto terms = rangeRows({"termlist", "1880", "2079", "--json"});
  EXPECT_EQ(terms.size(), 200u * 24);
  for (int year : {1902, 1950, 2000, 2026, 2049}) {
    ordered_json got = ordered_json::array();
    for (const auto& f : festivals)
      if (f["date"].get<std::string>().rfind(std::to_string(year), 0) == 0) got.push_back(f);
    EXPECT_EQ(got, single({"festivals", std::to_string(year), "--json"})["festivals"]) << year;
  }
  for (int year : {1880, 1901, 2026, 2079}) {
    ordered_json got = ordered_json::array();
    for (const auto& t : terms)
      if (t["year"] == year) got.push_back(t["item"]);
    EXPECT_EQ(got, single({"termlist", std::to_string(year), "--json"})["items"]) << year;
  }
  // A whole year as text is the single command's text; a range of dates keeps only its days.
  EXPECT_EQ(RunArgs({"termlist", "2026", "2026"}).out, RunArgs({"termlist", "2026"}).out);
  EXPECT_EQ(RunArgs({"festivals", "2026", "2026"}).out, RunArgs({"festivals", "2026"}).out);
  const Ran part = RunArgs({"festivals", "2026-10-01", "2026-10-31"});
  EXPECT_EQ(part.out, "2026-10-01\t国庆节\n2026-10-18\t重阳节\n");
}

TEST(DateRanges, BadInvertedAndOutOfRangeEndsAreRefusedByName) {
  struct Case {
    std::vector<std::string> args;
    std::string named;  // what the message must quote
  };
  const std::vector<Case> cases = {
      {{"almanac", "2027-01", "2026-12"}, "“2027-01”"},           // inverted
      {{"almanac", "1901-02-28", "1901-03-05"}, "“1901-02-28”"},  // before the almanac's first month
      {{"almanac", "2048-12-01", "2049-01"}, "“2049-01”"},
      {{"almanac", "2026-02-30", "2026-03-01"}, "“2026-02-30”"},  // no such day
      {{"almanac", "2026-13", "2027"}, "“2026-13”"},
      {{"calendar", "--from", "1901-02-18", "--to", "1901-03-01"}, "“1901-02-18”"},
      {{"calendar", "--from", "2026-01-01 08:00", "--to", "2026-01-02"}, "“2026-01-01 08:00”"},
      {{"calendar", "--from", "2026-01-02", "--to", "2026-01-01"}, "“2026-01-02”"},
      {{"calendar", "--from", "2026-01-01"}, "--to"},
      {{"calendar", "2026-01-01", "--from", "2026-01-01", "--to", "2026-01-02"}, "--from"},
      {{"festivals", "1901", "1950"}, "“1901”"},
      {{"festivals", "2000", "abc"}, "“abc”"},
      {{"termlist", "1879-12-31", "1900"}, "“1879-12-31”"},
      {{"termlist", "2080", "2070"}, "“2080”"},
  };
  for (const Case& c : cases) {
    std::vector<std::string> json = c.args;
    json.push_back("--json");
    const Ran text = RunArgs(c.args), answer = RunArgs(json);
    std::string shown;
    for (const auto& a : c.args) shown += a + " ";
    EXPECT_EQ(text.code, 2) << shown;
    EXPECT_EQ(text.out, "") << shown;
    EXPECT_EQ(text.err.rfind("navrelo " + c.args[0] + ": ", 0), 0u) << shown << text.err;
    EXPECT_NE(text.err.find(c.named), std::string::npos) << shown << text.err;
    EXPECT_EQ(answer.code, 2) << shown;
    const auto doc = nlohmann::json::parse(answer.out);
    EXPECT_EQ(doc["ok"], false) << shown;
    EXPECT_EQ(doc["code"], "badInput") << shown;
  }
}
