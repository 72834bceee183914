// SPDX-License-Identifier: MIT
#pragma once

#include <stdexcept>
#include <string>

// A library that cannot be loaded or a symbol it does not have; the message
// names both and carries the dynamic loader's own text.
class LoadError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A shared library loaded with dlopen for as long as the object lives.
class RoutineLibrary {
 public:
  // Loads Library now, resolving every symbol. A name without a slash is
  // taken from the current folder when a file of that name is there, else
  // the dynamic loader searches for it. Throws LoadError.
  explicit RoutineLibrary(const std::string& Library);
  ~RoutineLibrary();
  RoutineLibrary(const RoutineLibrary&) = delete;
  RoutineLibrary& operator=(const RoutineLibrary&) = delete;

  // The address of Symbol (an indirect function is resolved to the
  // implementation the loader picks for this processor). Throws LoadError
  // when the library has no such symbol or it has no address.
  const void* Find(const std::string& Symbol) const;

 private:
  std::string name_;
  void* handle_ = nullptr;
};
