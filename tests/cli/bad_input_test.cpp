// SPDX-License-Identifier: GPL-3.0-or-later
// Bad input on the command line: every case is refused with its exit code and a message on
// stderr, and with --json prints exactly one valid {"ok":false,"error":…} document on stdout.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <fstream>

#include "cli/registry.h"
#include "cli/run_args.h"
#include "support/local_http_server.h"
#include "support/temp_folder.h"
#include "text/gbk.h"

using navrelo::tests::Ran;
using navrelo::tests::RunArgs;

namespace {

// One temporary data root is shared by the whole suite. It is set up once with a profile surname 张
// and a favourite 张子涵, which later tests read to prove that refused commands stored nothing.
class BadInput : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    root_ = new navrelo::tests::TempFolder;
    // A failure here aborts the suite set-up. Every test would then run against a half-made data
    // root.
    ASSERT_EQ(In({"init"}).code, 0);
    ASSERT_EQ(In({"profile", "save", "姓氏=张"}).code, 0);
    ASSERT_EQ(In({"favourites", "add", "张子涵"}).code, 0);
  }
  static void TearDownTestSuite() {
    delete root_;
    root_ = nullptr;
  }
  // Every command runs against the shared root by putting --data-root and its path in front of the
  // given arguments.
  static Ran In(std::vector<std::string> args) {
    args.insert(args.begin(), {"--data-root", root_->path().string()});
    return RunArgs(args);
  }
  // The folder where init leaves the profile and where services.ini is written.
  static std::filesystem::path dataFolder() { return root_->path() / "vaviza" / "data"; }
  static navrelo::tests::TempFolder* root_;
};
navrelo::tests::TempFolder* BadInput::root_ = nullptr;

// The JSON error object of a failed run with --json: one document, valid UTF-8, ok false.
void ExpectJsonError(const Ran& r, const std::string& message, const std::string& what) {
  // "ok" defaults to true when absent, so a document without the key fails the check instead of
  // passing.
  nlohmann::json j;
  ASSERT_NO_THROW(j = nlohmann::json::parse(r.out)) << what << ": " << r.out;
  ASSERT_TRUE(j.is_object()) << what;
  EXPECT_EQ(j.value("ok", true), false) << what << ": " << r.out;
  ASSERT_TRUE(j.contains("error") && j["error"].is_string()) << what << ": " << r.out;
  EXPECT_NE(j["error"].get<std::string>().find(message), std::string::npos) << what << ": " << r.out;
  EXPECT_FALSE(j.contains("lunar")) << what;  // no half-filled answer beside the error
}

// One refused invocation: a label for messages, the arguments, the expected exit code, and a piece
// of the message expected on stderr.
struct Case {
  const char* what;
  std::vector<std::string> args;
  int code;
  std::string message;
};

}  // namespace

TEST_F(BadInput, EveryCaseRefusedWithItsMessageAndAJsonError) {
  const std::string notGbkFree = "\xD5\xC5";  // 张 in GBK: not UTF-8
  // Every case expects exit code 2, the code for input errors. The message pieces are substrings,
  // so a case passes if stderr contains its piece anywhere.
  const Case cases[] = {
      // Surnames and fixed characters: Chinese characters with stroke data, counted as characters.
      {"ascii surname saved", {"profile", "save", "姓氏=Li"}, 2, "姓氏只能是汉字"},
      {"pinyin surname saved", {"profile", "save", "姓氏=Zhang"}, 2, "姓氏只能是汉字"},
      {"three characters", {"profile", "save", "姓氏=司马相"}, 2, "姓氏不能超过两个汉字"},
      {"letters", {"generate", "--attempts", "5", "--surname", "abc"}, 2, "姓氏只能是汉字"},
      {"digits", {"generate", "--attempts", "5", "--surname", "12"}, 2, "姓氏只能是汉字"},
      {"emoji", {"generate", "--attempts", "5", "--surname", "😀"}, 2, "姓氏只能是汉字"},
      {"mixed", {"generate", "--attempts", "5", "--surname", "张a"}, 2, "姓氏只能是汉字"},
      {"quote", {"generate", "--attempts", "5", "--surname", "'"}, 2, "姓氏只能是汉字"},
      {"percent", {"generate", "--attempts", "5", "--surname", "%"}, 2, "姓氏只能是汉字"},
      {"outside the BMP", {"generate", "--attempts", "5", "--surname", "𠀀"}, 2, "没有笔画数据"},
      {"replacement char", {"generate", "--attempts", "5", "--surname", "\xEF\xBF\xBD"}, 2, "姓氏只能是汉字"},
      {"two-letter fixed", {"generate", "--attempts", "5", "--length", "四字", "--fixed", "3:ab"}, 2,
       "请输入一个汉字"},
      {"non-Han fixed", {"generate", "--attempts", "5", "--fixed", "2:a"}, 2, "限定字只能是汉字"},
      {"score without strokes", {"score", "𠀀𪚥"}, 2, "没有笔画数据"},
      {"score of letters", {"score", "Li"}, 2, "只能是汉字"},
      {"report without strokes", {"report", "张𠀀"}, 2, "没有笔画数据"},
      // Profile values.
      {"30 February", {"profile", "save", "年=2015", "月=02", "日=30"}, 2, "日期不存在"},
      {"month 13", {"profile", "save", "月=13"}, 2, "日期不存在"},
      {"hour 24", {"profile", "save", "时=24"}, 2, "日期不存在"},
      {"minute 75", {"profile", "save", "分=75"}, 2, "日期不存在"},
      {"year abc", {"profile", "save", "年=abc"}, 2, "年份"},
      {"year outside the calendar", {"profile", "save", "年=1800"}, 2, "超出支持的范围"},
      {"position 5", {"profile", "save", "限定第几个字=5"}, 2, "限定字的位置"},
      {"gender", {"profile", "save", "性别=其他"}, 2, "性别只能是男或女"},
      {"switch", {"profile", "save", "是否自定义=也许"}, 2, "只能是“是”或“否”"},
      {"element switch", {"profile", "save", "金=1"}, 2, "只能是“是”或“否”"},
      {"length 九字", {"profile", "save", "几个字=九字"}, 2, "名字总长只能是二字、三字或四字"},
      {"unknown key", {"profile", "save", "颜色=红"}, 2, "颜色"},
      // Dates.
      {"calendar 29 February 2015", {"calendar", "2015-02-29 10:00"}, 2, "日期不存在"},
      {"calendar hour 24", {"calendar", "2016-02-04 24:00"}, 2, "日期不存在"},
      {"calendar minute 60", {"calendar", "2016-02-04 10:60"}, 2, "日期不存在"},
      {"bazi 30 February", {"bazi", "2015-02-30 10"}, 2, "日期不存在"},
      {"chart-text 30 February", {"chart-text", "2015", "02", "30", "10"}, 2, "日期不存在"},
      {"chart-text month 13", {"chart-text", "2015", "13", "01", "10"}, 2, "日期不存在"},
      {"chart-text letters", {"chart-text", "a", "b", "c", "d"}, 2, "YYYY MM DD HH"},
      // Options.
      {"unknown flag after a positional", {"favourites", "clear", "张", "--dry-run", "yes"}, 2, "未知的选项 --dry-run"},
      {"misspelt option", {"generate", "--atempts", "5"}, 2, "未知的选项 --atempts"},
      // Option values are read whole: a trailing letter or a sign is refused, never read around.
      {"attempts with a letter", {"generate", "--attempts", "5x"}, 2, "--attempts 应为正整数，不能是“5x”"},
      {"negative attempts", {"generate", "--attempts", "-3"}, 2, "--attempts 应为正整数"},
      {"zero attempts", {"generate", "--attempts", "0"}, 2, "--attempts 应为正整数"},
      {"negative seed", {"generate", "--attempts", "5", "--seed", "-1"}, 2, "--seed 应为非负整数，不能是“-1”"},
      {"seed with a letter", {"generate", "--attempts", "5", "--seed", "7z"}, 2, "--seed 应为非负整数"},
      {"unknown gender", {"generate", "--attempts", "5", "--gender", "m"}, 2, "--gender 只能是“男”或“女”，不能是“m”"},
      {"unknown length", {"generate", "--attempts", "5", "--length", "五字"}, 2, "--length 只能是"},
      {"unknown mode", {"generate", "--attempts", "5", "--mode", "诗词"}, 2, "--mode 只能是“经典”“高分”或“明星”，不能是“诗词”"},
      {"fixed without position", {"generate", "--attempts", "5", "--fixed", "玉"}, 2, "--fixed 应写作"},
      {"element not of the five", {"generate", "--attempts", "5", "--elements", "金风"}, 2, "“风”不是五行"},
      {"unknown filter option", {"filter", "super", "--surname", "张", "--mod", "高分"}, 2, "未知的选项 --mod"},
      {"option without value", {"generate", "--surname"}, 2, "--surname 缺少取值"},
      {"value given to a flag", {"chart-text", "2000", "01", "01", "23", "--late-zi=yes"}, 2, "不带取值"},
      {"unknown command", {"frobnicate"}, 2, "没有命令 frobnicate"},
      {"single dash option", {"score", "张三", "-x"}, 2, "未知的选项 -x"},
      // Bytes that are not UTF-8.
      {"GBK bytes as dynasty", {"poems", "dynasty", notGbkFree}, 2, "UTF-8"},
      {"GBK bytes as surname", {"generate", "--surname", notGbkFree}, 2, "UTF-8"},
      // A demand no name can meet.
      {"impossible elements", {"generate", "--surname", "张", "--length", "二字", "--elements", "金", "--fixed", "2:木"},
       2, "没有名字能满足所选五行"},
  };
  // Counts the cases whose checks all passed in both forms, for the summary line printed at the
  // end.
  int held = 0;
  for (const auto& c : cases) {
    // Each case runs twice, once as given and once with --json appended. Both runs must refuse
    // with the same code and message.
    const Ran text = In(c.args);
    std::vector<std::string> withJson = c.args;
    withJson.push_back("--json");
    const Ran json = In(withJson);
    // Only the text run is required to end without a signal. The JSON run is then judged by
    // ExpectJsonError.
    const bool textHeld = !text.signalled && text.code == c.code && text.err.find(c.message) != std::string::npos;
    const bool jsonHeld = json.code == c.code && json.err.find(c.message) != std::string::npos;
    EXPECT_TRUE(textHeld) << c.what << ": exit " << text.code << ", stderr " << text.err;
    EXPECT_TRUE(jsonHeld) << c.what << " --json: exit " << json.code << ", stderr " << json.err;
    // ExpectJsonError reports through gtest assertions, not a return value. Comparing the recorded
    // result count before and after it tells whether this case added a failure.
    const int failuresBefore = ::testing::UnitTest::GetInstance()->current_test_info()->result()->total_part_count();
    ExpectJsonError(json, c.message, c.what);
    const int failuresAfter = ::testing::UnitTest::GetInstance()->current_test_info()->result()->total_part_count();
    if (textHeld && jsonHeld && failuresAfter == failuresBefore) ++held;
  }
  std::printf("bad-input cases held: %d of %zu (each in text and --json form)\n", held, std::size(cases));
}

// The refused clear is the same command as in the option cases. The favourite saved at set-up must
// still be listed afterwards.
TEST_F(BadInput, ARefusedOptionChangesNothing) {
  ASSERT_EQ(In({"favourites", "clear", "张", "--dry-run", "yes"}).code, 2);
  EXPECT_NE(In({"favourites", "list"}).out.find("张子涵"), std::string::npos);
  // The surname the refused saves tried is not stored either.
  EXPECT_NE(In({"profile", "show"}).out.find("姓氏=张\n"), std::string::npos) << In({"profile", "show"}).out;
}

TEST_F(BadInput, DatesWithoutLeadingZerosAreTheSameDate) {
  // Unpadded month, day, hour and minute are accepted and stored zero-padded, as the shown profile
  // lines prove.
  const Ran r = In({"profile", "save", "年=2016", "月=2", "日=4", "时=8", "分=5"});
  ASSERT_EQ(r.code, 0) << r.err;
  const std::string shown = In({"profile", "show"}).out;
  for (const char* line : {"年=2016", "月=02", "日=04", "时=08", "分=05"})
    EXPECT_NE(shown.find(line), std::string::npos) << line << "\n" << shown;
  // A save with --json answers with the chart of the saved date, so a non-empty favourableElements
  // shows the date was read.
  nlohmann::json j = nlohmann::json::parse(In({"profile", "save", "年=2016", "月=2", "日=4", "--json"}).out);
  EXPECT_FALSE(j["favourableElements"].get<std::string>().empty());
}

TEST_F(BadInput, AMomentOutsideTheCalendarIsNotAnImpossibleDate) {
  // 1900 is a real date outside the calendar. It must get the range message and never the
  // impossible-date one.
  const Ran r = In({"calendar", "1900-06-15 10:00", "--json"});
  EXPECT_EQ(r.code, 2);
  EXPECT_EQ(nlohmann::json::parse(r.out)["ok"], false);
  EXPECT_NE(r.err.find("超出支持的范围"), std::string::npos) << r.err;
  EXPECT_EQ(r.err.find("日期不存在"), std::string::npos);
}

TEST(CommandLine, DataRootWithoutItsFolderIsRefusedNotAWindow) {
  // When --json follows --data-root, it must not be taken as the folder. Both forms exit with code
  // 2 and name the missing value.
  for (auto args : {std::vector<std::string>{"--data-root"}, std::vector<std::string>{"--data-root", "--json"}}) {
    // The offscreen platform lets the run go ahead without a real display.
    const Ran r = RunArgs(args, {"QT_QPA_PLATFORM=offscreen"});
    EXPECT_FALSE(r.signalled);
    EXPECT_EQ(r.code, 2);
    EXPECT_NE(r.err.find("--data-root 缺少取值"), std::string::npos) << r.err;
  }
  // Without the offscreen setting, --json after --data-root still yields a JSON error document.
  const Ran j = RunArgs({"--data-root", "--json"});
  EXPECT_EQ(nlohmann::json::parse(j.out)["ok"], false);
}

TEST(CommandLine, NoDisplayGivesAMessageNotAnAbort) {
  const std::string message = "没有可用的图形界面；命令行用法见 navrelo --help";
  navrelo::tests::TempFolder root;
  // The first environment names no display at all. The second points at a display with nothing
  // behind it. Both must end in exit code 2 and the message, never a signal.
  const std::vector<std::vector<std::string>> envs = {
      {"-DISPLAY", "-WAYLAND_DISPLAY", "-QT_QPA_PLATFORM"},
      {"DISPLAY=:97", "-WAYLAND_DISPLAY", "QT_QPA_PLATFORM=xcb"},  // a display nobody serves
  };
  for (const auto& env : envs) {
    const Ran r = RunArgs({"--data-root", root.path().string()}, env);
    EXPECT_FALSE(r.signalled) << env[0];
    EXPECT_EQ(r.code, 2) << env[0] << ": " << r.err;
    EXPECT_NE(r.err.find(message), std::string::npos) << env[0] << ": " << r.err;
  }
}

// Every command's help, generated from its declarations: the usage, its options with their
// meaning, examples and the exit codes; `help CMD` is the same text as `CMD --help`, and the
// manual page lists every command.
TEST(CommandLine, HelpOfEveryCommandDescribesIt) {
  const Ran list = RunArgs({"--help"});
  ASSERT_EQ(list.code, 0);
  // The manual page lives at data/desktop/navrelo.1, two levels above the test data folder.
  const std::string manual =
      navrelo::tests::slurp(std::filesystem::path(NAVRELO_TEST_DATA).parent_path().parent_path() / "data" / "desktop" /
                            "navrelo.1");
  ASSERT_FALSE(manual.empty());
  const auto at = list.out.find("命令：\n");
  ASSERT_NE(at, std::string::npos) << list.out;
  std::istringstream lines(list.out.substr(at + std::string("命令：\n").size()));
  std::string line;
  int commands = 0;
  // Command lines follow the "命令：" heading, each indented two spaces. The first line without that
  // indent ends the list.
  while (std::getline(lines, line) && line.rfind("  ", 0) == 0) {
    // The command name runs from column 2 to the next space.
    const std::string name = line.substr(2, line.find(' ', 2) - 2);
    const Ran help = RunArgs({"help", name});
    const Ran flag = RunArgs({name, "--help"});
    EXPECT_EQ(help.code, 0) << name;
    EXPECT_EQ(flag.code, 0) << name;
    EXPECT_EQ(help.out, flag.out) << name;
    // Each help text must hold these sections in some place: the usage line, options, an example
    // starting with the command, and exit codes 0, 1 and 2.
    for (const std::string& section : std::vector<std::string>{"用法：navrelo " + name, "\n选项：\n", "\n示例：\n  navrelo " + name,
                                      "\n退出码：\n  0  成功\n  1  ", "\n  2  输入有误"})
      EXPECT_NE(help.out.find(section), std::string::npos) << name << " lacks " << section << ":\n" << help.out;
    // No English help text is left behind.
    EXPECT_EQ(help.out.find("Usage:"), std::string::npos) << name;
    // The manual page lists it too.
    std::string manName;
    // The manual writes each hyphen as \- and the name in bold (\fB…\fR), so the name is escaped
    // before the search.
    for (char c : name) manName += c == '-' ? std::string("\\-") : std::string(1, c);
    EXPECT_NE(manual.find("\\fB" + manName + "\\fR"), std::string::npos) << name << " is not in navrelo.1";
    ++commands;
  }
  // A lower bound on the list's length, so a broken heading or indent cannot pass by listing
  // nothing.
  EXPECT_GT(commands, 30);
}

// An option the parser accepts is one the help explains, and the reverse.
TEST(CommandLine, EveryDeclaredOptionIsExplainedAndAccepted) {
  navrelo::cli::Registry reg;
  navrelo::cli::registerAll(reg);
  for (const auto& [name, c] : reg.all()) {
    const std::string help = navrelo::cli::commandHelp(c);
    // Each accepted option or flag must appear at the start of an indented help line, followed by
    // a space.
    for (const auto* list : {&c.options, &c.flags})
      for (const std::string& option : *list)
        EXPECT_NE(help.find("\n  " + option + " "), std::string::npos) << name << " " << option;
    // Each documented option must be declared exactly once across options and flags, and must
    // carry a meaning.
    for (const auto& o : c.doc.options) {
      const bool declared = std::count(c.options.begin(), c.options.end(), o.name) +
                                std::count(c.flags.begin(), c.flags.end(), o.name) == 1;
      EXPECT_TRUE(declared) << name << " " << o.name;
      EXPECT_FALSE(o.meaning.empty()) << name << " " << o.name;
    }
  }
  // An option without its meaning is refused when the command is declared.
  navrelo::cli::Registry bad;
  // Registry::add throws std::logic_error when an option's meaning is empty, so an undocumented
  // option fails at declaration.
  EXPECT_THROW(bad.add({"x", "x", "", {}, {}, nullptr}, {.options = {{"--y", "", ""}}}), std::logic_error);
}

TEST_F(BadInput, AFailedLookupIsAFailure) {
  const auto services = dataFolder() / "services.ini";
  // services.ini is written in GBK with CRLF lines, and its dictionary entry sends lookups to the
  // given base address.
  auto pointAt = [&](const std::string& base) {
    std::ofstream(services, std::ios::binary) << navrelo::text::utf8ToGbk("[服务]\r\ndictionary=" + base + "\r\n");
  };
  int closedPort;
  {
    navrelo::test::LocalHttpServer gone([](const navrelo::test::RecordedRequest&) { return std::string(); });
    closedPort = gone.port();
  }
  // The query string picks the reply: 子涵 gets a 500, 涵子 gets bytes that are not a dictionary page,
  // and anything else gets a page with bytes outside GBK.
  navrelo::test::LocalHttpServer server([](const navrelo::test::RecordedRequest& q) {
    if (q.head.find("q=%E5%AD%90%E6%B6%B5") != std::string::npos)  // 子涵: a server error
      return std::string("HTTP/1.1 500 Internal Server Error\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
    if (q.head.find("q=%E6%B6%B5%E5%AD%90") != std::string::npos)  // 涵子: garbage
      return navrelo::test::LocalHttpServer::ok("\x01\x02 not a dictionary page");
    // 子子: a page whose bytes are not all GBK
    return navrelo::test::LocalHttpServer::ok("<html><DIV id=tagContent>\xD7\xD3\xFF\xFF</DIV></html>");
  });
  struct {
    std::string base, query;
    int code;
  } cases[] = {{"http://127.0.0.1:" + std::to_string(closedPort), "子涵", 1},
               {server.base(), "子涵", 1},
               {server.base(), "涵子", 1}};
  const auto page = root_->path() / "page.htm";
  // Unreachable, failing and unreadable answers must all exit with code 1 and the lookup-failure
  // message, in text and in --json form.
  for (const auto& c : cases) {
    pointAt(c.base);
    const Ran r = In({"lookup", c.query, "--out", page.string()});
    EXPECT_EQ(r.code, c.code) << c.base << " " << c.query;
    EXPECT_NE(r.err.find("在线字典查询失败"), std::string::npos) << r.err;
    const Ran j = In({"lookup", c.query, "--out", page.string(), "--json"});
    ExpectJsonError(j, "在线字典查询失败", c.query);
  }
  pointAt(server.base());
  // The page with bad bytes still succeeds. The saved file keeps the valid pair and replaces the
  // invalid pair.
  const Ran ok = In({"lookup", "子子", "--out", page.string()});
  EXPECT_EQ(ok.code, 0) << ok.err;
  std::ifstream in(page, std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(bytes.find("\xFF\xFF"), std::string::npos);  // replaced, never copied raw
  EXPECT_NE(bytes.find("\xD7\xD3"), std::string::npos);
  // Removing services.ini stops later tests in the shared root from reaching a server that no
  // longer exists.
  std::filesystem::remove(services);
}

// A folder where vaviza.ini should be must end both show and save with exit code 1 and name the
// file. args[3] is the subcommand in the failure message.
TEST(DamagedProfile, AFolderInPlaceOfTheFileIsReported) {
  navrelo::tests::TempFolder root;
  std::filesystem::create_directories(root.path() / "vaviza" / "data" / "vaviza.ini");
  for (auto args : {std::vector<std::string>{"profile", "show"}, std::vector<std::string>{"profile", "save", "姓氏=李"}}) {
    args.insert(args.begin(), {"--data-root", root.path().string()});
    const Ran r = RunArgs(args);
    EXPECT_EQ(r.code, 1) << args[3];
    EXPECT_NE(r.err.find("vaviza.ini 无法使用"), std::string::npos) << r.err;
  }
}

// After init, every dynasty button must list poets from its own data, with fallback false. The
// printed report gives the count per dynasty.
TEST(Poetry, EachDynastyButtonHasPoemsOrSaysSo) {
  navrelo::tests::TempFolder root;
  ASSERT_EQ(RunArgs({"--data-root", root.path().string(), "init"}).code, 0);
  std::string report;
  for (const char* dynasty : {"先秦", "汉", "魏晋", "南北朝", "隋", "唐", "宋", "元", "辽", "金", "明", "清", "不详"}) {
    const Ran r = RunArgs({"--data-root", root.path().string(), "poems", "dynasty", dynasty, "--json"});
    ASSERT_EQ(r.code, 0) << dynasty;
    const auto j = nlohmann::json::parse(r.out);
    const auto& poets = j["poets"];
    EXPECT_EQ(j["fallback"], false) << dynasty;
    EXPECT_FALSE(poets.empty()) << dynasty << ": " << r.out;
    report += std::string(dynasty) + " " + std::to_string(poets.size()) + " poets; ";
  }
  std::printf("%s\n", report.c_str());
}
