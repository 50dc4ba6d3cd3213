#pragma once
// The character dictionary page: the local 字典 row when it has text, otherwise the page of the
// online dictionary service cut down to its content, written to a file the caller shows.
#include <filesystem>
#include <string>
#include <string_view>

#include "db/database.h"
#include "divination/http.h"
#include "domain/result.h"

namespace navrelo::tools {

// temp单字.htm in the temporary folder (TMPDIR or /tmp).
std::filesystem::path DefaultDictionaryPage();

// Cuts a dictionary service answer (GBK bytes): the head part before the robots meta tag, then
// the content from "<DIV id=tagContent>" up to the last "<DIV class=footer>", images disabled.
std::string CleanDictionaryAnswer(std::string_view answer);

struct LookupOptions {
  std::string dictionaryHost;  // base URL of the online dictionary; empty: local only
  divination::HttpLimits limits;
};

// Writes the page of `character` (blanks removed) to `page` (empty: DefaultDictionaryPage())
// and returns the path written; an error when there is nothing to look up (no character and
// no path) or the page cannot be written. The local page is "<html>" + jijie + CR LF +
// xiangjie + "</html>" in GBK.
Result<std::filesystem::path> LookUpCharacter(db::Database* d, std::string_view character,
                                              const LookupOptions& options, std::filesystem::path page = {});

}  // namespace navrelo::tools
