// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// How the connections a process opens may be used across threads. Shared (the default): each
// connection is serialized, every SQLite call takes its mutex, so threads may share it.
// OneThread: each connection is used by one thread at a time, so calls skip the mutexes
// (DatabaseLock then does nothing). The command line, which starts no thread, sets OneThread
// for its whole process; the window keeps Shared, its connection being shared with workers.

namespace navrelo::db {

enum class Threads { Shared, OneThread };
// Applies to connections opened afterwards.
void SetConnectionThreads(Threads threads);

}  // namespace navrelo::db
