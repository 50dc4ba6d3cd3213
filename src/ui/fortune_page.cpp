// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/fortune_page.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>
#include <memory>
#include <optional>

#include "app/file_write.h"
#include "divination/lookups.h"
#include "divination/services.h"
#include "divination/zodiac.h"
#include "ui/html_view.h"
#include "ui/scrolling.h"
#include "ui/qt_text.h"

namespace navrelo::ui {

namespace {

// Builds the zero-padded choices from `from` to `to` inclusive. For example, numbers(1, 12, 2)
// gives "01" … "12". When `from` > `to` the list is empty. rightJustified does not cut a number
// wider than `width`, so it stays whole.
QStringList numbers(int from, int to, int width) {
  QStringList out;
  for (int i = from; i <= to; ++i) out << QString::number(i).rightJustified(width, QLatin1Char('0'));
  return out;
}

// The box is editable, so its current text can be anything typed and need not be one of `items`.
// Readers such as refreshSign must cope with text that is not a number.
QComboBox* combo(QWidget* parent, const char* name, const QStringList& items, const QString& current) {
  auto* c = new QComboBox(parent);
  c->setObjectName(ToQString(name));
  c->addItems(items);
  c->setEditable(true);
  c->setCurrentText(current);
  c->setMaxVisibleItems(16);
  return c;
}

// Each row holds the object name and then the caption. The row index is the period that the button
// emits and that startHoroscope casts straight to HoroscopePeriod, so the order must follow that
// enum's values.
constexpr const char* kButtons[6][2] = {{"按钮今日运程", "今日运程"}, {"按钮明日运程", "明日运程"},
                                        {"按钮本周运程", "本周运程"}, {"按钮本月运程", "本月运程"},
                                        {"按钮今年运程", "今年运程"}, {"按钮今年爱情运势", "今年爱情运势"}};

// Used by resizeEvent both as the width of the scroll area and to find the left edge of that area.
constexpr int kGroupWidth = 180;

}  // namespace

FortunePage::FortunePage(QTabWidget* host, QWidget* parent) : QWidget(parent) {
  setObjectName(ToQString("名字评分页"));

  view1_ = new HtmlView(this);
  view1_->setObjectName(ToQString("超文本浏览框1"));
  view1_->setHtml(ToQString("<p>在右侧选好生日，点击运程按钮即可查看该星座的运程。</p>"));
  view2_ = new HtmlView(this);
  view2_->setObjectName(ToQString("超文本浏览框3"));

  group_ = new QGroupBox(ToQString("∨运程测式∨"), this);
  group_->setObjectName(ToQString("分组框运程"));
  // Grid rows: 0–2 hold the date boxes with their unit labels, 3–4 the sign labels, 5–10 the six
  // buttons, and 11 the status line. Row 12 takes the stretch so the rest stay packed at the top.
  auto* g = new QGridLayout(group_);
  g->setContentsMargins(6, 6, 6, 6);
  year_ = combo(group_, "组合框名字评分年", numbers(1970, 2060, 4), ToQString("2014"));
  month_ = combo(group_, "组合框名字评分月", numbers(1, 12, 2), ToQString("01"));
  day_ = combo(group_, "组合框名字评分日", numbers(1, 31, 2), ToQString("01"));
  g->addWidget(year_, 0, 0, 1, 2);
  g->addWidget(new QLabel(ToQString("年"), group_), 0, 2);
  g->addWidget(month_, 1, 0);
  g->addWidget(new QLabel(ToQString("月"), group_), 1, 1);
  g->addWidget(day_, 2, 0);
  g->addWidget(new QLabel(ToQString("日"), group_), 2, 1);
  signLabel_ = new QLabel(group_);
  signLabel_->setObjectName(ToQString("标签今日运程1"));
  signLabel_->setStyleSheet(ToQString("color:palette(link);font-weight:bold;"));
  englishLabel_ = new QLabel(group_);
  englishLabel_->setObjectName(ToQString("标签星座英文"));
  g->addWidget(signLabel_, 3, 0, 1, 3);
  g->addWidget(englishLabel_, 4, 0, 1, 3);
  for (int i = 0; i < 6; ++i) {
    auto* b = new QPushButton(ToQString(kButtons[i][1]), group_);
    b->setObjectName(ToQString(kButtons[i][0]));
    b->setToolTip(ToQString("从运程网站读取该星座的运程"));
    // `i` is captured by value, so each button emits its own period.
    connect(b, &QPushButton::clicked, this, [this, i] { emit horoscopeRequested(i); });
    buttons_[i] = b;
    g->addWidget(b, 5 + i, 0, 1, 3);
  }
  status_ = new QLabel(group_);
  status_->setObjectName(ToQString("标签运程状态"));
  status_->setWordWrap(true);
  status_->setStyleSheet(ToQString("color:#6B6B6B;"));
  g->addWidget(status_, 11, 0, 1, 3);
  g->setRowStretch(12, 1);
  // A lookup that fails outright (not an unanswered request, which the page explains) is named.
  task_.setErrorSink([this](const std::string& e) { status_->setText(ToQString("运程查询失败：") + QString::fromStdString(e)); });
  // The press goes through the signal, so other listeners see it too. A refused start only changes
  // the status text.
  connect(this, &FortunePage::horoscopeRequested, this, [this](int period) { startHoroscope(period); });

  // Picking a month or a day (by hand or when the profile copies the birthday) refreshes the sign.
  connect(month_, &QComboBox::currentTextChanged, this, [this] { refreshSign(); });
  connect(day_, &QComboBox::currentTextChanged, this, [this] { refreshSign(); });
  // `host` may be null; then the sign is refreshed only by the month and day boxes.
  if (host) connect(host, &QTabWidget::currentChanged, this, [this] { refreshSign(); });
  // Fills the labels and view2 at once, before any change signal arrives.
  refreshSign();
}

// Runs in the destructor body, before ~QWidget deletes the child widgets that the error sink and
// the finish callback write to.
FortunePage::~FortunePage() { task_.stopAll(); }

namespace {

// Carries the worker's outcome to the finish callback. An empty `file` means nothing was written.
struct HoroscopeShown {
  divination::HoroscopeResult result;
  QString file;         // jryc.htm when the page was written
  QString writeError;   // why jryc.htm could not be written
};

}  // namespace

// Rejects a period outside 0..5 and a second lookup while one runs. Everything the worker needs is
// read from widgets here, because Qt widgets belong to the GUI thread.
bool FortunePage::startHoroscope(int period) {
  if (period < 0 || period > 5) return false;
  if (task_.running()) {
    status_->setText(ToQString("上一次运程查询还在进行，请稍候。"));
    return false;
  }
  // Without a source the places are default-constructed, so dataDir is empty and the default hosts
  // are used with no file written.
  const LookupPlaces places = places_ ? places_() : LookupPlaces{};
  const std::string english = englishLabel_->text().toStdString();
  status_->setText(ToQString("正在读取%1的运程……").arg(signLabel_->text()));
  QPushButton* b = buttons_[period];
  // Kept so that the finish callback can put the caption back after "查询中…".
  const QString caption = b->text();
  b->setText(ToQString("查询中…"));
  // Shared so the work and the finish callback, stored separately by the controller, reach the
  // same slot. It is filled only by the work's last statement.
  auto done = std::make_shared<std::optional<HoroscopeShown>>();
  task_.start(
      [places, english, period, done](RunController<char>::Context& ctx) {
        const CancelToken& tok = ctx.token();
        // An empty data folder means the built-in hosts are used; otherwise the hosts are read
        // from that folder.
        const auto hosts = places.dataDir.empty() ? divination::DefaultServiceHosts()
                                                  : divination::LoadServiceHosts(places.dataDir);
        divination::LookupOptions o;
        // Points at the context's token, which lives as long as the work runs, so the lookup can
        // stop when cancelled.
        o.limits.cancel = &tok;
        HoroscopeShown shown;
        shown.result = divination::LookUpHoroscope(hosts, english, static_cast<divination::HoroscopePeriod>(period),
                                                   divination::ServicesFile(places.dataDir), o);
        if (shown.result.ok()) {
          const auto file = places.dataDir / "jryc.htm";
          // Going through the UTF-32 form keeps non-ASCII folder names intact in the QString.
          const QString name = QString::fromStdU32String(file.u32string());
          if (places.dataDir.empty()) {
            shown.writeError = ToQString("没有数据文件夹，运程页面无法保存");
          } else if (const auto w = app::writeWholeFile(file, shown.result.page); w) {
            shown.file = name;
          } else {
            shown.writeError = QString::fromStdString(w.message);
          }
        }
        *done = std::move(shown);
      },
      [this, b, caption, done](bool) {
        // Restored first, whatever the outcome.
        b->setText(caption);
        if (!*done) return;  // the error sink has said why
        const HoroscopeShown& shown = **done;
        // A failed result's page holds the explanation, which goes into view1. Only NotConfigured
        // gets its own status text.
        if (!shown.result.ok()) {
          view1_->setHtml(QString::fromStdString(shown.result.page));
          status_->setText(shown.result.status == divination::HoroscopeResult::Status::NotConfigured
                               ? ToQString("运程服务尚未设置，设置方法见左侧页面。")
                               : ToQString("没有读到运程，原因见左侧页面。"));
          return;
        }
        if (!shown.file.isEmpty()) {
          // Showing the saved file goes through loadResource, which decodes GBK, and reloads when
          // jryc.htm is rewritten under the same name.
          view1_->showFile(shown.file);
          status_->setText(ToQString("以上运程来自运程网站。"));
        } else {
          // When the page was not saved it is decoded in memory instead, and the status says why
          // it was not saved.
          view1_->setHtml(HtmlView::decodePage(QByteArray::fromStdString(shown.result.page)));
          status_->setText(shown.writeError);
        }
      });
  return true;
}

// Returns nullptr for a period outside 0..5.
QPushButton* FortunePage::horoscopeButton(int period) const {
  return period >= 0 && period < 6 ? buttons_[period] : nullptr;
}

void FortunePage::refreshSign() {
  // toInt gives 0 for text that is not a number, so a typed word reaches SignOfDate as month or
  // day 0.
  const divination::ZodiacSign sign =
      divination::SignOfDate(month_->currentText().trimmed().toInt(), day_->currentText().trimmed().toInt());
  signLabel_->setText(ToQString(sign.chinese));
  // The number is stored as a string property "tag".
  signLabel_->setProperty("tag", QString::number(sign.number));
  englishLabel_->setText(ToQString(sign.english));
  // A sign number of 0 clears view2. Otherwise the line reads "<中文名>（M月D日至M月D日）  <english>".
  view2_->setHtml(sign.number == 0 ? QString()
                                   : ToQString("<p>%1（%2月%3日至%4月%5日）&nbsp;&nbsp;%6</p>")
                                         .arg(ToQString(sign.chinese))
                                         .arg(sign.fromMonth)
                                         .arg(sign.fromDay)
                                         .arg(sign.toMonth)
                                         .arg(sign.toDay)
                                         .arg(ToQString(sign.english)));
}

// The children are placed by hand. For example, at W=800, H=600: left=612, and the group sits at
// (612, 6) with size 180×420, since min(588, 420) = 420. viewW=600 and topH=(584)*3/4=438, so
// view1 is 600×438 and view2 is at y=446 with height 150.
void FortunePage::resizeEvent(QResizeEvent* e) {
  QWidget::resizeEvent(e);
  // The fortune group keeps to the right edge; the two views share the rest.
  const int W = width();
  const int H = height();
  const int left = W - kGroupWidth - 8;
  // A short page scrolls the group rather than squeezing its buttons.
  if (!groupArea_) groupArea_ = scrollingFrame(group_, this);
  groupArea_->setGeometry(left, 6, kGroupWidth, std::min(H - 12, 420));
  const int viewW = std::max(100, left - 12);
  const int topH = std::max(60, (H - 16) * 3 / 4);
  view1_->setGeometry(4, 4, viewW, topH);
  view2_->setGeometry(4, 8 + topH, viewW, std::max(30, H - topH - 12));
}

}  // namespace navrelo::ui
