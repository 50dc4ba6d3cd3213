// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/html_view.h"

#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>
#include <QTextDocument>

#include "text/gbk.h"
#include "ui/page_printing.h"

namespace navrelo::ui {

HtmlView::HtmlView(QWidget* parent) : QTextBrowser(parent) {
  // Links are followed inside the view, so local pages load through loadResource. External links
  // are not handed to the desktop.
  setOpenLinks(true);
  setOpenExternalLinks(false);
}

QString HtmlView::decodePage(const QByteArray& bytes) {
  const QByteArray head = bytes.left(1024).toLower();
  // Only the first 1024 bytes, lowercased, are searched for a GBK-family charset name.
  const bool saysGbk = head.contains("gb2312") || head.contains("gbk") || head.contains("gb18030");
  QString text;
  if (!saysGbk) {
    QStringDecoder utf8(QStringDecoder::Utf8);
    text = utf8.decode(bytes);
    // Any invalid UTF-8 clears the text, so the GBK branch decodes the whole buffer.
    if (utf8.hasError()) text.clear();
  }
  if (text.isEmpty() && !bytes.isEmpty()) {
    const std::string u = navrelo::text::gbkToUtf8(std::string_view(bytes.constData(), bytes.size()));
    text = QString::fromStdString(u);
  }
  // Text with no '<' is wrapped as preformatted plain text.
  if (!text.contains(QLatin1Char('<'))) return Qt::convertFromPlainText(text, Qt::WhiteSpacePre);
  return text;
}

// Only local HTML pages are decoded here. A file that cannot be opened shows as an empty page, and
// other resources such as images take the default path.
QVariant HtmlView::loadResource(int type, const QUrl& name) {
  if (type == QTextDocument::HtmlResource && name.isLocalFile()) {
    QFile f(name.toLocalFile());
    if (!f.open(QIODevice::ReadOnly)) return QString();
    return decodePage(f.readAll());
  }
  return QTextBrowser::loadResource(type, name);
}

void HtmlView::showFile(const QString& path) {
  const QUrl url = QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath());
  // setSource with the same URL would not read the file again, so a rewritten report needs reload.
  if (source() == url)
    reload();
  else
    setSource(url, QTextDocument::HtmlResource);
}

QString HtmlView::currentFile() const { return source().toLocalFile(); }

// Falls back to the document's own title when no print title is set.
void HtmlView::printPreview() { previewDocument(*document(), this, printTitle_.isEmpty() ? documentTitle() : printTitle_); }

void HtmlView::print() { printDocument(*document(), this, printTitle_.isEmpty() ? documentTitle() : printTitle_); }

void HtmlView::exportPdf() {
  exportDocumentPdf(*document(), this, printTitle_.isEmpty() ? documentTitle() : printTitle_);
}

}  // namespace navrelo::ui
