// Every command that takes a moment reads it by the one grammar: the same forms are accepted by
// all, and a malformed or impossible moment is refused by all with the same message.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cli/run_args.h"

using navrelo::tests::Ran;
using navrelo::tests::RunArgs;

namespace {

struct MomentCommand {
  std::string name;
  std::vector<std::string> after;  // what follows the moment
};

const MomentCommand kCommands[] = {
    {"calendar", {}}, {"bazi", {}}, {"card", {}}, {"chart-text", {}}, {"ziwei", {"--sex", "男"}},
#ifdef NAVRELO_DESKTOP_BINARY
    {"worldclock", {}},
#endif
};

Ran RunWith(const MomentCommand& c, const std::string& moment) {
  std::vector<std::string> args{c.name, moment};
  args.insert(args.end(), c.after.begin(), c.after.end());
  return RunArgs(args, {"TZ=Asia/Shanghai"});
}

// The message after the "navrelo <command>: " prefix.
std::string MessageOf(const Ran& r) {
  const auto colon = r.err.find(": ");
  return colon == std::string::npos ? r.err : r.err.substr(colon + 2);
}

}  // namespace

TEST(MomentGrammar, EveryMomentCommandTakesEveryForm) {
  for (const std::string form : {"2016-02-04 18:30", "2016-02-04 18:30:15", "2016-02-04T18:30", "2016-02-04T18:30:15",
                                 "２０１６-０２-０４ １８:３０", "2016年2月4日18时30分", "2016年2月4日18时30分15秒"})
    for (const auto& c : kCommands) {
      const Ran r = RunWith(c, form);
      EXPECT_EQ(r.code, 0) << c.name << " " << form << ": " << r.err;
    }
  // A date alone is a moment at midnight wherever the minute is not required.
  for (const auto& c : kCommands) {
    if (c.name == "ziwei") continue;
    EXPECT_EQ(RunWith(c, "2016-02-04").code, 0) << c.name;
  }
}

TEST(MomentGrammar, EveryMomentCommandRefusesAlike) {
  for (const std::string bad : {"2016-02-30 18:30", "2016-13-01 08:00", "2016-02-04 25:00", "2016-02-04 18:60",
                                "1900-06-15 10:00", "2049-01-01 10:00", "tomorrow", "2016年2月30日8时", "2016-02-04x"}) {
    const Ran reference = RunWith(kCommands[0], bad);
    ASSERT_EQ(reference.code, 2) << bad;
    for (const auto& c : kCommands) {
      const Ran r = RunWith(c, bad);
      EXPECT_EQ(r.code, 2) << c.name << " " << bad;
      EXPECT_EQ(MessageOf(r), MessageOf(reference)) << c.name << " " << bad;
    }
  }
}
