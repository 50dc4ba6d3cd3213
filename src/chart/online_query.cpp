// SPDX-License-Identifier: GPL-3.0-or-later
#include "chart/online_query.h"

#include "divination/http.h"
#include "text/gbk.h"
#include "text/utf8.h"

namespace navrelo::chart {

namespace {

// Used three times: as the start marker for `QueryInputs`, and twice inside the fixed head.
const char* kTableAttrs =
    "<table width=\"100%\" border=\"0\" cellpadding=\"2\" cellspacing=\"1\" bgcolor=\"#5391EE\"  "
    "style=\"MARGIN-BOTTOM: 10px; table-layout:fixed;word-wrap:break-word;\">";

const char* kDisclaimer = "重要说明：本结果为系统自动分析，仅供参考，八字缺什么与补什么无关，具体应由专业老师分析！";

// Returns the text after the first `start` up to the next `end`. Without `end` it returns
// everything after `start`; without `start` it returns empty. Example: cut("a[x]b", "[", "]")
// gives "x".
std::string cut(std::string_view text, std::string_view start, std::string_view end) {
  const size_t a = text.find(start);
  if (a == std::string_view::npos) return {};
  const size_t from = a + start.size();
  const size_t b = text.find(end, from);
  return std::string(text.substr(from, b == std::string_view::npos ? std::string_view::npos : b - from));
}

// An empty `what` would match at every position, so it returns at once. Each search resumes after
// the inserted text, so a `with` that contains `what` is not scanned again.
void replaceAll(std::string& s, std::string_view what, std::string_view with) {
  if (what.empty()) return;
  for (size_t p = s.find(what); p != std::string::npos; p = s.find(what, p + with.size()))
    s.replace(p, what.size(), with);
}

}  // namespace

OnlineChartCheck CheckOnlineChartInput(const OnlineChartInput& in) {
  // Lengths are counted in GBK bytes: two per Chinese character, one per ASCII character. A
  // 2-character surname is 4 bytes and passes; 3 characters make 6 bytes and are refused. A single
  // ASCII letter counts as nothing typed.
  const size_t sn = text::utf8ToGbk(in.surname).size();
  const size_t gn = text::utf8ToGbk(in.givenName).size();
  if (sn <= 1) return {false, "姓氏没有输入", true};
  if (sn >= 5) return {false, "姓氏不能超过两个汉字", true};
  if (gn >= 7) return {false, "名不能超过三个汉字", false};
  if (gn <= 1) return {false, "名未输入", false};
  // The default check has `ok` true and an empty message.
  return {};
}

std::string OnlineChartBody(const OnlineChartInput& in) {
  // Only the three text fields are converted to GBK and percent-encoded. The date boxes are
  // appended exactly as they stand.
  auto e = [](const std::string& t) { return divination::PercentEncodeAll(text::utf8ToGbk(t)); };
  return "xing=" + e(in.surname) + "&ming=" + e(in.givenName) + "&xingbie=" + e(in.gender) +
         "&xuexing=A&nian=" + in.year + "&yue=" + in.month + "&ri=" + in.day + "&hh=" + in.hour + "&mm=" +
         in.minute;
}

Result<std::string> FetchOnlineChart(std::string_view host, const OnlineChartInput& in, const CancelToken* cancel) {
  if (host.empty()) return Error{"没有设置在线八字服务的地址"};
  const std::string url = std::string(host) + "/sm/sm.asp?sm=1";
  divination::HttpLimits limits;
  // The whole exchange is limited to ten seconds, and `cancel` can end it sooner.
  limits.totalTimeoutMs = 10000;
  limits.cancel = cancel;
  const auto r = divination::HttpRequest(url, "POST", "", "Content-Type: application/x-www-form-urlencoded\r\n",
                                         OnlineChartBody(in), limits);
  // A transport failure and a non-success status both become an `Error`. The body is returned only
  // when the request succeeded.
  if (!r) return Error{r.error()};
  if (!r->succeeded()) return Error{divination::StatusFailure(url, r->status)};
  return r->body;
}

std::string OnlineChartPage(std::string_view answerGbk, ChartMarkers markers, int score) {
  std::string start, end;
  if (markers == ChartMarkers::QueryInputs) {
    start = kTableAttrs;
    end = "</tr>\r\n  </TBODY>\r\n</TABLE>";
  } else {
    start =
        "<input type=\"button\" value=\"观音灵签\" onClick=\"(location='chouqian/guanyin.asp')\" "
        "style=\"cursor:hand;COLOR: #FF0000;\" class=\"button\" /></td>\r\n    </tr>\r\n  </tbody>\r\n</table>";
    end = "<td align=\"left\" class=new style=\"PADDING-BOTTOM:5px\"><script src=\"../images/urlcopy.js\"></script></td>";
  }
  // The answer is GBK bytes, so the markers are converted to GBK first; UTF-8 markers would never
  // match Chinese text in the answer.
  std::string body = cut(answerGbk, text::utf8ToGbk(start), text::utf8ToGbk(end));
  replaceAll(body, text::utf8ToGbk(kDisclaimer), text::utf8ToGbk("分数：" + std::to_string(score)));
  const std::string head = std::string(
                               "<html>\r\n<head>\r\n<meta http-equiv=\"Content-Type\" content=\"text/html; "
                               "charset=gb2312\" />\r\n<title>生辰八字</title>\r\n</head>\r\n<body>\r\n") +
                           kTableAttrs + "\r\n<tr>\r\n<td  width=\"6%\" rowspan=\"6\" bgcolor=\"#FFFFFF\" class=\"new\">" +
                           "</td>\r\n<td>\r\n" + kTableAttrs + "\r\n<tbody>";
  // The head is built in UTF-8 and converted as one piece. `body` is already GBK, so it is
  // appended unchanged.
  return text::utf8ToGbk(head) + body;
}

}  // namespace navrelo::chart
