// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/dictionary.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include "db/statements.h"
#include "names/export.h"
#include "quality/name_quality.h"
#include "text/gbk.h"
#include "text/html_text.h"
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

fs::path DictionaryPageFor(std::string_view character) {
  fs::path page = DefaultDictionaryPage();
  const std::string ch = text::removeSpaces(character);
  if (page.empty() || ch.empty() || !text::isAllHan(ch) || text::length(ch) > 4) return page;
  return page.parent_path() / fs::u8path("temp单字-" + ch + ".htm");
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

namespace {

// Why an answer of the online dictionary holds no page; "" when it does.
std::string answerFailure(const Result<divination::HttpResponse>& r) {
  if (!r) return "在线字典查询失败：没有得到完整的回答（网络不通、连接被拒绝、超时或回答过大）";
  if (!r->succeeded()) return "在线字典查询失败：服务回答了错误 HTTP " + std::to_string(r->status);
  if (r->body.find("<DIV id=tagContent>") == std::string::npos) return "在线字典查询失败：回答中没有字典内容";
  return {};
}

// The Chinese meaning and 寓意 of a single character, first on its page: after the row's own
// heading "<b>字</b><br>" when it has one, else in front of the row's text.
std::string withMeaning(const std::string& ch, std::string jijie) {
  const quality::Meaning m = quality::MeaningOf(ch);
  if (text::length(ch) != 1 || !m.found()) return jijie;
  const std::string block =
      "<b>释义</b>：" + std::string(m.meaning) + "<br><b>寓意</b>：" + std::string(m.connotation) + "<br>";
  const std::string heading = "<b>" + ch + "</b><br>";
  if (jijie.rfind(heading, 0) == 0) return jijie.insert(heading.size(), block);
  return block + jijie;
}

}  // namespace

std::string OnlyChineseMessage(std::string_view input) {
  return "只能查询汉字：“" + std::string(input) + "”不是汉字";
}

Result<fs::path> LookUpCharacter(db::Database* d, std::string_view character, const LookupOptions& options,
                                 fs::path page, std::string* failure) {
  if (failure) failure->clear();
  std::string ch = text::removeSpaces(character);
  if (page.empty()) {
    if (ch.empty()) return Error{"没有要查的字"};
    page = DefaultDictionaryPage();
    if (page.empty()) return Error{"临时文件夹中没有可用的私有文件夹"};
  }
  std::string bytes;
  if (!ch.empty() && !text::isAllHan(ch)) {
    // Letters, digits or signs have no dictionary page here or online: say so on the page.
    const std::string why = OnlyChineseMessage(ch);
    if (failure) *failure = why;
    if (auto w = names::WriteBytes(page, text::utf8ToGbk(text::WithCharset("<html><body><p>" + why + "</p></body></html>",
                                                                           text::kGbkCharset)));
        !w)
      return Error{w.message};
    return page;
  }
  std::string damage;
  if (d) {
    // A damaged dictionary table is no reason to refuse the lookup: the online service answers.
    // When none does, the damage is named, never shown as "no entry".
    try {
      if (auto row = db::dictRow(*d, ch); row && !(row->jijie.empty() && row->xiangjie.empty()))
        bytes = text::utf8ToGbk(text::WithCharset(
            "<html>" + withMeaning(ch, row->jijie) + "\r\n" + row->xiangjie + "</html>", text::kGbkCharset));
    } catch (const db::DbError& e) {
      if (e.damaged()) damage = e.what();
      if (!damage.empty() && options.dictionaryHost.empty()) return Error{damage, Cause::Damaged};
      bytes.clear();
    }
  }
  if (bytes.empty() && !options.dictionaryHost.empty()) {
    std::string url = options.dictionaryHost + "/search/?q=" + divination::UrlEncode(ch) + "&c=2";
    const auto r = divination::HttpRequest(url, "GET", "", "", "", options.limits);
    if (std::string why = answerFailure(r); !why.empty()) {
      if (!damage.empty()) return Error{damage, Cause::Damaged};
      if (failure) *failure = why;
      bytes = text::utf8ToGbk(text::WithCharset("<html><body><p>" + why + "</p></body></html>", text::kGbkCharset));
    } else {
      // Decoded with replacement and encoded again: the page holds GBK and nothing else.
      bytes = text::utf8ToGbk(text::WithCharset(text::gbkToUtf8(CleanDictionaryAnswer(r->body)), text::kGbkCharset));
    }
  } else if (bytes.empty()) {
    bytes = CleanDictionaryAnswer("");
  }
  if (auto w = names::WriteBytes(page, bytes); !w) return Error{w.message};
  return page;
}

}  // namespace navrelo::tools
