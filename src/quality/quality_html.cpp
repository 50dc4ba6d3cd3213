// SPDX-License-Identifier: GPL-3.0-or-later
#include "quality/quality_html.h"

#include "text/utf8.h"

namespace navrelo::quality {
namespace {

// Maps a table level to its label: 1 to 3 get their own word, while 0 or any other value counts as
// outside the table.
std::string levelWord(uint8_t level) {
  switch (level) {
    case 1: return "一级字";
    case 2: return "二级字";
    case 3: return "三级字";
  }
  return "表外字";
}

// Builds one report row. The title cell is fixed at 15% width, and `body` is inserted as is, so
// callers pass text that is already HTML.
std::string row(const char* title, const std::string& body) {
  return "<tr><td width=\"15%\">" + std::string(title) + "</td><td>" + body + "</td></tr>\n";
}

// Covers only the given name, from surnameLength to size. The closing sentence is chosen by
// priority: all Common wins, then any level-0 character, then Rare, then the milder fallback.
std::string charactersPart(const NameQuality& q) {
  std::string list;
  for (size_t i = q.surnameLength; i < q.size; ++i) {
    if (!list.empty()) list += "，";
    list += text::encode(q.chars[i]) + "（" + levelWord(q.levels[i]) + "）";
  }
  std::string h = list + "。";
  bool outside = false;
  // Ends true if at least one given-name character has level 0.
  for (size_t i = q.surnameLength; i < q.size; ++i) outside = outside || q.levels[i] == 0;
  if (q.worstRecognition == Recognition::Common)
    h += "名字用的都是今天常见的字，老师同学一眼就能认出、写对。";
  else if (outside)
    h += "有的字不在《通用规范汉字表》中，多数人不认识，电脑和证件系统也可能打不出来。";
  else if (q.worstRecognition == Recognition::Rare)
    h += "有的字是生僻字，多数人不认识，办事时常要解释。";
  else
    h += "有的字不够常见，别人初见时可能读不准。";
  return h;
}

std::string soundPart(const NameQuality& q) {
  std::string readings;
  // Unlike the other parts, this joins the readings of the whole name, surname included, with
  // single spaces.
  for (size_t i = 0; i < q.size; ++i) readings += (i ? " " : "") + std::string(q.readings[i]);
  std::string h = "读作 " + readings + "，声调为" + ToneNamesText(q) + "（" + TonePatternText(q) + "）。";
  if (q.soundFlags == 0) return h + "声调有高有低，声韵不相撞，读起来顺口响亮。";
  const uint8_t f = q.soundFlags;
  // Adds one sentence per set bit, in flag order. For example, flags 5 (kSameTones plus
  // kRepeatedSyllable) produce two sentences.
  if (f & kSameTones) h += "三个字连着同一个声调，读来平直少变化。";
  if (f & kHardToSay) h += "相邻的字声母或韵母重复，连读容易拗口。";
  if (f & kRepeatedSyllable) h += "名中有两个字读音相同，听起来重复。";
  if (f & kEchoesSurname) h += "名中有字与姓氏同音，听起来重复。";
  return h;
}

std::string homophonePart(const NameQuality& q) {
  std::string bad, other;
  for (size_t i = 0; i < q.homophoneCount; ++i) {
    const Homophone& x = q.homophones[i];
    std::string run;
    for (size_t k = 0; k < x.length; ++k) run += text::encode(q.chars[x.start + k]);
    const std::string item = x.sameCharacters
                                 ? run + "本身就是词语“" + std::string(x.word) + "”（" + std::string(WordClassText(x.wordClass)) + "）"
                                 : run + "听起来像“" + std::string(x.word) + "”" + (x.tonesMatch ? "（连声调也一样）" : "（声调不同）");
    std::string& list = x.unfortunate ? bad : other;
    list += (list.empty() ? "" : "；") + item;
  }
  std::string h;
  // The reassuring sentence appears whenever no unfortunate match exists, even when ordinary word
  // matches are listed after it.
  if (!bad.empty()) h += "<span class=\"red\">" + bad + "，容易被同学拿来开玩笑，建议慎重。</span>";
  else h += "没有发现不雅的谐音，也不是现成的称谓、品牌或名人名字。";
  if (!other.empty()) h += "另外，" + other + "，属于普通词语，可以放心。";
  return h;
}

std::string meaningPart(const NameQuality& q) {
  std::string h;
  for (size_t i = q.surnameLength; i < q.size; ++i) {
    const Meaning m = MeaningOf(q.chars[i]);
    h += "<b>" + text::encode(q.chars[i]) + "</b>：";
    // A character with no meaning entry gets a placeholder.
    h += m.found() ? std::string(m.meaning) + "；寓意：" + std::string(m.connotation) : std::string("暂无释义");
    h += "<br>\n";
  }
  return h;
}

}  // namespace

std::string NameQualityHtml(const NameQuality& q) {
  std::string h = "<p><span class=\"title\">名字品质：</span>";
  // An invalid name gets a single paragraph with no table; otherwise the verdict, its reasons and
  // four fixed rows follow.
  if (!q.valid) return h + "这个名字无法评判（需要由2到6个汉字组成）。</p>\n";
  h += "总体评价<span class=\"red\">“" + std::string(VerdictText(q.verdict)) + "”</span>";
  const auto reasons = ReasonsOf(q);
  if (!reasons.empty()) {
    h += "：";
    for (size_t i = 0; i < reasons.size(); ++i) h += (i ? "；" : "") + reasons[i];
  }
  h += "。</p>\n<table class=\"frame\" width=\"100%\" cellspacing=\"1\" cellpadding=\"4\">\n";
  h += row("用字", charactersPart(q));
  h += row("音韵", soundPart(q));
  h += row("谐音", homophonePart(q));
  h += row("字义", meaningPart(q));
  h += "</table>\n";
  return h;
}

}  // namespace navrelo::quality
