// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <QByteArray>
#include <QtGlobal>

#include "DisplayPlatform.h"

namespace {

// Sets the three variables for one case and restores them afterwards.
class Environment {
 public:
  Environment(const char* Display, const char* Wayland, const char* Platform) {
    // Saved before the first Set and in the order of Names, since the destructor pairs the two by
    // index. The flag is needed because qgetenv returns an empty array for an unset variable too.
    for (const char* name : Names) saved_.push_back({qEnvironmentVariableIsSet(name), qgetenv(name)});
    Set("DISPLAY", Display);
    Set("WAYLAND_DISPLAY", Wayland);
    Set("QT_QPA_PLATFORM", Platform);
  }
  ~Environment() {
    for (size_t n = 0; n < 3; ++n) Set(Names[n], saved_[n].first ? saved_[n].second.constData() : nullptr);
  }

 private:
  // Null removes the variable; "" keeps it set but empty, which the second case relies on.
  static void Set(const char* Name, const char* Value) {
    if (Value == nullptr) qunsetenv(Name);
    else qputenv(Name, Value);
  }
  static constexpr const char* Names[] = {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"};
  std::vector<std::pair<bool, QByteArray>> saved_;
};

TEST(SelectOffscreenPlatformWithoutDisplay, OnlyWithoutDisplayAndWithoutAChosenPlatform) {
  struct Case {
    const char* Display;
    const char* Wayland;
    const char* Platform;
    bool Selects;
    const char* PlatformAfter;
  };
  const Case cases[] = {
      {nullptr, nullptr, nullptr, true, "offscreen"},
      {"", "", nullptr, true, "offscreen"},  // empty counts as unset
      {":0", nullptr, nullptr, false, ""},
      {nullptr, "wayland-0", nullptr, false, ""},
      {nullptr, nullptr, "xcb", false, "xcb"},
  };
  for (const Case& c : cases) {
    Environment environment(c.Display, c.Wayland, c.Platform);
    EXPECT_EQ(SelectOffscreenPlatformWithoutDisplay(), c.Selects) << (c.Display ? c.Display : "-");
    // An unset variable reads as empty, so "" here means no platform was put in place.
    EXPECT_EQ(qgetenv("QT_QPA_PLATFORM"), QByteArray(c.PlatformAfter));
  }
}

}  // namespace
