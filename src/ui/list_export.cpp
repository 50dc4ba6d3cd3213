// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/list_export.h"

#include <QPointer>
#include <QProgressDialog>
#include <QTimer>
#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <memory>

#include "names/export.h"
#include "ui/name_list.h"

namespace navrelo::ui {

namespace {

class ListExportJob : public QObject {
 public:
  ListExportJob(NameList* list, const QString& path, bool csv, const std::vector<std::string>& headers,
                std::function<void(const app::WriteOutcome&)> done, std::function<void()> cancelled)
      : QObject(list),
        list_(list),
        path_(path),
        writer_(std::filesystem::path(path.toStdU32String()),
                csv ? names::ExportWriter::Format::Csv : names::ExportWriter::Format::Text, headers),
        total_(list->rowCount()),
        done_(std::move(done)),
        cancelled_(std::move(cancelled)) {}
  ~ListExportJob() override { delete dialog_; }

  // One slice; schedules the next one or ends the job.
  void step() {
    if (dialog_ && dialog_->wasCanceled()) {
      if (cancelled_) cancelled_();
      end();
      return;
    }
    // The rows being written must stay where they are: a list emptied meanwhile ends the
    // export as a failure rather than writing a mix.
    if (list_->rowCount() < total_) {
      if (done_) done_({false, "列表在导出时被清空，未写入文件 " + path_.toStdString(), ECANCELED});
      end();
      return;
    }
    // The stored columns (品质 left out), straight from the model's bytes.
    names::ListRow row;
    for (int end = std::min(total_, next_ + kExportRowsPerSlice); next_ < end; ++next_) {
      list_->rows()->cellsOf(next_, row);
      writer_.add(row);
    }
    if (next_ >= total_) {
      const app::WriteOutcome outcome = writer_.finish();
      if (done_) done_(outcome);
      end();
      return;
    }
    if (!dialog_) {
      dialog_ = new QProgressDialog(QStringLiteral("正在导出名字……"), QStringLiteral("取消"), 0, total_, list_->window());
      dialog_->setObjectName(QStringLiteral("导出进度"));
      dialog_->setWindowTitle(QStringLiteral("导出资料"));
      dialog_->setWindowModality(Qt::WindowModal);  // the list stays as it is while it is written
      dialog_->setMinimumDuration(0);
      dialog_->setAutoClose(false);
      dialog_->setAutoReset(false);
    }
    dialog_->setValue(next_);
    dialog_->setLabelText(QStringLiteral("正在导出名字…… %1 / %2").arg(next_).arg(total_));
    QTimer::singleShot(0, this, [this] { step(); });
  }

 private:
  void end() {
    if (dialog_) dialog_->deleteLater();
    dialog_ = nullptr;
    deleteLater();
  }

  NameList* list_;  // the parent: alive as long as the job
  QString path_;
  names::ExportWriter writer_;
  int total_;
  int next_ = 0;
  QPointer<QProgressDialog> dialog_;
  std::function<void(const app::WriteOutcome&)> done_;
  std::function<void()> cancelled_;
};

}  // namespace

void ExportListRows(NameList* list, const QString& path, bool csv, const std::vector<std::string>& headers,
                    std::function<void(const app::WriteOutcome&)> done, std::function<void()> cancelled) {
  (new ListExportJob(list, path, csv, headers, std::move(done), std::move(cancelled)))->step();
}

}  // namespace navrelo::ui
