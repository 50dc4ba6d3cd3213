// SPDX-License-Identifier: GPL-3.0-or-later
#include "divination/services.h"

#include <cstdint>
#include <fstream>
#include <map>
#include <mutex>
#include <sstream>

#include "app/settings_file.h"
#include "divination/http.h"
#include "text/gbk.h"
#include "text/utf8.h"

namespace navrelo::divination {

// The fortune sites answer only the exact forms and markers of their lookups; no public site is
// known to, so they default to names that fail at once (.invalid) until configured.
ServiceHosts DefaultServiceHosts() {
  ServiceHosts h;
  // Only the dictionary and search entries get real addresses, so ServiceConfigured holds for them
  // from the start; the five .invalid ones count as not set up.
  h.horoscope = "http://horoscope.navrelo.invalid";
  h.fortune1 = "http://fortune1.navrelo.invalid";
  h.fortune2 = "http://fortune2.navrelo.invalid";
  h.fortune3 = "http://fortune3.navrelo.invalid";
  h.dictionary = "http://www.zdic.net";
  h.search = "https://www.so.com";
  h.surnameOrigin = "http://surname.navrelo.invalid";
  return h;
}

namespace {

// Relies on text::nextCodePoint advancing `i` and giving U+FFFD for a sequence it cannot decode;
// one such result makes the whole file count as not UTF-8.
bool validUtf8(const std::string& s) {
  for (size_t i = 0; i < s.size();)
    if (text::nextCodePoint(s, i) == 0xFFFD) return false;
  return true;
}

}  // namespace

ServiceHosts LoadServiceHosts(const std::filesystem::path& dataDir) {
  ServiceHosts h = DefaultServiceHosts();
  std::ifstream in(dataDir / "services.ini", std::ios::binary);
  // A missing or unopenable file leaves every default in place.
  if (!in) return h;
  std::stringstream ss;
  ss << in.rdbuf();
  std::string content = ss.str();
  // A UTF-8 byte-order mark is stripped before the check, so it neither fails validation nor
  // reaches the first line.
  if (content.rfind("\xEF\xBB\xBF", 0) == 0) content.erase(0, 3);
  if (!validUtf8(content)) content = text::gbkToUtf8(content);

  bool inSection = false;
  std::istringstream lines(content);
  std::string line;
  while (std::getline(lines, line)) {
    line = text::trim(line);
    if (line.empty() || line[0] == ';' || line[0] == '#') continue;
    if (line.front() == '[') {
      // Only an exact "[服务]" header turns keys on; any other header turns them off until the next
      // one, and lines before any header are ignored.
      inSection = line == "[服务]";
      continue;
    }
    if (!inSection) continue;
    size_t eq = line.find('=');
    if (eq == std::string::npos) continue;
    std::string key = text::trim(line.substr(0, eq));
    std::string value = text::trim(line.substr(eq + 1));
    while (!value.empty() && value.back() == '/') value.pop_back();
    if (value.empty()) continue;
    // Unknown keys are skipped here (ServicesFileProblem reports them), and a key given twice
    // takes its last value.
    if (key == "horoscope") h.horoscope = value;
    else if (key == "fortune1") h.fortune1 = value;
    else if (key == "fortune2") h.fortune2 = value;
    else if (key == "fortune3") h.fortune3 = value;
    else if (key == "dictionary") h.dictionary = value;
    else if (key == "search") h.search = value;
    else if (key == "surname_origin") h.surnameOrigin = value;
  }
  return h;
}

std::string ServicesFileProblem(const std::filesystem::path& dataDir) {
  // Every value is a base address: one the program cannot read is refused with its line rather
  // than sent somewhere unintended.
  return app::settingsFileProblem(dataDir / "services.ini", "服务",
                                  {"horoscope", "fortune1", "fortune2", "fortune3", "dictionary", "search",
                                   "surname_origin"},
                                  [](const std::string&, const std::string& value) { return BaseUrlProblem(value); });
}

bool ServiceConfigured(std::string_view base) {
  const std::string host = SplitUrl(base).host;
  constexpr std::string_view kPlaceholder = ".invalid";
  if (host.empty()) return false;
  return !(host.size() >= kPlaceholder.size() &&
           host.compare(host.size() - kPlaceholder.size(), kPlaceholder.size(), kPlaceholder) == 0);
}

std::filesystem::path ServicesFile(const std::filesystem::path& dataDir) { return dataDir / "services.ini"; }

namespace {

// What identifies one version of services.ini: absent, or its size and modification time.
struct FileStamp {
  bool exists = false;
  std::uintmax_t size = 0;
  std::filesystem::file_time_type written{};
  bool operator==(const FileStamp&) const = default;
};

// Any error from either call gives the default stamp, so a file whose size or time cannot be read
// compares equal to an absent one.
FileStamp stampOf(const std::filesystem::path& file) {
  std::error_code ec;
  FileStamp s;
  s.size = std::filesystem::file_size(file, ec);
  if (ec) return {};
  s.written = std::filesystem::last_write_time(file, ec);
  if (ec) return {};
  s.exists = true;
  return s;
}

struct CachedHosts {
  FileStamp stamp;
  ServiceHosts hosts;
};

struct HostCache {
  std::mutex lock;
  std::map<std::filesystem::path, CachedHosts> byFolder;
};
HostCache& hostCache() {
  // A function-local static, so the cache is built once even when first asked for from several
  // threads; `lock` guards the map.
  static HostCache cache;
  return cache;
}

}  // namespace

ServiceHosts ServiceHostsOf(const std::filesystem::path& dataDir) {
  // The stamp is read before the lock; the reload itself runs under the lock, so callers for every
  // folder wait while one file is read.
  const FileStamp now = stampOf(dataDir / "services.ini");
  HostCache& c = hostCache();
  std::lock_guard<std::mutex> hold(c.lock);
  auto it = c.byFolder.find(dataDir);
  if (it == c.byFolder.end() || !(it->second.stamp == now))
    it = c.byFolder.insert_or_assign(dataDir, CachedHosts{now, LoadServiceHosts(dataDir)}).first;
  // A copy is returned, so callers keep no reference into the map that a later reload replaces.
  return it->second.hosts;
}

std::string SameNameSearchUrl(const ServiceHosts& hosts, std::string_view name) {
  return hosts.search + "/s?q=" + std::string(name);
}

}  // namespace navrelo::divination
