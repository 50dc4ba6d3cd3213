// SPDX-License-Identifier: GPL-3.0-or-later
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

// `navrelo-<uid>` in the temporary folder, created closed to other users; empty when that path
// is taken by something that is not our own private folder (a planted link, another's folder).
std::filesystem::path PrivateTemporaryFolder(const std::filesystem::path& temp);
// temp单字.htm in our private folder of the temporary folder (TMPDIR or /tmp); empty when there
// is none. The page is replaced whole, so a link planted at its path is replaced, not followed.
std::filesystem::path DefaultDictionaryPage();

// Cuts a dictionary service answer (GBK bytes): the head part before the robots meta tag, then
// the content from "<DIV id=tagContent>" up to the last "<DIV class=footer>", images disabled.
std::string CleanDictionaryAnswer(std::string_view answer);

// "只能查询汉字：…": the page and the failure for input that is not Chinese characters.
std::string OnlyChineseMessage(std::string_view input);

struct LookupOptions {
  std::string dictionaryHost;  // base URL of the online dictionary; empty: local only
  divination::HttpLimits limits;
};

// The page file of one lookup in the private temporary folder: temp单字-<character>.htm for up
// to four Chinese characters (one file each, so a viewer's history keeps earlier pages), else
// DefaultDictionaryPage(). Empty when there is no private folder.
std::filesystem::path DictionaryPageFor(std::string_view character);

// Writes the page of `character` (blanks removed) to `page` (empty: DefaultDictionaryPage())
// and returns the path written; an error when there is nothing to look up (no character and
// no path), no private folder for the default page, or the page cannot be written. The local
// page is "<html>" + jijie + CR LF + xiangjie + "</html>" in GBK, with the character's Chinese
// meaning and 寓意 put first in jijie (after its heading). Input that is not Chinese characters
// gets a page saying only Chinese characters can be looked up (and `failure` that line).
// A damaged dictionary table is an error (Cause::Damaged) unless the online dictionary answers.
// When the online dictionary fails (no answer, refused, timed out, cut at the size cap, an error
// status, an answer without dictionary content) the page says so in one line and `failure`
// (when given) receives that line; it stays empty otherwise. Answer bytes that are not GBK are
// replaced, never copied into the page raw.
Result<std::filesystem::path> LookUpCharacter(db::Database* d, std::string_view character,
                                              const LookupOptions& options, std::filesystem::path page = {},
                                              std::string* failure = nullptr);

}  // namespace navrelo::tools
