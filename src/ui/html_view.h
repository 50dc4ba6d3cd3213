// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// HTML pane for the report, chart and dictionary pages. The pages are GBK files (gb2312 in
// their meta tag); loadResource decodes them so that Chinese shows correctly, and the
// browser's own history gives back and forward.
#include <QTextBrowser>

namespace navrelo::ui {

class HtmlView : public QTextBrowser {
  Q_OBJECT
 public:
  explicit HtmlView(QWidget* parent = nullptr);
  // Shows a local file, reloading it when it is already shown (report files are rewritten
  // under the same name).
  void showFile(const QString& path);
  QString currentFile() const;
  // Paper output of the shown page on A4 (page_printing.h); `printTitle` names the print job
  // and the PDF.
  void printPreview();
  void print();
  void exportPdf();
  void setPrintTitle(const QString& title) { printTitle_ = title; }

  // Decodes page bytes: UTF-8 when they declare it or are valid UTF-8 without a GBK
  // declaration, GBK otherwise. Text without markup is shown as plain text.
  static QString decodePage(const QByteArray& bytes);

 protected:
  QVariant loadResource(int type, const QUrl& name) override;

 private:
  QString printTitle_;
};

}  // namespace navrelo::ui
