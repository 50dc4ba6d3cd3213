// SPDX-License-Identifier: GPL-3.0-or-later
// Starting a run again while the previous one still delivers: each window ends up with exactly
// the rows of its last run, numbered from 1.
#include <QCheckBox>
#include <QLabel>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

#include "db/database.h"
#include "db/statements.h"
#include "support/ui_env.h"
#include "ui/main_window.h"
#include "ui/name_attributes_window.h"
#include "ui/name_list.h"
#include "ui/numerology_filter_window.h"
#include "ui/pages/combination_page.h"
#include "ui/poetry_mode_window.h"
#include "ui/super_filter_window.h"
#include "ui_support.h"

using namespace navrelo;
using navrelo::tests::UiEnv;
using navrelo::tests::waitFor;

namespace {

constexpr int kMany = 30000;

// kMany names of 张 and three of 李; every one passes the default filters of both windows.
void seedMany(UiEnv& u) {
  auto d = u.open();
  auto tx = d.transaction();
  db::NameInserter ins(d);
  auto add = [&](const std::string& name, const std::string& surname) {
    ins.insert({name, "a b c ", "土-木-木", "7-3-4", "7-3-4", "8,15,15,5,23", 90, "经典", surname});
  };
  for (int i = 0; i < kMany; ++i) add("张" + std::to_string(i), "张");
  for (const char* n : {"李甲", "李乙", "李丙"}) add(n, "李");
  tx.commit();
}

QStringList listedNames(const ui::NameList* list) {
  QStringList out;
  for (int i = 0; i < list->rowCount(); ++i) {
    if (list->text(i, 0) != QString::number(i + 1)) out << QStringLiteral("misnumbered:") + list->text(i, 0);
    out << list->text(i, 1);
  }
  return out;
}

const QStringList kLi = {QStringLiteral("李甲"), QStringLiteral("李乙"), QStringLiteral("李丙")};

// Lets every queued delivery of an older run reach the window (if it were not dropped).
void settle() { QTest::qWait(300); }

}  // namespace

class RunRestartsTest : public QObject {
  Q_OBJECT
 private slots:
  void superFilter() {
    UiEnv u;
    seedMany(u);
    ui::SuperFilterWindow w(u.env);
    QSignalSpy done(&w, &ui::SuperFilterWindow::filterFinished);
    auto* run = tests::child<QPushButton>(&w, "超级按钮生成");
    run->click();
    QVERIFY(waitFor([&] { return w.list()->rowCount() > 0; }));
    QVERIFY(w.list()->rowCount() < kMany);
    u.surname = QStringLiteral("李");
    run->click();
    QVERIFY(waitFor([&] { return done.count() == 1; }, 20000));
    settle();
    QCOMPARE(done.count(), 1);  // the retired run reports nothing
    QCOMPARE(listedNames(w.list()), kLi);
  }

  void numerologyFilter() {
    UiEnv u;
    seedMany(u);
    ui::NumerologyFilterWindow w(u.env);
    QSignalSpy done(&w, &ui::NumerologyFilterWindow::filterFinished);
    auto* run = tests::child<QPushButton>(&w, "按钮超吉生成");
    run->click();
    QVERIFY(waitFor([&] { return w.list()->rowCount() > 0; }));
    QVERIFY(w.list()->rowCount() < kMany);
    u.surname = QStringLiteral("李");
    run->click();
    QVERIFY(waitFor([&] { return done.count() == 1; }, 20000));
    settle();
    QCOMPARE(listedNames(w.list()), kLi);
    // The counter is the last run's too.
    QCOMPARE(tests::child<QLabel>(&w, "标签超级筛选数")->text(), QStringLiteral("0003"));
  }

  void nameAttributes() {
    UiEnv u;
    seedMany(u);
    ui::NameAttributesWindow w(u.env);
    QVERIFY(waitFor([&] { return w.list()->rowCount() > 0; }));
    QVERIFY(w.filling());
    u.surname = QStringLiteral("李");
    w.refill();
    QVERIFY(waitFor([&] { return !w.filling(); }, 20000));
    settle();
    QCOMPARE(listedNames(w.list()), kLi);
  }

  void poetry() {
    UiEnv u;
    ui::PoetryModeWindow w(u.env);
    QSignalSpy done(&w, &ui::PoetryModeWindow::generationFinished);
    auto* collected = tests::child<QLineEdit>(&w, "编辑框诗内容");
    collected->setText(QStringLiteral("床前明月光疑是地上霜举头望山低思故乡白日依尽黄河入海流欲穷千里目更"));
    w.generate();
    QVERIFY(waitFor([&] { return w.list()->rowCount() > 0; }, 20000));
    const int finishedBefore = done.count();  // the first run may be over on a quiet machine
    u.surname = QStringLiteral("李");
    collected->setText(QStringLiteral("生如"));
    w.generate();
    QVERIFY(waitFor([&] { return done.count() == finishedBefore + 1; }, 60000));
    settle();
    QCOMPARE(listedNames(w.list()),
             (QStringList{QStringLiteral("李生生"), QStringLiteral("李生如"), QStringLiteral("李如生"),
                          QStringLiteral("李如如")}));
  }

  // The random pages: "点击停止" and "再次生成" at once, for another surname.
  void generationPage() {
    ui::testing::RecordingMessages msgs;
    ui::MainWindow w(ui::testing::testOptions());
    QVERIFY(ui::testing::startWindow(w));
    tests::child<QLineEdit>(&w, "编辑框姓氏")->setText(QStringLiteral("张"));
    // The plain run: a run with quality on lists each reviewed name once and can be over before
    // the stop is pressed.
    tests::child<QGroupBox>(&w, "分组框名字品质")->setChecked(false);
    int finished = 0;
    connect(&w, &ui::MainWindow::generationFinished, this, [&] { ++finished; });
    QTest::mouseClick(tests::child<QPushButton>(&w, "按钮生成"), Qt::LeftButton);
    auto* list = tests::child<ui::NameList>(&w, "超级列表框经典模式");
    QVERIFY(waitFor([&] { return list->rowCount() > 0; }, 20000));
    QTest::mouseClick(tests::child<QPushButton>(&w, "按钮7"), Qt::LeftButton);
    w.setCurrentSurname(QStringLiteral("李"));
    QTest::mouseClick(tests::child<QPushButton>(&w, "按钮经典生成"), Qt::LeftButton);
    QVERIFY(w.generationRunning());
    QVERIFY(waitFor([&] { return finished == 1; }, 120000));
    settle();
    QCOMPARE(finished, 1);
    QVERIFY(list->rowCount() > 0);
    for (int i = 0; i < list->rowCount(); ++i)
      QVERIFY2(list->text(i, 0).startsWith(QStringLiteral("李")), qPrintable(list->text(i, 0)));
  }

  void combinationPage() {
    ui::testing::RecordingMessages msgs;
    ui::MainWindow w(ui::testing::testOptions());
    QVERIFY(ui::testing::startWindow(w));
    tests::child<QLineEdit>(&w, "编辑框姓氏")->setText(QStringLiteral("李"));
    tests::child<QGroupBox>(&w, "分组框名字品质")->setChecked(false);  // every typed pair
    auto* page = qobject_cast<ui::CombinationPage*>(tests::child<QWidget>(&w, "组合模式页"));
    QSignalSpy done(page, &ui::CombinationPage::generationFinished);
    auto* input = tests::child<QLineEdit>(&w, "编辑框组合模式字");
    input->setText(QStringLiteral("天地玄黄宇宙洪荒日月盈昃辰宿列张寒来暑往秋收冬藏闰余成岁律吕调阳"));
    page->generate();
    QVERIFY(waitFor([&] { return page->list()->rowCount() > 0; }, 20000));
    // On a quiet machine the first run may already be over; the restart must give the last
    // run's rows either way, and a retired run reports no end of its own.
    const int finishedBefore = done.count();
    input->setText(QStringLiteral("子涵"));
    page->generate();
    QVERIFY(waitFor([&] { return done.count() == finishedBefore + 1; }, 60000));
    settle();
    QCOMPARE(listedNames(page->list()), (QStringList{QStringLiteral("李子子"), QStringLiteral("李子涵"),
                                               QStringLiteral("李涵子"), QStringLiteral("李涵涵")}));
  }
};

QTEST_MAIN(RunRestartsTest)
#include "run_restarts_test.moc"
