// SPDX-License-Identifier: MIT
#include "DisplayPlatform.h"

#include <QByteArray>
#include <QtGlobal>

// Treats a variable that is set but empty as unset, and puts its choice in the process
// environment, where Qt reads it.
bool SelectOffscreenPlatformWithoutDisplay() {
  const bool hasDisplay = !qEnvironmentVariableIsEmpty("DISPLAY") || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
  if (hasDisplay || !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) return false;
  qputenv("QT_QPA_PLATFORM", QByteArrayLiteral("offscreen"));
  return true;
}
