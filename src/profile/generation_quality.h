// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Whether generation skips names failing the name-quality checks: the parent's choice on the
// profile page, on unless turned off (a folder without the key has it on). vaviza.ini keeps exactly its eighteen profile keys, so the
// choice lives in the program's own settings file navrelo.ini (UTF-8, section 生成) beside it.
#include <filesystem>

#include "app/file_write.h"
#include "profile/ini.h"
#include "quality/name_quality.h"

namespace navrelo::profile {

inline constexpr const char* kProgramSettingsFile = "navrelo.ini";

struct GenerationQuality {
  bool skipFailing = true;                            // 跳过品质不合格的名字
  quality::QualitySwitches switches{true, true, true};  // which checks count when it is on
  // The switches a run applies: none while the choice is off.
  quality::QualitySwitches effective() const { return skipFailing ? switches : quality::QualitySwitches{}; }
  bool operator==(const GenerationQuality& o) const {
    return skipFailing == o.skipFailing && switches.commonOnly == o.switches.commonOnly &&
           switches.tonesOk == o.switches.tonesOk && switches.noHomophones == o.switches.noHomophones;
  }
};

// Reads the choice from `doc` (a missing key keeps the default; a switch is on exactly for "是").
GenerationQuality readGenerationQuality(const IniDocument& doc);
void writeGenerationQuality(IniDocument& doc, const GenerationQuality& g);

// The file forms: a missing or unreadable file gives the defaults; the save keeps the file's
// other content and replaces it whole or not at all.
GenerationQuality loadGenerationQuality(const std::filesystem::path& file);
app::WriteOutcome saveGenerationQuality(const std::filesystem::path& file, const GenerationQuality& g);

}  // namespace navrelo::profile
