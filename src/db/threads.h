// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// How the connections a process opens may be used across threads. Shared (the default): each
// connection is serialized, every SQLite call takes its mutex, so threads may share it.
// OneThread: each connection is used by one thread at a time, so calls skip the mutexes
// (DatabaseLock then does nothing). The command line, which starts no thread, sets OneThread
// for its whole process; the window keeps Shared for its main connection, which workers share,
// and opens the connections its workers own alone with OpenForThisThread.
#include <filesystem>

#include "db/database.h"

namespace navrelo::db {

enum class Threads { Shared, OneThread };
// Applies to connections opened afterwards.
void SetConnectionThreads(Threads threads);
// Opens a connection without mutexes whatever the process's setting: for one opened, used and
// closed by the calling thread within one call, never handed to another.
Database OpenForThisThread(const std::filesystem::path& file, Database::Mode mode);

}  // namespace navrelo::db
