// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The score report of one full name: mzpf.htm (full), mzpfjj.htm (concise) and xsqy.htm (the
// surname origin), written as GBK HTML into the data folder and overwritten on every report.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "db/database.h"
#include "domain/result.h"
#include "numerology/grids.h"
#include "quality/name_quality.h"

namespace navrelo::numerology {

struct ReportContext {
  std::filesystem::path dataFolder;  // where the report files go
  db::Database* db = nullptr;        // N81 and SC rows; null: their places stay empty
  std::string surname;               // CurrentSurname (spaces are removed)
  std::string surnameOrigin;         // SurnameOriginText (UTF-8 HTML)
  std::string gender;                // "男" or "女" of the profile: the name's quality is judged for that child
};

struct CharacterRow {
  std::string character, traditional, reading, element;
  int kangxi = 0;
};

struct ScoreReport {
  bool written = false;  // false: a name shorter than 2 characters
  std::string name;
  int score = 0;
  FiveGrids grids;
  std::string comment;
  std::string qualityVerdict;                // 好, 可 or 慎用
  std::vector<std::string> qualityReasons;   // its reasons, weightiest first
  // The closing words: the score band's comment beside the quality verdict; a 慎用 name is not
  // praised for its numbers.
  std::string closing;
  std::vector<CharacterRow> characters;  // empty outside 2-4 characters or 1-2 surname characters
  // 出处: the poem line where the two characters of the given name stand next to each other
  // ("李白《行路难》：长风破浪会有时"); empty without one or without a database.
  std::string source;
  std::filesystem::path full, concise, origin;
};

// The comment of a score band (>= 90, 80, 70, 60, below).
std::string ScoreComment(int score);
// The closing words of a report: the band's comment and the quality verdict with its reasons;
// a 慎用 name gets the verdict and its reasons instead of the praise.
std::string ClosingWords(int score, quality::Verdict verdict, const std::vector<std::string>& reasons);
// The character rows of a name (2-4 characters, a surname of 1 or 2 characters).
std::vector<CharacterRow> CharacterRows(std::string_view fullName, std::string_view surname);

// Writes the three files (not the window: callers show it unless quiet). A name shorter than 2
// characters gives a report with `written` false; a file that cannot be written, an error.
Result<ScoreReport> WriteScoreReport(const ReportContext& ctx, std::string_view fullName);

// The text of "关于女性不宜" (UTF-8), and writing it to nowomen.htm as GBK plain text.
const std::string& NoWomenText();
// Fails when the page cannot be written.
Result<std::filesystem::path> WriteNoWomenPage(const std::filesystem::path& dataFolder);

// The given-name characters the report window puts on 名一, 名二, 名三: the name after its
// first character (one-character surname box) or its first two (two characters).
std::vector<std::string> GivenNameButtons(std::string_view fullName, std::string_view scoringSurname);

}  // namespace navrelo::numerology
