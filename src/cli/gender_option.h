// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// --gender of the commands that judge or generate names for a child.
#include <string>

#include "domain/sex.h"

namespace navrelo::cli {

// The refusal of a --gender value that is not "男" or "女"; empty for those two.
inline std::string GenderOptionProblem(const std::string& value) {
  if (domain::parseSex(value)) return {};
  return "--gender 只能是“男”或“女”，不能是“" + value + "”";
}

}  // namespace navrelo::cli
