#include "divination/services.h"

#include <fstream>
#include <sstream>

#include "divination/http.h"
#include "text/gbk.h"
#include "text/utf8.h"

namespace navrelo::divination {

// The fortune sites answer only the exact forms and markers of their lookups; no public site is
// known to, so they default to names that fail at once (.invalid) until configured.
ServiceHosts DefaultServiceHosts() {
  ServiceHosts h;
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

bool validUtf8(const std::string& s) {
  for (char32_t c : text::decode(s))
    if (c == 0xFFFD) return false;
  return true;
}

}  // namespace

ServiceHosts LoadServiceHosts(const std::filesystem::path& dataDir) {
  ServiceHosts h = DefaultServiceHosts();
  std::ifstream in(dataDir / "services.ini", std::ios::binary);
  if (!in) return h;
  std::stringstream ss;
  ss << in.rdbuf();
  std::string content = ss.str();
  if (content.rfind("\xEF\xBB\xBF", 0) == 0) content.erase(0, 3);
  if (!validUtf8(content)) content = text::gbkToUtf8(content);

  bool inSection = false;
  std::istringstream lines(content);
  std::string line;
  while (std::getline(lines, line)) {
    line = text::trim(line);
    if (line.empty() || line[0] == ';' || line[0] == '#') continue;
    if (line.front() == '[') {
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

bool ServiceConfigured(std::string_view base) {
  const std::string host = SplitUrl(base).host;
  constexpr std::string_view kPlaceholder = ".invalid";
  if (host.empty()) return false;
  return !(host.size() >= kPlaceholder.size() &&
           host.compare(host.size() - kPlaceholder.size(), kPlaceholder.size(), kPlaceholder) == 0);
}

std::filesystem::path ServicesFile(const std::filesystem::path& dataDir) { return dataDir / "services.ini"; }

std::string SameNameSearchUrl(const ServiceHosts& hosts, std::string_view name) {
  return hosts.search + "/s?q=" + std::string(name);
}

}  // namespace navrelo::divination
