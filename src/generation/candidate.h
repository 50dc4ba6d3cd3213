// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// One candidate of the random modes: lay out the surname, drawn characters and the fixed
// character, score it, hold it against the mode's threshold and the ticked elements.
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "db/name_record.h"
#include "generation/pools.h"
#include "quality/name_quality.h"
#include "generation/random.h"
#include "profile/baby_profile.h"

namespace navrelo::generation {

// The profile values a run works from, taken when the run starts.
struct GenerationSettings {
  std::string surname;   // CurrentSurname, spaces removed; one character = single surname
  bool boy = false;      // 男 ticked; anything else is treated as a girl
  int nameLength = 3;    // 二字 2, 三字 3, 四字 4 (surname included)
  bool fixedOn = false;  // 选择框自定义名字
  int fixedPosition = 2; // 2, 3 or 4, counted from the surname's first character
  std::string fixedCharacter;
  std::array<bool, 5> elements{};  // ticked boxes 金 木 水 火 土, in this order
  // Names failing a switch that is on are skipped.
  quality::QualitySwitches quality;
  // Good names first: draw only characters that suit a name and the child's gender, and skip
  // names judged 慎用. Off, a run is the plain run, draw for draw.
  bool skipCaution = false;
};

// The snapshot a run takes from the profile: gender, length, fixed character and the ticked
// element boxes (BabyProfile::elements). Spaces are removed from the surname.
GenerationSettings SettingsFromProfile(const profile::BabyProfile& p);

// "二字" -> 2, "三字" -> 3, "四字" -> 4.
std::optional<int> NameLengthFromText(std::string_view text);

struct BuiltName {
  std::string name;          // the full name; the surname alone after a setting error
  std::string settingError;  // the message followed by the fixed character, or empty
};

// Setting-error messages (followed by the fixed character when shown).
inline constexpr std::string_view kFixedPlaceBeyondTwoCharacters = "设置错误：取两字名时，不指定第三或第四个字是 ";
inline constexpr std::string_view kFixedSecondInThreeCharacterCompound = "设置错误：取三字名时，不指定第三或第四个字是 ";
inline constexpr std::string_view kFixedSecondInFourCharacterCompound = "设置错误：复姓时不能限定名字的第二个字为： ";

// Draws from `pool` (left to right as the layout needs them) and lays out the full name.
BuiltName BuildCandidateName(const GenerationSettings& settings, const Pool& pool, Random& random);

// With quality on: the layout of BuildCandidateName, but two drawn characters that stand
// together are one reviewed given name (ChooseGivenNames), and a drawn character beside the
// fixed one comes, half the time, with it as a reviewed name. Single characters come from
// `pool` (ChooseQualityPool). Without reviewed names every character is drawn from `pool`.
class GoodNameDrawer {
 public:
  // `settings`, `pool` and `givenNames` must outlive the drawer.
  GoodNameDrawer(const GenerationSettings& settings, const Pool& pool, const std::vector<std::string>& givenNames);
  BuiltName build(Random& random) const;

 private:
  std::string character(Random& random) const;
  const std::string& anyName(Random& random) const;  // one of the reviewed names, uniformly
  std::string withFixed(const std::vector<const std::string*>& names, bool fixedFirst, Random& random) const;

  const GenerationSettings& settings_;
  const Pool& pool_;
  std::string_view error_;
  std::string_view layout_;
  const std::vector<std::string>* names_ = nullptr;
  std::vector<const std::string*> startingWithFixed_, endingWithFixed_;
};

// The mode's score floor (domain::NameModeRow): its second figure for 二字 or with a fixed
// character.
int ScoreThreshold(Mode mode, const GenerationSettings& settings);

// Score against the threshold, then the ticked elements in the order 金 木 水 火 土. The
// accepted record carries 模式 and 姓氏.
std::optional<db::NameRecord> EvaluateCandidate(std::string_view fullName, const GenerationSettings& settings,
                                                Mode mode);

}  // namespace navrelo::generation
