#pragma once

#include <optional>
#include <string>
#include <utility>

namespace engine {

// A shared library opened while the program runs rather than linked, so that it (and everything it
// pulls in) is loaded only by a program that uses it. Once open it stays open for the program's life:
// what it made may live as long.
class SharedLibrary {
 public:
  // By file path or by library name as the system's loader finds it; nothing, with the loader's reason
  // in `error`, when it cannot be opened.
  static std::optional<SharedLibrary> open(const std::string& file, std::string& error);

  // The address of `name`, or null with the reason in `error`.
  void* symbol(const char* name, std::string& error) const;
  template <class Function>
  bool bind(Function& function, const char* name, std::string& error) const {
    function = reinterpret_cast<Function>(symbol(name, error));
    return function != nullptr;
  }

 private:
  explicit SharedLibrary(void* handle, std::string file) : handle_(handle), file_(std::move(file)) {}
  void* handle_;
  std::string file_;
};

// A table of a library's functions (a struct of function pointers), bound once: `get` gives the table,
// or null with the reason when the library or one of the functions is missing.
template <class Functions>
class BoundLibrary {
 public:
  // `bind(library, functions, error)` binds every member and says whether all were found.
  template <class Bind>
  BoundLibrary(const std::string& file, Bind bind) {
    std::optional<SharedLibrary> library = SharedLibrary::open(file, problem_);
    complete_ = library && bind(*library, functions_, problem_);
  }
  const Functions* get(std::string* error) const {
    if (complete_) return &functions_;
    if (error != nullptr) *error = problem_;
    return nullptr;
  }

 private:
  Functions functions_{};
  bool complete_ = false;
  std::string problem_;
};

}  // namespace engine
