// SPDX-License-Identifier: MIT
#include "StandardErrorBox.h"

#include <QMessageBox>
#include <exception>

namespace {

// Routes error messages to a modal box or, once this flag is set, to standard error; exceptions
// that escape an event handler are caught in notify and take the same route.
bool errorsToStandardError = false;

}  // namespace

void SetErrorsToStandardError(bool ToStandardError) { errorsToStandardError = ToStandardError; }

bool ErrorsGoToStandardError() { return errorsToStandardError; }

void ShowStandardErrorBox(const QString& Message) {
  if (errorsToStandardError) return WriteErrorToStandardError(Message);
  QMessageBox::critical(QApplication::activeWindow(), QCoreApplication::applicationName(), Message);
}

void ShowCaughtErrorBox() {
  try {
    // Rethrows the exception being handled to sort it by type; with none being handled, this would
    // end in std::terminate.
    throw;
  } catch (const std::exception& error) {
    ShowStandardErrorBox(QString::fromLocal8Bit(error.what()));
  } catch (...) {
    ShowStandardErrorBox(QStringLiteral("Unknown error"));
  }
}

TApplication::TApplication(int& Argc, char** Argv) : QApplication(Argc, Argv) {}

bool TApplication::notify(QObject* Receiver, QEvent* Event) {
  try {
    return QApplication::notify(Receiver, Event);
  } catch (...) {
    ShowCaughtErrorBox();
  }
  return false;
}
