#include "engine/core/shared_library.h"

#include <dlfcn.h>

namespace engine {

std::optional<SharedLibrary> SharedLibrary::open(const std::string& file, std::string& error) {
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

}  // namespace engine
