// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/page_printing.h"

#include <QAbstractTextDocumentLayout>
#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QPageLayout>
#include <QPageSize>
#include <QFontMetricsF>
#include <QPainter>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QTextDocument>
#include <filesystem>
#include <memory>

#include "app/file_write.h"
#include "ui/message_service.h"
#include "ui/pdf_text_map.h"
#include "ui/qt_text.h"

namespace navrelo::ui {

namespace {

// Layout unit: a screen pixel, 96 to the inch, the unit of the pages' style sheets.
constexpr double kLayoutDpi = 96.0;
// On paper the 14px body text of the reports comes out at 12pt; everything else scales alike.
constexpr double kPaperZoom = 8.0 / 7.0;
// Text without a size of its own prints at least this large.
constexpr double kMinimumPointSize = 12.0;

QPageLayout a4Layout() {
  return QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(15, 15, 15, 15),
                     QPageLayout::Millimeter);
}

}  // namespace

bool paintDocumentPages(const QTextDocument& source, QPagedPaintDevice* device, const QString& title) {
  // Changes are made to a clone, so the font floor and page size never touch the document shown on
  // screen.
  std::unique_ptr<QTextDocument> doc(source.clone());
  QFont base = doc->defaultFont();
  // The font is only raised, never lowered; a font sized in pixels reports a point size of -1 and
  // is left as it is.
  if (base.pointSizeF() > 0 && base.pointSizeF() < kMinimumPointSize) {
    base.setPointSizeF(kMinimumPointSize);
    doc->setDefaultFont(base);
  }
  // The copy has no paint device of its own, so it lays out in screen pixels.
  const QRectF paper = device->pageLayout().paintRect(QPageLayout::Inch);
  // 96 / (8/7) = 84 layout pixels to the inch, so 14px body text covers 14/84 = 1/6 inch, which is
  // 12pt.
  const double layoutPerInch = kLayoutDpi / kPaperZoom;
  // On A4 with 15 mm margins the paint area is 180 mm ≈ 7.09 in wide, about 595 layout pixels.
  const QSizeF sheet(paper.width() * layoutPerInch, paper.height() * layoutPerInch);
  // Every page carries the title above the text and its number below it.
  QFont headFont = base;
  headFont.setPixelSize(18);
  headFont.setBold(true);
  QFont footFont = base;
  footFont.setPixelSize(11);
  // Without a title the head is 0, so the text starts at the top of the paint area.
  const double head = title.isEmpty() ? 0 : QFontMetricsF(headFont).height() + 12;
  const double foot = QFontMetricsF(footFont).height() + 8;
  const QSizeF page(sheet.width(), sheet.height() - head - foot);
  doc->setPageSize(page);  // a page height makes the layout keep every line on one page

  QPainter painter;
  if (!painter.begin(device)) return false;
  painter.setRenderHint(QPainter::Antialiasing);
  // One layout pixel becomes dpi/84 device pixels; at the PDF writer's 600 dpi that is about 7.14.
  painter.scale(device->logicalDpiX() / layoutPerInch, device->logicalDpiY() / layoutPerInch);
  // The page count is read after setPageSize, so it counts pages of the reduced height.
  const int pages = doc->pageCount();
  for (int i = 0; i < pages; ++i) {
    // painter.begin already opened the first page, so only the pages after it need newPage.
    if (i > 0 && !device->newPage()) return false;
    if (!title.isEmpty()) {
      painter.setFont(headFont);
      painter.setPen(Qt::black);
      painter.drawText(QRectF(0, 0, sheet.width(), head - 8), Qt::AlignLeft | Qt::AlignVCenter, title);
      painter.setPen(QPen(QColor(0xBB, 0xAC, 0x85), 1));
      painter.drawLine(QPointF(0, head - 5), QPointF(sheet.width(), head - 5));
    }
    painter.setFont(footFont);
    painter.setPen(QColor(0x60, 0x60, 0x60));
    painter.drawText(QRectF(0, sheet.height() - foot + 6, sheet.width(), foot - 6), Qt::AlignCenter,
                     ToQString("第 %1 页 / 共 %2 页").arg(i + 1).arg(pages));
    painter.save();
    // Page i shows the band of the document from i·height to (i+1)·height. The translation moves
    // that band's top to just below the head; for i = 1 it moves up one page height and down by
    // head.
    const QRectF shown(0, i * page.height(), page.width(), page.height());
    painter.translate(0, head - shown.top());
    doc->drawContents(&painter, shown);
    painter.restore();
  }
  // The result of end() is returned, so a device that fails to finish also counts as a failure.
  return painter.end();
}

QString writeDocumentPdf(const QTextDocument& doc, const QString& path, const QString& title) {
  // Made in memory first: its text map is put right before the file is written.
  QByteArray made;
  bool painted = false;
  {
    QBuffer buffer(&made);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter pdf(&buffer);
    pdf.setTitle(title);
    pdf.setCreator(ToQString("Navrelo取名软件"));
    pdf.setPageLayout(a4Layout());
    pdf.setResolution(600);
    painted = paintDocumentPages(doc, &pdf, title);
  }
  if (!painted) return ToQString("无法生成PDF页面：") + QDir::toNativeSeparators(path);
  const QByteArray bytes = withIdeographsForRadicals(made);
  // The absolute path goes through UTF-32 into std::filesystem::path, which keeps non-ASCII file
  // names intact.
  const auto written = app::writeWholeFile(std::filesystem::path(QFileInfo(path).absoluteFilePath().toStdU32String()),
                                           std::string_view(bytes.constData(), static_cast<size_t>(bytes.size())));
  return written ? QString() : QString::fromStdString(written.message);
}

void previewDocument(const QTextDocument& doc, QWidget* parent, const QString& title) {
  QPrinter printer(QPrinter::HighResolution);
  printer.setPageLayout(a4Layout());
  QPrintPreviewDialog dlg(&printer, parent);
  dlg.setWindowTitle(ToQString("打印预览"));
  QObject::connect(&dlg, &QPrintPreviewDialog::paintRequested, &dlg,
                   [&doc, title](QPrinter* p) { paintDocumentPages(doc, p, title); });
  dlg.resize(900, 700);
  dlg.exec();
}

void printDocument(const QTextDocument& doc, QWidget* parent, const QString& title) {
  // When no printer is installed, the user is offered a PDF export instead; declining does
  // nothing.
  if (QPrinterInfo::availablePrinterNames().isEmpty()) {
    if (messages().confirm(parent, ToQString("没有找到可用的打印机。是否把本页导出为PDF文件，以便日后打印？"), ToQString("打印")))
      exportDocumentPdf(doc, parent, title);
    return;
  }
  QPrinter printer(QPrinter::HighResolution);
  printer.setPageLayout(a4Layout());
  printer.setDocName(title);
  QPrintDialog dlg(&printer, parent);
  dlg.setWindowTitle(ToQString("打印"));
  // Cancelling the print dialog returns without any message.
  if (dlg.exec() != QDialog::Accepted) return;
  if (!paintDocumentPages(doc, &printer, title))
    messages().warning(parent, ToQString("打印失败：打印机 ") + printer.printerName() + ToQString(" 无法开始打印。"), ToQString("打印"));
}

QString pdfFileNameFor(const QString& title) {
  // Only the full-width colon splits a title; "字典：泉" gives "泉-字典", and an ASCII colon is kept as
  // it is.
  const int colon = title.indexOf(QChar(0xFF1A));  // ：
  QString stem = colon < 0 ? title.trimmed() : title.mid(colon + 1).trimmed() + ToQString("-") + title.left(colon).trimmed();
  // A folder separator would put the file elsewhere than offered.
  stem.replace(QLatin1Char('/'), QLatin1Char('_'));
  // An empty stem or one with a leading dot gets 导出 in front: "" gives "导出.pdf" and ".x" gives
  // "导出.x.pdf".
  if (stem.isEmpty() || stem.startsWith(QLatin1Char('.'))) stem.prepend(ToQString("导出"));
  return stem + QStringLiteral(".pdf");
}

void exportDocumentPdf(const QTextDocument& doc, QWidget* parent, const QString& title) {
  const QString path = messages().saveFileName(parent, ToQString("导出PDF"), QStringLiteral("*.pdf"), QStringLiteral("pdf"),
                                               MessageService::inDocuments(pdfFileNameFor(title)));
  // An empty path means the save dialog was cancelled, so nothing is written or reported.
  if (path.isEmpty()) return;
  const QString error = writeDocumentPdf(doc, path, title);
  if (!error.isEmpty()) return messages().warning(parent, ToQString("导出PDF失败：") + error, ToQString("导出PDF"));
  messages().information(parent, ToQString("已导出PDF文件：") + QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath()),
                         ToQString("导出PDF"));
}

}  // namespace navrelo::ui
