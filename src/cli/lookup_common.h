// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Shared by the lookup commands (pair, number, fingerprint, horoscope): the service hosts of the
// data folder and the printing of an answer, as text or as JSON whose keys are the names of the
// controls the answer fills, plus "source" ("online" or "local") and the note line.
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

inline int Print(Context& ctx, const divination::LookupAnswer& a) {
  const std::string note = divination::SourceNote(a.source, a.reason, a.httpStatus);
  if (ctx.json) {
    text::Json j = text::Json::object();
    j.set("ok", true).set("source", std::string(divination::SourceWord(a.source)));
    for (const auto& f : a.fields) j.set(f.control, f.text);
    j.set("note", note);
    ctx.out << j.dump() << "\n";
  } else {
    for (const auto& f : a.fields) ctx.out << tools_cli::unixLines(f.text) << "\n";
    ctx.out << note << "\n";
  }
  return kOk;
}

}  // namespace navrelo::cli::lookup_cli
