// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Printing of the HTML panes (score report, favourites, dictionary) on paper-sized pages.
// The pages give their type sizes in screen pixels; printed as they are on a high-resolution
// device they would come out as specks, so the document is laid out in screen pixels and
// scaled to the page instead.
#include <QString>

class QPagedPaintDevice;
class QTextDocument;
class QWidget;

namespace navrelo::ui {

// Lays out a copy of `doc` on the device's pages (A4 unless the device says otherwise) and
// paints every page, with `title` at its head (when given) and its number at its foot. False
// when the device cannot be painted on.
bool paintDocumentPages(const QTextDocument& doc, QPagedPaintDevice* device, const QString& title = {});

// Writes `doc` as a PDF file on A4, whole or not at all; the error text is empty on success.
QString writeDocumentPdf(const QTextDocument& doc, const QString& path, const QString& title);

// The buttons' actions. Each names its own failures in a message box.
void previewDocument(const QTextDocument& doc, QWidget* parent, const QString& title);
// A print dialog when a printer is installed; without one, the offer to save a PDF instead.
void printDocument(const QTextDocument& doc, QWidget* parent, const QString& title);
// The file name a PDF of the page titled `title` is offered under: "名字评分：张泉酥" gives
// "张泉酥-名字评分.pdf" (what the page is about first), a title without a colon "<title>.pdf".
QString pdfFileNameFor(const QString& title);
// "导出PDF": asks for the file, starting in the documents folder with pdfFileNameFor(title),
// and writes it.
void exportDocumentPdf(const QTextDocument& doc, QWidget* parent, const QString& title);

}  // namespace navrelo::ui
