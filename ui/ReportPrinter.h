#pragma once

#include <QString>

class QTextDocument;

// Prints Document on the default printer as one job named JobName. Throws
// std::runtime_error when there is no printer to print on or the job fails.
void PrintReport(const QTextDocument& Document, const QString& JobName);
