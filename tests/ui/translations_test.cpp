// SPDX-License-Identifier: GPL-3.0-or-later
// Qt's own dialogs and standard buttons speak the program's language.
#include <QApplication>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QTest>

#include "ui/desktop.h"

// Checks that a standard button box shows Chinese captions once the program's Qt translations are
// installed.
class TranslationsTest : public QObject {
  Q_OBJECT
 private slots:
  void standardButtonsReadChinese() {
    // The translations go in before the box is built, so the buttons it creates take the
    // translated captions.
    QVERIFY(navrelo::ui::installQtTranslations());
    QDialogButtonBox box(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    QCOMPARE(box.button(QDialogButtonBox::Ok)->text(), QStringLiteral("确定"));
    QCOMPARE(box.button(QDialogButtonBox::Cancel)->text(), QStringLiteral("取消"));
  }
};

QTEST_MAIN(TranslationsTest)
#include "translations_test.moc"
