// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Family nicknames (小名): random two-character nicknames in three patterns, each judged by the
// 81-number meaning of its Kangxi strokes plus the surname's, and the same judgement for a
// nickname the user types.
#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/cancel.h"
#include "generation/random.h"

namespace navrelo::db { class Database; }

namespace navrelo::tools {

enum class NicknamePattern { Double, Little, Er };  // AA (贝贝), 小A (小宇), A儿 (花儿)

// "AA", "小A", "A儿" (the radio captions 【AA型】 … are accepted too); nullopt otherwise.
std::optional<NicknamePattern> NicknamePatternFromText(std::string_view text);

// One row of the nickname list (columns 序号, 小名, 读音, 五行, 康熙笔画, 评价, 吉凶).
struct NicknameRow {
  int index = 0;         // 1-based ordinal when made
  std::string nickname;  // as displayed (A儿 has a blank before 儿)
  std::string pinyin;    // each reading followed by one blank
  std::string elements;  // per character, joined by one blank
  std::string strokes;   // "a+b=s", "a+b+d=s" or the bare count of one character
  int total = 0;         // nickname strokes + surname strokes; 0 when not evaluated
  std::string text;      // the 81-number short text of the total; empty outside 1..81
  std::string cls;       // ClassifyNumber of the total
  bool evaluated = false;  // false for a typed nickname of four or more characters

  // The text put on the clipboard by a double-click: nickname, pinyin, text and class with
  // two blanks between them.
  std::string clipboardText() const;
};

// The short 81-number texts (yy of table N81) by number; index 0 and numbers without a row
// are empty. Loaded once so that a run on a worker needs no database.
using NumberTexts = std::array<std::string, 82>;
NumberTexts LoadNumberTexts(db::Database& d);

inline constexpr int kNicknamesPerRun = 300;
// Characters a drawn nickname must never use, whatever the character facts say.
inline constexpr std::string_view kBannedNicknameCharacters = "死囚尿屎爸妈爷婆妓淫";

// Whether a drawn nickname may use the character: one of the 1,849 characters of the GB2312
// rows and columns 0xB0..0xDA the draws have always come from, one parents use in given names
// (generation::UsedInNames), known to every reader in its standard form, whose meaning neither
// rules it out of a name nor asks for care (不宜入名, 作名宜慎), and not a banned one. A
// random code of that block alone gives 疤疤, 难难 or 小腺.
bool SuitsANickname(char32_t cp);
// Those characters (UTF-8) in GB2312 order.
const std::vector<std::string>& NicknameCharacters();
// One of them, each as likely as any other.
std::string DrawNicknameCharacter(generation::Random& random);

// Total strokes of a surname: the Kangxi counts of its characters added up (blanks removed).
int SurnameStrokes(std::string_view surname);

// The row of one drawn character A in a pattern.
NicknameRow BuildNicknameRow(NicknamePattern pattern, std::string_view a, int surnameStrokes,
                             const NumberTexts& texts, int index = 1);

// Why a typed nickname cannot be judged (a character that is not a Chinese character, or has
// no known stroke count); empty when it can. Blanks are removed first.
std::string CustomNicknameProblem(std::string_view typed);
// The one row of a typed nickname, blanks removed. One to three characters are judged; with
// four or more only the ordinal, the text and the readings are filled. Lengths count
// characters, not bytes, so a character outside GBK can never be cut in half.
NicknameRow EvaluateCustomNickname(std::string_view typed, int surnameStrokes, const NumberTexts& texts);

// Orders rows by the GBK bytes of their class text (empty, 半吉, 大吉, 大凶, 吉, 凶); rows of one
// class keep their order.
void SortNicknamesByClass(std::vector<NicknameRow>& rows);

// A run: `count` rows of the pattern, each delivered to onRow as made (index 1 … count) until
// the token is cancelled; returns the rows made, sorted by class.
std::vector<NicknameRow> GenerateNicknames(NicknamePattern pattern, int count, int surnameStrokes,
                                           const NumberTexts& texts, generation::Random& random,
                                           const CancelToken& cancel,
                                           const std::function<void(const NicknameRow&)>& onRow = {});

}  // namespace navrelo::tools
