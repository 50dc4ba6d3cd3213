/*
 * Turns the small HTML pages the program handles into plain text, and adds a charset declaration
 * to a page that lacks one. HtmlToText makes one pass over the bytes: it drops tags, turns
 * line-breaking tags into newlines, skips script and style bodies, and reads entities. A second
 * pass then trims each line and collapses blank runs. Both functions search a lower-cased copy, so
 * tag matches ignore case, and they slice the original at the same offsets.
 */
#include "text/html_text.h"

#include <cctype>
#include <charconv>

#include "text/utf8.h"

namespace navrelo::text {

namespace {

std::string lower(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

// The tag's name, lower case, without "/" and attributes: "<BR/>" -> "br", "</p>" -> "p".
std::string tagName(std::string_view tag) {
  // The tag starts with "<", so the name starts at 1, or at 2 after "/". Only alphanumerics count,
  // so "<h1 class=x>" gives "h1" and "<!-- -->" gives "", which breaks no line.
  size_t b = 1;
  if (b < tag.size() && tag[b] == '/') ++b;
  size_t e = b;
  while (e < tag.size() && std::isalnum(static_cast<unsigned char>(tag[e]))) ++e;
  return lower(tag.substr(b, e - b));
}

bool breaksLine(const std::string& name) {
  for (const char* n : {"br", "p", "div", "tr", "li", "h1", "h2", "h3", "h4", "table", "title"})
    if (name == n) return true;
  return false;
}

// "&amp;" -> "&"; an entity we do not know stays as written.
std::string entity(std::string_view e) {
  if (e == "&nbsp;") return " ";
  if (e == "&lt;") return "<";
  if (e == "&gt;") return ">";
  if (e == "&amp;") return "&";
  if (e == "&quot;") return "\"";
  if (e == "&#39;" || e == "&apos;") return "'";
  // Numeric entities are parsed between "#" (or "#x") and the final ";". For example, "&#x4E2D;"
  // reads 4E2D in hex and becomes its UTF-8 bytes. A zero value, a value past U+10FFFF or trailing
  // junk leaves the entity as written.
  if (e.size() > 3 && e[1] == '#') {
    const bool hex = e[2] == 'x' || e[2] == 'X';
    const char* b = e.data() + (hex ? 3 : 2);
    const char* end = e.data() + e.size() - 1;
    uint32_t cp = 0;
    auto [p, ec] = std::from_chars(b, end, cp, hex ? 16 : 10);
    if (ec == std::errc() && p == end && cp > 0 && cp < 0x110000) return encode(static_cast<char32_t>(cp));
  }
  return std::string(e);
}

}  // namespace

std::string HtmlToText(std::string_view html) {
  std::string flat;
  // tolower works byte by byte, so low has the same length as html and an offset found in one
  // indexes the other.
  const std::string low = lower(html);
  for (size_t i = 0; i < html.size();) {
    const char c = html[i];
    if (c == '<') {
      const size_t close = html.find('>', i);
      // A "<" with no ">" after it ends the text, and the rest is dropped.
      if (close == std::string_view::npos) break;
      const std::string name = tagName(html.substr(i, close - i + 1));
      const bool ending = i + 1 < html.size() && html[i + 1] == '/';
      if ((name == "script" || name == "style") && !ending) {
        // Their text is code, "<" and all: skip to the closing tag.
        const size_t end = low.find("</" + name, close);
        // i lands on "</script", which the next round reads as an ending tag and skips. With no
        // closing tag, the rest of the page is dropped.
        i = end == std::string::npos ? html.size() : end;
        continue;
      }
      if (breaksLine(name)) flat += '\n';
      i = close + 1;
    } else if (c == '&') {
      const size_t semi = html.find(';', i);
      // A ";" counts only within 10 bytes of the "&". In "AT&T; x", "&T;" is unknown and kept as
      // written. A bare "&" is copied.
      if (semi != std::string_view::npos && semi - i <= 10) {
        flat += entity(html.substr(i, semi - i + 1));
        i = semi + 1;
      } else {
        flat += c;
        ++i;
      }
    } else if (c == '\r') {
      ++i;
    } else {
      flat += c;
      ++i;
    }
  }
  // Lines trimmed of blanks; one blank line at most between paragraphs.
  std::string out;
  bool blankPending = false;
  size_t start = 0;
  // "<=" also handles the piece after the last newline. For example, flat "\n a \n\n\n b" yields
  // "a\n\nb\n".
  while (start <= flat.size()) {
    size_t nl = flat.find('\n', start);
    if (nl == std::string::npos) nl = flat.size();
    std::string line = trim(std::string_view(flat).substr(start, nl - start));
    if (line.empty()) {
      // Blanks before any text leave blankPending false, and blanks at the end are never written
      // out, so leading and trailing blank lines vanish.
      blankPending = !out.empty();
    } else {
      if (blankPending) out += '\n';
      out += line + '\n';
      blankPending = false;
    }
    start = nl + 1;
  }
  return out;
}

std::string WithCharset(std::string_view html, std::string_view charset) {
  const std::string low = lower(html);
  // Any "charset=" anywhere, even in body text, leaves the page untouched.
  if (low.find("charset=") != std::string::npos) return std::string(html);
  const std::string meta =
      "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=" + std::string(charset) + "\">";
  auto after = [&](std::string_view tag) -> size_t {
    const size_t at = low.find(tag);
    if (at == std::string::npos) return std::string::npos;
    const size_t close = low.find('>', at);
    return close == std::string::npos ? std::string::npos : close + 1;
  };
  // "<head" and "<html" followed by ">" or attributes, not "<header".
  size_t head = std::string::npos;
  for (size_t at = low.find("<head"); at != std::string::npos; at = low.find("<head", at + 1))
    if (at + 5 < low.size() && (low[at + 5] == '>' || low[at + 5] == ' ')) {
      head = low.find('>', at);
      if (head != std::string::npos) ++head;
      break;
    }
  if (head != std::string::npos) return std::string(html.substr(0, head)) + meta + std::string(html.substr(head));
  // The made-up head goes right after the ">" of the "<html ...>" tag.
  const size_t body = after("<html");
  if (body != std::string::npos)
    return std::string(html.substr(0, body)) + "<head>" + meta + "</head>" + std::string(html.substr(body));
  // A fragment (a page cut out of another): the meta first, where browsers look for it.
  return meta + std::string(html);
}

}  // namespace navrelo::text
