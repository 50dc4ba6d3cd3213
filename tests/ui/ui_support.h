// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Shared by the window tests: a MessageService that records every box and answers from
// queues, and small lookups by objectName.
#include <QApplication>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <optional>
#include <vector>

#include "db/database.h"
#include "ui/message_service.h"

namespace navrelo::ui::testing {

struct Shown {
  QString kind;  // "info", "warning", "confirm", "ask", "save"
  QString text;
  QString title;
  QPointer<QWidget> parent;  // the window the box belongs to
  QString suggested;         // a save dialog's starting path
};

class RecordingMessages : public MessageService {
 public:
  RecordingMessages() { MessageService::install(this); }
  ~RecordingMessages() override { MessageService::install(nullptr); }

  void information(QWidget* parent, const QString& text, const QString& title) override {
    shown.push_back({QStringLiteral("info"), text, title, parent});
  }
  void warning(QWidget* parent, const QString& text, const QString& title) override {
    shown.push_back({QStringLiteral("warning"), text, title, parent});
  }
  bool confirm(QWidget* parent, const QString& text, const QString& title) override {
    shown.push_back({QStringLiteral("confirm"), text, title, parent});
    if (confirms.empty()) return true;
    bool a = confirms.front();
    confirms.pop_front();
    return a;
  }
  std::optional<QString> askText(QWidget* parent, const QString& title, const QString& prompt,
                                 const QString&) override {
    shown.push_back({QStringLiteral("ask"), prompt, title, parent});
    if (answers.empty()) return std::nullopt;
    auto a = answers.front();
    answers.pop_front();
    return a;
  }
  QString saveFileName(QWidget* parent, const QString& title, const QString& filter, const QString& suffix,
                       const QString& suggested) override {
    shown.push_back({QStringLiteral("save"), filter + QLatin1Char('|') + suffix, title, parent, suggested});
    if (files.empty()) return {};
    QString f = files.front();
    files.pop_front();
    return f;
  }

  QStringList texts() const {
    QStringList out;
    for (const auto& s : shown) out << s.text;
    return out;
  }
  QString last() const { return shown.empty() ? QString() : shown.back().text; }
  void clear() { shown.clear(); }

  std::vector<Shown> shown;
  std::deque<bool> confirms;
  std::deque<std::optional<QString>> answers;
  std::deque<QString> files;
};

template <class T>
T* child(QObject* root, const char* utf8Name) {
  T* w = root->findChild<T*>(QString::fromUtf8(utf8Name));
  if (!w) qWarning("missing control %s", utf8Name);
  return w;
}

}  // namespace navrelo::ui::testing

#include <QElapsedTimer>
#include <QTimer>
#include <chrono>
#include <condition_variable>
#include <mutex>

#include "ui/main_window.h"

namespace navrelo::ui::testing {

// One data folder per test program: the database is written once and shared by its tests.
inline QString sharedDataRoot() {
  static QTemporaryDir dir;
  return dir.path();
}

inline MainWindowOptions testOptions(const QString& root = sharedDataRoot()) {
  MainWindowOptions o;
  o.dataRoot = root;
  o.desktopShortcut = false;
  return o;
}

// Options for a window whose data folder and program folder are both `dir`.
inline MainWindowOptions isolatedOptions(const QString& dir) {
  MainWindowOptions o = testOptions(dir);
  o.programDir = dir;
  return o;
}

// Shows the window and waits for the first-activated sequence.
inline bool startWindow(MainWindow& w) {
  w.show();
  return QTest::qWaitFor([&] { return w.startupDone(); }, 60000) && w.database() != nullptr;
}

// A door that work waits at until the test opens it, so the work is still pending for as long
// as the test needs to look, with no sleeps. The wait gives up after a minute, so work that wrongly
// runs on the window thread ends (and its test fails on the order it sees) instead of hanging.
class Gate {
 public:
  void open() {
    std::lock_guard<std::mutex> lk(m_);
    open_ = true;
    cv_.notify_all();
  }
  void wait() {
    std::unique_lock<std::mutex> lk(m_);
    cv_.wait_for(lk, std::chrono::minutes(1), [this] { return open_; });
  }

 private:
  std::mutex m_;
  std::condition_variable cv_;
  bool open_ = false;
};

// Counts the turns of the window thread's event loop: a zero-interval timer fires once per turn.
// A count that grows while work is pending shows the loop kept turning meanwhile.
class LoopTurns {
 public:
  LoopTurns() {
    QObject::connect(&timer_, &QTimer::timeout, [this] { ++turns_; });
    timer_.start(0);
  }
  int count() const { return turns_; }

 private:
  QTimer timer_;
  int turns_ = 0;
};

// Holds every statement a worker thread prepares whose SQL contains `sqlPart` until open() (or
// the end of the scope): the work stays pending for as long as the test looks. The window
// thread's own statements are never held.
class HeldReads {
 public:
  explicit HeldReads(std::string sqlPart)
      : fault_([gate = gate_, reached = reached_, part = std::move(sqlPart), window = QThread::currentThread()](
                   std::string_view sql, db::FaultAt at) {
          if (at == db::FaultAt::Prepare && QThread::currentThread() != window &&
              sql.find(part) != std::string_view::npos) {
            ++*reached;
            gate->wait();
          }
          return 0;
        }) {}
  ~HeldReads() { open(); }
  HeldReads(const HeldReads&) = delete;
  HeldReads& operator=(const HeldReads&) = delete;
  void open() { gate_->open(); }
  // How many statements reached the hold (they wait there until open()).
  int reached() const { return reached_->load(); }

 private:
  std::shared_ptr<Gate> gate_ = std::make_shared<Gate>();
  std::shared_ptr<std::atomic<int>> reached_ = std::make_shared<std::atomic<int>>(0);
  db::ScopedReadFault fault_;
};

}  // namespace navrelo::ui::testing
