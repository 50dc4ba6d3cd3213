// SPDX-License-Identifier: GPL-3.0-or-later
// Any argument bytes through the command-line parser and the JSON output. The command is one of
// those that touch no files (the first byte picks it); the remaining bytes, split at NUL, are its
// arguments. Whatever they hold, the run ends with an exit code of 0, 1 or 2; a failure prints
// "navrelo <command>: …" on stderr, and with --json stdout is one valid UTF-8 JSON object with
// "ok": {"ok":false,"error":…,"code":…} whenever the run failed, or for several names a batch
// {"ok":false,"answers":[…]} (exit 1) whose failed answers have that shape. Run it with inputs up to 64 KB, where
// a single argument is long enough to find what only long texts reach (a recursive regular
// expression once overflowed the stack on 100,000 blanks); -len_control=0 tries long inputs at
// once instead of growing them slowly:
//   UBSAN_OPTIONS=halt_on_error=1 build-fuzz/fuzz/fuzz_command_line -max_len=65536
//       -max_total_time=900 -rss_limit_mb=4096 -timeout=30 CORPUS
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "cli/registry.h"

namespace {
const char* const kCommands[] = {"calendar", "terms",    "bazi",      "chart-text", "chars",    "score",
                                 "version",  "help",     "ziwei",     "zodiac",     "card",     "almanac",
                                 "festivals", "termlist", "animals",  "gender",     "quality",  "english"};
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  const bool json = data[0] & 0x80;
  std::vector<std::string> args{kCommands[(data[0] & 0x7f) % std::size(kCommands)]};
  std::string cur;
  for (size_t i = 1; i < size && args.size() < 12; ++i) {
    if (data[i] == 0) {
      args.push_back(cur);
      cur.clear();
    } else {
      cur += static_cast<char>(data[i]);
    }
  }
  args.push_back(cur);
  // No data folder is opened by these commands; keep a fuzzed one from pointing anywhere.
  // "-" would read names from the fuzzer's own stdin.
  for (auto& a : args)
    if (a.rfind("--data-root", 0) == 0 || a == "-") a = "x";
  if (json) args.push_back("--json");

  std::ostringstream out, err;
  const int code = navrelo::cli::run(args, out, err);
  if (code != 0 && code != 1 && code != 2) std::abort();
  // With --json every output, help included, is one object with "ok".
  if (json) {
    std::istringstream lines(out.str());
    std::string line;
    while (std::getline(lines, line)) {
      // Throws, and so fails the run, on invalid UTF-8 or malformed JSON.
      nlohmann::json j = nlohmann::json::parse(line);
      if (!j.is_object() || !j.contains("ok") || j["ok"] != (code == 0)) std::abort();
    }
  }
  if (json && code != 0 && out.str().empty()) std::abort();  // a failure always leaves its JSON
  if (code != 0) {
    // The shared refusal shape: the program's prefix on stderr, and the failure's code in JSON.
    if (err.str().find("navrelo") == std::string::npos) std::abort();
    if (json) {
      std::istringstream lines(out.str());
      std::string last, line;
      while (std::getline(lines, line)) last = line;
      const nlohmann::json j = nlohmann::json::parse(last);
      if (j.contains("answers")) {
        if (code != 1) std::abort();
        for (const auto& a : j["answers"])
          if (a["ok"] == false && (!a.contains("code") || !a.contains("error"))) std::abort();
        return 0;
      }
      if (!j.contains("code") || !j.contains("error")) std::abort();
      const std::string c = j["code"];
      if ((code == 2) != (c == "badInput" || c == "notFound")) std::abort();
    }
  }
  return 0;
}
