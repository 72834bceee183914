// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

class QPagedPaintDevice;
class QTextDocument;

// Prints Document on the default printer as one job named JobName. Throws
// std::runtime_error when there is no printer to print on or the job fails.
void PrintReport(const QTextDocument& Document, const QString& JobName);

// Prints Document on Printer with the document's tab stops, so that the
// printed columns stand where they stand on the screen.
void PrintWithTabStops(const QTextDocument& Document, QPagedPaintDevice& Printer);
