// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/tools/tool_widgets.h"
#include "ui/qt_text.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTreeWidget>

namespace navrelo::ui::toolkit {

std::string noSpaces(const QString& q) { return ToUtf8(QString(q).remove(QLatin1Char(' ')).remove(QChar(0x3000))); }

// Only CR LF pairs change. A lone CR or LF is kept as is, so "a\r\nb\rc" becomes "a\nb\rc".
QString boxText(std::string_view crlf) { return ToQString(crlf).replace(QStringLiteral("\r\n"), QStringLiteral("\n")); }

// Pads each number with leading zeros up to width. Example: (1, 12, 2) gives "01" to "12". Width 0
// adds no padding, a longer number is not cut, and from greater than to gives an empty list.
QStringList numberItems(int from, int to, int width) {
  QStringList out;
  for (int i = from; i <= to; ++i) out << QString::number(i).rightJustified(width, QLatin1Char('0'));
  return out;
}

// Items are added before current is set. On a non-editable box, a current text that matches no
// item leaves the first item chosen. A null or empty name leaves the objectName unset.
QComboBox* combo(QWidget* parent, const char* name, const QStringList& items, const QString& current, bool editable) {
  auto* c = new QComboBox(parent);
  if (name && *name) c->setObjectName(ToQString(name));
  c->setEditable(editable);
  c->addItems(items);
  c->setCurrentText(current);
  c->setMaxVisibleItems(16);
  return c;
}

QLabel* label(QWidget* parent, const char* name, const QString& text) {
  auto* l = new QLabel(text, parent);
  if (name && *name) l->setObjectName(ToQString(name));
  // A caption is never squeezed below its text.
  if (!text.contains(QLatin1Char('\n'))) l->setMinimumWidth(l->sizeHint().width());
  return l;
}

// A width of 0 leaves the edit free to stretch with its layout.
QLineEdit* lineEdit(QWidget* parent, const char* name, int width) {
  auto* e = new QLineEdit(parent);
  e->setObjectName(ToQString(name));
  if (width) e->setFixedWidth(width);
  return e;
}

// Word wrap lets a long source or failure note take more lines instead of widening the page.
QLabel* statusLine(QWidget* parent, const char* name) {
  auto* l = new QLabel(parent);
  l->setObjectName(ToQString(name));
  l->setWordWrap(true);
  l->setStyleSheet(QStringLiteral("color:#6B6B6B;"));
  return l;
}

QPlainTextEdit* textBox(QWidget* parent, const char* name, bool readOnly) {
  auto* t = new QPlainTextEdit(parent);
  t->setObjectName(ToQString(name));
  t->setReadOnly(readOnly);
  return t;
}

// Rows have no tree decoration, so the widget reads as a flat table. Every column is sized to its
// contents.
QTreeWidget* table(QWidget* parent, const char* name, const QStringList& headers) {
  auto* t = new QTreeWidget(parent);
  t->setObjectName(ToQString(name));
  t->setRootIsDecorated(false);
  t->setAlternatingRowColors(true);
  t->setHeaderLabels(headers);
  t->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
  return t;
}

// The tooltip is the same on every lookup button.
QPushButton* lookupButton(QWidget* parent, const char* name, const char* caption) {
  auto* b = new QPushButton(ToQString(caption), parent);
  b->setObjectName(ToQString(name));
  b->setToolTip(ToQString("联网查询；在线服务未设置或无法使用时，按传统方法在本机推算"));
  return b;
}

}  // namespace navrelo::ui::toolkit
