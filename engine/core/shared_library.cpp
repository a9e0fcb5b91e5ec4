/*
 * Opens libraries through the system's dynamic loader and finds the program's own modules by
 * trying places in order.
 */
#include "engine/core/shared_library.h"

#include <dlfcn.h>

#include <filesystem>
#include <system_error>
#include <vector>

namespace engine {

std::optional<SharedLibrary> SharedLibrary::open(const std::string& file, std::string& error) {
  // RTLD_NOW makes an unresolved function fail here and not at its first call; RTLD_LOCAL keeps
  // the library's names from serving libraries opened later.
  void* handle = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (handle == nullptr) {
    const char* why = dlerror();
    error = why != nullptr ? why : "cannot open " + file;
    return std::nullopt;
  }
  return SharedLibrary(handle, file);
}

void* SharedLibrary::symbol(const char* name, std::string& error) const {
  dlerror();
  void* address = dlsym(handle_, name);
  if (address == nullptr) error = file_ + " has no " + name;
  return address;
}

void* programModuleEntry(const std::string& file, const std::string& builtAt, const char* entry,
                         std::string& error) {
  std::vector<std::filesystem::path> places;
  std::error_code ec;
  // If the link cannot be read, only `builtAt` is tried.
  const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (!ec) places.push_back(program.parent_path() / file);
  if (!builtAt.empty()) places.emplace_back(builtAt);
  for (const std::filesystem::path& place : places) {
    if (!std::filesystem::exists(place, ec)) continue;
    std::optional<SharedLibrary> module = SharedLibrary::open(place.string(), error);
    if (!module) continue;
    // `module` goes out of scope without closing the library, so the address stays valid. A copy
    // lacking the entry leaves its reason in `error` and the next place is tried; success clears
    // it.
    if (void* found = module->symbol(entry, error)) {
      error.clear();
      return found;
    }
  }
  return nullptr;
}

}  // namespace engine
