// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The fortune-telling lookups of the tools and fortune pages. Each sends one request exactly as
// its outside service expects it (path, form keys, fixed GBK values), cuts the answer between
// fixed markers and cleans it. Where a traditional rule exists, a service that is not set up,
// does not answer or answers without the markers is replaced by the local answer
// (local_answers.h), so the same controls are always filled.
//
// Inputs and outputs are UTF-8 (CR LF line ends); form bodies and answers are GBK bytes.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "divination/http.h"
#include "divination/services.h"

namespace navrelo::db {
class Database;
}

namespace navrelo::divination {

enum class AnswerSource { Online, Local };
// Why an answer is local.
// ErrorStatus: the service answered with an error page (not 2xx), which is never cut for an answer.
enum class FallbackReason { None, Offline, NotConfigured, Failed, NoMarkers, ErrorStatus };

struct LookupOptions {
  bool offline = false;  // answer locally without sending anything
  HttpLimits limits;     // the client's time limits and cancellation
};

// One control's new text, by the control's objectName.
struct ControlText {
  std::string control;
  std::string text;
};

struct LookupAnswer {
  std::vector<ControlText> fields;  // in the order the controls are filled
  AnswerSource source = AnswerSource::Local;
  FallbackReason reason = FallbackReason::None;
  long httpStatus = 0;  // the status of an error page (reason ErrorStatus)
  // The text for `control`, or nullptr when the answer does not fill it.
  const std::string* text(std::string_view control) const;
};

// The short line shown under an answer: where it came from (and why it is local).
// `httpStatus` is named for ErrorStatus.
std::string SourceNote(AnswerSource source, FallbackReason reason, long httpStatus = 0);
std::string_view SourceWord(AnswerSource source);  // "online" / "local"

// A form POST: the path on the service's host and the body bytes.
struct FormRequest {
  std::string path;
  std::string body;
};

// Values the services take unencoded (numbers, codes, ages) go as they are; any byte that
// would change the form's keys ("&", "=", "%", blanks, non-ASCII) is percent-encoded.
std::string FormValue(std::string_view utf8);

// ---- 生肖配对: 组合框生肖, 组合框生肖1 → 编辑框生肖查看
FormRequest AnimalPairingRequest(std::string_view male, std::string_view female);
std::optional<LookupAnswer> CutAnimalPairing(std::string_view answerGbk);  // nullopt: no markers
LookupAnswer LookUpAnimalPairing(const ServiceHosts& hosts, std::string_view male, std::string_view female,
                                 const LookupOptions& options = {});

// ---- 血型配对: 组合框血型, 组合框血型1 → 编辑框血型配对
FormRequest BloodPairingRequest(std::string_view male, std::string_view female);
std::optional<LookupAnswer> CutBloodPairing(std::string_view answerGbk);
LookupAnswer LookUpBloodPairing(const ServiceHosts& hosts, std::string_view male, std::string_view female,
                                const LookupOptions& options = {});

// ---- 号码分析: 编辑框分析号码 + the kind radio → 编辑框分析号码结果, …结果1, …结果2
enum class NumberKind { None, QQ, Phone, Other };
// "请输入正确的手机号码!" for a phone number of fewer than 11 characters; nullopt when it may be sent.
std::optional<std::string> CheckNumber(std::string_view number, NumberKind kind);
FormRequest NumberRequest(std::string_view number, NumberKind kind);
std::optional<LookupAnswer> CutNumber(std::string_view answerGbk);
// `db` gives the N81 rows of the local answer (null or busy: the answer says the table cannot be
// read); a damaged file throws its db::DbError, never an answer without the row.
LookupAnswer LookUpNumber(const ServiceHosts& hosts, std::string_view number, NumberKind kind, db::Database* db,
                          const LookupOptions& options = {});

// ---- 星座配对: 组合框星座, 组合框星座1 → 标签星座配对结果, 标签星座配对结果1, 编辑框星座配对结果
FormRequest SignPairingRequest(std::string_view male, std::string_view female);
std::optional<LookupAnswer> CutSignPairing(std::string_view answerGbk);
LookupAnswer LookUpSignPairing(const ServiceHosts& hosts, std::string_view male, std::string_view female,
                               const LookupOptions& options = {});

// ---- 指纹预测: 编辑框指纹代码 → 标签指纹代码, 标签指纹代码为, 标签性格解析
inline constexpr const char* kFingerprintError = "指纹代码出错，请输入5个x或o的字母";
// A code of 4 characters or fewer is refused: the labels to set (nothing is sent).
std::optional<LookupAnswer> CheckFingerprint(std::string_view code);
FormRequest FingerprintRequest(std::string_view code);
std::optional<LookupAnswer> CutFingerprint(std::string_view answerGbk);
LookupAnswer LookUpFingerprint(const ServiceHosts& hosts, std::string_view code, const LookupOptions& options = {});

// ---- 生男生女 question 1: 编辑框生男生女名字, 组合框生男生女岁数, 组合框生男生女月 → 编辑框生男生女查询结果
FormRequest SexPredictionRequest(std::string_view name, std::string_view age, std::string_view month);
std::optional<LookupAnswer> CutSexPrediction(std::string_view answerGbk);
LookupAnswer LookUpSexPrediction(const ServiceHosts& hosts, std::string_view name, std::string_view age,
                                 std::string_view month, const LookupOptions& options = {});

// ---- 姓氏起源 (tools item 11) → 超文本浏览框6
inline constexpr const char* kSurnameOriginPath = "/qm/xsqy/xsqy/";
// The outside page when its service is set up and answers, else the surname's stored origin
// (`db` null: none can be read). The pane's text is HTML. A stored origin that cannot be read
// throws its db::DbError: an empty one would say the surname has none.
LookupAnswer LookUpSurnameOrigin(const ServiceHosts& hosts, std::string_view surname, db::Database* db,
                                 const LookupOptions& options = {});
// The stored origin only (the surname box beside the pane).
LookupAnswer LocalSurnameOrigin(std::string_view surname, db::Database* db);

// ---- Horoscopes: the six buttons of the fortune page; no local method.
enum class HoroscopePeriod { Today, Tomorrow, Week, Month, Year, Love };
// "today" "tomorrow" "week" "month" "year" "love" ↔ the period.
std::optional<HoroscopePeriod> HoroscopePeriodFromWord(std::string_view word);
std::string_view HoroscopePeriodWord(HoroscopePeriod p);
// host + "/fortune/" + English sign + "/" + "", "1.html" … "5.html".
std::string HoroscopeUrl(std::string_view host, std::string_view englishSign, HoroscopePeriod period);
// The page jryc.htm made from the read page (GBK bytes); nullopt when the cut's markers are
// missing.
std::optional<std::string> HoroscopePage(std::string_view host, std::string_view pageGbk, HoroscopePeriod period);

struct HoroscopeResult {
  enum class Status { Online, NotConfigured, Offline, Failed, NoMarkers, UnknownSign };
  Status status = Status::Failed;
  std::string page;  // GBK page bytes (Online) or a UTF-8 explanation page (every other status)
  long httpStatus = 0;  // Failed with an error page (not 2xx): its status
  bool ok() const { return status == Status::Online; }
};
// `englishSign` is one of Aries … Pisces; `servicesFile` is named in the explanation page.
HoroscopeResult LookUpHoroscope(const ServiceHosts& hosts, std::string_view englishSign, HoroscopePeriod period,
                                const std::filesystem::path& servicesFile, const LookupOptions& options = {});
// The page that explains how to set the horoscope site up, or why it gave nothing (UTF-8 HTML).
std::string HoroscopeExplanationPage(HoroscopeResult::Status status, const std::filesystem::path& servicesFile);

}  // namespace navrelo::divination
