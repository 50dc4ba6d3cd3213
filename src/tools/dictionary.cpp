#include "tools/dictionary.h"

#include <cstdlib>

#include "db/statements.h"
#include "names/export.h"
#include "text/gbk.h"
#include "text/utf8.h"

namespace navrelo::tools {

namespace fs = std::filesystem;

fs::path DefaultDictionaryPage() {
  std::error_code ec;
  fs::path tmp = fs::temp_directory_path(ec);
  if (ec) tmp = "/tmp";
  return tmp / "temp单字.htm";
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

Result<fs::path> LookUpCharacter(db::Database* d, std::string_view character, const LookupOptions& options,
                                 fs::path page) {
  std::string ch = text::removeSpaces(character);
  if (page.empty()) {
    if (ch.empty()) return Error{"没有要查的字"};
    page = DefaultDictionaryPage();
  }
  std::string bytes;
  if (d) {
    // A damaged dictionary table is no reason to refuse the lookup: the online service answers.
    try {
      std::string local = db::dictPage(*d, ch);
      if (!local.empty()) bytes = text::utf8ToGbk(local);
    } catch (const db::DbError&) {
      bytes.clear();
    }
  }
  if (bytes.empty()) {
    std::string answer;
    if (!options.dictionaryHost.empty()) {
      const std::string url = options.dictionaryHost + "/search/?q=" + divination::UrlEncode(ch) + "&c=2";
      // An unreachable service leaves the page empty, as a character nobody knows does.
      if (auto got = divination::HttpGet(url, options.limits)) answer = std::move(*got);
    }
    bytes = CleanDictionaryAnswer(answer);
  }
  if (auto w = names::WriteBytes(page, bytes); !w) return Error{w.error()};
  return page;
}

}  // namespace navrelo::tools
