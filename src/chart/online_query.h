// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// OnlineChartQuery: the name and birth moment sent to the outside fortune-telling service, and
// the page made from its answer (scbz.htm). Texts in and out of the checks are UTF-8; the form
// body, the answer and the page are GBK bytes.
#include <string>
#include <string_view>
#include "app/cancel.h"

#include "domain/result.h"

namespace navrelo::chart {

struct OnlineChartInput {
  std::string surname, givenName, gender;  // 编辑框生辰八字姓, 编辑框生辰八字名字, 组合框生辰八字性别
  std::string year, month, day, hour, minute;  // the page's date boxes as they stand
};

struct OnlineChartCheck {
  bool ok = true;
  std::string message;        // the refusal, exactly as shown
  bool surnameField = false;  // focus: the surname box (else the given-name box)
};

// Length checks in GBK bytes, in order: surname 0-1 bytes, surname 5 or more, given name 7 or
// more, given name 0-1.
OnlineChartCheck CheckOnlineChartInput(const OnlineChartInput& in);

// The form body: "xing=" E(surname) "&ming=" E(given) "&xingbie=" E(gender) "&xuexing=A&nian=" …
// where E writes every GBK byte as "%" + upper-case hex without a leading zero.
std::string OnlineChartBody(const OnlineChartInput& in);

// POSTs the body to `host` + "/sm/sm.asp?sm=1"; the answer's bytes, or why there are none.
// A set `cancel` ends the transfer early (an error).
Result<std::string> FetchOnlineChart(std::string_view host, const OnlineChartInput& in, const CancelToken* cancel = nullptr);

// Which button asked: the one beside the query inputs or the one on the birth-chart page. They
// cut different parts of the answer.
enum class ChartMarkers { QueryInputs, ChartPage };

// The page: the fixed head, then the answer's text between the button's start marker and the
// next end marker (empty when the start marker is missing), with the service's disclaimer
// replaced by "分数：" + score. GBK bytes.
std::string OnlineChartPage(std::string_view answerGbk, ChartMarkers markers, int score);

}  // namespace navrelo::chart
