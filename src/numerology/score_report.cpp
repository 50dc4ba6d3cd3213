// SPDX-License-Identifier: GPL-3.0-or-later
#include "numerology/score_report.h"

#include <fstream>

#include "app/file_write.h"
#include "db/statements.h"
#include "generation/poems.h"
#include "numerology/characters.h"
#include "quality/quality_html.h"
#include "text/gbk.h"
#include "text/utf8.h"

namespace navrelo::numerology {

namespace fs = std::filesystem;

// Bands are tested from the top down, so 85 fails the 90 test and gets the second text. Anything
// under 60 gets the last text, including the 0 of empty grids.
std::string ScoreComment(int s) {
  if (s >= 90) return "你的名字取得非常棒，成功与惊喜将会伴随你的一生。但千万注意不要失去上进心。";
  if (s >= 80) return "你的名字取得不错，如果与命理搭配得当，相信它会助你一生顺利的，祝你好运！";
  if (s >= 70)
    return "你的名字可能不太理想，要想赢得成功，必须比别人付出更多的艰辛和汗水。如果有条件，改个名字也未尝不可。";
  if (s >= 60) return "你的名字可能不太好，如果可能的话，不妨尝试改变一下，也许会有事半功倍之效。";
  return "你的名字可能不是很好。强烈建议你换个名字试试，也许人生会因此而改变的。";
}

// A Caution verdict replaces the band's praise with the reasons in red. Any other verdict keeps
// the band comment and adds the verdict, with a stock remark when there are no reasons.
std::string ClosingWords(int score, quality::Verdict verdict, const std::vector<std::string>& reasons) {
  std::string why;
  // The separator goes only between reasons, so {"a","b"} joins to "a；b" and an empty list leaves
  // why empty.
  for (const auto& r : reasons) why += (why.empty() ? "" : "；") + r;
  const std::string verdictText = "名字品质评为“" + std::string(quality::VerdictText(verdict)) + "”";
  if (verdict == quality::Verdict::Caution)
    return "<span class=\"red\">" + verdictText + "：" + why + "。</span>五格数理得" + std::to_string(score) +
           "分，但数理再好也抵不过这些毛病，建议另选一个名字。";
  std::string out = ScoreComment(score) + "<br>\n" + verdictText;
  out += why.empty() ? "：用字常见，读来顺口，没有不好的谐音。" : "：" + why + "。";
  return out;
}

// Uses the same length bounds as the grids: 2-4 name characters and a surname of 1 or 2
// characters, else no rows. Only the surname's length is checked, not that the name starts with
// it.
std::vector<CharacterRow> CharacterRows(std::string_view fullName, std::string_view surname) {
  std::vector<CharacterRow> rows;
  auto chars = text::splitChars(text::removeSpaces(fullName));
  size_t surnameLen = text::length(text::removeSpaces(surname));
  if (chars.size() < 2 || chars.size() > 4 || surnameLen < 1 || surnameLen > 2) return rows;
  for (const auto& c : chars) {
    CharacterRow r;
    r.character = c;
    r.traditional = TraditionalForm(c);
    r.reading = PinyinOf(c, true);
    r.kangxi = KangxiStrokeCount(c);
    r.element = ElementOfCharacter(c);
    rows.push_back(std::move(r));
  }
  return rows;
}

// Skips as many leading characters as the surname has and keeps at most three of the rest. For
// "欧阳明月" with surname "欧阳" that is 明 and 月. A surname length other than 1 or 2 gives no buttons.
std::vector<std::string> GivenNameButtons(std::string_view fullName, std::string_view scoringSurname) {
  auto chars = text::splitChars(text::removeSpaces(fullName));
  size_t skip = text::length(text::removeSpaces(scoringSurname));
  std::vector<std::string> out;
  if (skip < 1 || skip > 2) return out;
  for (size_t i = skip; i < chars.size() && out.size() < 3; ++i) out.push_back(chars[i]);
  return out;
}

namespace {

// The classes frame, title, note, red and score are the ones the page builders below refer to.
constexpr const char* kStyle =
    "<style type=\"text/css\">\n"
    "body { background: #FFFFFF; margin: 10px; }\n"
    "table.frame { background: #BBAC85; }\n"
    "table.frame td { background: #FDFBF2; }\n"
    "td, p, div { font-size: 14px; line-height: 26px; }\n"
    ".title { font-size: 18px; font-weight: bold; }\n"
    ".note { font-size: 12px; color: #808080; }\n"
    ".red { color: #FF0000; }\n"
    ".score { font-size: 48px; font-weight: bold; color: #FF0000; }\n"
    "</style>\n";

// The declared gb2312 charset matches the pages, which writeGbk converts to GBK before writing.
std::string head() {
  return std::string("<html>\n<head>\n<meta http-equiv=\"Content-Type\" content=\"text/html; charset=gb2312\">\n"
                     "<title>名字评分</title>\n") +
         kStyle + "</head>\n<body>\n";
}

std::string characterTable(const std::vector<CharacterRow>& rows) {
  std::string h = "<table class=\"frame\" width=\"100%\" cellspacing=\"1\" cellpadding=\"4\">\n";
  h += "<tr><td class=\"title\">汉字</td><td class=\"title\">繁体</td><td class=\"title\">拼音</td>"
       "<td class=\"title\">康熙笔画</td><td class=\"title\">五行</td></tr>\n";
  for (size_t i = 0; i < rows.size(); ++i) {
    // An empty full-width row separates consecutive characters; none goes before the first.
    if (i > 0) h += "<tr><td colspan=\"5\"></td></tr>\n";
    const auto& r = rows[i];
    h += "<tr><td>" + r.character + "</td><td>" + r.traditional + "</td><td>" + r.reading + "</td><td>" +
         std::to_string(r.kangxi) + "</td><td>" + r.element + "</td></tr>\n";
  }
  h += "</table>\n";
  return h;
}

// "&gt;" is the escaped ">" so the arrow shows as text. A grid of 12 reads "天格-&gt; 12(" plus its
// element and ")".
std::string gridLine(const char* name, int n) {
  return std::string(name) + "-&gt; " + std::to_string(n) + "(" + ElementOfNumber(n) + ")";
}

std::string gridSummary(const FiveGrids& g) {
  return "<table class=\"frame\" width=\"100%\" cellspacing=\"1\" cellpadding=\"4\">\n<tr><td>" +
         gridLine("天格", g.tian) + "<br>\n" + gridLine("人格", g.ren) + "<br>\n" + gridLine("地格", g.di) +
         "</td><td>" + gridLine("外格", g.wai) + "<br>\n" + gridLine("总格", g.zong) + "</td></tr>\n</table>\n";
}

struct Number {
  std::string yy, jx, as, content;
};

// Undefined grids hold 0, so n < 1 and a missing database give empty texts without a query. A
// number with no row also stays empty; DbError propagates to the caller.
Number numberTexts(db::Database* d, int n) {
  Number t;
  if (!d || n < 1) return t;
  // Throws db::DbError: a report without the number's texts would read as a number without any.
  if (auto r = db::n81Row(*d, n)) {
    t.yy = r->yy;
    t.jx = r->jx;
    // Each pass searches from the start and erases four bytes, so every "<BR>" is removed and the
    // verdict fits in one parenthesis.
    for (size_t p; (p = t.jx.find("<BR>")) != std::string::npos;) t.jx.erase(p, 4);
    t.as = r->as;
    t.content = r->content;
  }
  return t;
}

struct Grid {
  const char* name;
  int n;
  const char* description;
};

// The full page adds the number's long content paragraph; the concise page passes false and keeps
// only the title, verdict line and hints.
std::string gridSection(const Grid& g, const Number& t, bool full) {
  std::string h = "<p><span class=\"title\">" + std::string(g.name) + std::to_string(g.n) + "的解析：</span>" +
                  g.description + "<br>\n";
  h += t.yy + "<span class=\"red\">（" + t.jx + "）</span>" + t.as + "<br>\n";
  if (full) h += t.content + "\n";
  h += "</p>\n";
  return h;
}

// Works byte by byte. UTF-8 lead and continuation bytes are all 0x80 or above, so multibyte
// characters pass unchanged and only the three ASCII specials are escaped.
std::string htmlText(std::string_view s) {
  std::string out;
  for (char c : s) {
    if (c == '<') out += "&lt;";
    else if (c == '>') out += "&gt;";
    else if (c == '&') out += "&amp;";
    else out += c;
  }
  return out;
}

// The given name's poem line, when its two characters stand together in one.
std::string givenNameSource(db::Database* d, const FullName& name) {
  // Applies only when exactly two characters follow the surname, e.g. three characters under a
  // one-character surname. The last two code points are re-encoded and joined for the poem lookup.
  if (!d || name.size() != name.surnameLength() + 2) return {};
  return generation::PairSourceIn(*d, text::encode(name[name.size() - 2].cp) + text::encode(name[name.size() - 1].cp));
}

// Conversion happens here so every page, the no-women text included, is stored as GBK.
app::WriteOutcome writeGbk(const fs::path& file, const std::string& utf8) {
  return app::writeWholeFile(file, text::utf8ToGbk(utf8));
}

}  // namespace

// Order: normalise the texts, stop early for short names, compute score and quality, read every
// database text inside one try, build both pages from a shared top, then write three files.
Result<ScoreReport> WriteScoreReport(const ReportContext& ctx, std::string_view fullName) {
  ScoreReport rep;
  rep.name = text::removeSpaces(fullName);
  std::string surname = text::removeSpaces(ctx.surname);
  // Under two characters, rep keeps written false and no file is touched.
  if (text::length(rep.name) < 2) return rep;

  const FullName decoded(rep.name, surname);
  rep.grids = ComputeFiveGrids(decoded);
  rep.score = ScoreGrids(rep.grids);
  rep.comment = ScoreComment(rep.score);
  const quality::NameQuality nq = quality::AssessName(decoded, quality::SexFromText(ctx.gender));
  rep.qualityVerdict = std::string(quality::VerdictText(nq.verdict));
  rep.qualityReasons = quality::ReasonsOf(nq);
  rep.closing = ClosingWords(rep.score, nq.verdict, rep.qualityReasons);
  rep.characters = CharacterRows(rep.name, surname);
  const FiveGrids& g = rep.grids;

  db::ScRow sc;
  // scRow is queried only for a three-character key; otherwise sc stays default and every
  // three-talent part of the page reads empty.
  std::string key = ThreeTalentKey(g);

  // The order here is 天 人 地 总 外, not FiveGrids' field order. texts[] and hintOrder index into this
  // array.
  const Grid sections[] = {
      {"天格", g.tian,
       "天格数是先祖留传下来的，其数理对人影响不大。（由于姓是固定的，所以天格也是固定的，不论凶吉都无法改)"},
      {"人格", g.ren, "人格数又称主运，是整个姓名的中心点，影响人的一生命运。"},
      {"地格", g.di, "地格数又称前运，影响人中年（36岁）以前的活动力。"},
      {"总格", g.zong, "总格又称后运，影响人中年（36岁）以后的命运。"},
      {"外格", g.wai, "外格又称变格，影响人的社交能力、智慧等，其数理不用重点去看。"},
  };
  // texts[i] holds the number texts of sections[i].n.
  Number texts[5];
  // The texts of the numbers, the three talents and the poem line: a table that cannot be read
  // fails the report (with the database's cause) rather than leaving its part out.
  try {
    if (ctx.db && text::length(key) == 3)
      if (auto r = db::scRow(*ctx.db, key)) sc = *r;
    for (int i = 0; i < 5; ++i) texts[i] = numberTexts(ctx.db, sections[i].n);
    rep.source = givenNameSource(ctx.db, decoded);
  } catch (const db::DbError& e) {
    return db::failureOf(e);
  }
  // Both pages share this opening. The poem source is escaped because it is plain database text.
  std::string top = head() + characterTable(rep.characters) + gridSummary(g);
  if (!rep.source.empty())
    top += "<p><span class=\"title\">出处：</span>" + htmlText(rep.source) + "</p>\n";

  // Full report.
  std::string full = top;
  full += "<p class=\"note\">说明：五格剖象法所用字的笔划以《康熙字典》为准,不能按简体字的笔画数去计算。"
          "五格由姓与名各字的康熙笔画推出，三才取天格、人格、地格三数的五行。"
          "本方法测命理只供参考,切勿影响生活!</p>\n";
  for (int i = 0; i < 5; ++i) full += gridSection(sections[i], texts[i], true);
  full += "<p><span class=\"title\">对三才数理的影响：</span><br>\n您的姓名三才配置为：" + ElementOfNumber(g.tian) +
          ElementOfNumber(g.ren) + ElementOfNumber(g.di) +
          "。它具有如下数理诱导力，据此会对人生产生一定的影响。<br>\n" + sc.yy + "<span class=\"red\">（" + sc.jx +
          "）</span><br>\n" + sc.content + "</p>\n";
  full += "<table class=\"frame\" width=\"100%\" cellspacing=\"1\" cellpadding=\"4\">\n";
  full += "<tr><td>对基础运的影响</td><td>" + sc.jcy + "<span class=\"red\">（" + sc.jx1 + "）</span></td></tr>\n";
  full += "<tr><td>对成功运的影响</td><td>" + sc.cgy + "<span class=\"red\">（" + sc.jx2 + "）</span></td></tr>\n";
  full += "<tr><td>对人际关系的影响</td><td>" + sc.rjgx + "<span class=\"red\">（" + sc.jx3 + "）</span></td></tr>\n";
  full += "<tr><td>对性格的影响</td><td>" + sc.xg + "</td></tr>\n</table>\n";
  full += "<table class=\"frame\" width=\"100%\" cellspacing=\"1\" cellpadding=\"4\">\n";
  // Index 0, 天格, is left out; reordering sections requires changing these indices.
  const int hintOrder[] = {1, 2, 3, 4};  // 人格, 地格, 总格, 外格 in the sections above
  for (int i : hintOrder)
    full += "<tr><td>" + std::string(sections[i].name) + std::to_string(sections[i].n) + "有以下数理暗示</td><td>" +
            texts[i].as + "</td></tr>\n";
  full += "</table>\n";
  // Built once and appended to both pages.
  const std::string qualitySection = quality::NameQualityHtml(nq);
  full += qualitySection;
  // Inserted unescaped because the context supplies it as HTML.
  full += "<div class=\"note\">" + ctx.surnameOrigin + "</div>\n";
  full += "<p><span class=\"title\">总评及建议：</span>" + rep.closing + "</p>\n";
  full += "<p><span class=\"title\">姓名五格评分：</span><span class=\"score\">" + std::to_string(rep.score) +
          "</span> 分</p>\n</body>\n</html>\n";

  // Concise report.
  std::string concise = top;
  concise += "<p>" + rep.closing + "　<span class=\"title\">姓名五格评分：</span><span class=\"score\">" +
             std::to_string(rep.score) + "</span>分</p>\n";
  for (int i = 0; i < 5; ++i) concise += gridSection(sections[i], texts[i], false);
  concise += qualitySection;
  concise += "</body>\n</html>\n";

  // Fixed names in the data folder, so each report overwrites the previous one.
  rep.full = ctx.dataFolder / "mzpf.htm";
  rep.concise = ctx.dataFolder / "mzpfjj.htm";
  rep.origin = ctx.dataFolder / "xsqy.htm";
  // Written in order full, concise, origin; the origin page is surnameOrigin itself. The first
  // failure returns its message, and pages written before it already hold the new content.
  const std::pair<const fs::path*, const std::string*> pages[] = {
      {&rep.full, &full}, {&rep.concise, &concise}, {&rep.origin, &ctx.surnameOrigin}};
  // The files a failed write did not reach keep their old content.
  for (const auto& [file, page] : pages)
    if (auto w = writeGbk(*file, *page); !w) return Error{w.message};
  // Set only after all three writes succeed.
  rep.written = true;
  return rep;
}

// Built once on first call and returned by reference for the program's lifetime; paragraphs use
// \r\n line ends.
const std::string& NoWomenText() {
  static const std::string t =
      "关于女性不宜数理:\r\n\r\n"
      "按照旧时的起名说法，21、23、26、28、29、33、39这几个数被看作女性不宜的数理。这些数气势强、主独立，"
      "有首领之象，利于开创事业、担当大任，旧说却认为女子用了会性情刚强、压过丈夫，于婚姻家庭不顺，"
      "所以劝女孩的名字避开它们。\r\n\r\n"
      "这种说法产生在男主外、女主内的年代。那时女子很少走出家门做事，一个\"强\"字便被当成了缺点。"
      "到了今天，女性和男性一样读书、工作、经营事业，许多人在各自的行业里独当一面，"
      "这些数所代表的进取、果断和领导才能，对她们同样是难得的助力。\r\n\r\n"
      "婚姻是否美满，靠的是两个人相互尊重、彼此体谅，而不是名字里某个数的强弱。"
      "一位有主见、有能力的女性，完全可以既事业有成，又家庭和睦。\r\n\r\n"
      "因此，给女孩起名时不必因为旧说而刻意回避这些数。若名字的整体数理良好，含有这些数也无妨，"
      "家长可以按孩子的实际情况和自己的期望来取舍。\r\n\r\n"
      "（依照传统习惯，起名软件仍会把这些数标示为女性不宜，请读者自行斟酌。）";
  return t;
}

// Always the same file in the data folder, converted to GBK; the path is returned for the caller
// to open.
Result<fs::path> WriteNoWomenPage(const fs::path& dataFolder) {
  fs::path p = dataFolder / "nowomen.htm";
  if (auto w = writeGbk(p, NoWomenText()); !w) return Error{w.message};
  return p;
}

}  // namespace navrelo::numerology
