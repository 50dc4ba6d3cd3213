// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The computer's clock and power through systemd's services on the system bus:
// org.freedesktop.timedate1 SetTime and org.freedesktop.login1 PowerOff. Both calls let the
// system ask the user for permission (polkit), run asynchronously and answer on the GUI thread.
#include <QDBusConnection>
#include <QString>

#include "clock/system_control.h"

namespace navrelo::platform {

class DbusSystemControl : public clock::SystemControl {
 public:
  explicit DbusSystemControl(QDBusConnection bus = QDBusConnection::systemBus());
  void setLocalTime(const calendar::Moment& local, Done done) override;
  void powerOff(Done done) override;

 private:
  void call(const QString& service, const QString& path, const QString& interface, const QString& method,
            const QList<QVariant>& args, Done done);
  QDBusConnection bus_;
};

}  // namespace navrelo::platform
