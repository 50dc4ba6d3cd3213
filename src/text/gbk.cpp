// SPDX-License-Identifier: GPL-3.0-or-later
#include "text/gbk.h"

#include <iconv.h>

#include <cerrno>
#include <stdexcept>

namespace navrelo::text {
namespace {

// One iconv conversion descriptor, closed with its owner. Each thread keeps its own pair (a
// descriptor carries shift state and must not be shared), opened on first use.
class Converter {
 public:
  Converter(const char* to, const char* from) : cd_(iconv_open(to, from)) {
    // glibc always carries GB18030; without it no GBK file could be read or written at all.
    if (cd_ == reinterpret_cast<iconv_t>(-1)) throw std::runtime_error("系统缺少 GB18030 编码转换");
  }
  ~Converter() { iconv_close(cd_); }
  Converter(const Converter&) = delete;
  Converter& operator=(const Converter&) = delete;

  // Converts; on an invalid sequence emits `bad` and skips one input byte.
  std::string convert(std::string_view in, std::string_view bad) {
    iconv(cd_, nullptr, nullptr, nullptr, nullptr);
    std::string out;
    out.reserve(in.size() * 2);
    char buf[4096];
    char* src = const_cast<char*>(in.data());
    size_t left = in.size();
    while (left > 0) {
      char* dst = buf;
      size_t room = sizeof buf;
      const size_t r = iconv(cd_, &src, &left, &dst, &room);
      out.append(buf, static_cast<size_t>(dst - buf));
      if (r == static_cast<size_t>(-1)) {
        if (errno == E2BIG) continue;
        // EILSEQ or EINVAL (truncated sequence): replace one byte and go on.
        out.append(bad);
        ++src;
        --left;
        iconv(cd_, nullptr, nullptr, nullptr, nullptr);
      }
    }
    char* dst = buf;
    size_t room = sizeof buf;
    iconv(cd_, nullptr, nullptr, &dst, &room);
    out.append(buf, static_cast<size_t>(dst - buf));
    return out;
  }

 private:
  iconv_t cd_;
};

}  // namespace

std::string utf8ToGbk(std::string_view utf8) {
  thread_local Converter toGbk("GB18030", "UTF-8");
  return toGbk.convert(utf8, "?");
}

std::string gbkToUtf8(std::string_view gbk) {
  thread_local Converter toUtf8("UTF-8", "GB18030");
  return toUtf8.convert(gbk, "\xEF\xBF\xBD");
}

}  // namespace navrelo::text
