/*
 * Table-driven checks of two HTML helpers: HtmlToText, which turns a page into plain text, and
 * WithCharset, which adds a gb2312 charset declaration. Each case compares the whole output
 * string.
 */
#include "text/html_text.h"

#include <gtest/gtest.h>

#include <string>

using navrelo::text::HtmlToText;
using navrelo::text::WithCharset;

// The cases fix these rules: tags are dropped, and line breaks and paragraph ends become newlines,
// with at most one blank line in a row. Style and script content vanish. Unknown entities and &#0;
// stay as written. Non-empty output ends in one newline, and empty input gives "".
TEST(HtmlToText, TagsGoLineBreaksStayEntitiesAreRead) {
  struct Case {
    const char* html;
    const char* text;
  } cases[] = {
      {"<html>子<br>zǐ\r\n</html>", "子\nzǐ\n"},
      {"<p><b>李</b>姓</p><p>源出 &lt;嬴&gt; &amp; 子</p>", "李姓\n\n源出 <嬴> & 子\n"},
      {"<BR/>  一 <br>\r\n\r\n<br><br>二&nbsp;&#x4E09;&#22235;", "一\n\n二 三四\n"},
      {"<style>p{color:red}</style><script>x<1</script>正文", "正文\n"},
      {"&unknown; &#0; a & b", "&unknown; &#0; a & b\n"},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(HtmlToText(c.html), c.text) << c.html;
}

// The meta goes right after an opening head tag, or into a new head after <html> (a <header> does
// not count), or in front of a bare </HEAD>.
TEST(WithCharset, AddsTheDeclarationOnceWhereBrowsersLookForIt) {
  const std::string meta = "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=gb2312\">";
  struct Case {
    std::string page, written;
  } cases[] = {
      {"<html>子</html>", "<html><head>" + meta + "</head>子</html>"},
      {"<HTML lang=zh><HEAD><title>t</title></HEAD>x</HTML>",
       "<HTML lang=zh><HEAD>" + meta + "<title>t</title></HEAD>x</HTML>"},
      {"<html><header>h</header></html>", "<html><head>" + meta + "</head><header>h</header></html>"},
      {"\r\n</HEAD><BODY>x</BODY>", meta + "\r\n</HEAD><BODY>x</BODY>"},
      // A page that names its character set keeps it.
      {"<html><head><meta charset=\"utf-8\"></head></html>", "<html><head><meta charset=\"utf-8\"></head></html>"},
  };
  for (const auto& c : cases) EXPECT_EQ(WithCharset(c.page, "gb2312"), c.written) << c.page;
}
