#include "engine/ui/ui_service.h"

#include "engine/scene/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text_label.h"
#include "engine/ui/ui_rect.h"

namespace engine {

namespace {

bool hasReceiver(const SceneObject& object) {
  for (const PointerReceiver* r : object.getComponents<PointerReceiver>()) {
    if (r->enabled()) return true;
  }
  return false;
}

bool isPointerTarget(const SceneObject& object) {
  if (hasReceiver(object)) return true;
  const Image* image = object.getComponent<Image>();
  if (image != nullptr && image->enabled() && image->pointerTarget) return true;
  const TextLabel* label = object.getComponent<TextLabel>();
  return label != nullptr && label->enabled() && label->pointerTarget;
}

// The element that takes a hit on `object`: itself or its nearest ancestor with receivers.
SceneObject* receivingElement(SceneObject* object) {
  for (; object != nullptr; object = object->parent()) {
    if (hasReceiver(*object)) return object;
  }
  return nullptr;
}

template <class Deliver>
void deliver(Scene& scene, SceneObject* element, Deliver&& call) {
  if (element == nullptr) return;
  for (PointerReceiver* r : element->getComponents<PointerReceiver>()) {
    if (r->isActiveAndEnabled()) scene.guarded(*r, [&] { call(*r); });
  }
}

}  // namespace

void UiService::onInput(Engine& engine) {
  Scene* scene = engine.activeScene();
  if (scene == nullptr) return;
  deliverClicks(*scene);
  if (const Input* input = engine.system<Input>()) {
    for (const PointerChange& change : input->pointerChanges())
      step(*scene, change.pointerId, change.step, change.position);
  }
}

void UiService::onSceneEnding(Engine&, Scene&) {
  pointers_.clear();
  clicks_.clear();
}

void UiService::queueClick(Button& button) {
  clicks_.emplace_back(&button);
}

void UiService::deliverClicks(Scene& scene) {
  const std::vector<Handle<Button>> clicks = std::move(clicks_);
  clicks_.clear();
  for (const Handle<Button>& handle : clicks) {
    Button* button = handle.get();
    if (button == nullptr || !button->isActiveAndEnabled()) continue;
    const UiRect* rect = button->object().getComponent<UiRect>();
    if (rect != nullptr && !rect->onScreen()) continue;
    PointerEvent event;
    event.position = event.pressPosition = rect != nullptr ? rect->screenRect().center() : Vec2(0.0f);
    SceneObject* element = &button->object();
    deliver(scene, element, [&](PointerReceiver& r) { r.onPointerDown(event); });
    deliver(scene, element, [&](PointerReceiver& r) { r.onPointerUp(event); });
    deliver(scene, element, [&](PointerReceiver& r) { r.onPointerClick(event); });
  }
}

SceneObject* UiService::elementAt(const Scene& scene, Vec2 screenPoint) const {
  if (!Rect{Vec2(0.0f), screenSize(scene.engine())}.contains(screenPoint)) return nullptr;
  SceneObject* best = nullptr;
  int bestOrder = 0;
  scene.forEachComponent<UiRect>([&](UiRect& rect) {
    SceneObject& object = rect.object();
    if (!isPointerTarget(object)) return;
    if (!rect.screenRect().contains(screenPoint)) return;
    const Canvas* canvas = rect.canvas();
    // A switched-off canvas is not drawn, so nothing on it can be touched either; one in the world is
    // not on the screen's plane at all.
    if (canvas != nullptr && (!canvas->enabled() || canvas->inWorld())) return;
    const int order = canvas != nullptr ? canvas->sortOrder : 0;
    if (best == nullptr || order >= bestOrder) {
      best = &object;
      bestOrder = order;
    }
  });
  return best;
}

SceneObject* UiService::receiverAt(const Scene& scene, Vec2 screenPoint) const {
  return receivingElement(elementAt(scene, screenPoint));
}

SceneObject* UiService::hovered(int pointerId) const {
  auto found = pointers_.find(pointerId);
  return found != pointers_.end() ? found->second.hovered.get() : nullptr;
}

void UiService::hover(Scene& scene, Track& track, PointerEvent event, SceneObject* now) {
  SceneObject* before = track.hovered.get();
  if (before == now) return;
  deliver(scene, before, [&](PointerReceiver& r) { r.onPointerExit(event); });
  track.hovered = Handle<SceneObject>(now);
  deliver(scene, now, [&](PointerReceiver& r) { r.onPointerEnter(event); });
}

void UiService::step(Scene& scene, int pointerId, PointerStep kind, Vec2 position) {
  Track& track = pointers_[pointerId];
  PointerEvent event{pointerId, position, position - track.lastPosition, track.pressPosition};
  SceneObject* under = receiverAt(scene, position);
  switch (kind) {
    case PointerStep::Down:
      hover(scene, track, event, under);
      track.pressed = Handle<SceneObject>(under);
      track.dragging = false;
      track.pressPosition = event.pressPosition = position;
      event.delta = Vec2(0.0f);
      deliver(scene, under, [&](PointerReceiver& r) { r.onPointerDown(event); });
      break;
    case PointerStep::Move: {
      hover(scene, track, event, under);
      SceneObject* pressed = track.pressed.get();
      if (pressed != nullptr) {
        if (!track.dragging) {
          track.dragging = true;
          deliver(scene, pressed, [&](PointerReceiver& r) { r.onDragStart(event); });
        }
        deliver(scene, pressed, [&](PointerReceiver& r) { r.onDrag(event); });
      }
      break;
    }
    case PointerStep::Up:
    case PointerStep::Cancel: {
      SceneObject* pressed = track.pressed.get();
      deliver(scene, pressed, [&](PointerReceiver& r) { r.onPointerUp(event); });
      if (kind == PointerStep::Up && pressed != nullptr && pressed == under) {
        deliver(scene, pressed, [&](PointerReceiver& r) { r.onPointerClick(event); });
      }
      if (track.dragging) deliver(scene, pressed, [&](PointerReceiver& r) { r.onDragEnd(event); });
      track.pressed.reset();
      track.dragging = false;
      // A lifted finger is gone; the mouse stays where it is.
      if (pointerId != kMousePointerId) {
        hover(scene, track, event, nullptr);
        pointers_.erase(pointerId);
        return;
      }
      break;
    }
  }
  track.lastPosition = position;
}

UiService& installUi(Engine& engine) {
  installInput(engine);
  if (UiService* existing = engine.system<UiService>()) return *existing;
  return engine.addSystem(std::make_unique<UiService>());
}

}  // namespace engine
