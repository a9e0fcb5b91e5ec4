/*
 * Finds which element a pointer is over and who owns a press, then sends the pointer events.
 * elementAt() picks the topmost target, receivingElement() climbs from it to the nearest element
 * with an enabled receiver, and step() turns each pointer change into events, keeping what is
 * hovered, pressed and dragged in one Track per pointer id. takerOf() decides apart from this
 * whether a press is the UI's, and installUi() gives Input that answer as its press judge. Queued
 * button clicks go out before the frame's pointer changes, and both kinds of event pass through
 * deliver().
 */
#include "engine/ui/ui_service.h"

#include <algorithm>

#include "engine/scene/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/group_alpha.h"
#include "engine/ui/image.h"
#include "engine/ui/modal.h"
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

// Whether the element, or what it holds, shows anything as the painter draws it: a look field with no
// picture of its own is not drawn, a button with a transparent face and a caption is.
bool showsSomething(const SceneObject& object, float alpha) {
  if (!object.activeInHierarchy()) return false;
  // Alpha multiplies down the tree, so a group at zero hides its whole branch: 0.5 within 0.5
  // leaves 0.25, which still shows.
  alpha *= ownGroupAlpha(object);
  if (alpha <= 0.0f) return false;
  for (const Image* image : object.getComponents<Image>()) {
    if (image->enabled() && image->color.a > 0.0f &&
        (image->fillMethod == FillMethod::Whole || image->fillAmount() > 0.0f))
      return true;
  }
  for (const TextLabel* label : object.getComponents<TextLabel>()) {
    if (label->enabled() && label->color.a > 0.0f && !label->text.empty()) return true;
  }
  for (const auto& child : object.children()) {
    // A canvas inside draws in its own turn and takes its own hits.
    if (child->getComponent<Canvas>() == nullptr && showsSomething(*child, alpha)) return true;
  }
  return false;
}

bool drawn(const SceneObject& element) {
  const SceneObject* parent = element.parent();
  // Starts from the parent's alpha because showsSomething() multiplies in the element's own;
  // starting from the element's would count it twice.
  return showsSomething(element, parent != nullptr ? groupAlpha(*parent) : 1.0f);
}

bool onScreenCanvas(const UiRect& rect) {
  const Canvas* canvas = rect.canvas();
  // An element with no canvas above lies straight on the screen, so it counts.
  return canvas == nullptr || (canvas->enabled() && !canvas->inWorld());
}

// The modal elements up now: active, on the screen and on a canvas that is drawn there.
std::vector<SceneObject*> modalElements(const Scene& scene) {
  std::vector<SceneObject*> up;
  scene.forEachComponent<Modal>([&](Modal& modal) {
    if (!modal.enabled()) return;
    const UiRect* rect = modal.object().getComponent<UiRect>();
    // onScreen() does not look at whether the canvas is enabled, hence the second test; without it
    // a modal on a switched-off canvas would block the UI unseen.
    if (rect != nullptr && rect->onScreen() && onScreenCanvas(*rect)) up.push_back(&modal.object());
  });
  return up;
}

bool insideAny(const SceneObject& object, const std::vector<SceneObject*>& holders) {
  for (const SceneObject* o = &object; o != nullptr; o = o->parent()) {
    if (std::find(holders.begin(), holders.end(), o) != holders.end()) return true;
  }
  return false;
}

template <class Deliver>
void deliver(Scene& scene, SceneObject* element, Deliver&& call) {
  if (element == nullptr) return;
  for (PointerReceiver* r : element->getComponents<PointerReceiver>()) {
    // Asked just before each call, so a receiver that an earlier handler switched off gets nothing
    // more.
    if (r->isActiveAndEnabled()) scene.guarded(*r, [&] { call(*r); });
  }
}

}  // namespace

void UiService::onInput(Engine& engine) {
  Scene* scene = engine.activeScene();
  if (scene == nullptr) return;
  deliverClicks(*scene);
  taken_.clear();
  if (const Input* input = engine.system<Input>()) {
    for (const PointerChange& change : input->pointerChanges()) step(*scene, *input, change);
  }
}

void UiService::onSceneEnding(Engine&, Scene&) {
  // Tracks are dropped without exit, up or drag-end events.
  pointers_.clear();
  clicks_.clear();
  taken_.clear();
}

void UiService::queueClick(Button& button) {
  clicks_.emplace_back(&button);
}

void UiService::deliverClicks(Scene& scene) {
  // Taking the list first means that a click queued by a handler during this loop waits for the
  // next input phase instead of changing the vector being walked.
  const std::vector<Handle<Button>> clicks = std::move(clicks_);
  clicks_.clear();
  for (const Handle<Button>& handle : clicks) {
    Button* button = handle.get();
    // Judged now, not when queued: a button gone or switched off since then loses its click.
    if (button == nullptr || !button->isActiveAndEnabled()) continue;
    const UiRect* rect = button->object().getComponent<UiRect>();
    if (rect != nullptr && !rect->onScreen()) continue;
    PointerEvent event;
    event.position = event.pressPosition = rect != nullptr ? rect->screenRect().center() : Vec2(0.0f);
    SceneObject* element = &button->object();
    // Three passes, so that each receiver on the element has had its down before the first one
    // gets its up.
    deliver(scene, element, [&](PointerReceiver& r) { r.onPointerDown(event); });
    deliver(scene, element, [&](PointerReceiver& r) { r.onPointerUp(event); });
    deliver(scene, element, [&](PointerReceiver& r) { r.onPointerClick(event); });
  }
}

SceneObject* UiService::elementAt(const Scene& scene, Vec2 screenPoint) const {
  if (!Rect{Vec2(0.0f), screenSize(scene.engine())}.contains(screenPoint)) return nullptr;
  const std::vector<SceneObject*> modal = modalElements(scene);
  SceneObject* best = nullptr;
  int bestOrder = 0;
  scene.forEachComponent<UiRect>([&](UiRect& rect) {
    SceneObject& object = rect.object();
    if (!isPointerTarget(object)) return;
    if (!rect.screenRect().contains(screenPoint)) return;
    // A switched-off canvas is not drawn, so nothing on it can be touched either; one in the world is
    // not on the screen's plane at all.
    if (!onScreenCanvas(rect)) return;
    if (!modal.empty() && !insideAny(object, modal)) return;
    const Canvas* canvas = rect.canvas();
    const int order = canvas != nullptr ? canvas->sortOrder : 0;
    // The equal case lets a later element of the same order win, as it is drawn on top: with
    // orders 0, 2, 2, 1 the third is chosen.
    if (best == nullptr || order >= bestOrder) {
      best = &object;
      bestOrder = order;
    }
  });
  return best;
}

UiService::PressTaker UiService::pressTakerAt(const Scene& scene, Vec2 screenPoint) const {
  return takerOf(scene, elementAt(scene, screenPoint));
}

UiService::PressTaker UiService::takerOf(const Scene& scene, SceneObject* top) const {
  const std::vector<SceneObject*> modal = modalElements(scene);
  SceneObject* receiver = receivingElement(top);
  SceneObject* element = receiver != nullptr ? receiver : top;
  // While a modal is up the hit counts even if it draws nothing, since elementAt() has already
  // limited hits to what lies inside a modal. Otherwise an undrawn element is still returned, but
  // with the press left to the world.
  if (element != nullptr && (!modal.empty() || drawn(*element))) return {element, true};
  // A press beside the modal hits no element, yet it must not reach the world.
  if (!modal.empty()) return {modal.front(), true};
  return {element, false};
}

SceneObject* UiService::hovered(int pointerId) const {
  // Looked up with find() because indexing would create a track for a pointer that has none.
  auto found = pointers_.find(pointerId);
  return found != pointers_.end() ? found->second.hovered.get() : nullptr;
}

void UiService::hover(Scene& scene, Track& track, PointerEvent event, SceneObject* now) {
  SceneObject* before = track.hovered.get();
  if (before == now) return;
  deliver(scene, before, [&](PointerReceiver& r) { r.onPointerExit(event); });
  // Set between the two deliveries: hovered() still names the old element in exit handlers and
  // already names the new one in enter handlers.
  track.hovered = Handle<SceneObject>(now);
  deliver(scene, now, [&](PointerReceiver& r) { r.onPointerEnter(event); });
}

void UiService::step(Scene& scene, const Input& input, const PointerChange& change) {
  const int pointerId = change.pointerId;
  const PointerStep kind = change.step;
  const Vec2 position = change.position;
  Track& track = pointers_[pointerId];
  PointerEvent event{pointerId, position, position - track.lastPosition, track.pressPosition};
  // A mouse locked to the view points through the middle of the screen with no pointer drawn: it is
  // over no element, and its presses are the world's.
  SceneObject* top = change.locked ? nullptr : elementAt(scene, position);
  SceneObject* under = receivingElement(top);
  switch (kind) {
    case PointerStep::Down: {
      // Input asked the judge as the press went down; the element that took it is recorded beside.
      const bool ui = !input.pressIsWorlds(pointerId);
      // The taker can differ from the element that gets events: a drawn panel without receivers
      // takes the press, while under is its nearest receiving ancestor or null.
      SceneObject* taker = ui ? takerOf(scene, top).element : nullptr;
      taken_.push_back({pointerId, position, Handle<SceneObject>(taker), ui});
      hover(scene, track, event, under);
      track.pressed = Handle<SceneObject>(under);
      track.dragging = false;
      track.pressPosition = event.pressPosition = position;
      // The jump from the last known position, zero for a new pointer, is not a movement.
      event.delta = Vec2(0.0f);
      // Sent even when the press is the world's, so a look field that draws nothing still gets its
      // press and drags.
      deliver(scene, under, [&](PointerReceiver& r) { r.onPointerDown(event); });
      break;
    }
    case PointerStep::Move: {
      hover(scene, track, event, under);
      // Drags go to the element that was pressed, wherever the pointer is now, so a slider keeps
      // following past its edge. The first move after the press starts the drag, with no minimum
      // distance.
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
      // A click needs the release to be over the pressed element; a cancel gives none. Having
      // dragged does not rule it out, and the click then comes before the drag end.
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
        // The track no longer exists, so the line after the switch must not write to it.
        return;
      }
      break;
    }
  }
  track.lastPosition = position;
}

UiService& installUi(Engine& engine) {
  // Input goes in first because onInput() reads the pointer changes that Input's own step has
  // gathered.
  Input& input = installInput(engine);
  if (UiService* existing = engine.system<UiService>()) return *existing;
  UiService& ui = engine.addSystem(std::make_unique<UiService>());
  // The judge keeps references to the engine and the service, so both must live as long as Input
  // may ask it. With no active scene the press is the world's.
  input.setPressJudge([&engine, &ui](Vec2 at) {
    const Scene* scene = engine.activeScene();
    return scene != nullptr && ui.pressTakerAt(*scene, at).ui;
  });
  return ui;
}

}  // namespace engine
