// SPDX-License-Identifier: MIT
#include "EventSlices.h"

#include <condition_variable>
#include <exception>
#include <mutex>
#include <thread>

#include "HarnessWindow.h"

// Keeps a window responsive during long work: a worker thread runs the work while the calling
// thread alternates between short timed waits and event handling, then joins and passes on any
// error.
void RunHandlingEvents(HarnessWindow& Window, const std::function<void()>& Work) {
  std::mutex mutex;
  std::condition_variable ended;
  bool done = false;
  std::exception_ptr error;
  std::thread worker([&] {
    try {
      Work();
    } catch (...) {
      error = std::current_exception();
    }
    const std::lock_guard<std::mutex> lock(mutex);
    done = true;
    ended.notify_all();
  });
  const auto finished = [&] {
    std::unique_lock<std::mutex> lock(mutex);
    // The predicate also covers a worker that finished before this wait began.
    return ended.wait_for(lock, EventSlice, [&done] { return done; });
  };
  try {
    while (!finished()) Window.HandleEvents();
  } catch (...) {
    // The worker uses this frame: it must end before the error leaves it.
    worker.join();
    throw;
  }
  worker.join();
  // Read without the lock, because the join has ended the only writer.
  if (error) std::rethrow_exception(error);
}
