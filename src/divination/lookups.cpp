// SPDX-License-Identifier: GPL-3.0-or-later
#include "divination/lookups.h"

#include <cctype>

#include "db/database.h"
#include "db/statements.h"
#include "divination/local_answers.h"
#include "divination/zodiac.h"
#include "text/gbk.h"
#include "text/utf8.h"

namespace navrelo::divination {

namespace {

constexpr const char* kCrLf = "\r\n";

std::string gbk(std::string_view utf8) { return text::utf8ToGbk(utf8); }
std::string utf8(std::string_view gbkBytes) { return text::gbkToUtf8(gbkBytes); }
// The combo and edit texts of the forms: every GBK byte as "%" + hex.
std::string enc(std::string_view utf8Text) { return PercentEncodeAll(gbk(utf8Text)); }

// Both markers occur, the end after the start: the answer has the expected layout.
bool hasBetween(std::string_view text, std::string_view start, std::string_view end) {
  // The end marker is searched only after the whole start marker, so an end that appears only
  // before the start does not count and the answer falls back to the local one.
  const size_t s = text.find(start);
  return s != std::string_view::npos && text.find(end, s + start.size()) != std::string_view::npos;
}

// Each search restarts just past the inserted text, so the replacement is never rescanned: turning
// "<br>" into CR LF cannot loop. The empty-pattern guard matters because an empty pattern would
// match at the same place forever.
void replaceAll(std::string& s, std::string_view what, std::string_view with) {
  if (what.empty()) return;
  for (size_t p = s.find(what); p != std::string::npos; p = s.find(what, p + with.size())) s.replace(p, what.size(), with);
}

// The cast to unsigned char is needed because GBK bytes of 0x80 and above are negative as char,
// and std::tolower on a negative value other than EOF is undefined.
char lower(char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); }

// ASCII case-insensitive replacement (GBK lead bytes are never ASCII letters).
void replaceAllNoCase(std::string& s, std::string_view what, std::string_view with) {
  // Without this guard an empty pattern would match at every position while i advanced by zero, so
  // the loop would never end.
  if (what.empty()) return;
  std::string out;
  size_t i = 0;
  while (i < s.size()) {
    // A match needs the whole pattern to fit in the bytes that remain. A matched run is skipped
    // whole, so matches never overlap; for example, "</SPAN></span>" with "</span>" becomes "".
    bool match = i + what.size() <= s.size();
    for (size_t k = 0; match && k < what.size(); ++k) match = lower(s[i + k]) == lower(what[k]);
    if (match) {
      out += with;
      i += what.size();
    } else {
      out += s[i++];
    }
  }
  s = std::move(out);
}

// text::decode yields U+FFFD for byte sequences that are not UTF-8. A page holding that character
// itself is therefore also treated as not UTF-8 and goes through the GBK conversion.
bool validUtf8(std::string_view s) {
  for (char32_t c : text::decode(s))
    if (c == 0xFFFD) return false;
  return true;
}

// Only the fields are set here; the callers fill in the source, the reason and the status
// afterwards.
LookupAnswer fields(std::initializer_list<ControlText> list) {
  LookupAnswer a;
  a.fields.assign(list);
  return a;
}

// Sends the form unless the answer must be local, and keeps the online answer when its
// markers are there; otherwise the local answer fills the same controls.
template <class Cut, class Local>
LookupAnswer answer(const std::string& host, const FormRequest& req, const LookupOptions& o, Cut cut, Local local) {
  // The checks run in a fixed order: offline, then service not configured, then one POST. Only an
  // error status records the HTTP code, so status stays 0 for every other reason.
  FallbackReason reason = FallbackReason::None;
  long status = 0;
  if (o.offline) {
    reason = FallbackReason::Offline;
  } else if (!ServiceConfigured(host)) {
    reason = FallbackReason::NotConfigured;
  } else {
    const auto r = HttpRequest(host + req.path, "POST", "", "", req.body, o.limits);
    // An empty result means no response was received at all, such as a refused connection or a
    // limit in o.limits being hit. This is reported differently from an HTTP error.
    if (!r) {
      reason = FallbackReason::Failed;
    } else if (!r->succeeded()) {
      // An error page can carry the markers too (a cached or templated page): never an answer.
      reason = FallbackReason::ErrorStatus;
      status = r->status;
    } else if (std::optional<LookupAnswer> a = cut(r->body)) {
      a->source = AnswerSource::Online;
      a->reason = FallbackReason::None;
      return *a;
    } else {
      reason = FallbackReason::NoMarkers;
    }
  }
  // The source, reason and status are stamped after local() returns, so anything the local builder
  // sets for them is overwritten.
  LookupAnswer a = local();
  a.source = AnswerSource::Local;
  a.reason = reason;
  a.httpStatus = status;
  return a;
}

}  // namespace

// This is a linear search that returns the first field with that control name. The pointer points
// into fields and becomes stale once fields is changed.
const std::string* LookupAnswer::text(std::string_view control) const {
  for (const ControlText& f : fields)
    if (f.control == control) return &f.text;
  return nullptr;
}

std::string SourceNote(AnswerSource source, FallbackReason reason, long httpStatus) {
  // An online answer gets the same note whatever reason is passed. Local answers name their
  // reason, and the ErrorStatus note includes the code, for example "错误 HTTP 503".
  if (source == AnswerSource::Online) return "以上结果来自在线服务。";
  switch (reason) {
    case FallbackReason::Offline: return "以上结果由本机按传统方法推算（未联网查询）。";
    case FallbackReason::NotConfigured: return "以上结果由本机按传统方法推算（在线服务未设置）。";
    case FallbackReason::Failed: return "以上结果由本机按传统方法推算（在线服务没有回应）。";
    case FallbackReason::NoMarkers: return "以上结果由本机按传统方法推算（在线服务的答复无法识别）。";
    case FallbackReason::ErrorStatus:
      return "以上结果由本机按传统方法推算（在线服务回答了错误 HTTP " + std::to_string(httpStatus) + "）。";
    case FallbackReason::None: break;
  }
  return "以上结果由本机按传统方法推算。";
}

std::string_view SourceWord(AnswerSource source) { return source == AnswerSource::Online ? "online" : "local"; }

// The text goes through UrlEncode after the GBK conversion, whereas enc encodes every byte.
// FormValue is used for the number, age, month and fingerprint fields.
std::string FormValue(std::string_view utf8Text) { return UrlEncode(gbk(utf8Text)); }

// ---------------------------------------------------------------- 生肖配对

FormRequest AnimalPairingRequest(std::string_view male, std::string_view female) {
  // The Submit value is the button caption, already given as percent-encoded GBK bytes, so it is
  // sent without further encoding.
  return {"/shengxiaopeidui.asp",
          "chk=shengxiaopeidui&p5=" + enc(male) + "&p6=" + enc(female) + "&Submit=%BF%EC%CB%D9%C5%E4%B6%D4"};
}

std::optional<LookupAnswer> CutAnimalPairing(std::string_view answer) {
  // Both markers are ASCII, so they can be searched for directly in the raw GBK page. The
  // conversion to UTF-8 happens once, after the headline and body are joined.
  const std::string start = "><font color=#FF0000>", end = "</font></td>";
  if (!hasBetween(answer, start, end)) return std::nullopt;
  std::string headline = ExtractBetween(answer, start, end);
  replaceAll(headline, "&nbsp;", "  ");
  std::string body;
  // Every middle-aligned cell is appended in page order. Its <br> tags become CR LF so that each
  // relation's text starts on its own line in the edit box.
  for (std::string part : ExtractAll(answer, "td valign=\"middle\">", "</td>")) {
    replaceAll(part, "<br>", kCrLf);
    body += part;
  }
  return fields({{"编辑框生肖查看", utf8(headline + kCrLf + body)}});
}

LookupAnswer LookUpAnimalPairing(const ServiceHosts& hosts, std::string_view male, std::string_view female,
                                 const LookupOptions& o) {
  // The lambda captures male and female by reference. This works because answer() calls it before
  // returning, while both views are still alive.
  return answer(hosts.fortune1, AnimalPairingRequest(male, female), o, CutAnimalPairing,
                [&] { return fields({{"编辑框生肖查看", LocalAnimalPairing(male, female)}}); });
}

// ---------------------------------------------------------------- 血型配对

FormRequest BloodPairingRequest(std::string_view male, std::string_view female) {
  return {"/xuexingpeidui.asp",
          "chk=xuexingpeidui&p3=" + enc(male) + "&p4=" + enc(female) + "&Submit=" + enc("快速配对")};
}

std::optional<LookupAnswer> CutBloodPairing(std::string_view answer) {
  const std::string start = "><font color=#FF6666>", end = "</table>";
  if (!hasBetween(answer, start, end)) return std::nullopt;
  // t1 starts after the first pink font tag. t2 is t1 up to its first "</font></td>", which is the
  // pair as the page writes it. t3 is the text of the next pink font, which is the pairing text.
  const std::string t1 = ExtractBetween(answer, start, end);
  const std::string t2 = ExtractBetween(t1, "", "</font></td>");
  const std::string t3 = ExtractBetween(t1, "<font color=#FF6666>", "</font></td>");
  return fields({{"编辑框血型配对", "配对血型：\r\n" + utf8(t2) + "\r\n\r\n" + utf8(t3)}});
}

LookupAnswer LookUpBloodPairing(const ServiceHosts& hosts, std::string_view male, std::string_view female,
                                const LookupOptions& o) {
  return answer(hosts.fortune1, BloodPairingRequest(male, female), o, CutBloodPairing,
                [&] { return fields({{"编辑框血型配对", LocalBloodPairing(male, female)}}); });
}

// ---------------------------------------------------------------- 号码分析

std::optional<std::string> CheckNumber(std::string_view number, NumberKind kind) {
  // Only phone numbers are checked, and only for a length of at least 11. A returned string is the
  // message to show instead of looking up; nullopt lets the lookup go ahead.
  if (kind == NumberKind::Phone && text::length(number) < 11) return std::string("请输入正确的手机号码!");
  return std::nullopt;
}

FormRequest NumberRequest(std::string_view number, NumberKind kind) {
  std::string k;
  switch (kind) {
    // Each k value is the kind's label as percent-encoded GBK bytes; NumberKind::None sends k
    // empty. For Other, the request becomes "&k=&Submit1&Submit1=…".
    case NumberKind::QQ: k = "QQ%BA%C5%C2%EB"; break;
    case NumberKind::Phone: k = "%CA%D6%BB%FA%BA%C5%C2%EB"; break;
    // An empty k followed by a second, valueless Submit1 key: what the service expects here.
    case NumberKind::Other: k = "&Submit1"; break;
    case NumberKind::None: break;
  }
  return {"/yuce/hmjx.asp", "act=ok&word=" + FormValue(number) + "&k=" + k + "&Submit1=%C1%A2%BF%CC%B7%D6%CE%F6"};
}

std::optional<LookupAnswer> CutNumber(std::string_view answer) {
  // The start marker is converted to GBK because the page is GBK and the marker is not ASCII. The
  // cut runs to the first </td> after it.
  const std::string start = gbk("您分析的号码："), end = "</td>";
  if (!hasBetween(answer, start, end)) return std::nullopt;
  auto clean = [](std::string t, bool strong) {
    replaceAllNoCase(t, "<span class=\"red\">", "");
    // "</span></td>" is removed before "</span>". Otherwise the shorter tag would match first and
    // leave a stray "</td>" in the text.
    replaceAllNoCase(t, "</span></td>", "");
    replaceAllNoCase(t, "</span>", "");
    if (strong) {
      replaceAllNoCase(t, "<font color=blue><strong>", "");
      replaceAllNoCase(t, "</strong></font>", "");
    }
    return utf8(t);
  };
  // The cuts begin after each label, so the labels are put back here in UTF-8. The verdict cut
  // stops at its first </span>, and the personality cut stops at </td>.
  return fields(
      {{"编辑框分析号码结果", "您分析的号码：" + clean(ExtractBetween(answer, start, end), false)},
       {"编辑框分析号码结果1",
        "号码吉凶分析：" + clean(ExtractBetween(answer, gbk(">号码吉凶分析："), "</span>"), true)},
       {"编辑框分析号码结果2", "主人个性分析：" + clean(ExtractBetween(answer, gbk(">主人个性分析："), "</td>"), true)}});
}

LookupAnswer LookUpNumber(const ServiceHosts& hosts, std::string_view number, NumberKind kind, db::Database* db,
                          const LookupOptions& o) {
  return answer(hosts.fortune2, NumberRequest(number, kind), o, CutNumber, [&] {
    std::optional<db::N81Row> row;
    // The table is consulted only when the number holds a digit and a database was given. For
    // example, "13912345678" uses 5678; 5678 mod 80 is 78, so row 78 is read. "1600" gives
    // remainder 0, which counts as row 80.
    if (const auto n = EightyOneNumberOf(number); n && db) {
      try {
        row = db::n81Row(*db, *n);
      } catch (const db::DbError& e) {
        // A busy table is said so in the answer; a damaged file is named with its repair.
        if (e.damaged()) throw;
        // Any other database error leaves the row empty, and LocalNumberReading then says the
        // table could not be read.
        row.reset();
      }
    }
    const NumberReading r = LocalNumberReading(number, row);
    return fields({{"编辑框分析号码结果", r.result}, {"编辑框分析号码结果1", r.result1}, {"编辑框分析号码结果2", r.result2}});
  });
}

// ---------------------------------------------------------------- 星座配对

FormRequest SignPairingRequest(std::string_view male, std::string_view female) {
  return {"/qinglv/pd_astro.asp",
          "act=ok&p1=" + enc(male) + "&p2=" + enc(female) + "&Submit1=%BF%AA%CA%BC%C5%E4%B6%D4"};
}

std::optional<LookupAnswer> CutSignPairing(std::string_view answer) {
  const std::string start = gbk("双方星座：<font color=blue>"), end = "</font>";
  if (!hasBetween(answer, start, end)) return std::nullopt;
  auto lines = [](std::string t) {
    replaceAll(t, "<br>", kCrLf);
    return utf8(t);
  };
  // Only the first label gets the "星座配对结果：" prefix. The red line is the verdict. The long text is
  // cut from the stretch between the first double <br> and </tr>, starting after its first
  // </font>, which skips the red verdict line.
  return fields({{"标签星座配对结果", "星座配对结果：" + lines(ExtractBetween(answer, start, end))},
                 {"标签星座配对结果1", lines(ExtractBetween(answer, "</font><br><br><font color=red>", "</font>"))},
                 {"编辑框星座配对结果",
                  lines(ExtractBetween(ExtractBetween(answer, "</font><br><br>", "</tr>"), "</font>", "</td>"))}});
}

LookupAnswer LookUpSignPairing(const ServiceHosts& hosts, std::string_view male, std::string_view female,
                               const LookupOptions& o) {
  return answer(hosts.fortune2, SignPairingRequest(male, female), o, CutSignPairing, [&] {
    const SignPairingReading r = LocalSignPairing(male, female);
    return fields({{"标签星座配对结果", r.result}, {"标签星座配对结果1", r.result1}, {"编辑框星座配对结果", r.text}});
  });
}

// ---------------------------------------------------------------- 指纹预测

std::optional<LookupAnswer> CheckFingerprint(std::string_view code) {
  // A code of more than four characters goes on to the lookup (nullopt). A shorter one shows
  // kFingerprintError and clears the second label. LocalFingerprintReading still needs exactly
  // five x/o letters.
  if (text::length(code) > 4) return std::nullopt;
  return fields({{"标签指纹代码", kFingerprintError}, {"标签指纹代码为", ""}});
}

FormRequest FingerprintRequest(std::string_view code) {
  return {"/yuce/zwsm.asp", "act=ok&zwdm=" + FormValue(code) + "&Submit1=%C1%A2%BF%CC%B2%E2%CB%E3"};
}

std::optional<LookupAnswer> CutFingerprint(std::string_view answer) {
  const std::string start = gbk("性格解析：<font color=ff1100>"), end = "</font>";
  if (!hasBetween(answer, start, end)) return std::nullopt;
  return fields({{"标签性格解析", utf8(ExtractBetween(answer, start, end))}});
}

LookupAnswer LookUpFingerprint(const ServiceHosts& hosts, std::string_view code, const LookupOptions& o) {
  LookupAnswer a = answer(hosts.fortune2, FingerprintRequest(code), o, CutFingerprint,
                          [&] { return fields({{"标签性格解析", LocalFingerprintReading(code)}}); });
  // The two code labels are placed ahead of the reading for both online and local answers, so the
  // order of the fields is the same either way.
  a.fields.insert(a.fields.begin(), {{"标签指纹代码为", "您的指纹代码为："}, {"标签指纹代码", std::string(code)}});
  return a;
}

// ---------------------------------------------------------------- 生男生女

FormRequest SexPredictionRequest(std::string_view name, std::string_view age, std::string_view month) {
  // cs=1 selects question 1. The name is sent with every byte encoded, while the age and month
  // texts go through FormValue.
  return {"/yuce/snsn.asp", "act=ok&cs=1&mqname=" + enc(name) + "&nn=" + FormValue(age) + "&yue=" + FormValue(month) +
                                "&sub=%BF%AA%CA%BC%CD%C6%CB%E3"};
}

std::optional<LookupAnswer> CutSexPrediction(std::string_view answer) {
  const std::string start = "#0000FF\">", end = "</font><br><br>";
  if (!hasBetween(answer, start, end)) return std::nullopt;
  std::string t = ExtractBetween(answer, start, end);
  // The opening red font tag and the &nbsp; before it are removed first. Its closing </font> is
  // then turned into a space by the next replacement, together with the other closing tags.
  replaceAllNoCase(t, "&nbsp;<font color=\"#FF0000\">", "");
  replaceAllNoCase(t, "</font>", " ");
  replaceAllNoCase(t, "<br>", kCrLf);
  return fields({{"编辑框生男生女查询结果", utf8(t)}});
}

LookupAnswer LookUpSexPrediction(const ServiceHosts& hosts, std::string_view name, std::string_view age,
                                 std::string_view month, const LookupOptions& o) {
  return answer(hosts.fortune2, SexPredictionRequest(name, age, month), o, CutSexPrediction,
                [&] { return fields({{"编辑框生男生女查询结果", LocalSexPrediction(name, age, month)}}); });
}

// ---------------------------------------------------------------- 姓氏起源

LookupAnswer LocalSurnameOrigin(std::string_view surname, db::Database* db) {
  std::string html;
  // With no database or an empty surname the text stays empty, and LocalSurnameOriginPage then
  // shows the line saying no origin is stored.
  if (db && !surname.empty()) {
    // Any failure, damage or a busy file, is the caller's to report: an empty text would read
    // as "no stored origin".
    html = db::surnameOriginText(*db, surname);
  }
  LookupAnswer a = fields({{"超文本浏览框6", LocalSurnameOriginPage(surname, html)}});
  // The reason and status are left at their defaults here; LookUpSurnameOrigin sets them when it
  // falls back to this function.
  a.source = AnswerSource::Local;
  return a;
}

LookupAnswer LookUpSurnameOrigin(const ServiceHosts& hosts, std::string_view surname, db::Database* db,
                                 const LookupOptions& o) {
  FallbackReason reason = FallbackReason::None;
  long status = 0;
  if (o.offline) {
    reason = FallbackReason::Offline;
  } else if (!ServiceConfigured(hosts.surnameOrigin)) {
    reason = FallbackReason::NotConfigured;
  } else {
    // This is a GET of a fixed path that does not include the surname. Unlike answer(), there is
    // no marker check: any non-empty successful body is shown.
    const auto r = HttpRequest(hosts.surnameOrigin + kSurnameOriginPath, "GET", "", "", "", o.limits);
    if (r && r->succeeded() && !r->body.empty()) {
      // UTF-8 bodies are shown as received; anything else is taken as GBK and converted.
      LookupAnswer a = fields({{"超文本浏览框6", validUtf8(r->body) ? r->body : utf8(r->body)}});
      a.source = AnswerSource::Online;
      return a;
    }
    // A successful but empty body counts as Failed, yet keeps its status, such as 200. No response
    // at all gives Failed with status 0.
    reason = r && !r->succeeded() ? FallbackReason::ErrorStatus : FallbackReason::Failed;
    status = r ? r->status : 0;
  }
  LookupAnswer a = LocalSurnameOrigin(surname, db);
  a.reason = reason;
  a.httpStatus = status;
  return a;
}

// ---------------------------------------------------------------- horoscopes

namespace {

// These two arrays run parallel, indexed by the HoroscopePeriod value, so their order must match
// the enum. Today's page is the sign's directory itself, so its page name is empty.
constexpr std::string_view kPeriodWords[] = {"today", "tomorrow", "week", "month", "year", "love"};
constexpr std::string_view kPeriodPages[] = {"", "1.html", "2.html", "3.html", "4.html", "5.html"};

std::string htmlEscape(std::string_view s) {
  std::string out;
  for (char c : s) {
    // Escaping is needed because the file path is placed inside HTML. "&" is checked first within
    // one pass per character, so escapes are never escaped twice.
    if (c == '&') out += "&amp;";
    else if (c == '<') out += "&lt;";
    else if (c == '>') out += "&gt;";
    else if (c == '"') out += "&quot;";
    else out += c;
  }
  return out;
}

}  // namespace

std::optional<HoroscopePeriod> HoroscopePeriodFromWord(std::string_view word) {
  // The loop bound 6 is the size of kPeriodWords. The match is exact and case-sensitive, so
  // "Today" gives nullopt.
  for (int i = 0; i < 6; ++i)
    if (kPeriodWords[i] == word) return static_cast<HoroscopePeriod>(i);
  return std::nullopt;
}

std::string_view HoroscopePeriodWord(HoroscopePeriod p) { return kPeriodWords[static_cast<int>(p)]; }

std::string HoroscopeUrl(std::string_view host, std::string_view englishSign, HoroscopePeriod period) {
  return std::string(host) + "/fortune/" + std::string(englishSign) + "/" +
         std::string(kPeriodPages[static_cast<int>(period)]);
}

std::optional<std::string> HoroscopePage(std::string_view host, std::string_view page, HoroscopePeriod period) {
  const bool love = period == HoroscopePeriod::Love;
  // The love page is cut from its first image up to the GBK "★". The other pages are cut from the
  // first span up to "></div></div>".
  const std::string start = love ? "<dt><img src=" : "<dt><span>";
  const std::string end = love ? gbk("★") : "></div></div>";
  if (!hasBetween(page, start, end)) return std::nullopt;
  // The head is converted to GBK and declares gb2312, because the cut text is appended as raw GBK
  // bytes from the site.
  std::string out = gbk(
      "<html>\r\n<head>\r\n<meta http-equiv=\"Content-Type\" content=\"text/html; charset=gb2312\" />\r\n"
      "<title>星座的运程</title>\r\n<link href=\"" + std::string(host) +
      "/Static/css/fortune.css\" rel=\"stylesheet\" type=\"text/css\" />\r\n</head>\r\n");
  out += "<body>\r\n<dt><img src=\t\t";
  out += ExtractBetween(page, start, end);
  if (!love) out += "</div></td>\r\n    </tr>\r\n</tbody>\r\n</table>\r\n</body></html>";
  // Image paths relative to the site are made absolute so that the local page can load them. The
  // search skips each inserted host, so it is not prefixed twice within one pass.
  replaceAll(out, "/static/images/", std::string(host) + "/static/images/");
  if (!love) replaceAll(out, "<dt><img src=", "<dt>");
  return out;
}

std::string HoroscopeExplanationPage(HoroscopeResult::Status status, const std::filesystem::path& servicesFile) {
  // u8string gives the path in UTF-8, matching the utf-8 meta below; it is escaped before going
  // into the code element.
  const std::string file = htmlEscape(std::string(reinterpret_cast<const char*>(servicesFile.u8string().c_str())));
  std::string title, body;
  const std::string setUp = "<p>运程网站的地址写在这个文件里：</p><p><code>" + file +
                            "</code></p><p>用文本编辑器打开它（没有就新建一个），写入下面两行，把地址换成"
                            "运程网站的地址，保存后再点击运程按钮即可：</p><pre>[服务]\nhoroscope=http://运程网站的地址</pre>";
  // The setup instructions are added only where changing the settings can help: not configured, no
  // answer, or an unknown layout. Online leaves the title and body empty.
  switch (status) {
    case HoroscopeResult::Status::NotConfigured:
      title = "星座运程服务尚未设置";
      body = "<p>今日、明日、本周、本月、今年运程和今年爱情运势都要从运程网站读取，本机没有可以代替的推算方法。</p>" + setUp;
      break;
    case HoroscopeResult::Status::Offline:
      title = "未联网查询";
      body = "<p>星座运程只能从运程网站读取，本机没有可以代替的推算方法。</p>";
      break;
    case HoroscopeResult::Status::Failed:
      title = "运程网站没有回应";
      body = "<p>运程网站暂时连不上，或在限定的时间内没有答复。请检查网络后再试；如果网站换了地址，请修改设置。</p>" + setUp;
      break;
    case HoroscopeResult::Status::NoMarkers:
      title = "运程网站的答复无法识别";
      body = "<p>网站返回的页面里找不到运程内容，它的版式可能已经改变，或者地址指向了别的网站。</p>" + setUp;
      break;
    case HoroscopeResult::Status::UnknownSign:
      title = "请先选择生日";
      body = "<p>请先选好生日的月和日，得到星座后再点击运程按钮。</p>";
      break;
    case HoroscopeResult::Status::Online: break;
  }
  return "<html><head><meta charset=\"utf-8\" /><title>星座的运程</title></head><body><h3>" + title + "</h3>" + body +
         "</body></html>";
}

HoroscopeResult LookUpHoroscope(const ServiceHosts& hosts, std::string_view englishSign, HoroscopePeriod period,
                                const std::filesystem::path& servicesFile, const LookupOptions& o) {
  HoroscopeResult r;
  bool known = false;
  // The sign is checked against ZodiacSigns before anything else, so an unknown sign never causes
  // a request, even when online.
  for (const ZodiacSign& s : ZodiacSigns())
    if (s.english == englishSign) known = true;
  if (!known) r.status = HoroscopeResult::Status::UnknownSign;
  else if (o.offline) r.status = HoroscopeResult::Status::Offline;
  else if (!ServiceConfigured(hosts.horoscope)) r.status = HoroscopeResult::Status::NotConfigured;
  else {
    const auto resp = HttpRequest(HoroscopeUrl(hosts.horoscope, englishSign, period), "GET", "", "", "", o.limits);
    if (!resp || !resp->succeeded()) {
      r.status = HoroscopeResult::Status::Failed;
      // The status stays 0 when no response was received. That is why Failed covers both network
      // failures and HTTP error codes.
      r.httpStatus = resp ? resp->status : 0;
    } else if (auto page = HoroscopePage(hosts.horoscope, resp->body, period)) {
      r.status = HoroscopeResult::Status::Online;
      r.page = std::move(*page);
      return r;
    } else {
      r.status = HoroscopeResult::Status::NoMarkers;
    }
  }
  // Every status except Online ends here, so r.page always holds a page to show, either the site's
  // GBK page or this UTF-8 explanation.
  r.page = HoroscopeExplanationPage(r.status, servicesFile);
  return r;
}

}  // namespace navrelo::divination
