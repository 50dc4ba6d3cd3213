#include "text/gbk.h"

#include <iconv.h>

#include <cerrno>
#include <vector>

namespace navrelo::text {
namespace {

// Converts with iconv; on an invalid sequence emits `bad` and skips one input byte.
std::string convert(const char* to, const char* from, std::string_view in, std::string_view bad) {
  iconv_t cd = iconv_open(to, from);
  if (cd == reinterpret_cast<iconv_t>(-1)) return {};
  std::string out;
  std::vector<char> buf(4096);
  char* src = const_cast<char*>(in.data());
  size_t left = in.size();
  while (left > 0) {
    char* dst = buf.data();
    size_t room = buf.size();
    size_t r = iconv(cd, &src, &left, &dst, &room);
    out.append(buf.data(), dst - buf.data());
    if (r == static_cast<size_t>(-1)) {
      if (errno == E2BIG) continue;
      // EILSEQ or EINVAL (truncated sequence): replace one byte and go on.
      out.append(bad);
      ++src;
      --left;
      iconv(cd, nullptr, nullptr, nullptr, nullptr);
    }
  }
  char* dst = buf.data();
  size_t room = buf.size();
  iconv(cd, nullptr, nullptr, &dst, &room);
  out.append(buf.data(), dst - buf.data());
  iconv_close(cd);
  return out;
}

}  // namespace

std::string utf8ToGbk(std::string_view utf8) { return convert("GB18030", "UTF-8", utf8, "?"); }

std::string gbkToUtf8(std::string_view gbk) { return convert("UTF-8", "GB18030", gbk, "\xEF\xBF\xBD"); }

}  // namespace navrelo::text
