// SPDX-License-Identifier: MIT
#include "ReportPrinter.h"

#include <QPrinter>
#include <QPrinterInfo>
#include <QTextBlockFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <memory>
#include <stdexcept>

void PrintWithTabStops(const QTextDocument& Document, QPagedPaintDevice& Printer) {
  // print() lays out a copy of the document that keeps the blocks' formats
  // but not the document's default text option, which holds the tab stops:
  // give them to every block of a copy. The layout scales them to the
  // printer's resolution as it does the fonts.
  const std::unique_ptr<QTextDocument> copy(Document.clone());
  QTextBlockFormat tabStops;
  tabStops.setTabPositions(Document.defaultTextOption().tabs());
  QTextCursor cursor(copy.get());
  cursor.select(QTextCursor::Document);
  cursor.mergeBlockFormat(tabStops);
  copy->print(&Printer);
}

void PrintReport(const QTextDocument& Document, const QString& JobName) {
  const QPrinterInfo target = QPrinterInfo::defaultPrinter();
  if (target.isNull()) {
    throw std::runtime_error(QPrinterInfo::availablePrinterNames().isEmpty()
                                 ? "There is no printer installed."
                                 : "There is no default printer selected.");
  }
  QPrinter printer(target);
  printer.setDocName(JobName);
  PrintWithTabStops(Document, printer);
  if (printer.printerState() == QPrinter::Error)
    throw std::runtime_error("Printing on \"" + target.printerName().toStdString() + "\" failed.");
}
