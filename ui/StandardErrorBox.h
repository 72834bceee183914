// SPDX-License-Identifier: MIT
#pragma once

#include <QApplication>
#include <QString>

#include "StandardError.h"

// Shows an error's message in the standard error box: a modal message box
// with the program's name as caption and one OK button. Where nobody can see
// a box (SetErrorsToStandardError), the message goes to standard error.
void ShowStandardErrorBox(const QString& Message);

// Shows the message of the exception being handled in the standard error
// box; call it only inside a catch block.
void ShowCaughtErrorBox();

// Sends the messages of ShowStandardErrorBox to standard error instead: for a
// program that runs without a display.
void SetErrorsToStandardError(bool ToStandardError);
bool ErrorsGoToStandardError();

// The application object. Every error that escapes an event handler ends here
// and is shown in the standard error box; the program goes on.
class TApplication : public QApplication {
 public:
  TApplication(int& Argc, char** Argv);
  bool notify(QObject* Receiver, QEvent* Event) override;
};
