// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The 名字品质 section of the score report: characters, sound, homophones and meanings of a
// name in a few plain sentences (UTF-8 HTML; the report writes it as GBK).
#include <string>

#include "quality/name_quality.h"

namespace navrelo::quality {

std::string NameQualityHtml(const NameQuality& q);

}  // namespace navrelo::quality
