#include "ReportPrinter.h"

#include <QPrinter>
#include <QPrinterInfo>
#include <QTextDocument>
#include <stdexcept>

void PrintReport(const QTextDocument& Document, const QString& JobName) {
  const QPrinterInfo target = QPrinterInfo::defaultPrinter();
  if (target.isNull()) {
    throw std::runtime_error(QPrinterInfo::availablePrinterNames().isEmpty()
                                 ? "There is no printer installed."
                                 : "There is no default printer selected.");
  }
  QPrinter printer(target);
  printer.setDocName(JobName);
  Document.print(&printer);
  if (printer.printerState() == QPrinter::Error)
    throw std::runtime_error("Printing on \"" + target.printerName().toStdString() + "\" failed.");
}
