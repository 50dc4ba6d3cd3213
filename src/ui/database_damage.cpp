// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/database_damage.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <mutex>

namespace navrelo::ui {

namespace {
// The handler is a function-local static, built once on first use; every read or write of it
// happens under handlerMutex.
std::mutex handlerMutex;
std::function<void(const QString&)>& handler() {
  static std::function<void(const QString&)> h;
  return h;
}
}  // namespace

void setDatabaseDamageHandler(std::function<void(const QString& message)> h) {
  std::lock_guard<std::mutex> lk(handlerMutex);
  handler() = std::move(h);
}

void reportDatabaseDamage(const std::string& message) {
  QCoreApplication* app = QCoreApplication::instance();
  if (!app) return;
  const QString text = QString::fromStdString(message);
  QMetaObject::invokeMethod(
      app,
      [text] {
        // The handler is copied under the lock and called outside it, so a handler that itself
        // calls setDatabaseDamageHandler cannot deadlock on handlerMutex.
        std::function<void(const QString&)> h;
        {
          std::lock_guard<std::mutex> lk(handlerMutex);
          h = handler();
        }
        if (h) h(text);
      },
      Qt::QueuedConnection);
}

void ShowFailure(const Error& why, const std::function<void(const QString&)>& show) {
  bool handled = false;
  // Only Damaged failures look for a handler; with none set, damage falls through to `show` like
  // any other failure.
  if (why.cause == Cause::Damaged) {
    std::lock_guard<std::mutex> lk(handlerMutex);
    handled = static_cast<bool>(handler());
  }
  if (handled) reportDatabaseDamage(why.message);
  else if (show) show(QString::fromStdString(why.message));
}

}  // namespace navrelo::ui
