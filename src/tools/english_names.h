// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// English given names by the initial of the baby's given name. The two lists (one per sex) are
// carried with the program as GBK text, one name a line, CR LF between lines: the English name
// followed directly by its Chinese rendering, its language of origin and its meaning. Matching
// reads those lines whole; the fields are kept beside them for the command line's JSON.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace navrelo::tools {

struct EnglishName {
  std::string name;     // "William"
  std::string chinese;  // "威廉"
  std::string origin;   // language of origin
  std::string meaning;
  std::string line;     // the list line as shown (UTF-8): name + chinese + origin + meaning
};

// The carried list of one sex, GBK bytes with CR LF between lines.
std::string_view EnglishNameList(bool male);
// Its entries in list order.
const std::vector<EnglishName>& EnglishNames(bool male);

// The key letter of a given name: the first letter of its reading (each character read on its
// own, tone marks dropped), in upper case. A given name that starts with a Latin letter keys on
// that letter. nullopt when the given name has no reading to start from.
std::optional<char> EnglishKeyLetter(std::string_view givenName);

// The entries whose list line starts with `letter` (compared byte for byte, so a lower-case
// letter matches nothing), in list order.
std::vector<EnglishName> EnglishNamesStartingWith(bool male, char letter);

}  // namespace navrelo::tools
