// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/tools/dictionary_page.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <memory>

#include "ui/html_view.h"
#include "ui/tools/tool_widgets.h"
#include "ui/qt_text.h"

namespace navrelo::ui {

using namespace toolkit;

DictionaryPage::DictionaryPage(Lookup lookUp, AsyncLookup asyncLookUp, QWidget* parent)
    : ToolPage(parent), lookUp_(std::move(lookUp)), asyncLookUp_(std::move(asyncLookUp)) {
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  auto* box = new QGroupBox(ToQString("汉字字典"), this);
  box->setObjectName(ToQString("分组框20"));
  box->setAutoFillBackground(true);
  outer->addWidget(box);
  auto* v = new QVBoxLayout(box);
  auto* row = new QHBoxLayout;
  character_ = lineEdit(box, "编辑框2", 80);
  auto* go = new QPushButton(ToQString("查字典"), box);
  go->setObjectName(ToQString("按钮查字典"));
  status_ = label(box, "标签查字典状态", QString());
  row->addWidget(label(box, "", ToQString("请输入汉字：")));
  row->addWidget(character_);
  row->addWidget(go);
  row->addWidget(status_, 1);
  v->addLayout(row);
  view_ = new HtmlView(box);
  view_->setObjectName(ToQString("超文本浏览框2"));
  v->addWidget(view_, 1);
  connect(go, &QPushButton::clicked, this, [this] { run(); });
  connect(character_, &QLineEdit::returnPressed, this, [this] { run(); });
  // A lookup that throws fails with its message rather than with no page at all.
  run_.setErrorSink([this](const std::string& e) { failure_ = QString::fromStdString(e); });
}

DictionaryPage::~DictionaryPage() { stop(); }

void DictionaryPage::stop() {
  // Waits for a lookup under way; its page is not shown any more.
  if (run_.busy()) {
    run_.stopAll();
    running_ = false;
  }
}

bool DictionaryPage::run() {
  if (running_) return false;
  const QString character = character_->text().remove(QLatin1Char(' '));
  if (character.isEmpty()) {
    status_->setText(ToQString("请先在“请输入汉字”框中输入要查的汉字"));
    return false;
  }
  running_ = true;
  status_->setText(ToQString("正在查询“%1”…").arg(character));
  if (asyncLookUp_) {
    // The owner runs the lookup on its own worker.
    QPointer<DictionaryPage> self(this);
    const bool started = asyncLookUp_(character, [self, character](const CharacterPage& page) {
      if (self) self->finish(character, page);
    });
    if (!started) {
      running_ = false;
      status_->setText(ToQString("正在查询另一个汉字，请稍后再试"));
    }
    return started;
  }
  // The local table answers at once; an online dictionary may take seconds, so the lookup
  // runs on a worker and its page comes back on the GUI thread.
  auto page = std::make_shared<CharacterPage>();
  failure_.clear();
  run_.start([lookUp = lookUp_, character, page](RunController<char>::Context&) {
    if (lookUp) *page = lookUp(character);
  },
             [this, character, page](bool) {
               if (page->file.isEmpty() && !failure_.isEmpty()) page->error = failure_;
               finish(character, *page);
             });
  return true;
}

void DictionaryPage::finish(const QString& character, const CharacterPage& page) {
  running_ = false;
  if (page.file.isEmpty()) {
    const QString why = page.error.isEmpty() ? ToQString("字典页无法写入临时文件夹") : page.error;
    status_->setText(ToQString("查字典失败：“%1”：%2").arg(character, why));
    return;
  }
  view_->showFile(page.file);
  status_->setText(QString());
  emit characterShown(page.file);
}

QString DictionaryPage::answer() const { return status_->text().isEmpty() ? view_->toPlainText() : status_->text(); }

}  // namespace navrelo::ui
