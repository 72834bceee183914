// SPDX-License-Identifier: MIT
#include "RoutineLibrary.h"

#include <dlfcn.h>
#include <sys/stat.h>

namespace {

std::string LoaderText() {
  const char* const text = dlerror();
  return text != nullptr ? text : "no reason given";
}

// dlopen searches only the loader's folders for a bare name; a user who
// names a file in the current folder means that file.
std::string LoadName(const std::string& library) {
  struct stat status {};
  if (library.find('/') == std::string::npos && stat(library.c_str(), &status) == 0)
    return "./" + library;
  return library;
}

}  // namespace

RoutineLibrary::RoutineLibrary(const std::string& Library) : name_(Library) {
  handle_ = dlopen(LoadName(Library).c_str(), RTLD_NOW | RTLD_LOCAL);
  if (handle_ == nullptr)
    throw LoadError("cannot load the library \"" + Library + "\": " + LoaderText());
}

RoutineLibrary::~RoutineLibrary() { dlclose(handle_); }

const void* RoutineLibrary::Find(const std::string& Symbol) const {
  dlerror();  // clears an earlier error, so a null address can be told from a missing symbol
  void* const address = dlsym(handle_, Symbol.c_str());
  if (address == nullptr) {
    const char* const text = dlerror();
    throw LoadError("the library \"" + name_ + "\" has no symbol \"" + Symbol +
                    "\": " + (text != nullptr ? text : "the symbol has no address"));
  }
  return address;
}
