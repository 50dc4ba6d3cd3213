// SPDX-License-Identifier: GPL-3.0-or-later
// A database read or write that fails — a disk error or a damaged page, injected at the
// statement's prepare or its first step — comes back from every list, filter and favourites
// function as a failure with its cause and a message naming it: never as no rows or as done.
#include <gtest/gtest.h>

#include <functional>

#include <sqlite3.h>

#include "db/statements.h"
#include "names/favourites.h"
#include "names/name_lists.h"
#include "names/numerology_filter.h"
#include "names/super_filter.h"
#include "numerology/score_report.h"
#include "support/reference_rows.h"
#include "support/temp_folder.h"

using namespace navrelo;
namespace fs = std::filesystem;

namespace {

struct Fixture {
  tests::TempFolder t;
  fs::path data = t / "vaviza" / "data";
  db::Database d = tests::makeDataFolder(t.path());
  Fixture() {
    db::NameRecord r{"张子涵", "zhāng zǐ hán ", "火-水-水", "7-3-11", "11-3-12", "12,14,15,13,26", 95, "经典", "张"};
    db::insertName(d, r);
    db::insertFavourite(d, "张三_zhang san ", "张三.htm", "张");
  }
};

// What one call gave: its failure (empty message when it worked) and how many rows it handed on.
struct Outcome {
  Error failure;
  bool ok = true;
  size_t rows = 0;
};

template <class T>
Outcome outcomeOf(const Result<T>& r, size_t rows) {
  return {r.failure(), r.ok(), rows};
}

struct Call {
  const char* what;
  const char* table;  // the statements to fail: those reading or writing this table
  std::function<Outcome(Fixture&)> run;
};

// The report of a name whose given name stands together in a poem line of the fixture.
Outcome scoreReport(Fixture& f) {
  numerology::ReportContext ctx;
  ctx.dataFolder = f.data;
  ctx.db = &f.d;
  ctx.surname = "张";
  auto r = numerology::WriteScoreReport(ctx, "张子涵");
  return outcomeOf(r, r ? 1 : 0);
}

const std::vector<Call>& calls() {
  static const std::vector<Call> all = {
      {"super filter", "FROM 生成名字",
       [](Fixture& f) {
         names::SuperFilterOptions o;
         o.minScore = "0";
         size_t rows = 0;
         auto r = names::RunSuperFilter(f.d, "张", names::SuperFilter(o), {}, [&](int, const db::NameRecord&) { ++rows; });
         return outcomeOf(r, rows);
       }},
      {"numerology filter", "FROM 生成名字",
       [](Fixture& f) {
         names::NumerologyFilterOptions o;  // the grids and talents of the stored name
         o.ren = "14,";
         o.di = "15,";
         o.wai = "13,";
         o.zong = "26,";
         o.talents = "火水水,";
         size_t rows = 0;
         auto r = names::RunNumerologyFilter(f.d, "张", names::NumerologyFilter(o), {},
                                             [&](int, const db::NameRecord&) { ++rows; });
         return outcomeOf(r, rows);
       }},
      {"score-sorted list", "FROM 生成名字",
       [](Fixture& f) {
         auto r = names::ScoreSortedList(f.d, "张", "经典");
         return outcomeOf(r, r ? r->size() : 0);
       }},
      {"attributes list", "FROM 生成名字",
       [](Fixture& f) {
         auto r = names::AttributesList(f.d, "张");
         return outcomeOf(r, r ? r->size() : 0);
       }},
      {"export stored names", "FROM 生成名字",
       [](Fixture& f) {
         const fs::path file = f.t / "names.csv";
         auto r = names::ExportStoredNames(f.d, "张", names::ExportFormat::Csv, file);
         // A failed export leaves no file behind.
         if (!r) EXPECT_FALSE(fs::exists(file));
         return outcomeOf(r, r ? static_cast<size_t>(*r) : 0);
       }},
      {"delete generated names", "FROM 生成名字",
       [](Fixture& f) {
         auto r = names::DeleteGeneratedNames(f.d, "张");
         return outcomeOf(r, r ? static_cast<size_t>(*r) : 0);
       }},
      {"favourite entries", "FROM 自选列表",
       [](Fixture& f) {
         auto r = names::FavouriteEntries(f.d, "");
         return outcomeOf(r, r ? r->size() : 0);
       }},
      {"favourite entries of a surname", "FROM 自选列表",
       [](Fixture& f) {
         auto r = names::FavouriteEntries(f.d, "张");
         return outcomeOf(r, r ? r->size() : 0);
       }},
      {"favourite report", "FROM 自选列表",
       [](Fixture& f) {
         auto r = names::FavouriteFile(f.d, f.data, "张三_zhang san ");
         return outcomeOf(r, r && !r->empty() ? 1 : 0);
       }},
      {"delete a favourite", "FROM 自选列表",
       [](Fixture& f) {
         auto r = names::DeleteFavourite(f.d, f.data, "张三_zhang san ");
         return outcomeOf(r, r ? static_cast<size_t>(r->rows) : 0);
       }},
      {"clear a surname's favourites", "FROM 自选列表",
       [](Fixture& f) {
         auto r = names::DeleteFavouritesOfSurname(f.d, f.data, "张");
         return outcomeOf(r, r ? static_cast<size_t>(*r) : 0);
       }},
      {"score report, the numbers", "FROM N81", scoreReport},
      {"score report, the three talents", "FROM SC", scoreReport},
      {"score report, the poem line", "FROM 诗词", scoreReport},
      {"add a favourite", "自选列表",
       [](Fixture& f) {
         numerology::ReportContext ctx;
         ctx.dataFolder = f.data;
         ctx.db = &f.d;
         ctx.surname = "张";
         const auto r = names::AddToFavourites(ctx, "张梓涵");
         Outcome o{{r.error, r.cause}, r.added, r.added ? 1u : 0u};
         // A name not added leaves no report copy behind.
         if (!r.added) EXPECT_FALSE(fs::exists(names::FavouritesFolder(f.data) / "张梓涵.htm"));
         return o;
       }},
  };
  return all;
}

}  // namespace

TEST(ReadFaults, EveryListFilterAndFavouriteCallReturnsTheFailureWithItsCause) {
  struct Fault {
    int code;
    db::FaultAt at;
    Cause cause;
    const char* named;  // the words the message must hold
  } faults[] = {
      {SQLITE_IOERR, db::FaultAt::Step, Cause::Failed, "磁盘读写错误"},
      {SQLITE_IOERR, db::FaultAt::Prepare, Cause::Failed, "磁盘读写错误"},
      {SQLITE_CORRUPT, db::FaultAt::Step, Cause::Damaged, "数据库已损坏"},
      {SQLITE_CORRUPT, db::FaultAt::Prepare, Cause::Damaged, "请运行 navrelo init --repair"},
  };
  for (const Call& call : calls()) {
    for (const Fault& fault : faults) {
      SCOPED_TRACE(std::string(call.what) + " / " + sqlite3_errstr(fault.code) +
                   (fault.at == db::FaultAt::Step ? " at step" : " at prepare"));
      Fixture f;
      Outcome o;
      {
        db::ScopedReadFault injected(call.table, fault.code, fault.at);
        o = call.run(f);
      }
      EXPECT_FALSE(o.ok);
      EXPECT_EQ(o.rows, 0u);
      EXPECT_EQ(o.failure.cause, fault.cause);
      EXPECT_NE(o.failure.message.find(fault.named), std::string::npos) << o.failure.message;
      EXPECT_NE(o.failure.message.find("newdata.dll"), std::string::npos) << o.failure.message;
      // Out of the fault's scope the same call works on the same rows.
      const Outcome again = call.run(f);
      EXPECT_TRUE(again.ok) << again.failure.message;
      EXPECT_EQ(again.rows, 1u);
    }
  }
}

// The injector fails only what its rule names, and only while it lives; nested injectors give
// the outer rule back.
TEST(ReadFaults, TheInjectorFailsOnlyTheStatementsItNames) {
  Fixture f;
  {
    db::ScopedReadFault names("FROM 生成名字", SQLITE_IOERR);
    EXPECT_TRUE(names::FavouriteEntries(f.d, ""));
    EXPECT_FALSE(names::AttributesList(f.d, "张"));
    {
      db::ScopedReadFault favourites("FROM 自选列表", SQLITE_CORRUPT);
      EXPECT_EQ(names::FavouriteEntries(f.d, "").cause(), Cause::Damaged);
      EXPECT_TRUE(names::AttributesList(f.d, "张"));
    }
    EXPECT_TRUE(names::FavouriteEntries(f.d, ""));
    EXPECT_FALSE(names::AttributesList(f.d, "张"));
  }
  EXPECT_TRUE(names::AttributesList(f.d, "张"));
}

// A name that is not added always says why, with a cause the caller can act on.
TEST(ReadFaults, AFavouriteNotAddedNamesItsCause) {
  Fixture f;
  numerology::ReportContext ctx;
  ctx.dataFolder = f.data;
  ctx.surname = "张";
  struct Case {
    const char* what;
    std::string name;
    std::string readings;  // empty: read from the name
    bool withDatabase;
    Cause cause;
    const char* named;
  } cases[] = {
      {"one character", "张", "", true, Cause::BadInput, "不足两个字"},
      {"no database", "张子涵", "", false, Cause::Failed, "数据库尚未打开"},
      {"entry too long", "张子涵", std::string(60, 'a') + " ", true, Cause::BadInput, "超过 50 个字"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ctx.db = c.withDatabase ? &f.d : nullptr;
    const auto r = names::AddToFavourites(ctx, c.name, c.readings);
    EXPECT_FALSE(r.added);
    EXPECT_FALSE(r.alreadyThere);
    EXPECT_EQ(r.cause, c.cause);
    EXPECT_NE(r.error.find(c.named), std::string::npos) << r.error;
  }
}
