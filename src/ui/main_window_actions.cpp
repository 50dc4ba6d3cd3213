// Handlers of MainWindow: start-up, profile page, generation pages, scoring and chart pages.
// Each reads its controls, calls core and writes the results back.
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDateTime>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTextCursor>
#include <QTextEdit>
#include <QTreeWidget>
#include <QUrl>

#include "app/data_directory.h"
#include "chart/birth_chart.h"
#include "chart/chart_page.h"
#include "chart/online_query.h"
#include "db/database.h"
#include "db/statements.h"
#include "divination/http.h"
#include "divination/services.h"
#include "generation/candidate.h"
#include "generation/element_demand.h"
#include "generation/run.h"
#include "generation/storage.h"
#include "names/export.h"
#include "names/favourites.h"
#include "names/name_lists.h"
#include "numerology/characters.h"
#include "numerology/grids.h"
#include "numerology/score_report.h"
#include "profile/baby_profile.h"
#include "profile/validation.h"
#include "text/gbk.h"
#include "text/utf8.h"
#include "tools/dictionary.h"
#include "ui/background_run.h"
#include "ui/html_view.h"
#include "ui/main_window.h"
#include "ui/message_service.h"
#include "ui/name_list.h"
#include "ui/score_report_window.h"
#include "ui/waiting_panel.h"
#include "ui/skins/skin.h"

namespace navrelo::ui {

namespace {
// Wraps a UTF-8 literal in a QString. Every Chinese literal in this file passes through it, so
// none of them is read as Latin-1.
QString s(const char* utf8) { return QString::fromUtf8(utf8); }
// Turns a UTF-8 std::string from the core libraries into a QString. It is the inverse of u.
QString q(const std::string& utf8) { return QString::fromStdString(utf8); }
// Gives the core calls UTF-8 bytes; every profile, name and surname sent to core goes through
// here.
std::string u(const QString& t) { return t.toStdString(); }
QString noSpaces(QString t) {
  t.remove(QLatin1Char(' '));
  // U+3000 is the space a Chinese input method types, so removing only ASCII spaces would leave it
  // in names.
  t.remove(QChar(0x3000));
  return t;
}
// Converts through UTF-32 so that non-ASCII folder names survive whatever the platform's narrow
// encoding is. fromPath below is the exact reverse.
std::filesystem::path pathOf(const QString& p) { return std::filesystem::path(p.toStdU32String()); }
QString fromPath(const std::filesystem::path& p) { return QString::fromStdU32String(p.u32string()); }

// The hint shown in status pane 2 at creation and put back into tipLabel_ whenever a generation
// mode is chosen.
const char* kTip = "提示：双击名字可以看到详细解释  右键点击可以使用更多的功能";
}  // namespace

// ---------------------------------------------------------------- data and state

db::Database* MainWindow::database() const { return app_ && app_->db ? app_->db.get() : nullptr; }

// Bundles the data folder, the open database (null when none), the current surname and its loaded
// origin text. Score reports, favourites and the chart score all read this context. The origin may
// still be empty while the background read at start-up is running.
numerology::ReportContext MainWindow::reportContext() const {
  numerology::ReportContext ctx;
  ctx.dataFolder = pathOf(dataDir_);
  ctx.db = database();
  ctx.surname = u(currentSurname_);
  ctx.surnameOrigin = u(surnameOriginText_);
  return ctx;
}

// Re-reads the host table from the data folder on every call, so edits to that folder take effect
// without a restart. A key other than the three listed gives an empty string.
std::string MainWindow::serviceHost(const char* key) const {
  const auto hosts = divination::ServiceHostsOf(pathOf(dataDir_));
  const std::string k = key;
  if (k == "search") return hosts.search;
  if (k == "dictionary") return hosts.dictionary;
  if (k == "fortune3") return hosts.fortune3;
  return {};
}

// Maps only the four result-page constants to their trees. Any other index yields null, which
// onRunRows checks before appending.
QTreeWidget* MainWindow::listOfPage(int page) const {
  switch (page) {
    case PageHighScore: return highList_;
    case PageCombination: return combinationList_;
    case PageClassic: return classicList_;
    case PageCelebrity: return celebrityList_;
    default: return nullptr;
  }
}

// ---------------------------------------------------------------- start-up

void MainWindow::onCreated() {
  // The title is set here, before the data folder is opened.
  setWindowTitle(s("Navrelo取名软件 v38  2016.01.25升级"));
  move(50, 50);
  resize(793, 598);
  showPage(PageModes);
  // Pane 2 holds the double-click and right-click hint from the start.
  status2_->setText(s(kTip));
  exportBar_->hide();
  // The form defaults give the first favourable element; 保存设置 recomputes it.
  recomputeFavourable();
  // An empty surname box at creation points the user to page 1 through the status line.
  if (surnameText().isEmpty()) setStatusText(s("正在设置宝宝相关信...."));
  showPage(PageModes);
}

// Opens the data folder synchronously with the configured root. programFolder is filled only when
// one was given, so openAppData otherwise uses its own default.
void MainWindow::openData(bool repair) {
  app::StartOptions o;
  o.dataRoot = u(options_.dataRoot);
  o.repair = repair;
  if (!options_.programDir.isEmpty()) o.programFolder = pathOf(options_.programDir);
  auto a = std::make_unique<app::AppData>(app::openAppData(o));
  // The repair question is asked only on a first attempt whose open failed because the file is
  // damaged. Accepting recurses once with repair=true, and that call cannot ask again because the
  // condition needs !repair. Declining keeps the failed result.
  if (a->damaged && !a->ok() && !repair) {
    // A damaged newdata.dll: offer to set it aside and restore the carried copy.
    const QString text = q(a->message) + s("\n\n是否用软件自带的数据库替换它？（原文件将被保留为备份）");
    if (messages().confirm(this, text, s("特别提示"))) {
      openData(true);
      return;
    }
  }
  // app_ takes ownership even when the open failed. database() then returns null, because app_->db
  // is empty.
  app_ = std::move(a);
  // dataDir_ changes only when a folder was actually resolved, so an earlier value survives a
  // failed open.
  if (!app_->dir.folder.empty()) dataDir_ = fromPath(app_->dir.folder);
  if (!app_->resetMessage.empty()) setStatusText(q(app_->resetMessage));
  // The report depends on the case. A repair that succeeded and kept a backup copy shows its
  // message in the status line. A failure after a repair, or while the folder is busy, raises a
  // warning box. Any other failure not caused by damage goes to the status line. A declined damage
  // prompt adds nothing further.
  if (repair && app_->ok() && !app_->damagedCopy.empty()) setStatusText(q(app_->message));
  else if (!app_->ok() && (repair || app_->busy))
    messages().warning(this, q(app_->message), s("特别提示"));
  else if (!app_->ok() && !app_->damaged && !app_->message.empty())
    setStatusText(q(app_->message));
}

// Sets startupDone_ at entry, so a second call returns at once even when the first one stopped
// early for lack of a database.
void MainWindow::runFirstActivated() {
  if (startupDone_) return;
  startupDone_ = true;
  openData(false);
  // The remembered skin is applied before the profile loads, and only when a data folder is known.
  if (!dataDir_.isEmpty()) applySkin(rememberedSkin(dataDir_));
  loadProfile();
  // The surname and origin steps below need a database connection, so they are skipped when there
  // is none.
  if (!database()) return;  // no connection: the rest is skipped, as a failed open is silent
  // Taken after loadProfile, so it is the surname saved on disk when one was loaded.
  currentSurname_ = surnameText();
  // The origin of the surname loads in the background; nothing waits for it.
  const std::string surname = u(currentSurname_);
  db::Database* d = database();
  // The thread reads under databaseLock_ and turns any exception into empty text. It hands the
  // result back through a queued call, so surnameOriginText_ is only ever written on the GUI
  // thread.
  originThread_ = std::thread([this, d, surname] {
    std::string text;
    {
      std::lock_guard<std::mutex> lk(databaseLock_);
      try {
        text = db::surnameOriginText(*d, surname);
      } catch (...) {
      }
    }
    QMetaObject::invokeMethod(this, [this, text] { surnameOriginText_ = q(text); }, Qt::QueuedConnection);
  });
  showPage(PageModes);
}

// Joins the start-up origin thread first, so its read is finished before this one starts. The read
// itself runs synchronously on the GUI thread under databaseLock_. A failed read leaves the origin
// empty instead of stale.
void MainWindow::loadSurnameOrigin(const QString& surname) {
  if (originThread_.joinable()) originThread_.join();
  db::Database* d = database();
  if (!d) return;
  std::lock_guard<std::mutex> lk(databaseLock_);
  try {
    surnameOriginText_ = q(db::surnameOriginText(*d, u(noSpaces(surname))));
  } catch (...) {
    surnameOriginText_.clear();
  }
}

// Takes a snapshot of the page-1 controls as text into a BabyProfile. Gender comes only from the
// boy radio, so "女" is recorded whenever boy is unchecked. The dates array must be ordered year,
// month, day, hour, minute.
static profile::BabyProfile readProfileControls(QLineEdit* surname, QRadioButton* boy, QComboBox* length,
                                                QCheckBox* fixedOn, QComboBox* fixedPos, QLineEdit* fixedChar,
                                                QComboBox* const dates[5], QCheckBox* const elements[5],
                                                QCheckBox* autoMatch, QCheckBox* hour23) {
  profile::BabyProfile p;
  p.surname = u(surname->text());
  p.gender = boy->isChecked() ? "男" : "女";
  p.nameLength = u(length->currentText());
  p.customChar = fixedOn->isChecked();
  p.fixedPosition = u(fixedPos->currentText());
  p.fixedChar = u(fixedChar->text());
  p.year = u(dates[0]->currentText());
  p.month = u(dates[1]->currentText());
  p.day = u(dates[2]->currentText());
  p.hour = u(dates[3]->currentText());
  p.minute = u(dates[4]->currentText());
  for (int i = 0; i < 5; ++i) p.elements[i] = elements[i]->isChecked();
  p.autoMatch = autoMatch->isChecked();
  p.lateHourNextDay = hour23->isChecked();
  return p;
}

// Reads the current controls first and passes them to loadProfileFile as `base`. The loaded
// profile then starts from what the form already shows.
void MainWindow::loadProfile() {
  if (dataDir_.isEmpty()) return;
  QComboBox* const dates[5] = {year1_, month1_, day1_, hour1_, minute1_};
  const profile::BabyProfile base = readProfileControls(surnameEdit_, boy_, lengthBox_, fixedCharBox_, fixedPosBox_,
                                                        fixedCharEdit_, dates, elementBoxes_, autoMatch_, hour23_);
  const auto iniFile = pathOf(dataDir_) / profile::kIniFile;
  // A non-empty reason from profileFileProblem stops the load and leaves the form untouched. The
  // reason is shown in the status line.
  if (const std::string why = profile::profileFileProblem(iniFile); !why.empty()) {
    setStatusText(q(why));
    return;
  }
  const auto loaded = profile::loadProfileFile(iniFile, base);
  // No profile loaded means the form keeps its current values.
  if (!loaded) return;
  const profile::BabyProfile& p = *loaded;
  surnameEdit_->setText(q(p.surname));  // runs the element-lock rule first
  lengthBox_->setCurrentText(q(p.nameLength));
  (p.gender == "男" ? boy_ : girl_)->setChecked(true);
  // The nested conditional picks the profile field matching index i of dates: 0 is the year, 4 is
  // the minute.
  for (int i = 0; i < 5; ++i) dates[i]->setCurrentText(q(i == 0   ? p.year
                                                        : i == 1 ? p.month
                                                        : i == 2 ? p.day
                                                        : i == 3 ? p.hour
                                                                 : p.minute));
  fixedCharBox_->setChecked(p.customChar);
  // Called directly because setChecked emits toggled only on a change. This keeps the position box
  // and character box enabled exactly when the box is ticked.
  onFixedCharToggled(p.customChar);
  fixedPosBox_->setCurrentText(q(p.fixedPosition));
  fixedCharEdit_->setText(q(p.fixedChar));
  // Set after the surname, so the saved ticks replace the ones the surname rule chose. The enabled
  // and locked state set by the rule stays as it is.
  for (int i = 0; i < 5; ++i) elementBoxes_[i]->setChecked(p.elements[i]);
  autoMatch_->setChecked(p.autoMatch);
  hour23_->setChecked(p.lateHourNextDay);
  // The scoring page and the chart page start with the loaded surname.
  scoringSurname_->setText(q(p.surname));
  chartSurname_->setText(q(p.surname));
  propagateProfile();
}

// Copies the birth date to the chart query page and the fortune page.
void MainWindow::propagateProfile() {
  chartYear_->setCurrentText(year1_->currentText());
  chartMonth_->setCurrentText(month1_->currentText());
  chartDay_->setCurrentText(day1_->currentText());
  chartHour_->setCurrentText(hour1_->currentText());
  chartMinute_->setCurrentText(minute1_->currentText());
  fortuneYear_->setCurrentText(year1_->currentText());
  fortuneMonth_->setCurrentText(month1_->currentText());
  fortuneDay_->setCurrentText(day1_->currentText());
}

// Uses year to hour only. The minute and the late-hour box do not change the favourable element.
void MainWindow::recomputeFavourable() {
  profile::BabyProfile p;
  p.year = u(year1_->currentText());
  p.month = u(month1_->currentText());
  p.day = u(day1_->currentText());
  p.hour = u(hour1_->currentText());
  favourableElementText_ = q(profile::favourableElementsOf(p));
}

// ---------------------------------------------------------------- page 1

void MainWindow::onSurnameEdited(const QString&) { applySurnameRule(); }

// No result from the rule leaves everything unchanged. Otherwise the cleaned surname is written
// back and each element box gets both its tick and its lock; a locked box is disabled.
void MainWindow::applySurnameRule() {
  const auto r = profile::applySurnameRule(u(surnameEdit_->text()), profile::characterElements());
  if (!r) return;
  if (surnameEdit_->text() != q(r->surname)) {
    // The blocker stops the write-back from emitting the edit signals again while the rule is
    // being applied.
    QSignalBlocker b(surnameEdit_);
    surnameEdit_->setText(q(r->surname));
  }
  for (int i = 0; i < 5; ++i) {
    elementBoxes_[i]->setChecked(r->boxes.checked[i]);
    elementBoxes_[i]->setEnabled(!r->boxes.locked[i]);
  }
}

void MainWindow::onFixedCharToggled(bool on) {
  fixedPosBox_->setEnabled(on);
  fixedCharEdit_->setEnabled(on);
}

void MainWindow::onAutoMatchClicked() { applyAutoMatch(); }

// A disabled box is passed on as locked, so the lock set by the surname rule limits the
// auto-match. Only the ticks are written back; the locks stay.
void MainWindow::applyAutoMatch() {
  profile::ElementBoxes boxes;
  for (int i = 0; i < 5; ++i) {
    boxes.checked[i] = elementBoxes_[i]->isChecked();
    boxes.locked[i] = !elementBoxes_[i]->isEnabled();
  }
  const auto out = profile::applyAutoMatch(boxes, autoMatch_->isChecked(), u(favourableElementText_));
  for (int i = 0; i < 5; ++i) elementBoxes_[i]->setChecked(out.checked[i]);
}

// Each digit is tested on its own, so "56" reveals both groups. Nothing here hides them again.
void MainWindow::onHeadingClicked() {
  // The digit in 编辑框3 (ASCII or full width) picks the hidden group to reveal.
  const QString t = digitEdit_->text();
  if (t.contains(QLatin1Char('5')) || t.contains(QChar(0xFF15))) elementGroup_->show();
  if (t.contains(QLatin1Char('6')) || t.contains(QChar(0xFF16))) hourGroup_->show();
}

// Validates the form in numbered steps and stops at the first failure. It writes the ini file only
// when every check passes, then spreads the new surname and dates to the other pages.
void MainWindow::onSaveProfile() {
  QComboBox* const dates[5] = {year1_, month1_, day1_, hour1_, minute1_};
  profile::BabyProfile p = readProfileControls(surnameEdit_, boy_, lengthBox_, fixedCharBox_, fixedPosBox_,
                                               fixedCharEdit_, dates, elementBoxes_, autoMatch_, hour23_);
  // Shows the refusal message and then focuses the widget whose objectName is c.focus. When no
  // such widget exists, only the message appears.
  auto refuse = [this](const profile::SaveCheck& c) {
    messages().information(this, q(c.message));
    if (QWidget* w = findChild<QWidget*>(q(c.focus))) w->setFocus();
  };
  // Steps 1-8: spaces removed and written back, then the field checks.
  const profile::SaveCheck fields = profile::checkProfileFields(p);
  {
    // The stripped surname is written back under a blocker, so the surname rule does not run again
    // here.
    QSignalBlocker b(surnameEdit_);
    surnameEdit_->setText(q(p.surname));
  }
  fixedCharEdit_->setText(q(p.fixedChar));
  // refuse returns void, so the refusal and the return share one statement.
  if (!fields.ok) return refuse(fields);
  // Step 9: the favourable element of the birth hour.
  favourableElementText_ = q(profile::favourableElementsOf(p));
  // Step 10.
  if (autoMatch_->isChecked()) applyAutoMatch();
  profile::ElementBoxes boxes;
  for (int i = 0; i < 5; ++i) {
    boxes.checked[i] = elementBoxes_[i]->isChecked();
    boxes.locked[i] = !elementBoxes_[i]->isEnabled();
    p.elements[i] = boxes.checked[i];
  }
  // Step 11 (information only), step 12.
  if (profile::needsSpeedNotice(boxes, autoMatch_->isChecked()))
    messages().information(this, s(profile::kMsgSpeedNotice));
  const profile::SaveCheck count = profile::checkElementCount(p, boxes);
  if (!count.ok) return refuse(count);
  // Step 13: a new surname empties the result lists (the stored names stay).
  const auto iniFile = pathOf(dataDir_) / profile::kIniFile;
  // Compares with the surname still on disk, before it is overwritten. A missing or unreadable
  // file counts as a new surname.
  const auto saved = profile::loadProfileFile(iniFile);
  if (!saved || saved->surname != p.surname) clearResultLists();
  // Step 14.
  std::error_code ec;
  // An error here is ignored; saveProfileFile then reports any real failure.
  std::filesystem::create_directories(pathOf(dataDir_), ec);
  if (auto w = profile::saveProfileFile(iniFile, p); !w) {
    // Nothing else changes: the saved profile on disk is still the old one.
    messages().warning(this, q(w.message), s("保存设置"));
    return;
  }
  // Steps 15-16.
  showPage(PageModes);
  setStatusText(s(profile::kMsgSaved));
  scoringSurname_->setText(q(p.surname));
  currentSurname_ = q(p.surname);
  // The origin is reloaded synchronously, so reports made right after saving use the new surname's
  // origin.
  loadSurnameOrigin(currentSurname_);
  chartSurname_->setText(q(p.surname));
  propagateProfile();
  // Emitted last, after every page already shows the new surname.
  emit surnameSaved(currentSurname_);
}

// Uses the surname box's text, not currentSurname_. Database errors are swallowed, and the
// completion message appears in every case, including when there is no database.
void MainWindow::onDeleteGenerated() {
  const QString surname = surnameText();
  if (!messages().confirm(this, q(names::DeleteNamesQuestion(u(surname))), s("特别提示"))) return;
  if (db::Database* d = database()) {
    try {
      names::DeleteGeneratedNames(*d, u(surname));
    } catch (...) {
    }
  }
  messages().information(this, s("删除完毕！"));
}

// ---------------------------------------------------------------- generation

void MainWindow::onGenerate() {
  // The name length is compared as the combo text, not as a number.
  const bool twoChars = lengthBox_->currentText() == s("二字");
  // Both high-score notices are information only; generation continues after them.
  if (modeHigh_->isChecked() && twoChars)
    messages().information(
        this,
        s("两字名由于外格固定为２，而２不是大吉数理，所以两字名分数一般较低！\r\n此时高分模式只生成80分以上的名字，所以在高分模式下两字名可能很少或没有。\r\n如果较少或没有名字，可切换到【经典模式】或是【明星字库】模式"),
        s("提示：两字名评分一般较低"));
  if (modeHigh_->isChecked() && fixedCharBox_->isChecked())
    messages().information(this, s("当固定名字中某个字时，有可能导致没有高分名字！"),
                           s("提示：此时高分名字只挑选80分以上名字"));
  // The origin is reloaded from the box before dispatch, for whatever mode follows.
  loadSurnameOrigin(surnameText());
  // Tests the raw text, so a surname box holding only spaces still counts as filled.
  const bool hasSurname = !surnameEdit_->text().isEmpty();
  auto toProfile = [this] {
    showPage(PageProfile);
    surnameEdit_->setFocus();
  };
  // The first ticked radio in this chain decides the action. Classic, high-score and celebrity
  // start a run only when their list is empty, so clicking again just shows the earlier results.
  // The status text is set before the surname check, so a missing surname leaves the generating
  // message in place.
  if (modeClassic_->isChecked()) {
    setStatusText(s("正在生成经典名字，数据量较大，请稍候...."));
    tipLabel_->setText(s(kTip));
    if (!hasSurname) return toProfile();
    showPage(PageClassic);
    currentSurname_ = surnameText();
    if (classicList_->topLevelItemCount() == 0) startRandomRun(PageClassic);
  } else if (modeHigh_->isChecked()) {
    setStatusText(s("正在生成高分名字，数据量较大，请稍候....."));
    tipLabel_->setText(s(kTip));
    waiting_->setLine63(s("软件一次生成500个名字，可随时点停止"));
    if (!hasSurname) return toProfile();
    showPage(PageHighScore);
    currentSurname_ = surnameText();
    if (highList_->topLevelItemCount() == 0) startRandomRun(PageHighScore);
  } else if (modeCombination_->isChecked()) {
    if (!hasSurname) return toProfile();
    showPage(PageCombination);
    tipLabel_->setText(s(kTip));
  } else if (modePoetry_->isChecked()) {
    if (!hasSurname) return toProfile();
    openWindow(AuxWindow::Poetry);
  } else if (modeCelebrity_->isChecked()) {
    setStatusText(s("正在生成明星名字，数据量较大，请稍候......"));
    tipLabel_->setText(s(kTip));
    if (!hasSurname) return toProfile();
    showPage(PageCelebrity);
    currentSurname_ = surnameText();
    // A celebrity run also needs one gender radio ticked.
    if (celebrityList_->topLevelItemCount() == 0 && (boy_->isChecked() || girl_->isChecked()))
      startRandomRun(PageCelebrity);
  } else if (modeEnglish_->isChecked()) {
    // The English-name and nickname windows open without any surname check.
    openWindow(AuxWindow::EnglishName);
  } else if (modeNickname_->isChecked()) {
    openWindow(AuxWindow::Nickname);
  }
}

// The target list is cleared first. When a run is already going, the call then stops after the
// notice, and no new run starts.
void MainWindow::startRandomRun(int page) {
  QTreeWidget* target = listOfPage(page);
  target->clear();
  if (run_->running()) {
    messages().information(this, s("名字生成中……"));
    return;
  }
  // The result page decides the mode; it agrees with the ticked radio button whenever the run
  // was started from the mode page.
  const generation::Mode mode = page == PageHighScore   ? generation::Mode::HighScore
                                : page == PageCelebrity ? generation::Mode::Celebrity
                                                        : generation::Mode::Classic;
  const auto& info = generation::InfoOf(mode);
  // The waiting panel shows the three description lines of the chosen mode.
  waiting_->setModeLines(q(std::string(info.lines[0])), q(std::string(info.lines[1])), q(std::string(info.lines[2])));
  waiting_->start();
  // Records which page gets the streamed rows; onRunFinished resets it to -1.
  runPage_ = page;

  generation::GenerationSettings st;
  // Falls back to the box text when no surname has been set yet.
  if (currentSurname_.isEmpty()) currentSurname_ = surnameText();
  st.surname = u(currentSurname_);
  st.boy = boy_->isChecked();
  // A length text that does not parse falls back to 3.
  st.nameLength = generation::NameLengthFromText(u(lengthBox_->currentText())).value_or(3);
  st.fixedOn = fixedCharBox_->isChecked();
  // A non-numeric position text becomes 0.
  st.fixedPosition = fixedPosBox_->currentText().toInt();
  st.fixedCharacter = u(noSpaces(fixedCharEdit_->text()));
  for (int i = 0; i < 5; ++i) st.elements[i] = elementBoxes_[i]->isChecked();
  // A demand no name can meet is explained before any attempt is made.
  if (const std::string why = generation::ImpossibleElementDemand(st); !why.empty()) {
    waiting_->stop();
    messages().information(this, q(why));
    return;
  }

  // UniqueConnection keeps repeated runs from connecting the same handler twice, which would
  // append every row twice.
  connect(run_, &BackgroundRun::rows, this, &MainWindow::onRunRows, Qt::UniqueConnection);
  connect(run_, &BackgroundRun::finished, this, &MainWindow::onRunFinished, Qt::UniqueConnection);
  connect(run_, &BackgroundRun::progress, this, &MainWindow::onRunProgress, Qt::UniqueConnection);
  connect(run_, &BackgroundRun::notice, this, &MainWindow::onRunNotice, Qt::UniqueConnection);

  // The worker gets the database file path, not the GUI's connection. The path is empty when no
  // database is open.
  const std::filesystem::path dbFile = app_ && app_->db ? app_->dir.file("newdata.dll") : std::filesystem::path();
  const bool countAttempts = mode == generation::Mode::Celebrity;
  run_->start([st, mode, dbFile, countAttempts](const CancelToken& cancel, const BackgroundRun::Sink& sink) {
    // The worker writes through its own connection; the file runs in WAL mode.
    std::unique_ptr<db::Database> d;
    if (!dbFile.empty()) {
      try {
        // If the open fails, d stays null and the run goes ahead with a null writer.
        d = std::make_unique<db::Database>(db::Database::open(dbFile));
      } catch (...) {
      }
    }
    std::unique_ptr<generation::NameWriter> writer;
    if (d) writer = std::make_unique<generation::NameWriter>(*d);
    auto onRow = [&](const generation::GeneratedRow& r) { sink.row(r.record); };
    const int planned = generation::InfoOf(mode).plannedAttempts;
    generation::AttemptCallback onAttempt;
    // The celebrity page counts attempts.
    if (countAttempts) onAttempt = [&](int j, int n) { sink.progress(j, n); };
    const auto rep = generation::RunGeneration(st, mode, planned, cancel, onRow, writer.get(),
                                               generation::ProcessRandom(), onAttempt);
    const std::string error = rep.settingError;
    // Commits whatever was written, including the rows of a cancelled run, before reporting any
    // setting error.
    if (writer) writer->commit();
    if (!error.empty()) sink.notice(error);
  });
}

// Only the celebrity page shows counters. For example, done=120 with planned=500 shows 120 done
// and 380 left.
void MainWindow::onRunProgress(int done, int planned) {
  if (runPage_ != PageCelebrity) return;
  celebrityDone_->setText(QString::number(done));
  celebrityLeft_->setText(QString::number(planned - done));
}

void MainWindow::onRunNotice(const QString& text) {
  // A setting error repeats on every attempt; it is shown once per run.
  messages().information(this, text);
}

// Rows go to the page that started the run. Rows that arrive after the run finished (runPage_ is
// -1) map to null and are dropped.
void MainWindow::onRunRows(const std::vector<db::NameRecord>& rows) {
  if (QTreeWidget* target = listOfPage(runPage_)) appendNameRows(target, rows, true);
}

// The classic page clears the status line, while the others leave "." in it.
void MainWindow::onRunFinished(bool) {
  waiting_->stop();
  setStatusText(runPage_ == PageClassic ? QString() : QStringLiteral("."));
  runPage_ = -1;
  emit generationFinished();
}

// Each row's strings become the columns in order. All items are built first and added in one call.
static void fillRows(QTreeWidget* list, const std::vector<names::ListRow>& rows) {
  list->clear();
  QList<QTreeWidgetItem*> items;
  for (const auto& r : rows) {
    QStringList cells;
    for (const auto& c : r) cells << QString::fromStdString(c);
    items << new QTreeWidgetItem(cells);
  }
  list->addTopLevelItems(items);
}

// When there is no database or the query throws, an empty vector replaces the list's contents.
void MainWindow::sortByScore(QTreeWidget* list, const QString& mode) {
  std::vector<names::ListRow> rows;
  if (db::Database* d = database()) {
    try {
      rows = names::ScoreSortedList(*d, u(surnameText()), u(mode));
    } catch (...) {
    }
  }
  fillRows(list, rows);
}

void MainWindow::copyCelebrityList() {
  QApplication::clipboard()->setText(q(names::CelebrityCopyText(listCells(celebrityList_))));
}

// Clears both outputs, cleans the collected characters, and lists every surname pairing in the
// temporary box, one per CRLF-terminated line. The pairings are then scored and stored on a
// worker.
void MainWindow::onCombinationGenerate() {
  combinationButton_->setEnabled(false);
  combinationList_->clear();
  combinationTemp_->clear();
  const auto chars = generation::CleanCollectedText(u(noSpaces(combinationInput_->text())));
  currentSurname_ = surnameText();
  const std::string surname = u(currentSurname_);
  const auto fullNames = generation::PairNames(surname, chars);
  QString temp;
  for (const auto& n : fullNames) temp += q(n) + QStringLiteral("\r\n");
  combinationTemp_->setPlainText(temp);
  const std::filesystem::path dbFile = app_ && app_->db ? app_->dir.file("newdata.dll") : std::filesystem::path();
  std::mutex* lock = &databaseLock_;
  // The worker holds databaseLock_ for the whole run. GUI reads that take the same lock, such as
  // the surname origin and character lookup, wait until it ends.
  combinationRun_->start([surname, chars, dbFile, lock](const CancelToken&, const BackgroundRun::Sink& sink) {
    std::lock_guard<std::mutex> lk(*lock);
    std::unique_ptr<db::Database> d;
    if (!dbFile.empty()) {
      try {
        d = std::make_unique<db::Database>(db::Database::open(dbFile));
      } catch (...) {
      }
    }
    std::unique_ptr<generation::NameWriter> writer;
    if (d) writer = std::make_unique<generation::NameWriter>(*d);
    generation::RunPairs(surname, chars, generation::PairMode::Combination, nullptr,
                         [&](const generation::GeneratedRow& r) { sink.row(r.record); }, writer.get());
    if (writer) writer->commit();
  });
}

// ---------------------------------------------------------------- scoring, chart, reports

void MainWindow::onStartScoring() {
  // The surname is checked before the given name; a missing surname sends the user to the profile
  // page.
  if (noSpaces(scoringSurname_->text()).isEmpty()) {
    messages().information(this, s("请先在宝宝信息设置里，设置好宝宝姓氏与生日，再评分！"));
    showPage(PageProfile);
    surnameEdit_->setFocus();
    return;
  }
  if (noSpaces(scoringGiven_->text()).isEmpty()) {
    messages().information(this, s("请设置名！"));
    scoringGiven_->setFocus();
    return;
  }
  // Both parts are stripped, so "张 " and "三 丰" give "张三丰".
  const QString full = noSpaces(scoringSurname_->text()) + noSpaces(scoringGiven_->text());
  // Loads the origin of the scoring surname, which can differ from the profile's. reportContext
  // then uses this origin.
  loadSurnameOrigin(noSpaces(scoringSurname_->text()));
  showScoreReport(full);
}

// Each run from birthChartPage carries its own colour and point size. A run flagged newLine starts
// a new block, except at the very start. Line breaks inside a run split it into blocks with the
// same format: "a\r\nb" becomes "a", a new block, then "b".
void MainWindow::fillBirthChart() {
  chartText_->clear();
  chart::ChartPageInput in;
  in.year = u(year1_->currentText());
  in.month = u(month1_->currentText());
  in.day = u(day1_->currentText());
  in.hour = u(hour1_->currentText());
  in.lateZiNextDay = hour23_->isChecked();
  QTextCursor cur(chartText_->document());
  bool first = true;
  for (const chart::ChartRun& run : chart::birthChartPage(in)) {
    if (run.newLine && !first) cur.insertBlock();
    first = false;
    QTextCharFormat f;
    f.setForeground(QColor(run.colour.r, run.colour.g, run.colour.b));
    f.setFontPointSize(run.pointSize);
    QString t = q(run.text);
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    const QStringList lines = t.split(QLatin1Char('\n'));
    for (int i = 0; i < lines.size(); ++i) {
      if (i > 0) cur.insertBlock();
      cur.insertText(lines[i], f);
    }
  }
  // Scrolls back to the top after filling.
  chartText_->moveCursor(QTextCursor::Start);
}

void MainWindow::onChartQuery(bool fromChartPage) {
  chart::OnlineChartInput in;
  in.surname = u(chartSurname_->text());
  in.givenName = u(chartGiven_->text());
  in.gender = u(chartGender_->currentText());
  in.year = u(chartYear_->currentText());
  in.month = u(chartMonth_->currentText());
  in.day = u(chartDay_->currentText());
  in.hour = u(chartHour_->currentText());
  in.minute = u(chartMinute_->currentText());
  const chart::OnlineChartCheck check = chart::CheckOnlineChartInput(in);
  // surnameField decides whether the surname or the given-name box gets focus.
  if (!check.ok) {
    messages().information(this, q(check.message));
    (check.surnameField ? chartSurname_ : chartGiven_)->setFocus();
    return;
  }
  QComboBox* const when[5] = {chartYear_, chartMonth_, chartDay_, chartHour_, chartMinute_};
  const profile::TimeCheck time = profile::checkBirthTimeTexts({in.year, in.month, in.day, in.hour, in.minute});
  // A field index of 0 to 4 points into `when`, in the same order as the texts passed in; a
  // negative index means the time is valid.
  if (time.field >= 0) {
    messages().information(this, q(time.message));
    when[time.field]->setFocus();
    return;
  }
  setStatusText(s("正在查询生辰八字，请稍后....."));
  // Repaints the status text without taking user input, because the fetch below blocks the GUI
  // thread.
  QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
  const auto fetched = chart::FetchOnlineChart(serviceHost("fortune3"), in);
  const std::string answer = fetched ? *fetched : std::string();
  // A failed or empty fetch writes a short GBK error page to scbz.htm, so the pane does not keep
  // an older answer. The result of that write is not checked.
  if (answer.empty()) {
    // Nothing came back: say so in the pane and the status line instead of an empty page.
    const QString why = s("生辰八字查询失败：没有得到回答（网络不通、连接被拒绝或超时）");
    const QString file = QDir(dataDir_).filePath(QStringLiteral("scbz.htm"));
    static_cast<void>(names::WriteBytes(pathOf(file), text::utf8ToGbk("<html><body><p>" + u(why) + "</p></body></html>")));
    chartView_->showFile(file);
    if (fromChartPage) showPage(PageChartQuery);
    setStatusText(why);
    return;
  }
  // The typed name is scored against currentSurname_, not against the chart page's surname box.
  const int score = numerology::ScoreName(text::removeSpaces(in.surname + in.givenName), u(currentSurname_));
  const std::string page = chart::OnlineChartPage(answer, fromChartPage ? chart::ChartMarkers::ChartPage
                                                                        : chart::ChartMarkers::QueryInputs,
                                                  score);
  const QString file = QDir(dataDir_).filePath(QStringLiteral("scbz.htm"));
  // When the write fails, the pane keeps its previous page and only the status line reports the
  // problem.
  if (auto w = names::WriteBytes(pathOf(file), page); !w) {
    setStatusText(q(w.message));
    return;
  }
  chartView_->showFile(file);
  // The answer is shown on the query page, which holds the HTML pane.
  if (fromChartPage) showPage(PageChartQuery);
  setStatusText(s("已完成"));
}

QString MainWindow::reportFullName() const { return fullNameLabel_->text(); }
QString MainWindow::scoringSurname() const { return noSpaces(scoringSurname_->text()); }

void MainWindow::showScoreReport(const QString& fullName) {
  // currentName_ changes even when the report below fails.
  currentName_ = fullName;
  QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
  // An error result raises a warning. A result that reports nothing written only moves focus back,
  // with no message.
  const auto rep = numerology::WriteScoreReport(reportContext(), u(fullName));
  if (!rep) {
    messages().warning(this, q(rep.error()), s("开始评分"));
    scoringSurname_->setFocus();
    return;
  }
  if (!rep->written) {
    scoringSurname_->setFocus();
    return;
  }
  fullNameLabel_->setText(fullName);
  // The report window is created once and reused; the QPointer clears itself if the window is
  // destroyed.
  if (!reportWindow_) reportWindow_ = new ScoreReportWindow(*this);
  reportWindow_->showReport();
  reportWindow_->show();
  reportWindow_->raise();
}

// An empty name is ignored. confirm controls only the success message; an error always warns.
void MainWindow::addToFavourites(const QString& fullName, bool confirm) {
  if (fullName.isEmpty()) return;
  const auto r = names::AddToFavourites(reportContext(), u(fullName));
  if (r.added && confirm) messages().information(this, q(r.message));
  if (!r.added && !r.error.empty()) messages().warning(this, q(r.error), s("加入自选"));
}

// The probe runs synchronously on the GUI thread. It is limited to a 1.5 s connect, 2.5 s in total
// and a 1 MiB body.
void MainWindow::searchName(const QString& name, bool checkConnection) {
  const std::string host = serviceHost("search");
  if (checkConnection) {
    // The connection check: can the search service be reached at all (a short probe)?
    divination::HttpLimits probe;
    probe.connectTimeoutMs = 1500;
    probe.totalTimeoutMs = 2500;
    probe.maxBodyBytes = 1 << 20;
    if (!divination::ProbeHost(host + "/", probe)) {
      messages().warning(this, s("您的电脑未连接网络，请连接后再试！"), s("未检测到网络"));
      return;
    }
  }
  // The name is appended as is after the query key.
  const QString url = q(host) + QStringLiteral("/s?q=") + name;
  QDesktopServices::openUrl(QUrl(url));
}

// Holds databaseLock_ for the whole lookup, so a combination run that holds the lock makes this
// call wait. An empty string means no page was produced.
QString MainWindow::lookUpCharacter(const QString& character) {
  tools::LookupOptions o;
  o.dictionaryHost = serviceHost("dictionary");
  std::lock_guard<std::mutex> lk(databaseLock_);
  const auto page = tools::LookUpCharacter(database(), u(character), o);
  return page ? fromPath(*page) : QString();
}

// A cancelled file dialog returns an empty name and nothing happens. The text export gets the
// column headers, while the CSV export gets only the rows. The success message appears only after
// the bytes are written.
void MainWindow::exportList(QTreeWidget* list, bool csv) {
  const QString file = messages().saveFileName(this, s("导出资料"), csv ? QStringLiteral("*.csv") : QStringLiteral("*.txt"),
                                               csv ? QStringLiteral("csv") : QStringLiteral("txt"));
  if (file.isEmpty()) return;
  const auto rows = listCells(list);
  const std::string bytes = csv ? names::CsvExport(rows) : names::TextExport(listHeaders(list), rows);
  if (auto w = names::WriteBytes(pathOf(file), bytes); !w) {
    messages().warning(this, q(w.message), s("导出资料"));
    return;
  }
  messages().information(this, s("导出成功　　"), s("特别提示"));
}

}  // namespace navrelo::ui
