// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Shared by the lookup commands (pair, number, fingerprint, horoscope): the service hosts of the
// data folder and the printing of an answer, as text or as JSON: "source" ("online" or
// "local"), the note line, and each control the answer fills under its key of the JSON contract.
#include <filesystem>
#include <ostream>
#include <string>

#include "app/data_directory.h"
#include "cli/tools_common.h"
#include "divination/lookups.h"
#include "divination/services.h"

namespace navrelo::cli::lookup_cli {

struct Services {
  divination::ServiceHosts hosts = divination::DefaultServiceHosts();
  std::filesystem::path file;  // services.ini of the data folder (may not exist)
  std::string problem;         // why services.ini cannot be used ("" when it can)
};

// The hosts set in the data folder's services.ini (defaults when there is none).
inline Services LoadServices(const Context& ctx) {
  Services s;
  const auto roots = app::resolveDataRoots(ctx.dataRoot);
  if (const auto dir = app::chooseDataDirectory(roots)) {
    if (!dir.notice.empty()) ctx.err << dir.notice << "\n";
    s.hosts = divination::LoadServiceHosts(dir->folder);
    s.file = divination::ServicesFile(dir->folder);
    s.problem = divination::ServicesFileProblem(dir->folder);
  } else {
    s.file = divination::ServicesFile(app::dataFolderUnder(roots.primary));
  }
  return s;
}

// A damaged services.ini is a failure of the environment, named once; its hosts are not guessed.
inline bool Refused(Context& ctx, const Services& s) {
  if (s.problem.empty()) return false;
  ctx.fail(kFailed, s.problem + "（请修改或删除该文件）");
  return true;
}

inline divination::LookupOptions Options(const Args& args) {
  divination::LookupOptions o;
  o.offline = args.flag("--offline");
  return o;
}

// The key of a filled control in the JSON answer; a text of several lines is given as lines.
struct FieldKey {
  std::string_view control, key;
  bool lines;
};
inline constexpr FieldKey kFieldKeys[] = {
    {"编辑框生肖查看", "lines", true},          {"编辑框血型配对", "lines", true},
    {"标签星座配对结果", "result", false},      {"标签星座配对结果1", "summary", false},
    {"编辑框星座配对结果", "lines", true},      {"编辑框分析号码结果", "result", false},
    {"编辑框分析号码结果1", "luckLines", true}, {"编辑框分析号码结果2", "characterLines", true},
    {"标签指纹代码为", "caption", false},       {"标签指纹代码", "code", false},
    {"标签性格解析", "lines", true},            {"编辑框生男生女查询结果", "lines", true},
};

inline int Print(Context& ctx, const divination::LookupAnswer& a) {
  const std::string note = divination::SourceNote(a.source, a.reason, a.httpStatus);
  if (ctx.json) {
    text::Json j = text::Json::object();
    j.set("source", std::string(divination::SourceWord(a.source)));
    for (const auto& f : a.fields) {
      const FieldKey* k = nullptr;
      for (const auto& c : kFieldKeys)
        if (c.control == f.control) k = &c;
      // A control without a key would leave the contract; it is a fault of this table.
      if (!k) return ctx.fail(kFailed, "答复中有未知的栏目 " + f.control);
      if (k->lines) j.set(std::string(k->key), TextLines(f.text));
      else j.set(std::string(k->key), f.text);
    }
    j.set("note", note);
    return ctx.answer(std::move(j));
  } else {
    for (const auto& f : a.fields) ctx.out << tools_cli::unixLines(f.text) << "\n";
    ctx.out << note << "\n";
  }
  return kOk;
}

}  // namespace navrelo::cli::lookup_cli
