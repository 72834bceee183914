// SPDX-License-Identifier: MIT
// What the harness reads and writes of the main window, on real widgets.
#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextBlock>
#include <QTextCursor>

#include "MainUnit.h"
#include "RadioGroup.h"
#include "ReadableText.h"

namespace {

// Gives the harness its reading and writing of the report, the result fields, the candidate list
// and the button captions, and lets batch mode run the command buttons' handlers. A report line
// lives in two places under one number, entry n of reportLines_ and text block n of the pane, so a
// change to one must reach the other. newestLine_ is the number of the line appended last and
// moves with it as lines are exchanged or deleted.
QColor ColourOf(FieldColour Colour) {
  switch (Colour) {
    case FieldColour::Info: return QApplication::palette().color(QPalette::ToolTipBase);
    case FieldColour::Blue: return QColor(0, 0, 255);
    case FieldColour::Green: return QColor(0, 128, 0);
    case FieldColour::Yellow: return QColor(255, 255, 0);
    case FieldColour::Red: return QColor(255, 0, 0);
  }
  return {};
}

}  // namespace

QLineEdit* TMainForm::Edit(ResultField Field) const { return edits_.at(static_cast<size_t>(Field)); }

QPushButton* TMainForm::Button(CommandButton Button) const { return buttons_.at(static_cast<size_t>(Button)); }

// The pane holds one text block per report line; the lines are also kept in
// reportLines_, so that an empty pane and a pane with one empty line differ.
int TMainForm::ReportLineCount() const { return static_cast<int>(reportLines_.size()); }

QString TMainForm::ReportLine(int Index) const { return reportLines_.at(Index); }

// Line must hold no line break: insertText would make a second block of it, and block numbers
// would no longer match reportLines_.
void TMainForm::AppendReportLine(const QString& Line) {
  QTextCursor cursor(ReportRichEdit->document());
  cursor.movePosition(QTextCursor::End);
  // An empty document already has one block, which takes the first line; from the second line on a
  // new block is needed.
  if (!reportLines_.isEmpty()) cursor.insertBlock();
  cursor.insertText(Line);
  reportLines_.append(Line);
  newestLine_ = ReportLineCount() - 1;
  ShowReportLine(newestLine_);
}

void TMainForm::ShowReportLine(int Index) {
  ReportRichEdit->setTextCursor(QTextCursor(ReportRichEdit->document()->findBlockByNumber(Index)));
  ReportRichEdit->ensureCursorVisible();
}

void TMainForm::SetReportBlockText(int Index, const QString& Text) {
  QTextCursor cursor(ReportRichEdit->document()->findBlockByNumber(Index));
  // The selection stops before the block's separator, so the text is replaced while the block
  // count and the other lines' numbers stay.
  cursor.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
  cursor.insertText(Text);
}

void TMainForm::ExchangeReportLines(int First, int Second) {
  reportLines_.swapItemsAt(First, Second);
  SetReportBlockText(First, reportLines_.at(First));
  SetReportBlockText(Second, reportLines_.at(Second));
  // A sort moves the newest result to its place: the pane follows it.
  if (newestLine_ != First && newestLine_ != Second) return;
  // With the newest line at 7, exchanging 6 and 7 makes it 6.
  newestLine_ = newestLine_ == First ? Second : First;
  ShowReportLine(newestLine_);
}

void TMainForm::DeleteReportLine(int Index) {
  reportLines_.removeAt(Index);
  if (Index == newestLine_) newestLine_ = -1;
  // Lines below a deleted one move up: with the newest at 5, deleting 2 makes it 4 and deleting 6
  // leaves it. After the -1 above this test fails, as Index is not negative.
  if (Index < newestLine_) --newestLine_;
  const QTextBlock block = ReportRichEdit->document()->findBlockByNumber(Index);
  QTextCursor cursor(block);
  // Take the line break on one side of the line with it.
  if (block.next().isValid()) {
    cursor.setPosition(block.next().position(), QTextCursor::KeepAnchor);
  } else if (block.previous().isValid()) {
    // A block's length counts its separator. With "ab" and "cd", deleting the last selects from 0
    // + 3 - 1 = 2 to 3 + 3 - 1 = 5, the break and "cd".
    cursor.setPosition(block.previous().position() + block.previous().length() - 1);
    cursor.setPosition(block.position() + block.length() - 1, QTextCursor::KeepAnchor);
  } else {
    // The sole line: its block stays, empty, for the next AppendReportLine to fill.
    cursor.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
  }
  cursor.removeSelectedText();
}

void TMainForm::ClearReport() {
  reportLines_.clear();
  newestLine_ = -1;
  ReportRichEdit->clear();
}

QString TMainForm::FieldText(ResultField Field) const { return Edit(Field)->text(); }

// setText leaves the cursor, and with it the view, at the end: a name too
// long for its field shows the end, which tells the copies apart.
void TMainForm::SetFieldText(ResultField Field, const QString& Text) { Edit(Field)->setText(Text); }

void TMainForm::SetFieldColour(ResultField Field, FieldColour Colour) {
  QLineEdit* edit = Edit(Field);
  QPalette palette = edit->palette();
  const QColor background = ColourOf(Colour);
  palette.setColor(QPalette::Base, background);
  palette.setColor(QPalette::Text,
                   ReadableTextOn(background, QApplication::palette().color(QPalette::ToolTipText)));
  edit->setPalette(palette);
  describeColour(Field, Colour);
}

int TMainForm::CandidateCount() const { return FunctionSelectionRadioGroup->Count(); }

int TMainForm::SelectedCandidateIndex() const { return FunctionSelectionRadioGroup->ItemIndex(); }

void TMainForm::SetSelectedCandidateIndex(int Index) { FunctionSelectionRadioGroup->SetItemIndex(Index); }

// With nothing selected the index is -1, for which Item gives an empty string.
QString TMainForm::SelectedCandidateCaption() const {
  return FunctionSelectionRadioGroup->Item(FunctionSelectionRadioGroup->ItemIndex());
}

void TMainForm::SetButtonCaption(CommandButton Button, const QString& Caption) {
  this->Button(Button)->setText(Caption);
}

bool TMainForm::ShowErrorDialogChecked() const { return ShowErrorDialogCheckBox->isChecked(); }

void TMainForm::Repaint() {
  repaint();
  // Outside a command, events wait for the main loop, so that a click cannot start a handler in
  // the middle of the caller's work.
  if (running_ != nullptr) QCoreApplication::processEvents();
}

void TMainForm::HandleEvents() {
  if (running_ != nullptr) QCoreApplication::processEvents();
}

void TMainForm::ShowMessage(const QString& Caption, const QString& Text) {
  QMessageBox box(QMessageBox::NoIcon, Caption, Text, QMessageBox::Ok, this);
  box.exec();
}

// No RunCommand here: in batch mode RunBatchMessage has already marked the whole run as one
// command.
void TMainForm::ClickButton(CommandButton Button) {
  switch (Button) {
    case CommandButton::ValidateButton: return ValidateButtonClick();
    case CommandButton::BenchmarkButton: return BenchmarkButtonClick();
    case CommandButton::ValidateAllButton: return ValidateAllButtonClick();
    case CommandButton::BenchmarkAllButton: return BenchmarkAllButtonClick();
    case CommandButton::BenchTestButton: return BenchTestButtonClick();
  }
}
