// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/session.h"

#include "app/data_directory.h"
#include "db/database.h"
#include "db/database_file.h"
#include "db/statements.h"
#include "numerology/score_report.h"

namespace navrelo::ui {

Session::Session(QObject* parent) : QObject(parent) {}
Session::~Session() = default;

// Dropping the cached services makes the next services() call read them from the new folder. If
// the new data is null or its folder is empty, dataDir_ keeps its previous value.
void Session::setAppData(std::unique_ptr<app::AppData> data) {
  app_ = std::move(data);
  services_.reset();
  if (app_ && !app_->dir.folder.empty()) dataDir_ = fromPath(app_->dir.folder);
}

// Null when there is no app data or its database did not open, so callers check before use.
db::Database* Session::database() const { return app_ && app_->db ? app_->db.get() : nullptr; }

std::filesystem::path Session::databaseFile() const {
  return database() ? app_->dir.file(db::kDatabaseFile) : std::filesystem::path();
}

std::filesystem::path Session::dataPath() const { return pathOf(dataDir_); }

// Loaded at the first call and cached until setAppData resets it. The returned reference stays
// valid until then.
const divination::ServiceHosts& Session::services() {
  if (!services_) services_ = divination::LoadServiceHosts(dataPath());
  return *services_;
}

void Session::loadSurnameOrigin(const QString& surname) {
  // Cleared first, so without a database, or after a DbError, the origin is empty. The error text
  // goes to the status line.
  surnameOrigin_.clear();
  db::Database* d = database();
  if (!d) return;
  try {
    surnameOrigin_ = QString::fromStdString(db::surnameOriginText(*d, noSpaces(surname).toStdString()));
  } catch (const db::DbError& e) {
    requestStatus(QString::fromUtf8("读取姓氏起源失败：") + QString::fromUtf8(e.what()));
  }
}

numerology::ReportContext Session::reportContext() const {
  numerology::ReportContext ctx;
  ctx.dataFolder = dataPath();
  ctx.db = database();
  // Uses the stored current surname, not surnameText(), so the profile source is not consulted
  // here.
  ctx.surname = currentSurname_.toStdString();
  ctx.surnameOrigin = surnameOrigin_.toStdString();
  ctx.gender = genderText().toStdString();
  return ctx;
}

QString noSpaces(QString t) {
  t.remove(QLatin1Char(' '));
  t.remove(QChar(0x3000));
  return t;
}

// UTF-32 conversion keeps non-ASCII folder names intact in both directions.
std::filesystem::path pathOf(const QString& p) { return std::filesystem::path(p.toStdU32String()); }
QString fromPath(const std::filesystem::path& p) { return QString::fromStdU32String(p.u32string()); }

}  // namespace navrelo::ui
