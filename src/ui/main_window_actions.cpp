// Handlers of MainWindow: start-up, profile page, generation pages, scoring and chart pages.
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTextEdit>
#include <QTreeWidget>
#include <QUrl>

#include "ui/background_run.h"
#include "ui/html_view.h"
#include "ui/main_window.h"
#include "ui/message_service.h"
#include "ui/name_list.h"
#include "ui/score_report_window.h"
#include "ui/waiting_panel.h"

namespace navrelo::ui {

namespace {
QString s(const char* utf8) { return QString::fromUtf8(utf8); }
QString noSpaces(QString t) {
  t.remove(QLatin1Char(' '));
  t.remove(QChar(0x3000));
  return t;
}
}  // namespace

// ---------------------------------------------------------------- start-up

void MainWindow::onCreated() {
  setWindowTitle(s("Navrelo取名软件 v38  2016.01.25升级"));
  move(50, 50);
  resize(793, 598);
  showPage(PageModes);
  status2_->setText(s("提示：双击名字可以看到详细解释  右键点击可以使用更多的功能"));
  exportBar_->hide();
  recomputeFavourable();
  if (surnameText().size() < 1) setStatusText(s("正在设置宝宝相关信...."));
}

void MainWindow::runFirstActivated() {
  if (startupDone_) return;
  startupDone_ = true;
  dataDir_ = options_.dataRoot;
  loadProfile();
  currentSurname_ = surnameText();
  loadSurnameOrigin(currentSurname_);
  showPage(PageModes);
}

void MainWindow::loadProfile() {}
void MainWindow::propagateProfile() {}
void MainWindow::recomputeFavourable() {}
void MainWindow::loadSurnameOrigin(const QString& surname) { (void)surname; }

// ---------------------------------------------------------------- page 1

void MainWindow::onSurnameEdited(const QString& text) { (void)text; }

void MainWindow::onFixedCharToggled(bool on) {
  fixedPosBox_->setEnabled(on);
  fixedCharEdit_->setEnabled(on);
}

void MainWindow::onAutoMatchClicked() { applyAutoMatch(); }

void MainWindow::applyAutoMatch() {
  for (QCheckBox* b : elementBoxes_)
    if (b->isEnabled()) b->setChecked(false);
  if (!autoMatch_->isChecked()) return;
  const QString elements = s("金木水火土");
  for (QChar c : favourableElementText_) {
    const int i = elements.indexOf(c);
    if (i >= 0) elementBoxes_[i]->setChecked(true);
  }
}

void MainWindow::onHeadingClicked() {
  // The digit in 编辑框3 (ASCII or full width) picks the hidden group to reveal.
  const QString t = digitEdit_->text();
  if (t.contains(QLatin1Char('5')) || t.contains(QChar(0xFF15))) elementGroup_->show();
  if (t.contains(QLatin1Char('6')) || t.contains(QChar(0xFF16))) hourGroup_->show();
}

void MainWindow::onSaveProfile() {}

void MainWindow::onDeleteGenerated() {}

// ---------------------------------------------------------------- generation

void MainWindow::onGenerate() {
  const bool twoChars = lengthBox_->currentText() == s("二字");
  if (modeHigh_->isChecked() && twoChars)
    messages().information(
        this,
        s("两字名由于外格固定为２，而２不是大吉数理，所以两字名分数一般较低！\r\n此时高分模式只生成80分以上的名字，所以在高分模式下两字名可能很少或没有。\r\n如果较少或没有名字，可切换到【经典模式】或是【明星字库】模式"),
        s("提示：两字名评分一般较低"));
  if (modeHigh_->isChecked() && fixedCharBox_->isChecked())
    messages().information(this, s("当固定名字中某个字时，有可能导致没有高分名字！"),
                           s("提示：此时高分名字只挑选80分以上名字"));
  loadSurnameOrigin(surnameText());
  const bool hasSurname = !surnameEdit_->text().isEmpty();
  auto toProfile = [this] {
    showPage(PageProfile);
    surnameEdit_->setFocus();
  };
  if (modeClassic_->isChecked()) {
    setStatusText(s("正在生成经典名字，数据量较大，请稍候...."));
    tipLabel_->setText(s("提示：双击名字可以看到详细解释  右键点击可以使用更多的功能"));
    if (!hasSurname) return toProfile();
    showPage(PageClassic);
    currentSurname_ = surnameText();
    if (classicList_->topLevelItemCount() == 0) startRandomRun(PageClassic);
  } else if (modeHigh_->isChecked()) {
    setStatusText(s("正在生成高分名字，数据量较大，请稍候....."));
    tipLabel_->setText(s("提示：双击名字可以看到详细解释  右键点击可以使用更多的功能"));
    waiting_->setLine63(s("软件一次生成500个名字，可随时点停止"));
    if (!hasSurname) return toProfile();
    showPage(PageHighScore);
    currentSurname_ = surnameText();
    if (highList_->topLevelItemCount() == 0) startRandomRun(PageHighScore);
  } else if (modeCombination_->isChecked()) {
    if (!hasSurname) return toProfile();
    showPage(PageCombination);
    tipLabel_->setText(s("提示：双击名字可以看到详细解释  右键点击可以使用更多的功能"));
  } else if (modePoetry_->isChecked()) {
    if (!hasSurname) return toProfile();
    openWindow(AuxWindow::Poetry);
  } else if (modeCelebrity_->isChecked()) {
    setStatusText(s("正在生成明星名字，数据量较大，请稍候......"));
    tipLabel_->setText(s("提示：双击名字可以看到详细解释  右键点击可以使用更多的功能"));
    if (!hasSurname) return toProfile();
    showPage(PageCelebrity);
    currentSurname_ = surnameText();
    if (celebrityList_->topLevelItemCount() == 0 && (boy_->isChecked() || girl_->isChecked()))
      startRandomRun(PageCelebrity);
  } else if (modeEnglish_->isChecked()) {
    openWindow(AuxWindow::EnglishName);
  } else if (modeNickname_->isChecked()) {
    openWindow(AuxWindow::Nickname);
  }
}

void MainWindow::startRandomRun(int page) {
  QTreeWidget* target = page == PageHighScore ? highList_ : page == PageCelebrity ? celebrityList_ : classicList_;
  target->clear();
  if (run_->running()) {
    messages().information(this, s("名字生成中……"));
    return;
  }
  waiting_->start();
  runPage_ = page;
  if (page == PageClassic)
    waiting_->setModeLines(s("软件一次生成5000个名字，可随时点停止"), s("经典模式下将采用常用字库取名"),
                           s("生成名字后，可用超级筛选进行筛选"));
  else if (page == PageHighScore)
    waiting_->setModeLines(s("软件一次生成500个名字，可随时点停止"), s("高分模式自动筛选90分以上名字"),
                           s("两字名或是限定了某个字都可能导致高分名很少或没有"));
  else
    waiting_->setModeLines(s("软件一次生成2000个名字，可随时点停止"), s("自动使用明星字库来取名"), QString());
  connect(run_, &BackgroundRun::rows, this, &MainWindow::onRunRows, Qt::UniqueConnection);
  connect(run_, &BackgroundRun::finished, this, &MainWindow::onRunFinished, Qt::UniqueConnection);
  connect(run_, &BackgroundRun::progress, this, [this](int done, int planned) {
    if (runPage_ != PageCelebrity) return;
    celebrityDone_->setText(QString::number(done));
    celebrityLeft_->setText(QString::number(planned - done));
  }, Qt::UniqueConnection);
  run_->start([](const CancelToken&, const BackgroundRun::Sink&) {});
}

void MainWindow::onRunRows(const std::vector<db::NameRecord>& rows) {
  QTreeWidget* target = runPage_ == PageHighScore ? highList_
                        : runPage_ == PageCelebrity ? celebrityList_
                                                    : classicList_;
  appendNameRows(target, rows, true);
}

void MainWindow::onRunFinished(bool) {
  waiting_->stop();
  if (runPage_ == PageClassic)
    setStatusText(QString());
  else
    setStatusText(QStringLiteral("."));
  runPage_ = -1;
  emit generationFinished();
}

void MainWindow::sortByScore(QTreeWidget* list, const QString& mode) {
  (void)list;
  (void)mode;
}

void MainWindow::copyCelebrityList() {
  QString text;
  const int cols = celebrityList_->columnCount();
  for (int i = 0; i < celebrityList_->topLevelItemCount(); ++i) {
    const QTreeWidgetItem* it = celebrityList_->topLevelItem(i);
    for (int c = 1; c < cols; ++c) {
      if (c == 2) continue;
      text += QStringLiteral("  ") + it->text(c);
    }
    text += QStringLiteral("\r\n");
  }
  QApplication::clipboard()->setText(text);
}

void MainWindow::onCombinationGenerate() {}

// ---------------------------------------------------------------- scoring, chart, reports

void MainWindow::onStartScoring() {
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
  const QString full = noSpaces(scoringSurname_->text()) + noSpaces(scoringGiven_->text());
  loadSurnameOrigin(noSpaces(scoringSurname_->text()));
  showScoreReport(full);
}

void MainWindow::fillBirthChart() { chartText_->clear(); }

void MainWindow::onChartQuery(bool fromChartPage) { (void)fromChartPage; }

QString MainWindow::reportFullName() const { return fullNameLabel_->text(); }
QString MainWindow::scoringSurname() const { return noSpaces(scoringSurname_->text()); }

void MainWindow::showScoreReport(const QString& fullName) {
  currentName_ = fullName;
  fullNameLabel_->setText(fullName);
  if (!reportWindow_) reportWindow_ = new ScoreReportWindow(*this);
  reportWindow_->showReport();
  reportWindow_->show();
  reportWindow_->raise();
}

void MainWindow::addToFavourites(const QString& fullName, bool confirm) {
  (void)fullName;
  (void)confirm;
}

void MainWindow::searchName(const QString& name, bool checkConnection) {
  (void)checkConnection;
  QDesktopServices::openUrl(QUrl(QStringLiteral("https://www.so.com/s?q=") + name));
}

QString MainWindow::lookUpCharacter(const QString& character) {
  (void)character;
  return {};
}

void MainWindow::exportList(QTreeWidget* list, bool csv) {
  (void)list;
  (void)csv;
}

}  // namespace navrelo::ui
