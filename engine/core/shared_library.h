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

// The entry point `entry` of one of the program's own modules, the file `file`: looked for beside the
// running program first (a copy moved with its modules), then at `builtAt`, where the build put it
// (nowhere else when empty). The module stays open. Null when no copy opens and has the entry, with the
// loader's reason in `error` (left empty when there is no copy at all).
void* programModuleEntry(const std::string& file, const std::string& builtAt, const char* entry,
                         std::string& error);

// What a program module's entry, a C function taking nothing and giving a `Result*`, gave; or, with a
// null result, why there is none ("the <what> <file> is not installed" where there is no copy).
template <class Result>
struct LoadedModule {
  Result* result = nullptr;
  std::string problem;
};
template <class Result>
LoadedModule<Result> loadProgramModule(const std::string& file, const std::string& builtAt, const char* entry,
                                       const char* what) {
  LoadedModule<Result> loaded;
  if (void* found = programModuleEntry(file, builtAt, entry, loaded.problem)) {
    loaded.result = reinterpret_cast<Result* (*)()>(found)();
  } else if (loaded.problem.empty()) {
    loaded.problem = std::string("the ") + what + " " + file + " is not installed";
  }
  return loaded;
}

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
