#include <dlfcn.h>
#include <link.h>

#include <cstring>

// Built into the tests, and into the game they run, only with the sanitizers. LeakSanitizer looks for
// leaks at exit, when SDL has already unloaded the GL driver: whatever the driver still held then
// shows up as a leak from an "<unknown module>" that no suppression can name. So modules that are not
// the game's own stay loaded for the life of the process: what they hold stays reachable, and what
// they really leak carries their names, which tests/support/leak_suppressions.txt lists. The game's
// own modules close as usual.
extern "C" int dlclose(void* handle) {
  using Close = int (*)(void*);
  static const auto realClose = reinterpret_cast<Close>(dlsym(RTLD_NEXT, "dlclose"));
  link_map* module = nullptr;
  if (dlinfo(handle, RTLD_DI_LINKMAP, &module) == 0 && module != nullptr && module->l_name != nullptr &&
      std::strstr(module->l_name, "libwayring") != nullptr) {
    return realClose(handle);
  }
  return 0;
}
