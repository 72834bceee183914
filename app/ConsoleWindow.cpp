/*
 * Keeps the report of a run without widgets and echoes it to standard output, while messages go to
 * standard error, so the two can be redirected apart.
 */
#include "ConsoleWindow.h"

#include <cstdio>

#include "CandidateRegistry.h"

void ConsoleWindow::AppendReportLine(const QString& Line) {
  report_.append(Line);
  std::printf("%s\n", Line.toLocal8Bit().constData());
  // Redirected output is block-buffered, so without the flush a line would appear late.
  std::fflush(stdout);
}

int ConsoleWindow::CandidateCount() const { return static_cast<int>(CandidateTable().size()); }

void ConsoleWindow::SetSelectedCandidateIndex(int Index) {
  // Selecting the current index again does not run the click handler.
  if (Index == selected_) return;
  selected_ = Index;
  FunctionSelectionRadioGroupClick(*this);
}

QString ConsoleWindow::SelectedCandidateCaption() const {
  return CandidateTable().at(static_cast<size_t>(selected_)).DisplayName;
}

void ConsoleWindow::ShowMessage(const QString& Caption, const QString& Text) {
  std::fprintf(stderr, "%s: %s\n", Caption.toLocal8Bit().constData(),
               Text.toLocal8Bit().constData());
}
