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

// Takes exactly one sign, checks it and `--period`, loads the services, asks the site for the page
// and prints it. Any refusal, including one from the site, ends in `tools_cli::refuse`, so an
// error leaves stdout without a page.
int runHoroscope(Context& ctx, const Args& args) {
  if (args.positional.size() != 1) return tools_cli::refuse(ctx, "horoscope", "请给出一个星座（如 Aries 或 白羊座）");
  std::string english;
  std::string given = args.positional[0];
  // The English name is compared case-insensitively (aries, ARIES and Aries all match) and the
  // Chinese name byte for byte. The loop visits every sign without stopping, so a later match
  // would overwrite an earlier one.
  for (const auto& s : divination::ZodiacSigns()) {
    std::string a(s.english), b(given);
    for (char& c : a) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    for (char& c : b) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (a == b || s.chinese == given) english = s.english;
  }
  // An empty `english` means no sign matched: neither an English name in any case nor an exact
  // Chinese name.
  if (english.empty())
    return tools_cli::refuse(ctx, "horoscope", "星座须为 Aries … Pisces 或 白羊座 … 双鱼座，收到：" + calendar::QuotedInput(given));
  // Without `--period` the word is "today". Any word `HoroscopePeriodFromWord` does not know gives
  // an empty optional and is refused.
  const std::string periodWord = args.valueOr("--period", "today");
  const auto period = divination::HoroscopePeriodFromWord(periodWord);
  if (!period)
    return tools_cli::refuse(ctx, "horoscope",
                             "--period 须为 today、tomorrow、week、month、year 或 love，收到：" + calendar::QuotedInput(periodWord));

  const auto services = lookup_cli::LoadServices(ctx);
  // When `Refused` decides the loaded services stop the command, this function writes nothing of
  // its own and only returns `kFailed`.
  if (lookup_cli::Refused(ctx, services)) return kFailed;
  const divination::HoroscopeResult r =
      divination::LookUpHoroscope(services.hosts, english, *period, services.file, lookup_cli::Options(args));
  using Status = divination::HoroscopeResult::Status;
  if (!r.ok()) {
    std::string why;
    // `NotConfigured`, `Offline` and `NoMarkers` each have their own text. Every other status
    // takes the default branch, where a nonzero `httpStatus` names the code (404 gives "错误 HTTP
    // 404") and zero means the site never answered.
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
  // The page body is read as GBK and turned into UTF-8 before either output path uses it.
  const std::string page = text::gbkToUtf8(r.page);
  // `source` is always "online" here, because a successful result can only come from the site.
  // `period` is written back from the parsed period, not from the word typed.
  if (ctx.json)
    return ctx.answer(text::Json::object()
                          .set("source", "online")
                          .set("sign", english)
                          .set("period", std::string(divination::HoroscopePeriodWord(*period)))
                          .set("html", TextLines(page)));
  else
    ctx.out << tools_cli::unixLines(page) << "\n";
  return kOk;
}

}  // namespace

// Registers the command with `runHoroscope` as its handler and with help text that describes the
// `--period` words and the `--offline` failure.
void register_horoscope(Registry& r) {
  Help horoscopeHelp{
      .usage = {"星座"},
      .description = "星座写作 Aries … Pisces 或 白羊座 … 双鱼座。读取 services.ini 中 horoscope 设置的网站；\n"
                     "没有本地算法，未设置网站或加 --offline 时以退出码 1 失败，并说明如何设置。\n",
      .options = {
          {"--period", "时段", "today、tomorrow、week、month、year 或 love，默认 today"},
          {"--offline", "", "不发送请求（运程因此无法查询）"},
      },
      .examples = {"navrelo horoscope Aries",
                    "navrelo horoscope 狮子座 --period week --json",},
      .exits = "未设置运程网站、网站没有回应或答复无法识别时退出码为 1。",
  };
  r.add({"horoscope", "星座运程页面（只能在线查询）", "", {}, {},
         runHoroscope},
        std::move(horoscopeHelp));
}

}  // namespace navrelo::cli
