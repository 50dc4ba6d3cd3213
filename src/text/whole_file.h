// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The value-or-error face of the one whole-file writer (app/file_write): the bytes replace the
// file whole or not at all, and a failure carries the message naming the file and the cause.
#include <filesystem>
#include <string_view>

#include "app/file_write.h"
#include "domain/result.h"

namespace navrelo::text {

inline Result<void> WriteWholeFile(const std::filesystem::path& file, std::string_view bytes) {
  if (auto w = app::writeWholeFile(file, bytes); !w) return Error{w.message};
  return {};
}

}  // namespace navrelo::text
