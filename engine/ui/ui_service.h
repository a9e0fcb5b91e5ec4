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
// right after Input's own step; click handlers run there.
//
// An element takes pointer events when it is active, has a UiRect and a pointer target (an enabled
// PointerReceiver, Image or TextLabel marked as one), and the point lies both on the screen and inside
// its rectangle; an element moved off the screen therefore takes none, nor does one on a canvas placed
// in the world. Over one another, the higher canvas wins, then the later element in scene order (drawn
// last). While a Modal element is up, only what lies inside it takes any.
//
// A press belongs to the UI, and not to the world, when it goes down on such an element that is drawn
// (it or what it holds shows something: a button, a panel, a slider, a stick pad), or anywhere while a
// Modal element is up: the service is Input's press judge, and Input keeps the answer until the press
// comes up. A press on an element that draws nothing (a look field under the whole screen) stays the
// world's, and so does every press of a mouse locked to the view, which is over no element.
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

  // Who a press going down at the screen point would belong to now: the element that would take it (a
  // receiver, a drawn element that stops the pointer, or the modal element that holds it), and whether
  // it is the UI's at all.
  struct PressTaker {
    SceneObject* element = nullptr;
    bool ui = false;
  };
  PressTaker pressTakerAt(const Scene& scene, Vec2 screenPoint) const;
  // The presses that went down in this frame's input phase, each with who took it (no element: the
  // world's).
  struct TakenPress {
    int pointerId = kMousePointerId;
    Vec2 position{0.0f};
    Handle<SceneObject> element;
    bool ui = false;
  };
  const std::vector<TakenPress>& pressesThisFrame() const { return taken_; }

 private:
  struct Track {
    Handle<SceneObject> hovered;
    Handle<SceneObject> pressed;
    bool dragging = false;
    Vec2 pressPosition{0.0f};
    Vec2 lastPosition{0.0f};
  };

  void deliverClicks(Scene& scene);
  void step(Scene& scene, const Input& input, const PointerChange& change);
  void hover(Scene& scene, Track& track, PointerEvent event, SceneObject* now);
  PressTaker takerOf(const Scene& scene, SceneObject* topmost) const;

  std::map<int, Track> pointers_;
  std::vector<Handle<Button>> clicks_;
  std::vector<TakenPress> taken_;
};

// Adds the Input service (when missing) and then the UI service, once.
UiService& installUi(Engine& engine);

}  // namespace engine
