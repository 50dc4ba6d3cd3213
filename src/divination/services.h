// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Hosts of the outside services, defined in one place. Each is a base URL ("http://host[:port]")
// to which a feature appends its own path. Defaults can be replaced per data folder through
// `services.ini`, section [服务], keys: horoscope, fortune1, fortune2, fortune3, dictionary,
// search, surname_origin (tests point them at a local server).
#include <filesystem>
#include <string>
#include <string_view>

namespace navrelo::divination {

struct ServiceHosts {
  std::string horoscope;      // horoscopes
  std::string fortune1;       // zodiac and blood-type pairing
  std::string fortune2;       // number luck, sign pairing, fingerprint, sex prediction
  std::string fortune3;       // online birth chart
  std::string dictionary;     // characters missing from the local dictionary
  std::string search;         // 同名 search of a name
  std::string surnameOrigin;  // page on surname origins
};

ServiceHosts DefaultServiceHosts();
// Defaults overridden by `<dataDir>/services.ini` when it exists (UTF-8 or GBK text). A
// trailing "/" of a value is dropped.
ServiceHosts LoadServiceHosts(const std::filesystem::path& dataDir);
// What makes `<dataDir>/services.ini` unusable (a folder in its place, binary content, a line
// that is no setting, a key [服务] does not know), naming the file; "" when it is fine or absent.
std::string ServicesFileProblem(const std::filesystem::path& dataDir);

// False for an empty base and for the placeholder defaults (names under .invalid, which never
// resolve): such a service is not set up and its feature answers locally where it can.
bool ServiceConfigured(std::string_view base);
// Where the hosts are set: `<dataDir>/services.ini`.
std::filesystem::path ServicesFile(const std::filesystem::path& dataDir);
// The hosts of a data folder, read from its services.ini the first time they are asked for and
// kept; the file is read again only when its size or modification time has changed (an edit
// takes effect without a restart). Safe from any thread.
ServiceHosts ServiceHostsOf(const std::filesystem::path& dataDir);

// "so搜同名": the search engine's result page for a name, appended unchanged (not encoded).
std::string SameNameSearchUrl(const ServiceHosts& hosts, std::string_view name);

}  // namespace navrelo::divination
