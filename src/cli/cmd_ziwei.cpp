// SPDX-License-Identifier: GPL-3.0-or-later
// navrelo ziwei "YYYY-MM-DD HH:MM" --sex 男|女 [--detail 0..3] [--stars 0..3] [--json]
#include <nlohmann/json.hpp>
#include <ostream>

#include "calendar/moment_text.h"
#include "cli/registry.h"
#include "divination/ziwei/ziwei_chart.h"
#include "divination/ziwei/ziwei_text.h"
#include "domain/sex.h"
#include "text/utf8.h"

namespace navrelo::cli {

namespace {

namespace zw = divination::ziwei;
using json = nlohmann::ordered_json;  // keys in the order written

// Strips spaces from the chart's table texts before they go into JSON.
std::string plain(std::string_view s) { return text::removeSpaces(s); }

// Converts one palace to JSON. The first kStarColumns stars go to stars, and any beyond that go to
// moreStars, in placement order.
json palaceJson(const zw::Palace& p) {
  json stars = json::array();
  json more = json::array();
  for (int i = 0; i < p.starCount; ++i) {
    const zw::PlacedStar& s = p.stars[i];
    json j = {{"name", s.name()}, {"transformation", s.huaText()}, {"brightness", plain(s.brightnessText())}};
    (i < zw::tables::kStarColumns ? stars : more).push_back(std::move(j));
  }
  // A negative changsheng, boshi or suiqian index means none and gives an empty string; a
  // non-negative index is used to read its table.
  return {{"branch", p.branch.text()},
          {"stem", p.stem.text()},
          {"name", p.plainName()},
          {"body", p.body},
          {"decadeAges", {p.daxianFrom, p.daxianTo}},
          {"stars", std::move(stars)},
          {"moreStars", std::move(more)},
          {"growthStage", p.changsheng < 0 ? "" : plain(zw::tables::kChangsheng[p.changsheng])},
          {"doctorStar", p.boshi < 0 ? "" : std::string(zw::tables::kBoshi[p.boshi])},
          {"yearFrontStar", p.suiqian < 0 ? "" : std::string(zw::tables::kSuiqian[p.suiqian])}};
}

json chartJson(const zw::ZiweiChart& c) {
  json palaces = json::array();
  for (const zw::Palace& p : c.palaces) palaces.push_back(palaceJson(p));
  json pillars = json::array();
  for (int p : c.pillars) {
    // Each pillar is stored as an int; it is turned into a Ganzhi and its two parts are joined
    // into one string.
    const auto parts = domain::Ganzhi{p}.parts();
    pillars.push_back(std::string(parts[0]) + std::string(parts[1]));
  }
  // juText is split at '(': the text before it becomes bureau, and the text between it and the
  // last character becomes bureauNayin. For "X(Y)" this gives "X" and "Y".
  return {{"lunar", {{"year", c.lunar.year}, {"month", c.lunar.month}, {"day", c.lunar.day}, {"leap", c.lunar.leap}}},
          {"pillars", std::move(pillars)},
          {"yearStem", c.yearStem.text()},
          {"yearBranch", c.yearBranch.text()},
          {"hourBranch", c.hour.text()},
          {"forward", c.forward},
          {"bureau", c.juText.substr(0, c.juText.find('('))},
          {"bureauNayin", c.juText.substr(c.juText.find('(') + 1, c.juText.size() - c.juText.find('(') - 2)},
          {"bureauNumber", c.ju},
          {"lifePalace", c.ming.text()},
          {"bodyPalace", c.shen.text()},
          {"lifeMaster", plain(c.mingZhu)},
          {"bodyMaster", plain(c.shenZhu)},
          {"voidBranches", {c.zhengKong.text(), c.pangKong.text()}},
          {"palaces", std::move(palaces)}};
}

// Reads the arguments into a chart input; an error text when they cannot be used.
std::optional<std::string> readInput(const Args& args, zw::ZiweiInput& in) {
  std::string moment;
  // Positional words are joined again with single spaces, so an unquoted 1990-06-15 10:30 parses
  // the same as the quoted form.
  for (const auto& p : args.positional) moment += (moment.empty() ? "" : " ") + p;
  const calendar::MomentText t = calendar::ParseMoment(moment);
  if (!t.ok()) return t.message;
  // A time without minutes is refused. Seconds, if given, are dropped below, so the chart works
  // from the minute.
  if (!t.hasMinute) return "出生时间要写到分钟，例如 \"1990-06-15 10:30\"，收到：" + calendar::QuotedInput(moment);
  in.moment = t.moment;
  in.moment.second = 0;

  const auto sex = args.value("--sex");
  // A missing --sex and a value parseSex rejects give the same message; the received text is
  // quoted only when the option was present.
  if (!sex || !domain::parseSex(*sex))
    return "--sex 要写 男 或 女" + (sex ? "，收到：" + calendar::QuotedInput(*sex) : std::string());
  in.female = domain::parseSex(*sex) == domain::Sex::Girl;

  // A level must be exactly one character from '0' to '3', and defaults to "3" when the option is
  // absent. "03" or "4" is refused.
  auto level = [&](const char* name, int& out) -> std::optional<std::string> {
    const std::string v = args.valueOr(name, "3");
    if (v.size() != 1 || v[0] < '0' || v[0] > '3') return std::string(name) + " 只能是 0 至 3，收到：" + calendar::QuotedInput(v);
    out = v[0] - '0';
    return std::nullopt;
  };
  int detail = 3, stars = 3;
  if (auto e = level("--detail", detail)) return e;
  if (auto e = level("--stars", stars)) return e;
  // The checked 0 to 3 values are cast straight to the detail enums.
  in.chartDetail = static_cast<zw::ChartDetail>(detail);
  in.starDetail = static_cast<zw::StarDetail>(stars);
  return std::nullopt;
}

// Input errors and chart errors are merged into one error and reported as bad input with the same
// prefix.
int runZiwei(Context& ctx, const Args& args) {
  zw::ZiweiInput in;
  std::optional<std::string> error = readInput(args, in);
  zw::ZiweiResult r;
  if (!error) {
    r = zw::computeZiweiChart(in);
    if (!r) error = r.error;
  }
  if (error) return ctx.fail(kBadInput, "navrelo ziwei: " + *error);
  // The chart text is built once. JSON carries it as lines next to the structured chart; plain
  // output prints it.
  const std::string text = zw::ziweiChartText(*r.chart);
  if (ctx.json) {
    text::Json j(chartJson(*r.chart));
    j.set("lines", TextLines(text));
    return ctx.answer(std::move(j));
  } else {
    // A terminal wants LF line ends.
    std::string lf;
    // The LF text can only be shorter than the original, so reserving the original size is enough.
    lf.reserve(text.size());
    for (char ch : text)
      if (ch != '\r') lf += ch;
    ctx.out << lf;
  }
  return kOk;
}

}  // namespace

void register_ziwei(Registry& r) {
  Help ziweiHelp{
      .usage = {"时刻 --sex 男|女"},
      .description = "出生时刻须写到分钟（写法同 calendar），支持 1901-02-19 至 2048-12-31。每宫最多显示十颗星，\n"
                     "--json 中其余的星列在 moreStars 下。\n",
      .options = {
          {"--sex", "男|女", "性别（必填）"},
          {"--detail", "0..3", "命盘的详细程度，默认 3"},
          {"--stars", "0..3", "星曜的多少，默认 3"},
      },
      .examples = {"navrelo ziwei \"1990-06-15 10:30\" --sex 男",
                    "navrelo ziwei 1990-06-15T10:30 --sex 女 --detail 1 --json",},
  };
  r.add({"ziwei", "紫微斗数命盘", "", {}, {},
         runZiwei},
        std::move(ziweiHelp));
}

}  // namespace navrelo::cli
