// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/dbus_system_control.h"

#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>

#include "platform/world_time.h"

namespace navrelo::platform {

namespace {
// Long enough for the user to answer the system's permission prompt.
constexpr int kCallTimeoutMs = 5 * 60 * 1000;
}  // namespace

// The connection is held by value; the header's default is the system bus.
DbusSystemControl::DbusSystemControl(QDBusConnection bus) : bus_(std::move(bus)) {}

// Without a connection, done runs at once, before call returns, with the bus error or a fixed
// text. Otherwise the call is asynchronous with a five-minute timeout, and interactive
// authorization lets the system prompt the user.
void DbusSystemControl::call(const QString& service, const QString& path, const QString& interface,
                             const QString& method, const QList<QVariant>& args, Done done) {
  if (!bus_.isConnected()) {
    const QString why = bus_.lastError().message();
    done({false, (why.isEmpty() ? QStringLiteral("无法连接系统总线") : why).toStdString()});
    return;
  }
  QDBusMessage msg = QDBusMessage::createMethodCall(service, path, interface, method);
  msg.setArguments(args);
  msg.setInteractiveAuthorizationAllowed(true);
  // The watcher is its own receiver context, so the handler lives as long as it does. The lambda
  // owns done, and deleteLater frees the watcher after answering.
  auto* watcher = new QDBusPendingCallWatcher(bus_.asyncCall(msg, kCallTimeoutMs));
  QObject::connect(watcher, &QDBusPendingCallWatcher::finished, watcher,
                   [done = std::move(done)](QDBusPendingCallWatcher* w) {
                     const QDBusPendingReply<> reply = *w;
                     if (reply.isError()) {
                       const QDBusError e = reply.error();
                       // Prefers the error's message and falls back to its name when the message
                       // is empty.
                       done({false, (e.message().isEmpty() ? e.name() : e.message()).toStdString()});
                     } else {
                       done({true, {}});
                     }
                     w->deleteLater();
                   });
}

// An invalid moment fails without touching the bus. Seconds are scaled to microseconds, so 1 s
// sends 1000000, with relative false for an absolute time.
void DbusSystemControl::setLocalTime(const calendar::Moment& local, Done done) {
  const auto utc = utcOfLocal(local);
  if (!utc) {
    done({false, "日期或时间无效"});
    return;
  }
  // SetTime(usec_utc, relative, interactive)
  call(QStringLiteral("org.freedesktop.timedate1"), QStringLiteral("/org/freedesktop/timedate1"),
       QStringLiteral("org.freedesktop.timedate1"), QStringLiteral("SetTime"),
       {QVariant::fromValue(qint64(*utc) * 1000000), false, true}, std::move(done));
}

// The single argument asks for an interactive permission prompt.
void DbusSystemControl::powerOff(Done done) {
  // PowerOff(interactive)
  call(QStringLiteral("org.freedesktop.login1"), QStringLiteral("/org/freedesktop/login1"),
       QStringLiteral("org.freedesktop.login1.Manager"), QStringLiteral("PowerOff"), {true}, std::move(done));
}

}  // namespace navrelo::platform
