/*
 * Passes calls from the harness and from batch mode on to one main window, held by reference, so
 * the window has to outlive this object. Report, field and candidate calls reach the window's
 * method of the same name. Painting, showing and enabling go to QWidget's own functions, while
 * event handling and the exit go to the application. Nothing is stored here, so an answer is
 * always the window's present state.
 */
#include "MainFormHarness.h"

#include <QCoreApplication>

#include "MainUnit.h"

int MainFormHarness::ReportLineCount() const { return form_.ReportLineCount(); }

QString MainFormHarness::ReportLine(int Index) const { return form_.ReportLine(Index); }

void MainFormHarness::AppendReportLine(const QString& Line) { form_.AppendReportLine(Line); }

void MainFormHarness::ExchangeReportLines(int First, int Second) { form_.ExchangeReportLines(First, Second); }

void MainFormHarness::DeleteReportLine(int Index) { form_.DeleteReportLine(Index); }

void MainFormHarness::ClearReport() { form_.ClearReport(); }

QString MainFormHarness::FieldText(ResultField Field) const { return form_.FieldText(Field); }

void MainFormHarness::SetFieldText(ResultField Field, const QString& Text) { form_.SetFieldText(Field, Text); }

void MainFormHarness::SetFieldColour(ResultField Field, FieldColour Colour) { form_.SetFieldColour(Field, Colour); }

int MainFormHarness::CandidateCount() const { return form_.CandidateCount(); }

int MainFormHarness::SelectedCandidateIndex() const { return form_.SelectedCandidateIndex(); }

void MainFormHarness::SetSelectedCandidateIndex(int Index) { form_.SetSelectedCandidateIndex(Index); }

QString MainFormHarness::SelectedCandidateCaption() const { return form_.SelectedCandidateCaption(); }

void MainFormHarness::SetButtonCaption(CommandButton Button, const QString& Caption) {
  form_.SetButtonCaption(Button, Caption);
}

bool MainFormHarness::ShowErrorDialogChecked() const { return form_.ShowErrorDialogChecked(); }

// QWidget's immediate paint. Unlike TMainForm::Repaint, it handles no pending events.
void MainFormHarness::Repaint() { form_.repaint(); }

void MainFormHarness::ShowMessage(const QString& Caption, const QString& Text) { form_.ShowMessage(Caption, Text); }

void MainFormHarness::Show() { form_.show(); }

void MainFormHarness::SetEnabled(bool Enabled) { form_.setEnabled(Enabled); }

void MainFormHarness::ProcessMessages() { QCoreApplication::processEvents(); }

void MainFormHarness::ClickButton(CommandButton Button) { form_.ClickButton(Button); }

// Only tells the event loop to end with status 0; the call returns and the caller's code runs on.
void MainFormHarness::Terminate() { QCoreApplication::exit(0); }
