/*
 * Passes a quit request to the engine and does nothing else.
 */
#include "game/space/framework/gamestates/application_quit.h"

#include "engine/engine.h"

namespace game::zeltra {

void ApplicationQuit::Quit() {
  engine().requestQuit();
}

}  // namespace game::zeltra
