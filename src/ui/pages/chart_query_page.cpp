// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/pages/chart_query_page.h"

#include <QDir>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QVBoxLayout>

#include "chart/online_query.h"
#include "domain/sex.h"
#include "names/export.h"
#include "numerology/grids.h"
#include "profile/validation.h"
#include "text/gbk.h"
#include "text/html_text.h"
#include "text/utf8.h"
#include "ui/html_view.h"
#include "ui/message_service.h"
#include "ui/pages/page_widgets.h"
#include "ui/qt_text.h"

namespace navrelo::ui {

using namespace pages;

// Builds one row of name, gender and five editable date boxes with the button, and the HTML pane
// below it. The button runs query(false). The profile's birthChanged signal refills the inputs
// through takeBirth.
ChartQueryPage::ChartQueryPage(Session& session, QWidget* parent) : QWidget(parent), session_(session) {
  setObjectName(QStringLiteral("生辰八字查询页"));
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(4, 4, 6, 56);
  auto* inputs = new QWidget(this);
  inputs->setFixedHeight(30);
  auto* l = new QHBoxLayout(inputs);
  l->setContentsMargins(0, 0, 0, 0);
  surname_ = new QLineEdit(inputs);
  surname_->setObjectName(QStringLiteral("编辑框生辰八字姓"));
  surname_->setMaximumWidth(60);
  given_ = new QLineEdit(inputs);
  given_->setObjectName(QStringLiteral("编辑框生辰八字名字"));
  given_->setMaximumWidth(70);
  const QString boy = ToQString(domain::sexText(domain::Sex::Boy)), girl = ToQString(domain::sexText(domain::Sex::Girl));
  gender_ = combo(inputs, "组合框生辰八字性别", {boy, girl}, boy, false);
  l->addWidget(label(inputs, "", "姓"));
  l->addWidget(surname_);
  l->addWidget(label(inputs, "", "名"));
  l->addWidget(given_);
  l->addWidget(gender_);
  struct DateBox {
    const char* name;
    QStringList items;
    const char* initial;
    const char* unit;
  };
  // The five boxes go in the order year, month, day, hour, minute. takeBirth and query use the
  // same order, and so does the field index returned by checkBirthTimeTexts, which selects a box
  // in date_.
  const DateBox boxes[5] = {{"组合框生辰八字年", yearItems(), "2014", "年"},
                            {"组合框生辰八字月", monthItems(), "01", "月"},
                            {"组合框生辰八字日", dayItems(), "01", "日"},
                            {"组合框生辰八字时", hourItems(), "01", "时"},
                            {"组合框生辰八字分", minuteItems(), "01", "分"}};
  for (int i = 0; i < 5; ++i) {
    date_[i] = combo(inputs, boxes[i].name, boxes[i].items, ToQString(boxes[i].initial), true);
    l->addWidget(date_[i]);
    l->addWidget(label(inputs, "", boxes[i].unit));
  }
  go_ = button(inputs, "按钮_开始算命", "测试八字");
  l->addWidget(go_);
  l->addStretch(1);
  outer->addWidget(inputs);
  view_ = new HtmlView(this);
  view_->setObjectName(QStringLiteral("超文本浏览框生辰八字"));
  outer->addWidget(view_, 1);
  connect(go_, &QPushButton::clicked, this, [this] { query(false); });
  connect(&session_, &Session::birthChanged, this, &ChartQueryPage::takeBirth);
}

ChartQueryPage::~ChartQueryPage() = default;

// Copies the date parts into the boxes; the given name is left as it was. An empty gender keeps
// the current choice, and the surname always replaces the one in the box.
void ChartQueryPage::takeBirth(const BirthInput& b, const QString& surname) {
  const QString parts[5] = {b.year, b.month, b.day, b.hour, b.minute};
  for (int i = 0; i < 5; ++i) date_[i]->setCurrentText(parts[i]);
  if (!b.gender.isEmpty()) gender_->setCurrentText(b.gender);
  surname_->setText(surname);
}

void ChartQueryPage::query(bool fromChartPage) {
  // Only one request runs at a time. A click while one is busy just posts the status text again.
  if (request_.busy()) {
    session_.requestStatus(ToQString("正在查询生辰八字，请稍后....."));
    return;
  }
  chart::OnlineChartInput in;
  in.surname = surname_->text().toStdString();
  in.givenName = given_->text().toStdString();
  in.gender = gender_->currentText().toStdString();
  std::string* parts[5] = {&in.year, &in.month, &in.day, &in.hour, &in.minute};
  for (int i = 0; i < 5; ++i) *parts[i] = date_[i]->currentText().toStdString();
  // The name is checked first, then the time. Each check shows its message and moves the focus to
  // the failing field; a time field index below zero means every part passed.
  const chart::OnlineChartCheck check = chart::CheckOnlineChartInput(in);
  if (!check.ok) {
    messages().information(this, QString::fromStdString(check.message));
    (check.surnameField ? surname_ : given_)->setFocus();
    return;
  }
  const profile::TimeCheck time = profile::checkBirthTimeTexts({in.year, in.month, in.day, in.hour, in.minute});
  if (time.field >= 0) {
    messages().information(this, QString::fromStdString(time.message));
    date_[time.field]->setFocus();
    return;
  }
  session_.requestStatus(ToQString("正在查询生辰八字，请稍后....."));
  // The button stays disabled until the finish callback turns it back on.
  go_->setEnabled(false);
  // Everything the worker needs is copied out here, on the window thread: host, surname, file path
  // and marker choice. The worker lambda then reads no widgets or session state.
  const std::string host = session_.services().fortune3;
  const std::string currentSurname = session_.currentSurname().toStdString();
  const auto file = session_.dataPath() / "scbz.htm";
  // The markers choice is captured here: the chart page's request uses ChartPage markers and this
  // page's button uses QueryInputs, so the answer is cut by its origin.
  const auto markers = fromChartPage ? chart::ChartMarkers::ChartPage : chart::ChartMarkers::QueryInputs;
  struct Outcome {
    bool ran = false;
    bool answered = false;
    app::WriteOutcome write;
  };
  // The worker writes this record and the finish callback reads it. The shared pointer keeps it
  // alive across both lambdas.
  auto outcome = std::make_shared<Outcome>();
  // Nothing came back: the pane and the status line say so instead of showing an empty page.
  const QString noAnswer = ToQString("生辰八字查询失败：没有得到回答（网络不通、连接被拒绝或超时）");
  // The failure page is built once, here, and is written in GBK with a matching charset
  // declaration. It goes to the same file as a real answer, so either one can be shown from that
  // file.
  const std::string noAnswerPage =
      text::utf8ToGbk(text::WithCharset("<html><body><p>" + noAnswer.toStdString() + "</p></body></html>", text::kGbkCharset));
  request_.start(
      [in, host, currentSurname, file, markers, outcome, noAnswerPage](RunController<char>::Context& ctx) {
        // A missing result and an empty one are both treated as no answer.
        const auto fetched = chart::FetchOnlineChart(host, in, &ctx.token());
        const std::string answer = fetched ? *fetched : std::string();
        // A cancelled run returns before setting ran, so the finish callback only clears the
        // status line.
        if (ctx.cancelled()) return;
        outcome->ran = true;
        outcome->answered = !answer.empty();
        if (!outcome->answered) {
          outcome->write = names::WriteBytes(file, noAnswerPage);
          return;
        }
        // The score is worked out from surname plus given name with spaces removed, against the
        // session's current surname, and is passed into the page that is written.
        const int score = numerology::ScoreName(text::removeSpaces(in.surname + in.givenName), currentSurname);
        outcome->write = names::WriteBytes(file, chart::OnlineChartPage(answer, markers, score));
      },
      [this, file, fromChartPage, outcome, noAnswer](bool) {
        go_->setEnabled(true);
        // There are four outcomes: not run (status cleared), no answer, write failed (the write's
        // message is shown), or the answer shown.
        if (!outcome->ran) {
          session_.requestStatus(QString());
        } else if (!outcome->answered) {
          // The no-answer page is shown only if it was written. The status line reports no answer
          // either way.
          if (outcome->write) view_->showFile(fromPath(file));
          if (fromChartPage) session_.requestPage(PageChartQuery);
          session_.requestStatus(noAnswer);
        } else if (!outcome->write) {
          session_.requestStatus(QString::fromStdString(outcome->write.message));
        } else {
          view_->showFile(fromPath(file));
          // The answer is shown here, on the page that holds the HTML pane.
          if (fromChartPage) session_.requestPage(PageChartQuery);
          session_.requestStatus(ToQString("已完成"));
        }
        // Emitted after every outcome, a cancelled run included.
        emit queryFinished();
      });
}

}  // namespace navrelo::ui
