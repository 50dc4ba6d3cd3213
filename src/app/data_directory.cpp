#include "app/data_directory.h"

#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <sstream>

#include "db/compressed_block.h"
#include "db/schema.h"

namespace navrelo::app {

namespace {

std::optional<std::string> readFile(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream s;
  s << in.rdbuf();
  if (in.bad()) return std::nullopt;
  return std::move(s).str();
}

// Writes through a temporary file and a rename, so an interrupted write never leaves a
// half-written file under the final name.
bool writeFileAtomically(const fs::path& p, std::string_view bytes) {
  fs::path tmp = p;
  tmp += ".tmp";
  {
    std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
    if (!out) return false;
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.flush();
    if (!out) {
      std::error_code ec;
      fs::remove(tmp, ec);
      return false;
    }
  }
  std::error_code ec;
  fs::rename(tmp, p, ec);
  if (ec) fs::remove(tmp, ec);
  return !ec;
}

uint32_t be32(const std::string& s, size_t at) {
  auto b = [&](size_t i) { return static_cast<uint32_t>(static_cast<unsigned char>(s[at + i])); };
  return (b(0) << 24) | (b(1) << 16) | (b(2) << 8) | b(3);
}

std::string timeStamp() {
  std::time_t t = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm tm{};
  localtime_r(&t, &tm);
  char buf[32];
  std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &tm);
  return buf;
}

}  // namespace

EnvLookup systemEnv() {
  return [](const char* name) -> std::optional<std::string> {
    const char* v = std::getenv(name);
    if (!v || !*v) return std::nullopt;
    return std::string(v);
  };
}

DataRoots resolveDataRoots(std::string_view override, const EnvLookup& env) {
  DataRoots r;
  auto home = env("HOME");
  r.fallback = home ? fs::path(*home) : fs::path("/tmp");
  if (!override.empty()) {
    r.primary = fs::path(std::string(override));
  } else if (auto x = env("XDG_DATA_HOME"); x && fs::path(*x).is_absolute()) {
    r.primary = fs::path(*x);
  } else {
    r.primary = r.fallback / ".local" / "share";
  }
  return r;
}

fs::path dataFolderUnder(const fs::path& root) { return root / "vaviza" / "data"; }

fs::path DataDirectory::file(std::string_view name) const { return folder / fs::path(std::u8string(name.begin(), name.end())); }

std::optional<DataDirectory> chooseDataDirectory(const DataRoots& roots) {
  std::error_code ec;
  fs::path primary = dataFolderUnder(roots.primary);
  fs::create_directories(primary, ec);
  {
    std::ofstream probe(primary / "1.txt", std::ios::binary | std::ios::trunc);
    if (probe) {
      probe.close();
      if (probe) return DataDirectory{roots.primary, primary, false};
    }
  }
  fs::path fallback = dataFolderUnder(roots.fallback);
  ec.clear();
  fs::create_directories(fallback, ec);
  if (fs::is_directory(fallback, ec)) return DataDirectory{roots.fallback, fallback, true};
  return std::nullopt;
}

fs::path programFile() {
  std::error_code ec;
  fs::path p = fs::read_symlink("/proc/self/exe", ec);
  return ec ? fs::path() : p;
}

fs::path programFolder() { return programFile().parent_path(); }

bool applyResetMarker(const fs::path& programFolder, const DataRoots& roots) {
  std::error_code ec;
  fs::path marker = programFolder / "run.ini";
  if (!fs::exists(fs::symlink_status(marker, ec))) return false;
  fs::remove(marker, ec);
  // A root that is, or lies inside, a vaviza folder (the home folder given as <root>/vaviza)
  // keeps that folder: removing it would take the whole root with it.
  auto holdsARoot = [&](const fs::path& v) {
    const fs::path folder = fs::weakly_canonical(v, ec);
    for (const fs::path& r : {roots.primary, roots.fallback}) {
      if (r.empty()) continue;
      const fs::path rel = fs::weakly_canonical(r, ec).lexically_relative(folder);
      if (!rel.empty() && *rel.begin() != "..") return true;
    }
    return false;
  };
  for (const fs::path& root : {roots.primary, roots.fallback}) {
    if (root.empty()) continue;
    fs::path v = root / "vaviza";
    auto st = fs::symlink_status(v, ec);
    if (ec || !fs::exists(st) || (!fs::is_symlink(st) && holdsARoot(v))) {
      ec.clear();
      continue;
    }
    // remove_all never follows a symbolic link: a link (at the top or inside) is unlinked.
    if (fs::is_symlink(st))
      fs::remove(v, ec);
    else
      fs::remove_all(v, ec);
    ec.clear();
  }
  return true;
}

std::optional<fs::path> carriedFolder(const fs::path& programFolder) {
  std::error_code ec;
  for (const fs::path& base : {programFolder, programFolder.parent_path()}) {
    fs::path c = base / "navrelo-data";
    if (fs::exists(c / kCarriedDatabase, ec)) return c;
  }
  // Installed: <prefix>/bin/navrelo carries its data in <prefix>/share/navrelo.
  fs::path installed = programFolder.parent_path() / "share" / "navrelo";
  if (fs::exists(installed / kCarriedDatabase, ec)) return installed;
  return std::nullopt;
}

std::optional<std::string> checkDatabaseFile(const fs::path& file) {
  std::error_code ec;
  auto size = fs::file_size(file, ec);
  if (ec) return std::string("无法读取文件");
  std::string head;
  {
    std::ifstream in(file, std::ios::binary);
    head.resize(100);
    if (!in.read(head.data(), 100)) return std::string("文件过短，不是完整的数据库");
  }
  if (std::memcmp(head.data(), "SQLite format 3\0", 16) != 0) return std::string("文件不是数据库格式");
  uint32_t pageSize = (static_cast<unsigned char>(head[16]) << 8) | static_cast<unsigned char>(head[17]);
  if (pageSize == 1) pageSize = 65536;
  if (pageSize < 512 || (pageSize & (pageSize - 1)) != 0) return std::string("数据库文件头已损坏");
  // The page count in the header is valid when the change counter matches its copy; in WAL mode
  // newer pages may still sit in the -wal file, so only a file without one is measured.
  fs::path wal = file;
  wal += "-wal";
  bool walPending = fs::exists(wal, ec) && fs::file_size(wal, ec) > 0;
  if (!walPending && be32(head, 24) == be32(head, 92)) {
    uint64_t need = static_cast<uint64_t>(be32(head, 28)) * pageSize;
    if (need == 0 || size < need) return std::string("文件被截断，不是完整的数据库");
  }
  if (size % pageSize != 0) return std::string("文件大小与数据库页不符");
  try {
    auto d = db::Database::open(file, db::Database::Mode::ReadOnly);
    if (!db::hasFullSchema(d)) return std::string("数据库缺少本软件的数据表");
    auto st = d.prepare("PRAGMA quick_check(1)");
    if (!st.step() || st.text(0) != "ok") return std::string("数据库内容已损坏");
  } catch (const db::DbError& e) {
    return std::string("数据库无法打开（") + e.what() + "）";
  }
  return std::nullopt;
}

std::string damagedDatabaseMessage(const fs::path& file, const std::string& problem) {
  return "数据库文件 " + file.string() + " 已损坏：" + problem + "。";
}

AppData openAppData(const StartOptions& o) {
  AppData a;
  try {
    EnvLookup env = o.env ? *o.env : systemEnv();
    DataRoots roots = resolveDataRoots(o.dataRoot, env);
    fs::path progDir = o.programFolder.empty() ? programFolder() : o.programFolder;
    a.resetDone = applyResetMarker(progDir, roots);
    auto dir = chooseDataDirectory(roots);
    if (!dir) {
      a.message = "无法创建数据文件夹 " + dataFolderUnder(roots.primary).string() + " 或 " +
                  dataFolderUnder(roots.fallback).string() + "。";
      return a;
    }
    a.dir = *dir;
    std::optional<fs::path> carried = o.carriedFolder.empty() ? carriedFolder(progDir) : o.carriedFolder;

    auto writeCarriedDatabase = [&](const fs::path& target) -> bool {
      if (!carried) {
        a.message = "找不到随程序附带的数据库（" + std::string(kCarriedDatabase) + "）。";
        return false;
      }
      auto block = readFile(*carried / kCarriedDatabase);
      auto bytes = block ? db::inflateBlock(*block) : std::nullopt;
      if (!bytes) {
        a.message = "随程序附带的数据库已损坏：" + (*carried / kCarriedDatabase).string() + "。";
        return false;
      }
      if (!writeFileAtomically(target, *bytes)) {
        a.message = "无法写入数据库文件 " + target.string() + "。";
        return false;
      }
      a.databaseWritten = true;
      return true;
    };

    std::error_code ec;
    fs::path dbFile = a.dir.file("newdata.dll");
    if (!fs::exists(dbFile, ec) && !writeCarriedDatabase(dbFile)) return a;

    fs::path page = a.dir.file(kCarriedOriginPage);
    if (!fs::exists(page, ec) && carried) {
      if (auto bytes = readFile(*carried / fs::path(std::u8string(u8"姓氏起源.htm")))) writeFileAtomically(page, *bytes);
    }

    if (auto problem = checkDatabaseFile(dbFile)) {
      if (!o.repair) {
        a.damaged = true;
        a.message = damagedDatabaseMessage(dbFile, *problem);
        return a;
      }
      fs::path kept = dbFile;
      kept += ".damaged-" + timeStamp();
      for (int i = 2; fs::exists(kept, ec); ++i) {
        kept = dbFile;
        kept += ".damaged-" + timeStamp() + "-" + std::to_string(i);
      }
      fs::rename(dbFile, kept, ec);
      if (ec) {
        a.damaged = true;
        a.message = damagedDatabaseMessage(dbFile, *problem) + "无法另存损坏的文件：" + ec.message();
        return a;
      }
      // The journal files belong to the damaged copy.
      for (const char* suffix : {"-wal", "-shm"}) {
        fs::path from = dbFile;
        from += suffix;
        if (!fs::exists(from, ec)) continue;
        fs::path to = kept;
        to += suffix;
        fs::rename(from, to, ec);
      }
      a.damagedCopy = kept;
      if (!writeCarriedDatabase(dbFile)) return a;
    }
    a.db = std::make_unique<db::Database>(db::Database::open(dbFile, db::Database::Mode::ReadWrite));
  } catch (const std::exception& e) {
    a.db.reset();
    if (a.message.empty()) a.message = e.what();
  }
  return a;
}

}  // namespace navrelo::app
