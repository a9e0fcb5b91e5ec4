#pragma once

#include <map>
#include <vector>

#include "engine/core/handle.h"
#include "engine/engine.h"
#include "engine/input/input.h"
#include "engine/ui/pointer_receiver.h"

namespace engine {

class Button;

// Turns the frame's pointer steps (from Input) into pointer events on UI elements, in the input phase
// right after Input's own step; click handlers run there. It reads the pointer and never consumes it:
// game code that casts a ray from the pointer sees the same press as the UI.
//
// An element takes pointer events when it is active, has a UiRect and a pointer target (an enabled
// PointerReceiver, Image or TextLabel marked as one), and the point lies both on the screen and inside
// its rectangle; an element moved off the screen therefore takes none, nor does one on a canvas placed
// in the world. Over one another, the higher canvas wins, then the later element in scene order (drawn
// last).
class UiService : public EngineSystem {
 public:
  void onInput(Engine& engine) override;
  void onSceneEnding(Engine& engine, Scene& scene) override;

  // The button gets down, up and click in the next input phase, as a pointer click on its centre would,
  // provided it is then active, enabled and on screen.
  void queueClick(Button& button);

  // The topmost pointer target under a screen point, or null.
  SceneObject* elementAt(const Scene& scene, Vec2 screenPoint) const;
  // The receiving element under a pointer as of this frame's last step, or null.
  SceneObject* hovered(int pointerId) const;

 private:
  struct Track {
    Handle<SceneObject> hovered;
    Handle<SceneObject> pressed;
    bool dragging = false;
    Vec2 pressPosition{0.0f};
    Vec2 lastPosition{0.0f};
  };

  void deliverClicks(Scene& scene);
  void step(Scene& scene, int pointerId, PointerStep kind, Vec2 position);
  void hover(Scene& scene, Track& track, PointerEvent event, SceneObject* now);
  SceneObject* receiverAt(const Scene& scene, Vec2 screenPoint) const;

  std::map<int, Track> pointers_;
  std::vector<Handle<Button>> clicks_;
};

// Adds the Input service (when missing) and then the UI service, once.
UiService& installUi(Engine& engine);

}  // namespace engine
