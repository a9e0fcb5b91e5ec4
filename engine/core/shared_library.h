#pragma once

#include <optional>
#include <string>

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

}  // namespace engine
