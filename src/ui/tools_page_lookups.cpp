// SPDX-License-Identifier: GPL-3.0-or-later
// The online lookups of the tools page: each button reads its controls, runs the lookup off the
// GUI thread (one at a time) and fills the same controls with the online or the local answer,
// with one line saying which it is. A lookup that fails (a damaged database) says so on that
// line; damage also reaches the main window, which offers the repair.
#include <QComboBox>
#include <QPointer>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <memory>
#include <optional>

#include "db/database.h"
#include "divination/lookups.h"
#include "divination/services.h"
#include "ui/database_damage.h"
#include "ui/html_view.h"
#include "ui/message_service.h"
#include "ui/tools_page.h"

namespace navrelo::ui {

namespace {

// Both overloads read UTF-8, and u() writes UTF-8 back.
QString s(const char* utf8) { return QString::fromUtf8(utf8); }
QString s(const std::string& utf8) { return QString::fromStdString(utf8); }
std::string u(const QString& q) { return q.toStdString(); }
// Removes ASCII blanks and U+3000 only. Example: "13 800" becomes "13800".
std::string noSpaces(const QString& q) { return u(QString(q).remove(QLatin1Char(' ')).remove(QChar(0x3000))); }

constexpr const char* kRunningCaption = "查询中…";

// Each lookup button and the line under its answer.
constexpr const char* kStatusOf[][2] = {
    {"按钮查看生肖", "标签生肖配对状态"},        {"按钮查看血型配对", "标签血型配对状态"},
    {"按钮号码吉凶开始分析", "标签号码分析状态"}, {"按钮查看星座配对", "标签星座配对状态"},
    {"按钮指纹代码测算", "标签指纹预测状态"},     {"按钮开始推算男女", "标签生男生女状态"},
    {"按钮查姓氏起源", "标签姓氏起源状态"},
};

// An empty data directory uses the built-in hosts. Otherwise the hosts are loaded from that
// directory.
divination::ServiceHosts hostsOf(const LookupPlaces& p) {
  return p.dataDir.empty() ? divination::DefaultServiceHosts() : divination::LoadServiceHosts(p.dataDir);
}

// Each worker opens its own connection; null when there is no database to read. A file that
// cannot be opened fails the lookup (its answer would otherwise pass for "no row").
std::unique_ptr<db::Database> openDatabase(const std::string& path) {
  if (path.empty()) return nullptr;
  // The connection is opened in read-write mode. The returned pointer owns it, so it closes when
  // the work's handle goes.
  return std::make_unique<db::Database>(db::Database::open(path, db::Database::Mode::ReadWrite));
}

using Answer = divination::LookupAnswer;
using Work = std::function<Answer(const CancelToken&)>;

// Runs `work` as the run's one lookup; `done` gets its answer on the GUI thread, or nothing when
// it threw (the run's error sink has shown why by then).
void startLookup(RunController<char>& run, Work work, std::function<void(const Answer*)> done) {
  // The answer slot is shared by the work and the finish callback, so either can run last. It
  // stays empty when the work throws, and done then gets null.
  auto answer = std::make_shared<std::optional<Answer>>();
  run.start(
      [work = std::move(work), answer](RunController<char>::Context& ctx) {
        try {
          *answer = work(ctx.token());
        } catch (const db::DbError& e) {
          // Only a damaged-database error is reported to the main window. Rethrowing still lets
          // the run's error sink show the message.
          if (e.damaged()) reportDatabaseDamage(e.what());
          throw;
        }
      },
      [answer, done = std::move(done)](bool) { done(*answer ? &**answer : nullptr); });
}

// Only the cancel limit is set, pointing at the run's token. The token must outlive the lookup
// call that receives these options.
divination::LookupOptions optionsFor(const CancelToken& tok) {
  divination::LookupOptions o;
  o.limits.cancel = &tok;
  return o;
}

std::string originNote(const divination::LookupAnswer& a, const std::string& surname) {
  if (surname.empty() && a.source == divination::AnswerSource::Local) return {};
  if (a.source == divination::AnswerSource::Online) return "以上页面来自在线服务。";
  std::string why;
  switch (a.reason) {
    case divination::FallbackReason::NotConfigured: why = "（在线页面未设置）"; break;
    case divination::FallbackReason::Failed: why = "（在线页面没有回应）"; break;
    case divination::FallbackReason::ErrorStatus:
      why = "（在线页面回答了错误 HTTP " + std::to_string(a.httpStatus) + "）";
      break;
    default: break;
  }
  return "以上为本机资料中“" + surname + "”姓的起源" + why + "。";
}

}  // namespace

// A linear search of kStatusOf. A button that is not listed, or a label not found by its name,
// gives null.
QLabel* ToolsPage::statusOf(const QString& button) const {
  for (const auto& [b, status] : kStatusOf)
    if (button == s(b)) return findChild<QLabel*>(s(status));
  return nullptr;
}

bool ToolsPage::onlineLookupRunning() const { return onlineRun_.running(); }

// The failure line goes under the button that started the lookup. For 按钮查姓氏起源 the pane is replaced
// too, so it stops showing the last surname's page.
void ToolsPage::onlineLookupFailed(const QString& message) {
  const QString line = s("查询失败：") + message;
  if (QLabel* status = statusOf(runningButton_)) status->setText(line);
  if (runningButton_ == s("按钮查姓氏起源"))
    if (auto* view = findChild<HtmlView*>(s("超文本浏览框6"))) view->setHtml(s("<p>") + line.toHtmlEscaped() + s("</p>"));
}

// Reads the controls behind the button, checks number and fingerprint input, and builds the work.
// It then sets the running caption and starts the lookup. When the answer arrives, the caption
// comes back and the answer fields are written. It returns false for an unknown button, a missing
// control, a busy runner, or a refused input.
bool ToolsPage::startOnlineLookup(const QString& buttonName) {
  QLabel* status = statusOf(buttonName);
  auto* button = findChild<QPushButton*>(buttonName);
  if (!status || !button) return false;
  if (onlineRun_.running()) {
    // The running lookup's own line already says so.
    if (buttonName != runningButton_) status->setText(s("另一项查询正在进行，请稍候再试。"));
    return false;
  }
  // A combo box is tried first, then a line edit. A name matching neither reads as an empty
  // string.
  auto text = [this](const char* name) {
    if (auto* c = findChild<QComboBox*>(s(name))) return noSpaces(c->currentText());
    if (auto* e = findChild<QLineEdit*>(s(name))) return noSpaces(e->text());
    return std::string();
  };
  // Without a places source, default LookupPlaces are used.
  const LookupPlaces places = places_ ? places_() : LookupPlaces{};
  Work work;
  const std::string name = u(buttonName);

  if (name == "按钮查看生肖") {
    work = [a = text("组合框生肖"), b = text("组合框生肖1"), places](const CancelToken& tok) {
      return divination::LookUpAnimalPairing(hostsOf(places), a, b, optionsFor(tok));
    };
  } else if (name == "按钮查看血型配对") {
    work = [a = text("组合框血型"), b = text("组合框血型1"), places](const CancelToken& tok) {
      return divination::LookUpBloodPairing(hostsOf(places), a, b, optionsFor(tok));
    };
  } else if (name == "按钮查看星座配对") {
    work = [a = text("组合框星座"), b = text("组合框星座1"), places](const CancelToken& tok) {
      return divination::LookUpSignPairing(hostsOf(places), a, b, optionsFor(tok));
    };
  } else if (name == "按钮号码吉凶开始分析") {
    divination::NumberKind kind = divination::NumberKind::None;
    auto checked = [this](const char* n) {
      auto* r = findChild<QRadioButton*>(s(n));
      return r && r->isChecked();
    };
    // The checks run in order, so the last checked button wins. With none checked, kind stays
    // None, and CheckNumber decides whether that is refused.
    if (checked("单选框QQ号")) kind = divination::NumberKind::QQ;
    if (checked("单选框手机号")) kind = divination::NumberKind::Phone;
    if (checked("单选框其它号码")) kind = divination::NumberKind::Other;
    const std::string number = text("编辑框分析号码");
    // A refusal returns focus to the number box and shows a message. No lookup starts.
    if (auto refusal = divination::CheckNumber(number, kind)) {
      if (auto* e = findChild<QLineEdit*>(s("编辑框分析号码"))) e->setFocus();
      messages().information(this, s(*refusal));
      return false;
    }
    work = [number, kind, places](const CancelToken& tok) {
      auto db = openDatabase(places.databasePath);
      return divination::LookUpNumber(hostsOf(places), number, kind, db.get(), optionsFor(tok));
    };
  } else if (name == "按钮指纹代码测算") {
    const std::string code = text("编辑框指纹代码");
    // Each refusal field writes its text into the label it names. The status line is cleared, so
    // no earlier note is left beside the refusal.
    if (auto refusal = divination::CheckFingerprint(code)) {
      for (const auto& f : refusal->fields)
        if (auto* l = findChild<QLabel*>(s(f.control))) l->setText(s(f.text));
      status->clear();
      return false;
    }
    work = [code, places](const CancelToken& tok) {
      return divination::LookUpFingerprint(hostsOf(places), code, optionsFor(tok));
    };
  } else if (name == "按钮开始推算男女") {
    work = [n = text("编辑框生男生女名字"), age = text("组合框生男生女岁数"), month = text("组合框生男生女月"),
            places](const CancelToken& tok) {
      return divination::LookUpSexPrediction(hostsOf(places), n, age, month, optionsFor(tok));
    };
  } else {
    // Any other name, 按钮查姓氏起源 included, starts nothing here. The surname lookup goes through
    // showSurnameOrigin.
    return false;
  }

  // The caption is saved here and restored when the lookup ends, whether it answered or threw.
  const QString caption = button->text();
  runningButton_ = buttonName;
  button->setText(s(kRunningCaption));
  status->setText(s("正在查询，请稍候……"));
  // The widgets may be destroyed before the answer arrives. QPointer turns them null then, and the
  // writes to them are skipped.
  QPointer<QPushButton> b = button;
  QPointer<QLabel> st = status;
  startLookup(onlineRun_, std::move(work), [this, b, st, caption](const Answer* a) {
    if (b) b->setText(caption);
    if (!a) return;
    // Each field names a control. A label gets the text, a plain text box gets it with CR LF
    // turned into LF, and a name matching neither is ignored.
    for (const auto& f : a->fields) {
      const QString value = s(f.text);
      if (auto* l = findChild<QLabel*>(s(f.control))) l->setText(value);
      else if (auto* t = findChild<QPlainTextEdit*>(s(f.control))) t->setPlainText(QString(value).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    }
    if (st) st->setText(s(divination::SourceNote(a->source, a->reason, a->httpStatus)));
  });
  return true;
}

// Fills an empty surname box with the current surname, then refuses while another lookup runs.
// Setting runningButton_ lets onlineLookupFailed write a failure into the status line and the
// pane. preferOnline chooses the service lookup with its local fallback over the stored origin
// alone.
void ToolsPage::showSurnameOrigin(bool preferOnline) {
  QLabel* status = findChild<QLabel*>(s("标签姓氏起源状态"));
  const LookupPlaces places = places_ ? places_() : LookupPlaces{};
  if (originSurname_->text().trimmed().isEmpty()) originSurname_->setText(places.surname);
  if (onlineRun_.running()) {
    status->setText(s("另一项查询正在进行，请稍候再试。"));
    return;
  }
  const std::string surname = noSpaces(originSurname_->text());
  runningButton_ = s("按钮查姓氏起源");
  status->setText(s("正在查询，请稍候……"));
  QPointer<QLabel> st = status;
  startLookup(
      onlineRun_,
      [surname, places, preferOnline](const CancelToken& tok) {
        auto db = openDatabase(places.databasePath);
        return preferOnline ? divination::LookUpSurnameOrigin(hostsOf(places), surname, db.get(), optionsFor(tok))
                            : divination::LocalSurnameOrigin(surname, db.get());
      },
      [this, st, surname](const Answer* a) {
        if (!a) return;
        if (const std::string* html = a->text("超文本浏览框6"))
          if (auto* view = findChild<HtmlView*>(s("超文本浏览框6"))) view->setHtml(s(*html));
        if (st) st->setText(s(originNote(*a, surname)));
      });
}

}  // namespace navrelo::ui
