#include "tools/dictionary.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include "db/statements.h"
#include "names/export.h"
#include "text/gbk.h"
#include "text/utf8.h"

namespace navrelo::tools {

namespace fs = std::filesystem;

fs::path PrivateTemporaryFolder(const fs::path& temp) {
  // The shared temporary folder is writable by everyone: our folder in it must be a real folder
  // (not a link planted by someone else), ours, and closed to others.
  const fs::path folder = temp / ("navrelo-" + std::to_string(::getuid()));
  if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) return {};
  struct stat st {};
  if (::lstat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::getuid()) return {};
  if ((st.st_mode & 077) != 0 && ::chmod(folder.c_str(), 0700) != 0) return {};
  return folder;
}

fs::path DefaultDictionaryPage() {
  const char* t = std::getenv("TMPDIR");
  fs::path folder = PrivateTemporaryFolder(t && *t ? fs::path(t) : fs::path("/tmp"));
  if (folder.empty()) return {};
  return folder / "temp单字.htm";
}

std::string CleanDictionaryAnswer(std::string_view answer) {
  const std::string robots = std::string("<meta name=") + '"' + "robots";
  size_t headEnd = answer.find(robots);
  std::string page(answer.substr(0, headEnd));
  page += "\r\n</HEAD>\r\n<BODY>";
  const std::string_view open = "<DIV id=tagContent>";
  const std::string_view footer = "<DIV class=footer>";
  size_t s = answer.find(open);
  size_t e = answer.rfind(footer);
  if (s != std::string_view::npos) {
    // Without a footer after the content the rest of the answer is kept.
    size_t end = (e == std::string_view::npos || e < s) ? answer.size() : e;
    page += answer.substr(s, end - s);
  }
  page += "\r\n</BODY>\r\n</HTML>";
  std::string out;
  out.reserve(page.size());
  for (size_t i = 0; i < page.size();) {
    if (page.compare(i, 3, "img") == 0) {
      out += "hr ";
      i += 3;
    } else {
      out += page[i++];
    }
  }
  return out;
}

fs::path LookUpCharacter(db::Database* d, std::string_view character, const LookupOptions& options, fs::path page,
                         std::string* error) {
  std::string ch = text::removeSpaces(character);
  if (page.empty()) {
    if (ch.empty()) return {};
    page = DefaultDictionaryPage();
    if (page.empty()) {
      if (error) *error = "临时文件夹中没有可用的私有文件夹";
      return {};
    }
  }
  std::string bytes;
  if (d) {
    try {
      std::string local = db::dictPage(*d, ch);
      if (!local.empty()) bytes = text::utf8ToGbk(local);
    } catch (const db::DbError&) {
    }
  }
  if (bytes.empty() && !options.dictionaryHost.empty()) {
    std::string url = options.dictionaryHost + "/search/?q=" + divination::UrlEncode(ch) + "&c=2";
    bytes = CleanDictionaryAnswer(divination::HttpGet(url, options.limits));
  } else if (bytes.empty()) {
    bytes = CleanDictionaryAnswer("");
  }
  if (auto w = names::WriteBytes(page, bytes); !w) {
    if (error) *error = w.message;
    return {};
  }
  return page;
}

}  // namespace navrelo::tools
