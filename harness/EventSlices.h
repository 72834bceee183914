// SPDX-License-Identifier: MIT
#pragma once

#include <chrono>
#include <functional>

class HarnessWindow;

// The longest a command leaves the window's events unhandled while it waits
// for a worker thread: well inside the second after which desktops and screen
// readers take a window for hung, even on a loaded machine.
inline constexpr std::chrono::milliseconds EventSlice{50};

// Runs Work on a thread of its own and waits for it in slices of EventSlice,
// letting Window handle its events (HarnessWindow::HandleEvents) between
// them. An exception that leaves Work is thrown again here, on the caller's
// thread, once the worker has ended.
void RunHandlingEvents(HarnessWindow& Window, const std::function<void()>& Work);
