// SPDX-License-Identifier: MIT
// GetOSVersionText: the kernel (uname) and the distribution (os-release), in
// the shape "name (numbers) distribution".
#include <sys/utsname.h>

#include <cctype>
#include <cerrno>
#include <fstream>
#include <sstream>
#include <system_error>

#include "SystemInfoUnit.h"

namespace {

// The leading numbers of a kernel release, joined by points: "6.1.0-18-amd64"
// gives 6.1.0.18, "6.18.44-fc-v4990" gives 6.18.44. A release that does not
// start with a number is kept whole.
std::string ReleaseNumbers(const std::string& release) {
  std::string numbers;
  size_t at = 0;
  while (at < release.size() && std::isdigit(static_cast<unsigned char>(release[at]))) {
    if (!numbers.empty()) numbers += '.';
    while (at < release.size() && std::isdigit(static_cast<unsigned char>(release[at])))
      numbers += release[at++];
    const bool separator = at + 1 < release.size() && (release[at] == '.' || release[at] == '-');
    if (!separator || !std::isdigit(static_cast<unsigned char>(release[at + 1]))) break;
    ++at;
  }
  return numbers.empty() ? release : numbers;
}

// A value of os-release: unquoted, or in single or double quotes with
// backslash escapes. Control characters are dropped, so the text stays one
// line in the result-file headers.
std::string UnquotedValue(const std::string& raw) {
  std::string value;
  const char quote = !raw.empty() && (raw[0] == '"' || raw[0] == '\'') ? raw[0] : 0;
  for (size_t at = quote ? 1 : 0; at < raw.size(); ++at) {
    char c = raw[at];
    if (quote && c == quote) break;
    if (c == '\\' && at + 1 < raw.size()) c = raw[++at];
    if (!std::iscntrl(static_cast<unsigned char>(c))) value += c;
  }
  return value;
}

std::string OSReleaseValue(const std::string& content, const std::string& key) {
  std::istringstream lines(content);
  std::string line;
  while (std::getline(lines, line))
    if (line.compare(0, key.size() + 1, key + "=") == 0) return UnquotedValue(line.substr(key.size() + 1));
  return {};
}

std::string DistributionName(const std::string& osRelease) {
  std::string name = OSReleaseValue(osRelease, "PRETTY_NAME");
  if (!name.empty()) return name;
  name = OSReleaseValue(osRelease, "NAME");
  const std::string version = OSReleaseValue(osRelease, "VERSION");
  if (!name.empty() && !version.empty()) name += ' ';
  return name + version;
}

std::string ReadFile(const char* name) {
  std::ifstream file(name);
  std::ostringstream content;
  content << file.rdbuf();
  return file ? content.str() : std::string();
}

}  // namespace

std::string ComposeOSVersionText(const std::string& SystemName, const std::string& Release,
                                 const std::string& OSRelease) {
  std::string text = SystemName + " (" + ReleaseNumbers(Release) + ")";
  const std::string distribution = DistributionName(OSRelease);
  if (!distribution.empty()) text += " " + distribution;
  return text;
}

std::string GetOSVersionText() {
  struct utsname system{};
  if (uname(&system) != 0) throw std::system_error(errno, std::system_category(), "uname");
  // os-release lives in /etc, or only in /usr/lib on some systems.
  std::string osRelease = ReadFile("/etc/os-release");
  if (osRelease.empty()) osRelease = ReadFile("/usr/lib/os-release");
  return ComposeOSVersionText(system.sysname, system.release, osRelease);
}
