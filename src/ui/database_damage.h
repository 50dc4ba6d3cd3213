// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A read that meets a damaged newdata.dll — on the window thread or on a worker with a
// connection of its own — reports it here instead of showing an empty list; the main window
// answers with one message that offers the repair.
#include <QString>
#include <functional>
#include <string>

#include "domain/result.h"

namespace navrelo::ui {

// Set by the main window (window thread); an empty function removes it.
void setDatabaseDamageHandler(std::function<void(const QString& message)> handler);
// From any thread: the handler runs on the window thread, queued.
void reportDatabaseDamage(const std::string& message);

// The one way a window shows a failure the core returned (window thread): damage goes to the
// main window's handler, which offers the repair; any other failure — or damage with no handler
// set (a window on its own) — to `show`, the window's own message.
void ShowFailure(const Error& why, const std::function<void(const QString& message)>& show);

}  // namespace navrelo::ui
