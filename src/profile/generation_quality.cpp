// SPDX-License-Identifier: GPL-3.0-or-later
#include "profile/generation_quality.h"

namespace navrelo::profile {

namespace {

constexpr const char* kSectionName = "生成";
constexpr const char* kSkipKey = "跳过品质不合格的名字";
constexpr const char* kCommonKey = "只用一级字";
constexpr const char* kTonesKey = "读音顺口";
constexpr const char* kHomophonesKey = "没有不好的谐音";

void readSwitch(const IniDocument& doc, const char* key, bool& target) {
  // A present key turns the switch on only for the exact text "是", so "否", an empty value or any
  // other text turns it off. An absent key leaves the default in place, so a fresh file keeps
  // every switch on.
  if (auto v = doc.get(kSectionName, key)) target = *v == "是";
}

}  // namespace

GenerationQuality readGenerationQuality(const IniDocument& doc) {
  GenerationQuality g;
  readSwitch(doc, kSkipKey, g.skipFailing);
  readSwitch(doc, kCommonKey, g.switches.commonOnly);
  readSwitch(doc, kTonesKey, g.switches.tonesOk);
  readSwitch(doc, kHomophonesKey, g.switches.noHomophones);
  return g;
}

void writeGenerationQuality(IniDocument& doc, const GenerationQuality& g) {
  // Writes exactly the two texts readSwitch tells apart, so a save followed by a load gives back
  // the same four values.
  auto yes = [](bool b) { return b ? "是" : "否"; };
  doc.set(kSectionName, kSkipKey, yes(g.skipFailing));
  doc.set(kSectionName, kCommonKey, yes(g.switches.commonOnly));
  doc.set(kSectionName, kTonesKey, yes(g.switches.tonesOk));
  doc.set(kSectionName, kHomophonesKey, yes(g.switches.noHomophones));
}

GenerationQuality loadGenerationQuality(const std::filesystem::path& file) {
  const auto bytes = app::readWholeFile(file);
  return bytes ? readGenerationQuality(IniDocument::parse(*bytes)) : GenerationQuality{};
}

app::WriteOutcome saveGenerationQuality(const std::filesystem::path& file, const GenerationQuality& g) {
  IniDocument doc;
  // Parsing the existing file first lets set() replace only these four keys in place and keep
  // every other line. An unreadable or missing file starts from an empty document.
  if (const auto bytes = app::readWholeFile(file)) doc = IniDocument::parse(*bytes);
  writeGenerationQuality(doc, g);
  return app::writeWholeFile(file, doc.text());
}

}  // namespace navrelo::profile
