// SPDX-License-Identifier: GPL-3.0-or-later
// `navrelo horoscope SIGN --period …`: the horoscope page of a star sign from the horoscope
// site. There is no local method: without the site the command fails and says how to set it.
#include <cctype>

#include "calendar/moment_text.h"
#include "cli/lookup_common.h"
#include "divination/zodiac.h"
#include "text/gbk.h"

namespace navrelo::cli {

namespace {

int runHoroscope(Context& ctx, const Args& args) {
  if (args.positional.size() != 1) return tools_cli::refuse(ctx, "horoscope", "请给出一个星座（如 Aries 或 白羊座）");
  std::string english;
  std::string given = args.positional[0];
  for (const auto& s : divination::ZodiacSigns()) {
    std::string a(s.english), b(given);
    for (char& c : a) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    for (char& c : b) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (a == b || s.chinese == given) english = s.english;
  }
  if (english.empty())
    return tools_cli::refuse(ctx, "horoscope", "星座须为 Aries … Pisces 或 白羊座 … 双鱼座，收到：" + calendar::QuotedInput(given));
  const std::string periodWord = args.valueOr("--period", "today");
  const auto period = divination::HoroscopePeriodFromWord(periodWord);
  if (!period)
    return tools_cli::refuse(ctx, "horoscope",
                             "--period 须为 today、tomorrow、week、month、year 或 love，收到：" + calendar::QuotedInput(periodWord));

  const auto services = lookup_cli::LoadServices(ctx);
  if (lookup_cli::Refused(ctx, services)) return kFailed;
  const divination::HoroscopeResult r =
      divination::LookUpHoroscope(services.hosts, english, *period, services.file, lookup_cli::Options(args));
  using Status = divination::HoroscopeResult::Status;
  if (!r.ok()) {
    std::string why;
    switch (r.status) {
      case Status::NotConfigured:
        why = "星座运程服务尚未设置：请在 " + services.file.string() + " 的 [服务] 一节写入 horoscope=运程网站的地址";
        break;
      case Status::Offline: why = "星座运程只能在线查询，没有本地算法"; break;
      case Status::NoMarkers: why = "运程网站的答复无法识别（页面中找不到运程内容）"; break;
      default:
        why = r.httpStatus ? "运程网站回答了错误 HTTP " + std::to_string(r.httpStatus) + "，不是运程页面" : "运程网站没有回应";
        break;
    }
    return tools_cli::refuse(ctx, "horoscope", why, kFailed);
  }
  const std::string page = text::gbkToUtf8(r.page);
  if (ctx.json)
    ctx.out << text::Json::object()
                   .set("ok", true)
                   .set("source", "online")
                   .set("sign", english)
                   .set("period", std::string(divination::HoroscopePeriodWord(*period)))
                   .set("超文本浏览框1", page)
                   .dump()
            << "\n";
  else
    ctx.out << tools_cli::unixLines(page) << "\n";
  return kOk;
}

}  // namespace

void register_horoscope(Registry& r) {
  r.add({"horoscope", "horoscope page of a star sign (online only)",
         "Usage: navrelo horoscope SIGN [--period today|tomorrow|week|month|year|love] [--offline] [--json]\n"
         "  SIGN: Aries … Pisces (or 白羊座 … 双鱼座). Reads the horoscope site set in\n"
         "  services.ini ([服务] horoscope) and prints the page the window shows. There is no\n"
         "  local method: without the site (or with --offline) the command fails (exit 1).\n"
         "  --json: {\"ok\":true,\"source\":\"online\",\"sign\":…,\"period\":…,\"超文本浏览框1\":\"<html>…\"}.\n",
         {"--period"}, {"--offline"},
         runHoroscope});
}

}  // namespace navrelo::cli
