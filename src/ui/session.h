// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The state of one run of the desktop application, shared by the main window's pages and the
// windows it opens: the data folder and its database, the current surname and name, the
// favourable element, the surname origin and the outside services. Pages reach the window only
// through the requests below, which the main window routes (show a page, write the status line,
// open a window, show a score report).
#include <QObject>
#include <QString>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "divination/services.h"
#include "domain/mode.h"

namespace navrelo::app { struct AppData; }
namespace navrelo::db { class Database; }
namespace navrelo::numerology { struct ReportContext; }

namespace navrelo::ui {

// Auxiliary windows the main window opens or resolves list actions against. The windows of
// this kind register a factory (see window_registry.cpp).
enum class AuxWindow {
  NameAttributes,    // NameAttributesWindow, list 超级列表框查看各名字属性
  SuperFilter,       // SuperFilterWindow, 超级列表框超级生成
  NumerologyFilter,  // NumerologyFilterWindow, 超级列表框超吉生成
  Poetry,            // PoetryModeWindow, 超级列表框3
  EnglishName,
  Nickname,
  LunarClock,
  Skin,
};

// Page indexes of 高级选择夹1; a naming mode's list page is where the mode table puts it.
enum Page {
  PageModes = 0,
  PageProfile = 1,
  PageChartQuery = 2,
  PageFortune = 3,
  PageTools = 4,
  PageHighScore = domain::resultPageOf(domain::NameMode::HighScore),
  PageCombination = domain::resultPageOf(domain::NameMode::Combination),
  PageClassic = domain::resultPageOf(domain::NameMode::Classic),
  PageZiWei = 8,
  PageCelebrity = domain::resultPageOf(domain::NameMode::Celebrity),
  PageBirthChart = 10,
  PageScoring = 11,
  PageCount = 12,
};

// The birth moment as the profile page holds it (its date boxes' texts).
struct BirthInput {
  QString year, month, day, hour, minute;
  bool lateZiNextDay = false;  // 选择框1
  QString gender;              // "男" or "女" of the profile; empty: not known
};

class Session : public QObject {
  Q_OBJECT
 public:
  explicit Session(QObject* parent = nullptr);
  ~Session() override;

  // ---- data ----
  void setAppData(std::unique_ptr<app::AppData> data);
  // The open connection of the GUI thread (null when the start could not open it). Workers
  // open their own connection on databaseFile().
  db::Database* database() const;
  std::filesystem::path databaseFile() const;
  QString dataDirectory() const { return dataDir_; }
  std::filesystem::path dataPath() const;
  // The outside services, read from the data folder once, at their first use.
  const divination::ServiceHosts& services();

  // ---- program state ----
  // The text of 编辑框姓氏 (spaces removed), from the profile page.
  QString surnameText() const { return surnameSource_ ? surnameSource_() : currentSurname_; }
  void setSurnameSource(std::function<QString()> f) { surnameSource_ = std::move(f); }
  // "男" or "女" as the profile page shows it (names are judged for that child); empty: unknown.
  QString genderText() const { return genderSource_ ? genderSource_() : QString(); }
  void setGenderSource(std::function<QString()> f) { genderSource_ = std::move(f); }
  // Whether the profile page's "生成时跳过品质不合格的名字" is ticked (pair runs skip 慎用 names).
  bool skipCaution() const { return skipCautionSource_ ? skipCautionSource_() : false; }
  void setSkipCautionSource(std::function<bool()> f) { skipCautionSource_ = std::move(f); }
  QString currentSurname() const { return currentSurname_; }
  void setCurrentSurname(const QString& s) { currentSurname_ = s; }
  QString currentName() const { return currentName_; }
  void setCurrentName(const QString& s) { currentName_ = s; }
  QString favourableElements() const { return favourable_; }
  void setFavourableElements(const QString& s) { favourable_ = s; }
  QString surnameOrigin() const { return surnameOrigin_; }
  void setSurnameOrigin(const QString& s) { surnameOrigin_ = s; }
  // Reads the origin text of `surname` on the GUI thread's connection (one indexed row).
  void loadSurnameOrigin(const QString& surname);
  numerology::ReportContext reportContext() const;

  // ---- requests routed by the main window ----
  void requestPage(int page) { emit pageRequested(page); }
  void requestStatus(const QString& text) { emit statusRequested(text); }
  void requestWindow(AuxWindow kind) { emit windowRequested(kind); }
  void requestScoreReport(const QString& fullName) { emit scoreReportRequested(fullName); }
  // The profile was saved or loaded: pages that copy the birth date refresh.
  void announceBirth(const BirthInput& birth, const QString& surname) { emit birthChanged(birth, surname); }

 signals:
  void pageRequested(int page);
  void statusRequested(const QString& text);
  void windowRequested(navrelo::ui::AuxWindow kind);
  void scoreReportRequested(const QString& fullName);
  void birthChanged(const navrelo::ui::BirthInput& birth, const QString& surname);

 private:
  std::unique_ptr<app::AppData> app_;
  QString dataDir_;
  std::optional<divination::ServiceHosts> services_;
  QString currentSurname_;
  QString currentName_;
  QString favourable_;
  QString surnameOrigin_;
  std::function<QString()> surnameSource_;
  std::function<QString()> genderSource_;
  std::function<bool()> skipCautionSource_;
};

// Text without ASCII and ideographic spaces.
QString noSpaces(QString text);
std::filesystem::path pathOf(const QString& path);
QString fromPath(const std::filesystem::path& path);

}  // namespace navrelo::ui
