// SPDX-License-Identifier: MIT
#include "QuietMessages.h"

#include <QString>
#include <QtGlobal>

namespace {

QtMessageHandler previousHandler = nullptr;

// Notices, not faults: Qt goes on with a default of its own.
bool IsNoticeWithoutDesktop(const QString& Message) {
  return Message.startsWith(QLatin1String("QStandardPaths: XDG_RUNTIME_DIR not set")) ||
         Message == QLatin1String("This plugin does not support propagateSizeHints()");
}

void QuietMessageHandler(QtMsgType Type, const QMessageLogContext& Context, const QString& Message) {
  if (Type == QtWarningMsg && IsNoticeWithoutDesktop(Message)) return;
  if (previousHandler != nullptr) previousHandler(Type, Context, Message);
}

}  // namespace

// Call it once: a second call would store QuietMessageHandler as its own predecessor, and
// forwarding would never end.
void InstallQuietMessageHandler() { previousHandler = qInstallMessageHandler(QuietMessageHandler); }
