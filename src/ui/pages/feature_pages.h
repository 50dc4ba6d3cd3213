// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The pages that features of their own fill in: 3 (star-sign fortunes), 4 (tools) and 8 (Zi Wei
// chart). They are created here and nowhere else; each is its own page class.
#include <QWidget>

#include "ui/session.h"
#include "ui/tools_page.h"

class QTabWidget;

namespace navrelo::ui {

// Page 3 "3名字评分"; its sign follows the page changes of `host` and the profile's birth date.
QWidget* createFortunePage(Session& session, QTabWidget* host);
// Page 4 "4趣味工具"; characters are looked up through `lookUp` (the window's own lookup, which
// runs off the window thread and answers through its callback).
QWidget* createToolsPage(Session& session, ToolsPage::AsyncCharacterLookup lookUp);
// Page 8 "8紫微排盘", showing the chart of `birth` (the profile's) and following the profile.
QWidget* createZiWeiPage(Session& session, const BirthInput& birth);

}  // namespace navrelo::ui
