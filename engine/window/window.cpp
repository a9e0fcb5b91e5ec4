/*
 * Finds the desktop once and keeps the result for every later call, success or failure alike. A
 * copy linked into the program is preferred, and the shared module is loaded only without one.
 */
#include "engine/window/window.h"

#include "engine/core/shared_library.h"

// Defined where the desktop is built into the program rather than loaded.
extern "C" const engine::Desktop* wayringDesktop() __attribute__((weak));

namespace engine {

namespace {

constexpr const char* kModuleFile = "libwayring_desktop.so";
#ifdef WAYRING_DESKTOP_MODULE
constexpr const char* kBuiltModule = WAYRING_DESKTOP_MODULE;
#else
constexpr const char* kBuiltModule = "";
#endif

LoadedModule<const Desktop> loadDesktop() {
  // A weak function that nothing defines has a null address, so this tests whether one was linked
  // in.
  if (wayringDesktop != nullptr) return {wayringDesktop(), {}};
  return loadProgramModule<const Desktop>(kModuleFile, kBuiltModule, kDesktopEntry, "desktop module");
}

}  // namespace

const Desktop* desktop(std::string* error) {
  static const LoadedModule<const Desktop> loaded = loadDesktop();
  if (loaded.result == nullptr && error != nullptr) *error = loaded.problem;
  return loaded.result;
}

}  // namespace engine
