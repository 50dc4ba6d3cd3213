// SPDX-License-Identifier: GPL-3.0-or-later
// The D-Bus system control against stand-ins for timedate1 and login1 on a private bus of its
// own (a dbus-daemon started by the test), never the system bus.
#include <QDBusConnection>
#include <QDBusContext>
#include <QDBusMessage>
#include <QProcess>
#include <QtTest>

#include "clock/date_time_text.h"
#include "platform/dbus_system_control.h"

using namespace navrelo;

// Exported on the private bus with all of its slots. SetTime stores its arguments before any error
// reply, so even a refused call leaves behind what was sent.
class FakeTimedate : public QObject, protected QDBusContext {
  Q_OBJECT
  Q_CLASSINFO("D-Bus Interface", "org.freedesktop.timedate1")
 public:
  // Microseconds since the epoch in UTC, as received in the call.
  qlonglong usec = 0;
  // The defaults are the opposite of what the test expects, so the later checks prove that false
  // and true were actually sent.
  bool relative = true, interactive = false;
  bool refuse = false;
 public slots:
  void SetTime(qlonglong usecUtc, bool rel, bool inter) {
    usec = usecUtc;
    relative = rel;
    interactive = inter;
    // sendErrorReply, from QDBusContext, turns this call into a D-Bus error with that name and
    // message; the client reports the message text.
    if (refuse) sendErrorReply(QStringLiteral("org.freedesktop.timedate1.AutomaticTimeSyncEnabled"),
                               QStringLiteral("Automatic time synchronization is enabled"));
  }
};

// Counts PowerOff calls and keeps the interactive flag of the last one.
class FakeLogin : public QObject, protected QDBusContext {
  Q_OBJECT
  Q_CLASSINFO("D-Bus Interface", "org.freedesktop.login1.Manager")
 public:
  int calls = 0;
  bool interactive = false;
 public slots:
  void PowerOff(bool inter) {
    ++calls;
    interactive = inter;
  }
};

class DbusSystemControlTest : public QObject {
  Q_OBJECT
  QProcess daemon_;
  QString address_;

 private slots:
  // Starts a session-configured dbus-daemon in the foreground that prints its address on stdout.
  // The first line read is that address. The whole case is skipped if the program cannot start.
  void initTestCase() {
    daemon_.start(QStringLiteral("dbus-daemon"), {"--session", "--nofork", "--print-address=1"});
    if (!daemon_.waitForStarted(5000)) QSKIP("dbus-daemon is not installed");
    QVERIFY(daemon_.waitForReadyRead(5000));
    address_ = QString::fromUtf8(daemon_.readLine()).trimmed();
    QVERIFY(!address_.isEmpty());
  }
  // Killing and then waiting keeps the daemon from outliving the test run.
  void cleanupTestCase() {
    daemon_.kill();
    daemon_.waitForFinished(5000);
  }

  void callsTheServicesAndReportsTheirAnswers() {
    // A fixed zone makes local time convert to UTC at a known offset, as the example below traces.
    qputenv("TZ", "Asia/Shanghai");
    // The server and client use separate named connections to the same daemon, so every call
    // really crosses the bus.
    QDBusConnection server = QDBusConnection::connectToBus(address_, QStringLiteral("server"));
    QVERIFY(server.isConnected());
    FakeTimedate timedate;
    FakeLogin login;
    QVERIFY(server.registerService(QStringLiteral("org.freedesktop.timedate1")));
    QVERIFY(server.registerService(QStringLiteral("org.freedesktop.login1")));
    QVERIFY(server.registerObject(QStringLiteral("/org/freedesktop/timedate1"), &timedate, QDBusConnection::ExportAllSlots));
    QVERIFY(server.registerObject(QStringLiteral("/org/freedesktop/login1"), &login, QDBusConnection::ExportAllSlots));

    platform::DbusSystemControl control(QDBusConnection::connectToBus(address_, QStringLiteral("client")));
    std::vector<clock::SystemResult> answers;
    auto record = [&](const clock::SystemResult& r) { answers.push_back(r); };

    control.setLocalTime({2026, 12, 13, 1, 25, 30}, record);
    // Replies come back asynchronously, so QTRY waits for the callback.
    QTRY_COMPARE(answers.size(), size_t(1));
    QVERIFY(answers[0].ok);
    // 2026-12-13 01:25:30 in Beijing is 2026-12-12 17:25:30 UTC.
    QCOMPARE(timedate.usec, clock::secondsOf({2026, 12, 12, 17, 25, 30}) * 1000000);
    QVERIFY(!timedate.relative && timedate.interactive);

    timedate.refuse = true;
    control.setLocalTime({2026, 12, 13, 1, 25, 30}, record);
    QTRY_COMPARE(answers.size(), size_t(2));
    QVERIFY(!answers[1].ok);
    QCOMPARE(answers[1].error, std::string("Automatic time synchronization is enabled"));

    // 30 February cannot be a date. The plain QCOMPARE, with no wait, shows the failure is
    // delivered before setLocalTime returns, without any bus call.
    control.setLocalTime({2026, 2, 30, 1, 0, 0}, record);
    QCOMPARE(answers.size(), size_t(3));
    QVERIFY(!answers[2].ok);

    control.powerOff(record);
    QTRY_COMPARE(answers.size(), size_t(4));
    QVERIFY(answers[3].ok);
    QCOMPARE(login.calls, 1);
    QVERIFY(login.interactive);

    // No one answering: a failure with the bus's reason.
    server.unregisterService(QStringLiteral("org.freedesktop.login1"));
    // With the login1 name released, the daemon itself answers with an error, and its text must
    // reach the callback.
    control.powerOff(record);
    QTRY_COMPARE(answers.size(), size_t(5));
    QVERIFY(!answers[4].ok);
    QVERIFY(!answers[4].error.empty());
  }
};

QTEST_MAIN(DbusSystemControlTest)
#include "dbus_system_control_test.moc"
