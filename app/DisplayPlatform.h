// SPDX-License-Identifier: MIT
#pragma once

// Without a display (neither DISPLAY nor WAYLAND_DISPLAY set) and without a
// platform chosen by the user (QT_QPA_PLATFORM), selects Qt's offscreen
// platform, so that batch mode runs on a server. Must run before the
// application object is created. Returns whether it selected offscreen.
bool SelectOffscreenPlatformWithoutDisplay();
