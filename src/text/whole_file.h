#pragma once
// Writing a file whole or not at all: the bytes go to a temporary file beside the target, are
// flushed and synced, then renamed over it. A failed write leaves the old file as it was.
#include <filesystem>
#include <string_view>

#include "domain/result.h"

namespace navrelo::text {

Result<void> WriteWholeFile(const std::filesystem::path& file, std::string_view bytes);

}  // namespace navrelo::text
