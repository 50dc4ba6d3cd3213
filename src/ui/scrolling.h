// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Scroll areas for windows and panels whose controls need more room than a small or scaled
// screen gives: the controls keep their size and the user scrolls to them instead of seeing
// them cut.
#include <QFrame>
#include <QScrollArea>
#include <QVBoxLayout>

namespace navrelo::ui {

// Wraps `content` (which keeps its own layout) in a frameless, see-through scroll area that is a
// child of `parent`; place the returned area where `content` would have gone.
inline QScrollArea* scrollingFrame(QWidget* content, QWidget* parent) {
  auto* area = new QScrollArea(parent);
  area->setObjectName(content->objectName() + QStringLiteral("_滚动"));
  area->setWidgetResizable(true);
  area->setFrameShape(QFrame::NoFrame);
  area->viewport()->setAutoFillBackground(false);
  content->setAutoFillBackground(false);
  area->setWidget(content);
  return area;
}

// Gives `window` a scroll area filling it and returns the widget inside, which takes the layout
// the window would have had.
inline QWidget* scrollingContent(QWidget* window) {
  auto* fill = new QVBoxLayout(window);
  fill->setContentsMargins(0, 0, 0, 0);
  auto* content = new QWidget;
  content->setObjectName(window->objectName() + QStringLiteral("_内容"));
  fill->addWidget(scrollingFrame(content, window));
  return content;
}

}  // namespace navrelo::ui
