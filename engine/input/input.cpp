/*
 * Turns the device events queued for a frame into the state that components read until the next
 * one. onInput drains the sources into one list; beginFrame then clears the last frame's edges,
 * deltas and finished presses, applies the events in order and updates the axes last, since they
 * read the resulting keys and pointer motion. Mouse and touch share one primary pointer, and a
 * press records its owner as it begins, which decides whether its button and motion reach the keys
 * and axes. Key and pointer button changes go through setKey, which recomputes the named buttons
 * at once.
 */
#include "engine/input/input.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/input/scripted_input.h"

namespace engine {

namespace {

// Merges several lambdas into one callable, so that std::visit picks the one whose parameter
// matches the event's type.
template <class... F>
struct Overloaded : F... {
  using F::operator()...;
};
template <class... F>
Overloaded(F...) -> Overloaded<F...>;

void reportUnknown(Log& log, const char* kind, std::string_view name) {
  log.errorOnce(fmt::format("Input: no {} named \"{}\"", kind, name));
}

// Both maps compare with std::less<>, so a string_view is looked up without building a string. The
// returned pointer stays valid while the entry exists, since std::map does not move its nodes.
template <class Map>
const typename Map::mapped_type* findNamed(const Map& map, std::string_view name, const char* kind,
                                           Log& log) {
  auto found = map.find(name);
  if (found != map.end()) return &found->second;
  reportUnknown(log, kind, name);
  return nullptr;
}

struct DefaultAxis {
  const char* name;
  AxisSettings settings;
};

// The axes and buttons the game reads on a desktop beside its touch controls. Driven axes take their
// value from a gamepad or a script.
std::vector<DefaultAxis> defaultAxes() {
  AxisSettings horizontal;
  horizontal.positive = Key::D;
  horizontal.negative = Key::A;
  horizontal.altPositive = Key::RightArrow;
  horizontal.altNegative = Key::LeftArrow;
  AxisSettings vertical;
  vertical.positive = Key::W;
  vertical.negative = Key::S;
  vertical.altPositive = Key::UpArrow;
  vertical.altNegative = Key::DownArrow;
  // Banks a craft: Q to the left (positive, the way a positive roll turns a ship about its nose), E to
  // the right.
  AxisSettings roll;
  roll.positive = Key::Q;
  roll.negative = Key::E;
  // Slides a craft sideways (J left, K right) and up and down (R up, V down).
  AxisSettings strafeHorizontal;
  strafeHorizontal.positive = Key::K;
  strafeHorizontal.negative = Key::J;
  AxisSettings strafeVertical;
  strafeVertical.positive = Key::R;
  strafeVertical.negative = Key::V;
  AxisSettings pointerX;
  pointerX.feed = AxisFeed::PointerX;
  AxisSettings pointerY;
  pointerY.feed = AxisFeed::PointerY;
  AxisSettings dragX;
  dragX.feed = AxisFeed::DragX;
  AxisSettings dragY;
  dragY.feed = AxisFeed::DragY;
  AxisSettings driven;
  driven.feed = AxisFeed::Driven;
  return {{"Horizontal", horizontal},
          {"Vertical", vertical},
          {"Mouse X", pointerX},
          {"Mouse Y", pointerY},
          {"Drag X", dragX},
          {"Drag Y", dragY},
          {"Mouse ScrollWheel", driven},
          {"Look X", driven},
          {"Look Y", driven},
          {"Gamepad Fire", driven},
          {"Gamepad Aim", driven},
          {"Gamepad Switch", driven},
          {"NextWeapon", driven},
          {"Roll", roll},
          {"Strafe Horizontal", strafeHorizontal},
          {"Strafe Vertical", strafeVertical}};
}

}  // namespace

// Searches the built-in table alone, so an axis added later through defineAxis is not found here;
// hasAxis answers for a particular Input.
bool isDefaultAxis(std::string_view name) {
  const auto axes = defaultAxes();
  return std::any_of(axes.begin(), axes.end(), [&](const DefaultAxis& axis) { return axis.name == name; });
}

Input::Input(Log& log) : log_(log) {
  for (auto& [name, settings] : defaultAxes()) defineAxis(name, settings);
  defineButton("Jump", {Key::Space});
  defineButton("Fire", {Key::Pointer0, Key::LeftControl});
  defineButton("Aim", {Key::Pointer1});
  defineButton("Sprint", {Key::LeftShift});
  defineButton("Crouch", {Key::C});
  defineButton("Submit", {Key::Return, Key::KeypadEnter});
  defineButton("Cancel", {Key::Escape});
}

Input::~Input() = default;

void Input::addSource(std::unique_ptr<InputSource> source) {
  sources_.push_back(std::move(source));
}

void Input::onInput(Engine& engine) {
  pending_.clear();
  // Sources are drained in the order they were added, so when two report the same key or axis in a
  // frame, the later source has the last word.
  for (const auto& s : sources_) s->drain(pending_);
  beginFrame(pending_, engine.time().unscaledDeltaTime);
}

void Input::beginFrame(const std::vector<InputEvent>& events, float frameTime) {
  for (auto& b : pointerButtons_) b.newFrame();
  for (auto& k : keys_) k.newFrame();
  for (auto& [name, button] : buttons_) button.state.newFrame();
  std::erase_if(touches_, [](const Touch& t) {
    return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Cancelled;
  });
  for (Touch& t : touches_) {
    t.phase = TouchPhase::Stationary;
    t.delta = Vec2(0.0f);
  }
  changes_.clear();
  // A released press survives the frame of its release so that worldPointerUp can still learn its
  // owner. Once it is erased here, primaryPress_ goes back to 0, which findPress reads as no
  // press.
  std::erase_if(presses_, [](const Press& p) { return p.released; });
  if (findPress(primaryPress_) == nullptr) primaryPress_ = 0;
  primaryDrag_ = Vec2(0.0f);
  pointerAtFrameStart_ = pointer_;
  // Latched once for the whole batch of events: a lock that a component sets after this point
  // counts from the next beginFrame on.
  lockedForEvents_ = pointerLocked_;

  for (const InputEvent& event : events) apply(event);

  // This is the net displacement, not the path length: moving x from 10 to 30 and back to 15 gives
  // 5. Unlike primaryDrag_, it includes the jump to where a finger lands.
  pointerDelta_ = pointer_ - pointerAtFrameStart_;
  updateAxes(frameTime);
}

void Input::apply(const InputEvent& event) {
  std::visit(Overloaded{
                 [&](const PointerMoved& e) {
                   if (primaryTouch_) return;  // the finger owns the pointer while it is down
                   if (e.position == pointer_) return;
                   // The drag has to be added before movePointerTo overwrites pointer_, from which
                   // the motion is measured.
                   if (pointerButtons_[0].held) primaryDrag_ += e.position - pointer_;
                   movePointerTo(e.position);
                   pointerFromTouch_ = false;
                   changes_.push_back({kMousePointerId, PointerStep::Move, pointer_, lockedForEvents_});
                 },
                 [&](const PointerButtonChanged& e) {
                   if (e.button < 0 || e.button >= kPointerButtonCount || primaryTouch_) return;
                   // A repeated report of the same state must stop here, or a second down would
                   // open another press and send the UI another Down step.
                   if (pointerButtons_[static_cast<std::size_t>(e.button)].held == e.down) return;
                   pointerFromTouch_ = false;
                   // The press is recorded before the button changes, because setPointerButton
                   // asks worldHolds who owns it when it decides whether the key goes down.
                   if (e.button == 0) pressPrimary(e.down);
                   setPointerButton(e.button, e.down);
                 },
                 [&](const TouchChanged& e) { applyTouch(e); },
                 [&](const KeyChanged& e) { setKey(e.key, e.down); },
                 [&](const ButtonChanged& e) {
                   auto found = buttons_.find(e.name);
                   // A name nobody defined becomes a button without keys, held only by such
                   // events. An unknown axis is reported instead and its value dropped.
                   if (found == buttons_.end()) found = buttons_.emplace(e.name, Button{}).first;
                   found->second.driven = e.down;
                   refreshButtons();
                 },
                 [&](const AxisChanged& e) {
                   auto found = axes_.find(e.name);
                   if (found == axes_.end()) return reportUnknown(log_, "axis", e.name);
                   found->second.driven = e.value;
                 },
                 [&](const ScreenResized& e) { screen_ = e.size; },
             },
             event);
}

void Input::pressPrimary(bool down) {
  if (down) {
    primaryPress_ = beginPress(kMousePointerId, pointer_, lockedForEvents_);
  } else {
    endPress(kMousePointerId);
  }
  changes_.push_back(
      {kMousePointerId, down ? PointerStep::Down : PointerStep::Up, pointer_, lockedForEvents_});
}

void Input::applyTouch(const TouchChanged& change) {
  auto touch =
      std::find_if(touches_.begin(), touches_.end(), [&](const Touch& t) { return t.id == change.id; });
  // A touch that lifted in this frame is still listed but no longer alive: further moves or ends
  // for its id are ignored, while a new Began may reuse the id.
  const bool alive =
      touch != touches_.end() && touch->phase != TouchPhase::Ended && touch->phase != TouchPhase::Cancelled;
  PointerStep step = PointerStep::Move;
  const bool primary = primaryTouch_ == change.id;
  switch (change.phase) {
    case TouchPhase::Began: {
      if (alive) return;
      if (touch != touches_.end()) touches_.erase(touch);  // an id reused in the frame it lifted
      // The erase above and this push_back can invalidate the touch iterator, so this case must
      // not use it afterwards.
      touches_.push_back({change.id, change.position, Vec2(0.0f), change.position, TouchPhase::Began});
      step = PointerStep::Down;
      // Every finger that lands gets its own press, so pressIsWorlds can answer for each. It
      // becomes the primary pointer only if no other finger is primary and the mouse does not hold
      // the primary button.
      const int press = beginPress(change.id, change.position, false);
      if (!primaryTouch_ && !pointerButtons_[0].held) {
        primaryTouch_ = change.id;
        primaryPress_ = press;
        // The jump to where the finger lands is no drag.
        movePointerTo(change.position);
        pointerFromTouch_ = true;
        setPointerButton(0, true);
      }
      break;
    }
    case TouchPhase::Moved:
      if (!alive || touch->position == change.position) return;
      touch->delta += change.position - touch->position;
      touch->position = change.position;
      // A touch that began in this frame keeps the phase Began even if it also moves, so readers
      // do not miss its start; delta still carries the motion.
      if (touch->phase == TouchPhase::Stationary) touch->phase = TouchPhase::Moved;
      if (primary) {
        primaryDrag_ += change.position - pointer_;
        movePointerTo(change.position);
      }
      break;
    case TouchPhase::Ended:
    case TouchPhase::Cancelled:
      if (!alive) return;
      // The lift may report a new position, so its last stretch of motion is counted before the
      // phase closes the touch.
      touch->delta += change.position - touch->position;
      touch->position = change.position;
      touch->phase = change.phase;
      step = change.phase == TouchPhase::Ended ? PointerStep::Up : PointerStep::Cancel;
      endPress(change.id);
      if (primary) {
        primaryDrag_ += change.position - pointer_;
        movePointerTo(change.position);
        // A second finger still down is not promoted to primary, because only a Began assigns
        // primaryTouch_. endPress has merely flagged the press, so its owner is still known during
        // this frame.
        primaryTouch_.reset();
        setPointerButton(0, false);
      }
      break;
    case TouchPhase::Stationary:
      return;
  }
  changes_.push_back({change.id, step, change.position, false});
}

int Input::beginPress(int pointerId, Vec2 at, bool locked) {
  // A mouse locked to the view is over no point of the screen: its presses are the world's.
  const bool ui = !locked && judge_ && judge_(at);
  // Numbers start at 1 because 0 means no press. They identify a press even when the same pointer
  // id goes down twice in one frame.
  presses_.push_back({++lastPress_, pointerId, ui, false});
  return lastPress_;
}

void Input::endPress(int pointerId) {
  for (Press& p : presses_) {
    if (p.pointerId == pointerId) p.released = true;
  }
}

const Input::Press* Input::findPress(int number) const {
  if (number == 0) return nullptr;
  for (const Press& p : presses_) {
    if (p.number == number) return &p;
  }
  return nullptr;
}

bool Input::pressIsWorlds(int pointerId) const {
  // The latest: a finger that lifted and went down again in one frame holds the second press.
  for (auto p = presses_.rbegin(); p != presses_.rend(); ++p) {
    if (p->pointerId == pointerId) return !p->ui;
  }
  return true;
}

// Also true when no primary press is recorded, so it means that the UI does not own the button,
// not that the button is down. Callers that need a press check for one separately.
bool Input::worldHolds(int button) const {
  if (button != 0) return true;
  const Press* press = findPress(primaryPress_);
  return press == nullptr || !press->ui;
}

// The pointer's own state changes whoever owns the press: while the UI holds it, pointerHeld(0) is
// true but keyHeld(Key::Pointer0) is false.
void Input::setPointerButton(int button, bool down) {
  pointerButtons_[static_cast<std::size_t>(button)].set(down);
  // As a key (the "Fire" button's) the pointer's button is the world's: a press the UI owns holds none.
  setKey(pointerButtonKey(button), down && worldHolds(button));
}

void Input::movePointerTo(Vec2 position) {
  pointer_ = position;
}

// On a 1280 by 720 screen a locked mouse gives (640, 360). If a finger moved the pointer last, its
// position is used even under a lock.
Vec2 Input::pointedPosition() const {
  return lockedForEvents_ && !pointerFromTouch_ ? screen_ * 0.5f : pointer_;
}

void Input::setKey(Key key, bool down) {
  // Count would index one past the end of keys_, and None must never read as held because unbound
  // axis slots default to it.
  if (key == Key::None || key == Key::Count) return;
  keys_[static_cast<std::size_t>(key)].set(down);
  refreshButtons();
}

// A button is held while any of its inputs is: with "Fire" on both Pointer0 and LeftControl,
// releasing one while the other is down gives no up edge. Recomputing every button is harmless
// because ButtonState::set ignores an unchanged value.
void Input::refreshButtons() {
  for (auto& [name, button] : buttons_) {
    const bool anyKey =
        std::any_of(button.keys.begin(), button.keys.end(), [&](Key k) { return keyHeld(k); });
    button.state.set(button.driven || anyKey);
  }
}

void Input::updateAxes(float frameTime) {
  // A press the UI owns moves no view and steers nothing: its motion, and the jump to where it went
  // down, are the UI's.
  const bool world = worldHolds(0);
  const Vec2 motion = world ? pointerDelta_ : Vec2(0.0f);
  // Without a recorded press there is no drag, although worldHolds is true then.
  const Vec2 drag = world && findPress(primaryPress_) != nullptr ? primaryDrag_ : Vec2(0.0f);
  for (auto& [name, a] : axes_) {
    const AxisSettings& s = a.settings;
    switch (s.feed) {
      case AxisFeed::Keys: {
        auto held = [&](Key k) { return keyHeld(k) ? 1.0f : 0.0f; };
        // Two keys of one side count once and opposite sides cancel: D with RightArrow gives 1,
        // and adding A gives 0.
        const float keys =
            std::max(held(s.positive), held(s.altPositive)) - std::max(held(s.negative), held(s.altNegative));
        a.raw = std::clamp(keys + a.driven, -1.0f, 1.0f);
        a.value = smoothAxis(s, a.value, a.raw, frameTime);
        break;
      }
      case AxisFeed::PointerX:
      case AxisFeed::PointerY:
      case AxisFeed::DragX:
      case AxisFeed::DragY: {
        const Vec2 moved = s.feed == AxisFeed::PointerX || s.feed == AxisFeed::PointerY ? motion : drag;
        const bool across = s.feed == AxisFeed::PointerX || s.feed == AxisFeed::DragX;
        // Not multiplied by frameTime, since the motion is already that of one frame, and not
        // clamped: 30 pixels at a scale of 0.1 give 3. The driven value is added unscaled.
        a.raw = a.value = (across ? moved.x : moved.y) * s.pointerScale + a.driven;
        break;
      }
      case AxisFeed::Driven:
        a.raw = a.value = a.driven;
        break;
    }
  }
}

const ButtonState& Input::pointerButton(int button) const {
  // Static, so that the returned reference stays valid after the call.
  static const ButtonState kNone;
  if (button < 0 || button >= kPointerButtonCount) return kNone;
  return pointerButtons_[static_cast<std::size_t>(button)];
}

const ButtonState& Input::keyState(Key key) const {
  static const ButtonState kNone;
  if (key == Key::None || key == Key::Count) return kNone;
  return keys_[static_cast<std::size_t>(key)];
}

bool Input::anyKeyDown() const {
  return std::any_of(keys_.begin(), keys_.end(), [](const ButtonState& k) { return k.down; });
}

// Redefining an existing axis replaces its settings but keeps its driven, raw and smoothed values.
void Input::defineAxis(std::string name, AxisSettings settings) {
  Axis& a = axes_[std::move(name)];
  a.settings = settings;
}

bool Input::hasAxis(std::string_view name) const {
  return axes_.find(name) != axes_.end();
}

const Input::Axis* Input::findAxis(std::string_view name) const {
  return findNamed(axes_, name, "axis", log_);
}

float Input::axis(std::string_view name) const {
  const Axis* a = findAxis(name);
  return a != nullptr ? a->value : 0.0f;
}

float Input::axisRaw(std::string_view name) const {
  const Axis* a = findAxis(name);
  return a != nullptr ? a->raw : 0.0f;
}

void Input::defineButton(std::string name, std::vector<Key> keys) {
  buttons_[std::move(name)].keys = std::move(keys);
  // If a bound key is already held, the button becomes held here, with a down edge, instead of
  // waiting for the next key event.
  refreshButtons();
}

bool Input::hasButton(std::string_view name) const {
  return buttons_.find(name) != buttons_.end();
}

const Input::Button* Input::findButton(std::string_view name) const {
  return findNamed(buttons_, name, "button", log_);
}

bool Input::buttonDown(std::string_view name) const {
  const Button* b = findButton(name);
  return b != nullptr && b->state.down;
}

bool Input::buttonHeld(std::string_view name) const {
  const Button* b = findButton(name);
  return b != nullptr && b->state.held;
}

bool Input::buttonUp(std::string_view name) const {
  const Button* b = findButton(name);
  return b != nullptr && b->state.up;
}

Vec2 screenSize(const Engine& engine) {
  const Input* input = engine.system<Input>();
  return input != nullptr ? input->screenSize() : kDefaultScreenSize;
}

Input& installInput(Engine& engine) {
  if (Input* existing = engine.system<Input>()) return *existing;
  auto input = std::make_unique<Input>(engine.log());
  // The source is added before ownership passes to the engine, because input is null after the
  // move.
  input->addSource(std::make_unique<ScriptedInput>());
  return engine.addSystem(std::move(input));
}

ScriptedInput* scriptedInput(const Engine& engine) {
  const Input* input = engine.system<Input>();
  return input != nullptr ? input->source<ScriptedInput>() : nullptr;
}

}  // namespace engine
