#include "ui/pages/feature_pages.h"

#include <QComboBox>

#include "ui/fortune_page.h"
#include "ui/ziwei_page.h"

namespace navrelo::ui {

QWidget* createFortunePage(Session& session, QTabWidget* host) {
  auto* page = new FortunePage(host);
  QObject::connect(&session, &Session::birthChanged, page, [page](const BirthInput& b, const QString&) {
    page->yearBox()->setCurrentText(b.year);
    page->monthBox()->setCurrentText(b.month);
    page->dayBox()->setCurrentText(b.day);
    page->refreshSign();
  });
  return page;
}

QWidget* createToolsPage(Session& session, ToolsPage::AsyncCharacterLookup lookUp) {
  auto* page = new ToolsPage(std::move(lookUp));
  QObject::connect(page, &ToolsPage::fortuneRequested, &session, [&session] { session.requestPage(PageFortune); });
  return page;
}

QWidget* createZiWeiPage(Session&) { return new ZiweiPage; }

}  // namespace navrelo::ui
