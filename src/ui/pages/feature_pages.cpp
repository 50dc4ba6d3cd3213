// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/pages/feature_pages.h"

#include <QComboBox>

#include "ui/fortune_page.h"
#include "ui/ziwei_page.h"

namespace navrelo::ui {

namespace {

// Data folder, database file and surname for the online lookups of pages 3 and 4.
LookupPlacesSource placesOf(Session& session) {
  // The session is captured by reference and read on each call, so every lookup sees the current
  // data folder, database and surname. The database file is empty while no database is open.
  return [&session] {
    return LookupPlaces{session.dataPath(), session.database() ? session.databaseFile().string() : std::string(),
                        session.surnameText()};
  };
}

}  // namespace

QWidget* createFortunePage(Session& session, QTabWidget* host) {
  auto* page = new FortunePage(host);
  // Only year, month and day are copied to the page before refreshSign runs; hour, minute and the
  // surname argument are ignored.
  QObject::connect(&session, &Session::birthChanged, page, [page](const BirthInput& b, const QString&) {
    page->yearBox()->setCurrentText(b.year);
    page->monthBox()->setCurrentText(b.month);
    page->dayBox()->setCurrentText(b.day);
    page->refreshSign();
  });
  page->setLookupPlaces(placesOf(session));
  return page;
}

QWidget* createToolsPage(Session& session, ToolsPage::AsyncCharacterLookup lookUp) {
  // The tools page is created without a parent. Its fortuneRequested signal switches the session
  // to the fortune page.
  auto* page = new ToolsPage(std::move(lookUp));
  QObject::connect(page, &ToolsPage::fortuneRequested, &session, [&session] { session.requestPage(PageFortune); });
  page->setLookupPlaces(placesOf(session));
  return page;
}

QWidget* createZiWeiPage(Session& session, const BirthInput& birth) {
  // The chart is filled from the birth passed in at creation and then follows every birthChanged.
  auto* page = new ZiweiPage;
  page->takeBirth(birth);
  QObject::connect(&session, &Session::birthChanged, page, [page](const BirthInput& b, const QString&) { page->takeBirth(b); });
  return page;
}

}  // namespace navrelo::ui
