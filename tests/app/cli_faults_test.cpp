// SPDX-License-Identifier: GPL-3.0-or-later
// The command line under faults of its surroundings: a data root it cannot use, processes
// starting together, a full disk.
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <future>
#include <regex>

#include "db/database.h"
#include "support/temp_folder.h"

namespace fs = std::filesystem;
using navrelo::tests::TempFolder;

namespace {

// The result of one run of the binary through the shell.
struct Outcome {
  int code;
  std::string out;  // stdout and stderr together
};

// `env` and `args` go onto the shell command line as written: quote them there.
Outcome runNavrelo(const std::string& env, const std::string& args) {
  // With a `VAR=value` prefix the shell sets the variables for this one command only. `2>&1` sends
  // stderr into the same pipe as stdout.
  std::string cmd = env + " " + NAVRELO_BINARY + " " + args + " 2>&1";
  Outcome r{0, ""};
  FILE* p = popen(cmd.c_str(), "r");
  std::array<char, 4096> buf{};
  size_t n;
  while ((n = fread(buf.data(), 1, buf.size(), p)) > 0) r.out.append(buf.data(), n);
  // pclose waits for the child. WEXITSTATUS takes the exit code out of the wait status.
  r.code = WEXITSTATUS(pclose(p));
  return r;
}

// Single quotes make the shell keep a path with spaces or CJK characters as one word.
std::string quoted(const fs::path& p) { return "'" + p.string() + "'"; }

// A file that cannot be opened reads as an empty string.
std::string slurp(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Creates any missing parent folders, then replaces the file's contents.
void put(const fs::path& p, const std::string& s) {
  fs::create_directories(p.parent_path());
  std::ofstream(p, std::ios::binary) << s;
}

// A small tmpfs (root only); unmounted at scope end. mounted() is false where mounting is not
// permitted, and the test skips.
class SmallDisk {
 public:
  // A failed mount leaves ok_ false, so the destructor unmounts only what was mounted. MNT_DETACH
  // unmounts even while files under it are still open.
  SmallDisk(const fs::path& at, const std::string& size, bool readOnly = false) : at_(at) {
    fs::create_directories(at);
    const std::string opts = "size=" + size;
    ok_ = ::mount("tmpfs", at.c_str(), "tmpfs", readOnly ? MS_RDONLY : 0, opts.c_str()) == 0;
  }
  ~SmallDisk() {
    if (ok_) ::umount2(at_.c_str(), MNT_DETACH);
  }
  bool mounted() const { return ok_; }
  // Fills the disk to the last byte.
  void fill() const {
    std::ofstream f(at_ / "filler", std::ios::binary);
    const std::string block(4096, 'f');
    // The loop stops at the first write the stream rejects, which happens once the tmpfs has no
    // room left.
    while (f.write(block.data(), block.size())) {
    }
  }

 private:
  fs::path at_;
  bool ok_ = false;
};

}  // namespace

// Three kinds of unusable root are tried: a plain file, a root whose data folder is a file, and a
// read-only folder. Each is given by flag and by environment. Each must exit 1, name the root, and
// create nothing under HOME or XDG_DATA_HOME.
TEST(CliFaults, AGivenRootThatCannotHoldTheDataIsRefusedNotSwapped) {
  TempFolder t;
  put(t / "afile", "x");
  put(t / "dataisfile" / "vaviza" / "data", "x");
  fs::create_directories(t / "readonly");
  SmallDisk ro(t / "readonly", "1m", true);
  std::vector<fs::path> roots = {t / "afile", t / "dataisfile"};
  if (ro.mounted()) roots.push_back(t / "readonly");
  else if (::geteuid() != 0) {
    fs::permissions(t / "readonly", fs::perms::owner_read | fs::perms::owner_exec);
    roots.push_back(t / "readonly");
  }
  // HOME and XDG_DATA_HOME point inside the temporary folder, so any fallback would show up as a
  // vaviza folder there.
  const std::string home = "HOME=" + quoted(t / "home") + " XDG_DATA_HOME=" + quoted(t / "xdg");
  for (const auto& root : roots) {
    for (bool viaEnv : {false, true}) {
      SCOPED_TRACE(root.string() + (viaEnv ? " (environment)" : ""));
      Outcome r = viaEnv ? runNavrelo(home + " NAVRELO_DATA_ROOT=" + quoted(root), "init")
                     : runNavrelo(home, "--data-root " + quoted(root) + " init");
      EXPECT_EQ(r.code, 1) << r.out;
      EXPECT_NE(r.out.find(root.string()), std::string::npos) << r.out;
      EXPECT_FALSE(fs::exists(t / "home" / "vaviza"));
      EXPECT_FALSE(fs::exists(t / "xdg" / "vaviza"));
    }
  }
  // Runs only when a read-only root was among those tried.
  if (ro.mounted() || ::geteuid() != 0)
    EXPECT_NE(runNavrelo(home, "--data-root " + quoted(t / "readonly") + " init").out.find("只读"), std::string::npos);
}

// Two runs with seed 7 and one with seed 8 race on a fresh root. The reported counts must add up
// to the stored rows: if both seed-7 runs each claimed the same 40 names, the sum would exceed the
// table by 40.
TEST(CliFaults, ProcessesStartingTogetherOnANewRootStoreWhatTheyReport) {
  for (int round = 0; round < 3; ++round) {
    SCOPED_TRACE(round);
    TempFolder t;
    const std::string args = "--data-root " + quoted(t.path()) + " generate --surname 张 --gender 男 --length 三字 --mode 经典";
    std::vector<std::future<Outcome>> runs;
    for (int seed : {7, 7, 8})
      runs.push_back(std::async(std::launch::async, [=] { return runNavrelo("", args + " --seed " + std::to_string(seed)); }));
    int64_t reported = 0;
    for (auto& f : runs) {
      Outcome r = f.get();
      ASSERT_EQ(r.code, 0) << r.out;
      EXPECT_EQ(r.out.find("损坏"), std::string::npos);
      std::smatch m;
      ASSERT_TRUE(std::regex_search(r.out, m, std::regex("新存入 ([0-9]+) 个"))) << r.out.substr(r.out.size() - 200);
      reported += std::stoll(m[1]);
    }
    auto d = navrelo::db::Database::open(t / "vaviza" / "data" / "newdata.dll", navrelo::db::Database::Mode::ReadOnly);
    auto st = d.prepare("SELECT count(*) FROM 生成名字");
    st.step();
    EXPECT_GT(reported, 0);
    EXPECT_EQ(st.integer(0), reported);
    // No run may leave a temporary file in the data folder.
    for (const auto& e : fs::directory_iterator(t / "vaviza" / "data"))
      EXPECT_EQ(e.path().filename().string().find(".tmp"), std::string::npos) << e.path();
  }
}

// Only names with the surname 张 go. Names with 张 in another position stay, and the output is the
// count removed.
TEST(CliFaults, FavouritesClearTakesOnlyThatSurname) {
  TempFolder t;
  const std::string root = "--data-root " + quoted(t.path()) + " ";
  for (const char* n : {"张子涵", "李张伟", "王文张"}) ASSERT_EQ(runNavrelo("", root + "favourites add " + n).code, 0) << n;
  Outcome r = runNavrelo("", root + "favourites clear 张");
  EXPECT_EQ(r.code, 0);
  EXPECT_EQ(r.out, "1\n");
  r = runNavrelo("", root + "favourites list");
  EXPECT_EQ(r.out.find("张子涵"), std::string::npos);
  EXPECT_NE(r.out.find("李张伟"), std::string::npos);
  EXPECT_NE(r.out.find("王文张"), std::string::npos);
}

// Every kind of file on a disk with no room left: non-zero exit, the cause named, the old file
// intact.
TEST(CliFaults, AFullDiskFailsEveryWriteLoudlyAndKeepsTheOldFiles) {
  TempFolder t;
  {
    // Mounted only to learn whether mounting is permitted; it is unmounted at the end of the
    // block.
    SmallDisk probe(t / "probe", "1m");
    if (!probe.mounted()) GTEST_SKIP() << "mounting a tmpfs is not permitted here";
  }
  // Files outside the data folder, and vaviza.ini (profile needs no database): a 1 MB disk.
  {
    SmallDisk disk(t / "small", "1m");
    const std::string root = "--data-root " + quoted(t / "small") + " ";
    // Creates vaviza.ini before the disk fills, so there is an old version to compare against.
    ASSERT_EQ(runNavrelo("", root + "profile save 姓氏=张 几个字=三字").code, 0);
    const std::string ini = slurp(t / "small" / "vaviza" / "data" / "vaviza.ini");
    put(t / "small" / "out.csv", "old export");
    put(t / "small" / "page.htm", "old page");
    disk.fill();
    struct Case {
      std::string env, args;
      fs::path file;
      std::string old;
    } cases[] = {
        {"", root + "profile save 姓氏=李", t / "small" / "vaviza" / "data" / "vaviza.ini", ini},
        {"", "--data-root " + quoted(t / "data") + " export --surname 张 --format csv --out " + quoted(t / "small" / "out.csv"),
         t / "small" / "out.csv", "old export"},
        {"", "--data-root " + quoted(t / "data") + " lookup 子 --out " + quoted(t / "small" / "page.htm"),
         t / "small" / "page.htm", "old page"},
        {"TMPDIR=" + quoted(t / "small"), "--data-root " + quoted(t / "data") + " lookup 子", {}, ""},
    };
    for (const auto& c : cases) {
      SCOPED_TRACE(c.args);
      Outcome r = runNavrelo(c.env, c.args);
      EXPECT_EQ(r.code, 1) << r.out;
      // The TMPDIR case writes no named file, so only its exit code is checked.
      if (!c.file.empty()) {
        EXPECT_NE(r.out.find("磁盘空间不足"), std::string::npos) << r.out;
        EXPECT_EQ(slurp(c.file), c.old);
      }
    }
    // No failed write may leave a partial temporary file anywhere on the full disk.
    for (const auto& e : fs::recursive_directory_iterator(t / "small"))
      EXPECT_EQ(e.path().filename().string().find(".tmp-"), std::string::npos) << e.path();
  }
  // The report pages and the favourites' copies sit beside the database: a disk just big enough
  // for it, then filled.
  {
    SmallDisk disk(t / "big", "64m");
    ASSERT_TRUE(disk.mounted());
    const std::string root = "--data-root " + quoted(t / "big") + " ";
    ASSERT_EQ(runNavrelo("", root + "report 张子涵").code, 0);
    ASSERT_EQ(runNavrelo("", root + "favourites add 张三").code, 0);
    const fs::path data = t / "big" / "vaviza" / "data";
    const std::string report = slurp(data / "mzpf.htm");
    // Held open while the disk is full, so that the database's shared-memory file stays in place
    // and only the files under test need room.
    auto held = navrelo::db::Database::open(data / "newdata.dll", navrelo::db::Database::Mode::ReadWrite);
    disk.fill();
    Outcome r = runNavrelo("", root + "report 张梓涵");
    EXPECT_EQ(r.code, 1) << r.out;
    EXPECT_NE(r.out.find("磁盘空间不足"), std::string::npos) << r.out;
    EXPECT_EQ(slurp(data / "mzpf.htm"), report);
    // The failed add must store nothing: once the disk has room again, 张子涵 is absent from the list
    // and the earlier 张三 remains.
    r = runNavrelo("", root + "favourites add 张子涵");
    EXPECT_EQ(r.code, 1) << r.out;
    EXPECT_EQ(r.out.find("加入成功"), std::string::npos) << r.out;
    fs::remove(t / "big" / "filler");
    r = runNavrelo("", root + "favourites list");
    EXPECT_EQ(r.out.find("张子涵"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("张三"), std::string::npos) << r.out;
  }
}
