// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A window environment for Qt tests: records messages, answers confirmations from a script,
// and keeps the database in a temp folder.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QStringList>
#include <QTest>
#include <deque>
#include <memory>

#include "db/database.h"
#include "db/schema.h"
#include "db/statements.h"
#include "support/temp_folder.h"
#include "ui/window_env.h"

namespace navrelo::tests {

struct UiEnv {
  TempFolder tmp;
  std::shared_ptr<ui::WindowEnv> env = std::make_shared<ui::WindowEnv>();
  QStringList messages;       // "title|text"
  std::deque<bool> answers;   // confirmations, in order; empty -> OK
  QStringList asked;          // texts of the confirmations
  QString surname = QStringLiteral("张");
  QString modeRadio = QStringLiteral("单选框经典模式");
  QStringList reports, clipboard, urls;
  QString savePath;
  QList<QPointer<QWidget>> owners;  // the widget each box or dialog was asked from, in order
  int favouritesShown = 0, minimised = 0, mainShown = 0;

  UiEnv() {
    std::filesystem::create_directories(tmp.path() / "data");
    env->databasePath = (tmp.path() / "data" / "newdata.dll").string();
    env->dataDirectory = (tmp.path() / "data").string();
    {
      db::Database d = db::Database::open(env->databasePath);
      db::createSchema(d);
    }
    env->surname = [this] { return surname; };
    env->mainModeRadio = [this] { return modeRadio; };
    env->message = [this](const QString& t, const QString& x, ui::MsgIcon, QWidget* from) {
      messages << t + QLatin1Char('|') + x;
      owners << from;
    };
    env->confirm = [this](const QString& t, const QString& x, QWidget* from) {
      asked << t + QLatin1Char('|') + x;
      owners << from;
      if (answers.empty()) return true;
      bool a = answers.front();
      answers.pop_front();
      return a;
    };
    env->saveFileName = [this](const QString&, const QString&, QWidget* from) {
      owners << from;
      return savePath;
    };
    env->scoreReport = [this](const QString& n) { reports << n; };
    env->showFavourites = [this] { ++favouritesShown; };
    env->minimizeMainWindow = [this] { ++minimised; };
    env->showMainWindow = [this] { ++mainShown; };
    env->openUrl = [this](const QString& u) { urls << u; };
    env->setClipboard = [this](const QString& t) { clipboard << t; };
  }

  db::Database open() { return db::Database::open(env->databasePath); }

  // Stores a name row: elements/strokes/kangxi/grids/pinyin as given.
  void addName(const std::string& name, int score, const std::string& elements,
               const std::string& strokes = "7-3-4", const std::string& kangxi = "7-3-4",
               const std::string& pinyin = "zhang zi han ", const std::string& grids = "8,10,7,5,14",
               const std::string& mode = "经典", const std::string& surname = "张") {
    db::Database d = open();
    db::NameRecord r{name, pinyin, elements, strokes, kangxi, grids, score, mode, surname};
    db::insertName(d, r);
  }
};

// Waits (processing events) until cond holds or ms pass.
template <class F>
bool waitFor(F cond, int ms = 5000) {
  QElapsedTimer t;
  t.start();
  while (!cond()) {
    if (t.elapsed() > ms) return false;
    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    QTest::qWait(5);
  }
  return true;
}

// A named control of a window; a missing one ends the test program (the name is the contract).
template <class T>
T* child(QObject* w, const char* name) {
  T* c = w->findChild<T*>(QString::fromUtf8(name));
  if (!c) qFatal("missing control %s", name);
  return c;
}

}  // namespace navrelo::tests
