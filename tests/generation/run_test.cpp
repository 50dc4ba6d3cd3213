// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <set>
#include <thread>

#include "db/schema.h"
#include "db/statements.h"
#include "generation/poems.h"
#include "generation/run.h"
#include "generation/storage.h"
#include "support/temp_folder.h"

using namespace navrelo;
using namespace navrelo::generation;
namespace fs = std::filesystem;

namespace {

using TempDir = navrelo::tests::TempFolder;

// Creates the schema on open, so the 生成名字 table exists before a NameWriter or a query uses the
// file; the kill and worker tests call it in a bare block only for that, then open the file again
// on their own connections.
db::Database OpenDb(const fs::path& file) {
  auto d = db::Database::open(file);
  db::createSchema(d);
  return d;
}

// Reads back every stored name with its 模式 column; as map keys, a name stored twice would collapse
// into one entry, so the duplicate checks below use COUNT(DISTINCT) instead.
std::map<std::string, std::string> StoredModes(db::Database& d) {
  std::map<std::string, std::string> m;
  auto st = d.prepare("SELECT 名字, 模式 FROM 生成名字");
  while (st.step()) m[st.text(0)] = st.text(1);
  return m;
}

// Boy settings for the surname 张 with the given nameLength; 2 gives a small name space in which a
// few thousand attempts meet the same names again.
GenerationSettings Zhang(int length) {
  GenerationSettings s;
  s.surname = "张";
  s.boy = true;
  s.nameLength = length;
  return s;
}

}  // namespace

TEST(RunGeneration, ClassicRunListsInOrderAndStoresEachNameOnce) {
  TempDir dir;
  auto d = OpenDb(dir.path() / "newdata.dll");
  NameWriter writer(d, 100);
  std::vector<GeneratedRow> rows;
  Random random(5);
  // 二字 names: at most 540 distinct, so 3000 attempts repeat names many times.
  RunReport r = RunGeneration(Zhang(2), Mode::Classic, 3000, CancelToken{},
                              [&](const GeneratedRow& row) { rows.push_back(row); }, &writer, random);
  EXPECT_EQ(r.planned, 3000);
  EXPECT_EQ(r.attempts, 3000);
  EXPECT_FALSE(r.cancelled);
  // Asserted so the loop below never indexes past rows if the counts disagree: each accepted
  // attempt must give exactly one listed row.
  ASSERT_EQ(static_cast<int>(rows.size()), r.accepted);
  // More than 2500 of 3000 accepted: classic mode rejects few attempts, and the names still repeat
  // because the space is small.
  EXPECT_GT(r.accepted, 2500);
  std::set<std::string> distinct;
  for (size_t i = 0; i < rows.size(); ++i) {
    EXPECT_EQ(rows[i].number, static_cast<int>(i) + 1);
    EXPECT_EQ(rows[i].record.mode, "经典");
    EXPECT_EQ(rows[i].record.surname, "张");
    distinct.insert(rows[i].record.name);
  }
  EXPECT_LT(distinct.size(), rows.size());  // repeats are listed …
  EXPECT_EQ(r.stored, static_cast<int>(distinct.size()));
  EXPECT_EQ(db::countNames(d), static_cast<int64_t>(distinct.size()));  // … and stored once
}

// The last argument is called before each attempt with its 1-based index and the planned total;
// cancelling inside it at j = 40 stops attempt 40 from starting, so the callback runs 40 times but
// only 39 attempts are made.
TEST(RunGeneration, AttemptCallbackCountsAttemptsNotRows) {
  std::vector<int> seen;
  CancelToken cancel;
  Random random(2);
  RunReport r = RunGeneration(Zhang(3), Mode::HighScore, 100, cancel, nullptr, nullptr, random,
                              [&](int j, int planned) {
                                EXPECT_EQ(planned, 100);
                                seen.push_back(j);
                                if (j == 40) cancel.cancel();
                              });
  EXPECT_EQ(seen.size(), 40u);
  EXPECT_EQ(seen.back(), 40);
  EXPECT_EQ(r.attempts, 39);  // attempt 40 saw the cancel before it started
  // Fewer than 39 rows: high-score mode drops attempts whose score is not above its threshold, so
  // accepted stays below attempts.
  EXPECT_LT(r.accepted, 39);
}

// Planned attempts of 0 mean the mode's own plannedAttempts from InfoOf; a token cancelled before
// the call means no attempt runs, so each report comes back at once with the plan filled in and
// cancelled set.
TEST(RunGeneration, PlannedAttemptsDefaultToTheMode) {
  CancelToken cancel;
  cancel.cancel();
  for (Mode m : {Mode::Classic, Mode::HighScore, Mode::Celebrity}) {
    RunReport r = RunGeneration(Zhang(3), m, 0, cancel, nullptr, nullptr);
    EXPECT_EQ(r.planned, InfoOf(m).plannedAttempts);
    EXPECT_EQ(r.attempts, 0);
    EXPECT_TRUE(r.cancelled);
  }
}

TEST(RunGeneration, CancelAfterJAttemptsKeepsExactlyThoseRows) {
  // The same seed without a cancel shows which rows the first attempts give.
  std::vector<std::string> full;
  Random a(42);
  RunGeneration(Zhang(3), Mode::Classic, 200, CancelToken{},
                [&](const GeneratedRow& row) { full.push_back(row.record.name); }, nullptr, a);

  TempDir dir;
  auto d = OpenDb(dir.path() / "newdata.dll");
  NameWriter writer(d);
  CancelToken cancel;
  std::vector<std::string> got;
  Random b(42);
  // Seeded like a, this run gives the same names in the same order until the cancel, which makes
  // its rows comparable with the first rows of full.
  RunReport r = RunGeneration(
      Zhang(3), Mode::Classic, 200, cancel,
      [&](const GeneratedRow& row) {
        got.push_back(row.record.name);
        // Cancelling inside the tenth row's callback stops the run before its next attempt, so
        // exactly ten rows are listed and attempts stays below 200.
        if (row.number == 10) cancel.cancel();
      },
      &writer, b);
  EXPECT_TRUE(r.cancelled);
  EXPECT_EQ(r.accepted, 10);
  EXPECT_LT(r.attempts, 200);
  ASSERT_EQ(got.size(), 10u);
  EXPECT_TRUE(std::equal(got.begin(), got.end(), full.begin()));
  auto stored = StoredModes(d);
  EXPECT_EQ(stored.size(), std::set<std::string>(got.begin(), got.end()).size());
  for (const auto& n : got) EXPECT_TRUE(stored.count(n));
}

TEST(RunGeneration, HighScoreRowsAreAboveTheThresholdAndKeepTheirModeLater) {
  TempDir dir;
  auto d = OpenDb(dir.path() / "newdata.dll");
  Random random(8);
  std::set<std::string> high;
  {
    // This writer lives only inside the block, so it ends before the second writer is made on the
    // same connection.
    NameWriter writer(d);
    RunReport r = RunGeneration(Zhang(2), Mode::HighScore, 2000, CancelToken{},
                                [&](const GeneratedRow& row) {
                                  EXPECT_GT(row.record.score, 80);
                                  EXPECT_EQ(row.record.mode, "高分");
                                  high.insert(row.record.name);
                                },
                                &writer, random);
    EXPECT_EQ(r.stored, static_cast<int>(high.size()));
  }
  ASSERT_FALSE(high.empty());
  // A classic run over the same small space meets those names again: listed, not re-stored.
  std::set<std::string> again;
  NameWriter writer(d);
  // The same Random continues from where the high-score run left it; 5000 classic attempts over
  // the 二字 space meet some of those names again.
  RunGeneration(Zhang(2), Mode::Classic, 5000, CancelToken{},
                [&](const GeneratedRow& row) {
                  if (high.count(row.record.name)) again.insert(row.record.name);
                },
                &writer, random);
  EXPECT_FALSE(again.empty());
  auto stored = StoredModes(d);
  // A name first stored as 高分 keeps that mode; meeting it again in a classic run does not
  // overwrite its row.
  for (const auto& n : high) EXPECT_EQ(stored[n], "高分") << n;
}

// Position 3 lies outside a two-character name, so every attempt fails its settings: settingErrors
// counts all 5, settingError holds kFixedPlaceBeyondTwoCharacters followed by the fixed character,
// and each listed row is the surname alone.
TEST(RunGeneration, SettingErrorGivesTheSurnameAloneOnEveryAttempt) {
  GenerationSettings s = Zhang(2);
  s.fixedOn = true;
  s.fixedPosition = 3;
  s.fixedCharacter = "玉";
  std::vector<std::string> names;
  RunReport r = RunGeneration(s, Mode::Classic, 5, CancelToken{},
                              [&](const GeneratedRow& row) { names.push_back(row.record.name); }, nullptr);
  EXPECT_EQ(r.settingErrors, 5);
  EXPECT_EQ(r.settingError, std::string(kFixedPlaceBeyondTwoCharacters) + "玉");
  for (const auto& n : names) EXPECT_EQ(n, "张");
}

// A run killed at any moment keeps every committed batch and loses at most the batch in flight:
// the child reports each accepted name before it is stored, and every name it reported, but
// for one batch, is in the file afterwards; no name is there twice, nor after a second run over
// the same names.
TEST(RunGeneration, KilledRunLosesAtMostTheBatchInFlightAndStoresNoNameTwice) {
  // Writer batch size, and the unit of the bounds below: at least 5 batches must be committed and
  // at most one may be lost.
  constexpr int kBatch = 500;
  TempDir dir;
  const fs::path file = dir.path() / "newdata.dll";
  { OpenDb(file); }
  int fds[2];
  // The child writes each accepted name as one line into fds[1]; the parent reads them from
  // fds[0].
  ASSERT_EQ(pipe(fds), 0);
  pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    close(fds[0]);
    auto d = db::Database::open(file);
    NameWriter writer(d, kBatch);
    Random random(1);
    // 100 million planned attempts keep the child busy until the parent kills it.
    RunGeneration(Zhang(4), Mode::Classic, 100000000, CancelToken{},
                  [&](const GeneratedRow& row) {
                    const std::string line = row.record.name + "\n";
                    if (write(fds[1], line.data(), line.size()) != static_cast<ssize_t>(line.size())) _exit(3);
                  },
                  &writer, random);
    // _exit skips the exit handlers the forked child inherited from the parent process.
    _exit(0);
  }
  // Closing the parent's copy of the write end lets read return 0 once the child has died.
  close(fds[1]);
  std::set<std::string> reported;
  std::string pending;
  char buf[4096];
  // Reads one chunk, moves each complete line into reported and keeps a trailing partial line in
  // pending; a chunk "ab\nc" records ab and leaves c pending. Returns false on end of file or
  // error.
  auto readSome = [&] {
    const ssize_t n = read(fds[0], buf, sizeof buf);
    if (n <= 0) return false;
    pending.append(buf, static_cast<size_t>(n));
    for (size_t nl; (nl = pending.find('\n')) != std::string::npos; pending.erase(0, nl + 1))
      reported.insert(pending.substr(0, nl));
    return true;
  };
  // Several batches committed, one in flight.
  while (reported.size() < 5 * kBatch + kBatch / 2 && readSome()) {
  }
  // Killed once at least 2750 distinct names (5 × 500 + 250) have been reported, or earlier if the
  // pipe closed.
  kill(pid, SIGKILL);
  int status = 0;
  waitpid(pid, &status, 0);
  // Drains lines the child wrote before it died, which the pipe still holds.
  while (readSome()) {
  }
  close(fds[0]);
  ASSERT_TRUE(WIFSIGNALED(status));

  auto d = db::Database::open(file);
  auto st = d.prepare("PRAGMA integrity_check");
  ASSERT_TRUE(st.step());
  EXPECT_EQ(st.text(0), "ok");
  const auto stored = StoredModes(d);
  size_t strangers = 0;
  for (const auto& [name, mode] : stored) strangers += reported.count(name) == 0;
  EXPECT_EQ(strangers, 0u);
  EXPECT_GE(stored.size(), 5u * kBatch);
  // The batch in flight, and the row reported but not yet handed to the writer.
  EXPECT_LE(reported.size() - stored.size(), static_cast<size_t>(kBatch) + 1);
  // Total rows and distinct names; equal counts mean no name is stored twice. Each call prepares a
  // fresh statement, so it can run again after more rows are written.
  auto counts = [&] {
    auto c = d.prepare("SELECT COUNT(*), COUNT(DISTINCT 名字) FROM 生成名字");
    EXPECT_TRUE(c.step());
    return std::make_pair(c.integer(0), c.integer(1));
  };
  EXPECT_EQ(counts().first, counts().second);
  // The same names again, from the same seed: none stored twice.
  {
    NameWriter again(d, kBatch);
    Random random(1);
    // Seed 1 replays the child's sequence, so the early attempts give names already in the file
    // and only later ones add rows.
    RunGeneration(Zhang(4), Mode::Classic, 20000, CancelToken{}, nullptr, &again, random);
  }
  const auto [rows, distinct] = counts();
  EXPECT_GT(rows, static_cast<int64_t>(stored.size()));
  EXPECT_EQ(rows, distinct);
}

// A worker thread stores names through its own connection in batches of 50 while the main thread
// polls a second connection every 2 ms, up to 2000 times, until it sees 500 names; the token then
// stops the long run and join waits for it.
TEST(RunGeneration, AWorkerRunLetsAnotherConnectionReadCommittedNames) {
  TempDir dir;
  const fs::path file = dir.path() / "newdata.dll";
  { OpenDb(file); }
  CancelToken cancel;
  std::thread worker([&] {
    auto d = db::Database::open(file);
    NameWriter writer(d, 50);
    Random random(4);
    RunGeneration(Zhang(4), Mode::Classic, 10000000, cancel, nullptr, &writer, random);
  });
  auto reader = db::Database::open(file);
  int64_t seen = 0;
  for (int i = 0; i < 2000 && seen < 500; ++i) {
    seen = db::countNames(reader);  // never blocks on the worker's open transaction
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  cancel.cancel();
  worker.join();
  EXPECT_GE(seen, 500);
  EXPECT_GE(db::countNames(reader), seen);
}

TEST(RunPairs, PoetryListsEveryPairAndStoresIt) {
  TempDir dir;
  auto d = OpenDb(dir.path() / "newdata.dll");
  NameWriter writer(d);
  std::vector<GeneratedRow> rows;
  auto chars = CleanCollectedText("生如夏花");
  RunReport r = RunPairs("张", chars, PairMode::Poetry, nullptr,
                         [&](const GeneratedRow& row) { rows.push_back(row); }, &writer);
  // Four cleaned characters give 4 × 4 = 16 ordered pairs, first character outer and second inner:
  // index 1 is 生如, and index 4 starts the 如 block with 如生. Each is stored with the mode 诗词.
  ASSERT_EQ(rows.size(), 16u);
  EXPECT_EQ(rows.front().record.name, "张生生");
  EXPECT_EQ(rows[1].record.name, "张生如");
  EXPECT_EQ(rows[4].record.name, "张如生");
  EXPECT_EQ(rows.back().record.name, "张花花");
  EXPECT_EQ(rows.back().number, 16);
  EXPECT_EQ(r.stored, 16);
  auto stored = StoredModes(d);
  EXPECT_EQ(stored["张夏花"], "诗词");
}

TEST(RunPairs, CleaningKeepsOnlyCharactersWithAReading) {
  struct Case {
    const char* text;
    size_t kept;
  } cases[] = {{"子涵", 2}, {"子, 涵abc123", 2}, {"子，涵。ＡＢ１２　", 2}, {"在此输入自选字", 7}, {"", 0}, {"  ", 0}};
  for (const auto& c : cases) {
    auto kept = CleanCollectedText(c.text);
    EXPECT_EQ(kept.size(), c.kept) << c.text;
    EXPECT_EQ(PairNames("李", kept).size(), c.kept * c.kept) << c.text;
  }
  EXPECT_EQ(PairNames("李", CleanCollectedText("子涵abc123")),
            (std::vector<std::string>{"李子子", "李子涵", "李涵子", "李涵涵"}));
  EXPECT_EQ(PairNames("李", CleanCollectedText("子子")).size(), 4u);  // collected twice: pairs twice
}

// A name stored beforehand in classic mode is listed again by the combination run but not stored:
// 4 rows, 3 stored, and the old row keeps 经典.
TEST(RunPairs, CombinationKeepsEarlierRowsAndPoetryStopsOnCancel) {
  TempDir dir;
  auto d = OpenDb(dir.path() / "newdata.dll");
  db::NameRecord old;
  old.name = "李子涵";
  old.mode = "经典";
  old.surname = "李";
  db::insertName(d, old);
  NameWriter writer(d);
  std::vector<std::string> names;
  RunReport r = RunPairs("李", CleanCollectedText("子涵abc123"), PairMode::Combination, nullptr,
                         [&](const GeneratedRow& row) { names.push_back(row.record.name); }, &writer);
  EXPECT_EQ(names.size(), 4u);
  EXPECT_EQ(r.stored, 3);
  auto stored = StoredModes(d);
  EXPECT_EQ(stored["李子涵"], "经典");
  EXPECT_EQ(stored["李涵子"], "组合");

  CancelToken abort;
  int seen = 0;
  // The same writer is reused, but the report counts only this run: cancelling on the fifth row
  // gives 5 accepted and 5 stored.
  r = RunPairs("王", CleanCollectedText("春夏秋冬"), PairMode::Poetry, &abort,
               [&](const GeneratedRow&) {
                 if (++seen == 5) abort.cancel();
               },
               &writer);
  EXPECT_TRUE(r.cancelled);
  EXPECT_EQ(r.accepted, 5);
  EXPECT_EQ(r.stored, 5);
}

TEST(RunPoetryPairs, AdjacentRowsComeFirstNumberedWithTheirSourceAndAllAreStored) {
  TempDir dir;
  auto d = OpenDb(dir.path() / "newdata.dll");
  NameWriter writer(d);
  std::vector<GeneratedRow> rows;
  const std::vector<SourcePoem> poems = {{"李白", "行路难", "长风破浪会有时，直挂云帆济沧海。"}};
  // 王 is typed: it pairs with everything but stands next to nothing.
  const auto chars = AttachPicks("王帆云风长", {{"帆", 0}, {"云", 0}, {"风", 0}, {"长", 0}});
  // Pairs standing next to each other in a line of the poem come first, with a source of
  // author《title》：line, here 长风 from the first clause before 云帆 from the second; the rest follow
  // in the order of the text with an empty source, and none is listed twice, so there are 5 × 5 =
  // 25 rows.
  RunReport r = RunPoetryPairs("张", chars, poems, nullptr, [&](const GeneratedRow& row) { rows.push_back(row); },
                               &writer);
  ASSERT_EQ(rows.size(), 25u);
  const std::pair<const char*, const char*> first[] = {{"张长风", "李白《行路难》：长风破浪会有时"},
                                                       {"张云帆", "李白《行路难》：直挂云帆济沧海"},
                                                       {"张王王", ""},
                                                       {"张王帆", ""}};
  for (size_t i = 0; i < std::size(first); ++i) {
    EXPECT_EQ(rows[i].number, int(i) + 1);
    EXPECT_EQ(rows[i].record.name, first[i].first);
    EXPECT_EQ(rows[i].source, first[i].second);
  }
  EXPECT_EQ(rows.back().record.name, "张长长");
  EXPECT_EQ(r.stored, 25);
  EXPECT_EQ(StoredModes(d)["张长风"], "诗词");
}

// With quality on, a poetry run keeps a name once, of characters used in names, judged 好 and
// meaning something as a whole (here a word: 清泉, 云海); the skipped pairs still count as
// attempts. Off, every pair stays.
TEST(RunPairs, QualityKeepsGoodPoetryNamesOnce) {
  // Seven characters, repeats included, give 7 × 7 = 49 attempts; 清 and 泉 each appear twice, so
  // the pair 清泉 comes up four times yet is listed once.
  const auto chars = CleanCollectedText("床清泉云海清泉");
  std::vector<std::string> names;
  RunReport r = RunPairs("王", chars, PairMode::Poetry, nullptr,
                         [&](const GeneratedRow& row) { names.push_back(row.record.name); }, nullptr,
                         PairQuality{true, quality::Sex::Unknown});
  EXPECT_EQ(r.attempts, 49);
  EXPECT_EQ(r.accepted, static_cast<int>(names.size()));
  EXPECT_EQ(std::count(names.begin(), names.end(), "王清泉"), 1);
  EXPECT_EQ(std::count(names.begin(), names.end(), "王云海"), 1);
  for (const char* dropped : {"王泉清", "王海云", "王云云"})  // no word; a doubled name is 可
    EXPECT_EQ(std::count(names.begin(), names.end(), dropped), 0) << dropped;
  for (const auto& n : names) {
    EXPECT_EQ(n.find("床"), std::string::npos) << n;  // 床 is never a name character
    EXPECT_EQ(quality::AssessName(n).verdict, quality::Verdict::Good) << n;
  }
  size_t plain = 0;
  RunPairs("王", chars, PairMode::Poetry, nullptr, [&](const GeneratedRow&) { ++plain; }, nullptr);
  EXPECT_EQ(plain, 49u);
}

// With quality on, reviewed given names come before the other pairs of a combination.
TEST(RunPairs, QualityListsReviewedNamesFirst) {
  std::vector<std::string> names;
  // With quality on for a girl, 梓涵 is listed first although 涵 comes before 梓 in the text, where
  // plain pair order would start with 涵涵.
  RunPairs("李", CleanCollectedText("涵梓"), PairMode::Combination, nullptr,
           [&](const GeneratedRow& row) { names.push_back(row.record.name); }, nullptr,
           PairQuality{true, quality::Sex::Girl});
  ASSERT_FALSE(names.empty());
  EXPECT_EQ(names.front(), "李梓涵");
}
