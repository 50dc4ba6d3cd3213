// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Small builders shared by the tool pages: every control gets its objectName here, so the pages
// read as lists of controls.
#include <QString>
#include <QStringList>
#include <string>
#include <string_view>

#include "ui/qt_text.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTreeWidget;
class QWidget;

namespace navrelo::ui::toolkit {

// What a lookup sends: the text without ASCII or ideographic blanks.
std::string noSpaces(const QString& q);

// Texts shown in an edit box: CR LF line ends become the box's own.
QString boxText(std::string_view crlf);
QStringList numberItems(int from, int to, int width = 0);

QComboBox* combo(QWidget* parent, const char* name, const QStringList& items, const QString& current,
                 bool editable = false);
QLabel* label(QWidget* parent, const char* name, const QString& text);
QLineEdit* lineEdit(QWidget* parent, const char* name, int width);
// The line under a lookup's answer: "running", or where the answer came from.
QLabel* statusLine(QWidget* parent, const char* name);
QPlainTextEdit* textBox(QWidget* parent, const char* name, bool readOnly);
QTreeWidget* table(QWidget* parent, const char* name, const QStringList& headers);
// The button of an online lookup (its tooltip says what happens without a service).
QPushButton* lookupButton(QWidget* parent, const char* name, const char* caption);

}  // namespace navrelo::ui::toolkit
