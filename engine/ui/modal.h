#pragma once

#include "engine/scene/component.h"

namespace engine {

// Holds the pointer for a UI element (a pause menu): while the element is active and on the screen, the
// pointer reaches only what lies inside it, itself and the elements under it, and every press anywhere
// on the screen is the UI's, so nothing else on any canvas and nothing in the world answers it. Two
// modal elements up at once (a menu and a sheet it opened) each take what lies inside them.
class Modal final : public ComponentOf<Modal> {};

}  // namespace engine
