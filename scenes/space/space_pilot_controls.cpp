/*
 * Builds a pilot's controls by creating input components under the player, widgets under the
 * canvas and helpers on the ship, then joining them with handles. The mouse and key input and the
 * touch input both exist from the start; ControlMode on the toggle button enables one as it
 * disables the other. Within the mouse and key input, SteeringDevice settles frame by frame
 * whether the pointer or the keys steer. pilotControls makes the desktop input first, then the
 * touch group with its input, and last the mode that needs them both. walkingPilot stands apart:
 * it fits out the object that walks and shares no state with the flight controls.
 */
#include "scenes/space/space_pilot_controls.h"

#include <functional>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/sound_source.h"
#include "engine/engine.h"
#include "engine/input/input.h"
#include "engine/physics/character_mover.h"
#include "engine/scene/resources.h"
#include "engine/scene/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/slider.h"
#include "engine/ui/text_label.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/virtual_stick.h"
#include "game/space/framework/cameras/camera_entity.h"
#include "game/space/framework/controls/mobile/mobile_spacefighter_controls.h"
#include "game/space/framework/controls/mobile/touch_axes.h"
#include "game/space/framework/controls/mobile/touch_hold_button.h"
#include "game/space/framework/controls/player_first_person_character_input.h"
#include "game/space/framework/controls/player_space_vehicle_flight_controls.h"
#include "game/space/framework/controls/ship_lander_input.h"
#include "game/space/framework/effects/rumble_manager.h"
#include "game/space/framework/input/custom_input.h"
#include "game/space/framework/vehicles/engines.h"
#include "game/space/framework/vehicles/first_person_character_controller.h"
#include "game/space/framework/vehicles/game_agent.h"
#include "game/space/framework/vehicles/gimbal_controller.h"
#include "game/space/framework/vehicles/hud_ship_lander.h"
#include "game/space/framework/vehicles/ship_lander.h"
#include "game/space/framework/vehicles/vehicle.h"
#include "game/space/framework/vehicles/vehicle_input.h"
#include "game/space/framework/weapons/triggerables_manager.h"
#include "game/space/framework/world/tamrik_text.h"
#include "scenes/kit/scene_kit.h"
#include "scenes/space/space_kit.h"

namespace scenes::space {

namespace {

namespace zeltra = game::zeltra;
using engine::Vec2;
using engine::Vec4;
using space::hudText;

// Shared by the Space key in FireInput and the touch fire button, so that both work the same
// trigger.
constexpr int kFireTrigger = 0;
constexpr float kBoostRumble = 0.6f;
constexpr float kEngineLoopSeconds = 2.0f;
// Also the length given to the jump and landing clips, which are registered by the same helper.
constexpr float kStepSoundSeconds = 0.3f;
constexpr const char* kTouchCaption = "TOUCH CONTROLS";
// The toggle's caption names the mode a press leads to, not the one in force, so this one shows
// while the touch controls are up.
constexpr const char* kDesktopCaption = "MOUSE AND KEYS";

// Canvas units (900 high); the touch controls keep clear of the prompt, the bars at the lower left and the
// target hologram at the lower right.
constexpr Vec2 kToggleAt{640.0f, 250.0f};
constexpr Vec2 kToggleSize{260.0f, 48.0f};
constexpr Vec2 kStickAt{-600.0f, -120.0f};
constexpr float kStickSize = 220.0f;
constexpr float kKnobSize = 80.0f;
constexpr Vec2 kThrottleAt{0.0f, -400.0f};
constexpr Vec2 kThrottleSize{340.0f, 34.0f};
// Boost and fire sit side by side: with pads 130 wide, fire ends at 540 + 65 = 605 and boost
// starts at 700 - 65 = 635, which leaves 30 units between them. The view pad above starts at 80 -
// 30 = 50, clear of boost's top edge at -60 + 65 = 5. Moving or enlarging one means checking the
// other two.
constexpr Vec2 kBoostAt{700.0f, -60.0f};
constexpr Vec2 kFireAt{540.0f, -60.0f};
constexpr Vec2 kViewAt{700.0f, 80.0f};
constexpr Vec2 kRoundSize{130.0f, 130.0f};
constexpr Vec2 kViewSize{130.0f, 60.0f};
constexpr Vec4 kTouchShade{1.0f, 1.0f, 1.0f, 0.22f};
constexpr Vec2 kLanderPromptAt{0.0f, -250.0f};  // above the boarding prompt
// Set down, the fighter's guns clear the deck; lifted off, it hovers six units higher.
constexpr float kLandedHeight = 0.6f;
// The landed height plus the hover: 0.6 + 6 = 6.6. Change the two heights together to keep the
// same lift.
constexpr float kLaunchHeight = 6.6f;

// The fighter's guns on Space, every gun on the first trigger.
class FireInput : public engine::ComponentOf<FireInput, zeltra::VehicleInput>, public zeltra::BindingSource {
 public:
  zeltra::CustomInput fire{"Weapons", "Fire", engine::Key::Space};

  using VehicleInput::Initialize;
  // Refuses a vehicle that the base class refuses, and also one with no TriggerablesManager on it
  // or below it, because InputUpdate uses the handle without a check of its own.
  bool Initialize(zeltra::Vehicle& vehicle) override {
    if (!VehicleInput::Initialize(vehicle)) return false;
    triggers_ = engine::Handle<zeltra::TriggerablesManager>(
        vehicle.object().getComponentInChildren<zeltra::TriggerablesManager>());
    return static_cast<bool>(triggers_);
  }
  // Acts on the edges of the key, not while it is held: going down starts the trigger and coming
  // up stops it. The start is tested first, so a frame that reports both ends with the trigger
  // stopped.
  void InputUpdate() override {
    if (fire.Down(input())) triggers_->StartTriggeringAtIndex(kFireTrigger);
    if (fire.Up(input())) triggers_->StopTriggeringAtIndex(kFireTrigger);
  }
  // Hands out the address of the member itself, so the list must not be used after this component
  // is gone.
  void ListBindings(std::vector<const zeltra::CustomInput*>& bindings) const override {
    bindings.push_back(&fire);
  }

 private:
  engine::Handle<zeltra::TriggerablesManager> triggers_;
};

// Stands in for the engines' own rumble: a burning boost shakes the view.
class BoostRumble : public engine::ComponentOf<BoostRumble> {
 public:
  engine::Handle<zeltra::VehicleEngines3D> engines;
  // The rumble is asked for one frame at a time and is never switched off here; once the forward
  // boost falls back to zero the requests simply cease.
  void onFrame() override {
    zeltra::RumbleManager* rumble = zeltra::RumbleManager::Instance();
    const zeltra::VehicleEngines3D* e = engines.get();
    if (rumble != nullptr && e != nullptr && e->BoostInputs().z > 0.0f)
      rumble->AddSingleFrameRumble(kBoostRumble);
  }
};

// Whichever was used last steers: the steering keys take over from the pointer, and the pointer takes
// over again as soon as it drags the reticle. The reticle starts again from the centre when the keys
// take over.
class SteeringDevice : public engine::ComponentOf<SteeringDevice> {
 public:
  engine::Handle<zeltra::PlayerSpaceVehicleFlightControls> controls;
  void onFrame() override {
    zeltra::PlayerSpaceVehicleFlightControls* c = controls.get();
    const engine::Input* in = engine().system<engine::Input>();
    if (c == nullptr || in == nullptr) return;
    // The axis names are read from the controls on every frame, so this follows the names
    // pilotControls gives them after they are created.
    const bool keys =
        in->axisRaw(c->pitchAxisInput.axis) != 0.0f || in->axisRaw(c->yawAxisInput.axis) != 0.0f;
    // Runs only on the change from pointer to keys, so the reticle is centred once and not on
    // every frame a key is down. Without the centring, an old offset would be waiting when the
    // pointer takes over again.
    if (keys && c->mouseSteeringEnabled) {
      c->SetMouseInputEnabled(false);
      c->reticuleViewportPosition = {0.5f, 0.5f, 0.0f};
    } else if (!keys &&
               (in->axisRaw(c->mouseDeltaXAxisName) != 0.0f || in->axisRaw(c->mouseDeltaYAxisName) != 0.0f)) {
      // Reached only with no steering key down, so keys win when both are in use: a drag made
      // while A is held changes nothing, and the same drag takes over on the first frame after A
      // is let go.
      c->SetMouseInputEnabled(true);
    }
  }
};

// The fighter starts its scene afloat over the dock, ready to fly off or to be set down.
class StartsLaunched : public engine::ComponentOf<StartsLaunched> {
 public:
  engine::Handle<zeltra::ShipLander> lander;
  void onStart() override {
    if (zeltra::ShipLander* l = lander.get()) l->SetLaunched();
  }
};

// Puts the stick's knob where the finger holds it.
class StickKnob : public engine::ComponentOf<StickKnob> {
 public:
  engine::Handle<engine::VirtualStick> stick;
  float reach = 0.0f;  // canvas units at full deflection
  void onFrame() override {
    if (const engine::VirtualStick* s = stick.get()) {
      // The knob is a child of the stick's pad, so this offset is measured from the pad's centre.
      // With a reach of 110, a direction of (1, 0) puts the knob's centre 110 units to the right,
      // on the pad's edge.
      const Vec2 at = s->direction() * reach;
      object().setLocalPosition({at.x, at.y, 0.0f});
    }
  }
};

// One of the two flight inputs works at a time: the touch controls while they are shown, the mouse and keys
// otherwise. The throttle carries over from one to the other.
class ControlMode : public engine::ComponentOf<ControlMode> {
 public:
  engine::Handle<zeltra::PlayerSpaceVehicleFlightControls> desktop;
  engine::Handle<zeltra::MobileSpacefighterControls> touch;
  engine::Handle<engine::Slider> throttle;
  engine::Handle<engine::SceneObject> touchControls;
  engine::Handle<engine::TextLabel> caption;

  bool Touch() const { return touch_; }
  // Going through SetTouch puts the group, the caption and both inputs in step from the first
  // frame, whatever state they were built in.
  void onStart() override { SetTouch(false); }
  // The one place where the mode changes. The group and the caption are updated even when one of
  // the inputs is gone; the inputs themselves are switched only when both are there, so that one
  // is not enabled without the other being disabled.
  void SetTouch(bool on) {
    touch_ = on;
    zeltra::PlayerSpaceVehicleFlightControls* d = desktop.get();
    zeltra::MobileSpacefighterControls* t = touch.get();
    if (engine::SceneObject* group = touchControls.get()) group->setActive(on);
    if (engine::TextLabel* label = caption.get()) label->text = on ? kDesktopCaption : kTouchCaption;
    if (d == nullptr || t == nullptr) return;
    if (on) {
      t->EnableInput();
      // The throttle is taken from the engines, which hold what the ship is really doing, and not
      // from the slider, which may still show its value from the last time the touch controls were
      // up.
      const zeltra::VehicleEngines3D* engines = d->SpaceVehicleEngines();
      if (engine::Slider* slider = throttle.get(); slider != nullptr && engines != nullptr) {
        slider->setValue(engines->MovementInputs().z);
        // Sent outright, so the touch input has the throttle whether or not setting the slider
        // raised its change event. It is read back from the slider so that the input and the
        // widget agree.
        t->SetForwardMovementInput(slider->value());
      }
      d->DisableInput();
    } else {
      t->DisableInput();
      d->EnableInput();
      // The pointer starts from a neutral reticle, so the ship does not turn towards wherever it
      // was left before the touch controls came up. No throttle is copied on this path; the
      // engines are left with the last one set.
      d->reticuleViewportPosition = {0.5f, 0.5f, 0.0f};
      d->SetBoost(0.0f);  // a boost button held as the controls went away lets go
    }
  }

 private:
  bool touch_ = false;
};

// Lets a call site pass a component by reference and have the handle's type deduced, so
// handleOf(desktop) fits a field of that class with no type spelled out.
template <class T>
engine::Handle<T> handleOf(T& component) {
  return engine::Handle<T>(&component);
}

// The buttons may outlive the controls as a scene closes (a held button lets go as it is disabled).
template <class Action>
void withControls(const engine::Handle<zeltra::MobileSpacefighterControls>& controls, Action action) {
  if (zeltra::MobileSpacefighterControls* c = controls.get()) action(*c);
}

// Builds the caption, the track and the fill, and puts the slider on the track. The caption's
// centre is 38 units above the track's: half its height of 30 and half the track's 34 take 15 + 17
// = 32, which leaves a gap of 6.
engine::Slider& throttleSlider(engine::Scene& scene, engine::SceneObject& parent,
                               zeltra::MobileSpacefighterControls& touch) {
  kit::label(scene, "ThrottleCaption", parent, kThrottleAt + Vec2(0.0f, 38.0f), {kThrottleSize.x, 30.0f},
             "THROTTLE", 20)
      .getComponent<engine::TextLabel>()
      ->alignment = engine::TextAlignment::MiddleCenter;
  engine::SceneObject& track =
      kit::panel(scene, "ThrottleSlider", parent, kThrottleAt, kThrottleSize, kTouchShade);
  engine::SceneObject& fill =
      kit::panel(scene, "ThrottleFill", track, Vec2(0.0f), kThrottleSize, {0.35f, 0.8f, 1.0f, 0.8f});
  engine::Image& fillImage = *fill.getComponent<engine::Image>();
  fillImage.fillMethod = engine::FillMethod::Horizontal;
  // The fill covers the whole track, so it must let the pointer through to the slider underneath.
  fillImage.pointerTarget = false;
  fillImage.setFillAmount(0.0f);
  auto& slider = track.addComponent<engine::Slider>();
  // One change drives both the ship's throttle and the visible bar. The handles are looked up at
  // each call because the event can fire after either end has gone.
  slider.onValueChanged.add([controls = handleOf(touch), image = handleOf(fillImage)](float value) {
    if (zeltra::MobileSpacefighterControls* c = controls.get()) c->SetForwardMovementInput(value);
    if (engine::Image* i = image.get()) i->setFillAmount(value);
  });
  return slider;
}

// Makes the touch input on an object of its own under the player, with its widgets in `group`, so
// hiding the group leaves the input component in place for ControlMode to switch. The stick comes
// first because the axes need it, and the input must exist before the slider and the buttons that
// call it.
zeltra::MobileSpacefighterControls& touchControls(engine::Scene& scene, engine::SceneObject& player,
                                                  engine::SceneObject& group, zeltra::CameraEntity& camera,
                                                  const PilotControlsSetup& names) {
  auto& touch =
      scene.createObject("TouchFlightInput", &player).addComponent<zeltra::MobileSpacefighterControls>();
  touch.cameraEntity = handleOf(camera);

  engine::SceneObject& stickPad =
      kit::panel(scene, names.stick, group, kStickAt, Vec2(kStickSize), kTouchShade);
  auto& stick = stickPad.addComponent<engine::VirtualStick>();
  engine::SceneObject& knob = kit::panel(scene, std::string(names.stick) + "Knob", stickPad, Vec2(0.0f),
                                         Vec2(kKnobSize), {1.0f, 1.0f, 1.0f, 0.55f});
  knob.getComponent<engine::Image>()->pointerTarget = false;
  auto& follow = knob.addComponent<StickKnob>();
  follow.stick = handleOf(stick);
  // Half the pad's width, 0.5 * 220 = 110, so the reach follows the pad if its size is changed.
  follow.reach = 0.5f * kStickSize;
  auto& axes = group.addComponent<zeltra::TouchAxes>();
  // Pitch and yaw are both read from the one stick. The names come from the touch input itself, so
  // the entries match the axes it asks for.
  axes.stickAxes = {{touch.pitchAxisName, handleOf(stick), true},
                    {touch.yawAxisName, handleOf(stick), false}};
  touch.touchAxes = handleOf(axes);

  touch.throttleSlider = handleOf(throttleSlider(scene, group, touch));
  const auto controls = handleOf(touch);
  // Boost is a hold: full while the finger is down and zero as it lifts. The release callback is
  // what ends it, so the two must stay paired.
  holdButton(
      scene, group, "BoostButton", kBoostAt, kRoundSize, "BOOST", {1.0f, 0.75f, 0.2f, 0.45f},
      [controls] { withControls(controls, [](auto& c) { c.SetForwardBoost(1.0f); }); },
      [controls] { withControls(controls, [](auto& c) { c.SetForwardBoost(0.0f); }); });
  holdButton(
      scene, group, names.fire, kFireAt, kRoundSize, "FIRE", {1.0f, 0.35f, 0.3f, 0.45f},
      [controls] { withControls(controls, [](auto& c) { c.StartTriggeringAtIndex(kFireTrigger); }); },
      [controls] { withControls(controls, [](auto& c) { c.StopTriggeringAtIndex(kFireTrigger); }); });
  touchPad(scene, names.view, group, kViewAt, kViewSize, "VIEW", kTouchShade)
      .addComponent<engine::Button>()
      .addClickHandler([controls] { withControls(controls, [](auto& c) { c.CycleCameraView(true); }); });
  return touch;
}

// The L key sets the fighter down on the dock and lifts it off again; its prompt shows only aboard.
void lander(engine::Scene& scene, engine::SceneObject& player, engine::SceneObject& ship,
            engine::SceneObject& canvas, const engine::Handle<zeltra::VehicleClass>& fighterClass) {
  auto& shipLander = ship.addComponent<zeltra::ShipLander>();
  shipLander.landedHeight = kLandedHeight;
  shipLander.launchHeight = kLaunchHeight;
  ship.addComponent<StartsLaunched>().lander = handleOf(shipLander);
  zeltra::TamrikText& text = hudText(scene, "LanderPrompt", canvas, kLanderPromptAt, {800.0f, 50.0f}, 30,
                                     engine::TextAlignment::MiddleCenter);
  auto& prompt = ship.addComponent<zeltra::HUDShipLander>();
  prompt.shipLander = handleOf(shipLander);
  prompt.promptText = handleOf(text);
  auto& input = scene.createObject("LanderInput", &player).addComponent<zeltra::ShipLanderInput>();
  input.specifyCompatibleVehicleClasses = true;
  input.compatibleVehicleClasses = {fighterClass};
  // Starts hidden and is shown by the subscription below. Entering any other vehicle, or an event
  // that carries null, hides it again, since the test is for this very ship and not for its class.
  text.object().setActive(false);
  // The player must already have its GameAgent, which is used here without a check.
  player.getComponent<zeltra::GameAgent>()->onEnteredVehicle.subscribe(
      [label = text.object().handle(), fighter = ship.handle()](zeltra::Vehicle* vehicle) {
        if (engine::SceneObject* l = label.get())
          l->setActive(vehicle != nullptr && &vehicle->object() == fighter.get());
      });
}

}  // namespace

// The caption is a child as large as the pad and named after it, so "FireButton" gets
// "FireButtonLabel". The pad does nothing when touched; the caller adds the component that
// responds to the returned object.
engine::SceneObject& touchPad(engine::Scene& scene, const std::string& name, engine::SceneObject& parent,
                              Vec2 at, Vec2 size, const std::string& caption, Vec4 colour) {
  engine::SceneObject& pad = kit::panel(scene, name, parent, at, size, colour);
  kit::label(scene, name + "Label", pad, Vec2(0.0f), size, caption, 22)
      .getComponent<engine::TextLabel>()
      ->alignment = engine::TextAlignment::MiddleCenter;
  return pad;
}

// Both callbacks are kept by the button's events and can run while the scene closes, so they
// should capture handles and check them, as those of touchControls do through withControls.
void holdButton(engine::Scene& scene, engine::SceneObject& parent, const std::string& name, Vec2 at,
                Vec2 size, const std::string& caption, Vec4 colour, std::function<void()> pressed,
                std::function<void()> released) {
  auto& button =
      touchPad(scene, name, parent, at, size, caption, colour).addComponent<zeltra::TouchHoldButton>();
  button.onPressed.subscribe(std::move(pressed));
  button.onReleased.subscribe(std::move(released));
}

void walkingPilot(engine::SceneObject& pilot, float radius, float height) {
  pilot.addComponent<engine::CharacterMover>(radius, height, engine::Vec3(0.0f));
  pilot.addComponent<engine::SoundSource>();
  engine::Resources& resources = pilot.scene().engine().resources();
  // Registers a clip under its full path, so "Step1" becomes "Sounds/SpaceFlightTest/Step1". It
  // holds the resources by reference and is meant for use inside this function only.
  const auto clip = [&resources](const char* name) {
    return engine::registerClip(resources, std::string("Sounds/SpaceFlightTest/") + name, kStepSoundSeconds);
  };
  // Nothing turns the walker's view yet; the gimbal is there for whatever will.
  auto& look = pilot.addComponent<zeltra::GimbalController>();
  // The pivot is the pilot's own object, so a horizontal turn of the gimbal turns the whole
  // walker, with no limit on the angle.
  look.horizontalPivot = pilot.handle();
  look.noConstraintsHorizontal = true;
  auto& walker = pilot.addComponent<zeltra::FirstPersonCharacterController>();
  walker.gimbalController = handleOf(look);
  walker.footstepSounds = {clip("Step1"), clip("Step2"), clip("Step3")};
  walker.jumpSound = clip("Jump");
  walker.landSound = clip("Land");
}

// The ship must already have its VehicleEngines3D, and the player its GameAgent when the setup
// lands. `fighterClass` limits the flight inputs, the guns and the lander to that class of
// vehicle.
zeltra::PlayerSpaceVehicleFlightControls& pilotControls(
    engine::Scene& scene, engine::SceneObject& player, engine::SceneObject& ship, engine::SceneObject& canvas,
    zeltra::CameraEntity& camera, const engine::Handle<zeltra::VehicleClass>& fighterClass,
    const PilotControlsSetup& setup) {
  auto* engines = ship.getComponent<zeltra::VehicleEngines3D>();
  engines->minMovementInputs.z = 0.0f;  // no reverse thrust: X brings the fighter to a stop
  scene.createObject("BoostRumble", &ship).addComponent<BoostRumble>().engines = handleOf(*engines);
  // Takes its name from a constant of the touch controls, so keep the two tied together. It begins
  // at zero volume and is unheard until something raises it.
  kit::sound(scene, zeltra::MobileSpacefighterControls::kEngineLoopObject, &ship, kEngineLoopSeconds, true,
             true)
      .getComponent<engine::SoundSource>()
      ->volume = 0.0f;

  // Any vehicle with a walker aboard will do: this input needs no class of its own.
  if (setup.walks)
    scene.createObject("WalkInput", &player).addComponent<zeltra::PlayerFirstPersonCharacterInput>();
  auto& desktop =
      scene.createObject("FlightInput", &player).addComponent<zeltra::PlayerSpaceVehicleFlightControls>();
  desktop.keyboardSteeringEnabled = true;
  desktop.autoRollEnabled = true;
  // The reticle follows drags that begin on empty screen, not every move of the pointer: a player
  // reaching for a button or tapping a glyph on the gate leaves the heading as it was.
  desktop.mouseDeltaXAxisName = "Drag X";
  desktop.mouseDeltaYAxisName = "Drag Y";
  player.addComponent<SteeringDevice>().controls = handleOf(desktop);
  auto& fire = scene.createObject("FireInput", &player).addComponent<FireInput>();

  // The touch widgets hang under a single group so that ControlMode can show or hide them all with
  // one call.
  engine::SceneObject& group = kit::group(scene, "TouchControls", &canvas);
  group.addComponent<engine::UiRect>();
  zeltra::MobileSpacefighterControls& touch = touchControls(scene, player, group, camera, setup);
  if (setup.lands) lander(scene, player, ship, canvas, fighterClass);
  for (zeltra::VehicleInput* input : std::initializer_list<zeltra::VehicleInput*>{&desktop, &fire, &touch}) {
    input->specifyCompatibleVehicleClasses = true;
    input->compatibleVehicleClasses = {fighterClass};
  }

  // Placed on the canvas and not in the group: inside it, the button would vanish with the touch
  // controls and there would be no way to bring them back.
  engine::SceneObject& toggle =
      kit::button(scene, "TouchToggle", canvas, kToggleAt, kToggleSize, kTouchCaption);
  auto& mode = toggle.addComponent<ControlMode>();
  mode.desktop = handleOf(desktop);
  mode.touch = handleOf(touch);
  mode.throttle = touch.throttleSlider;
  mode.touchControls = group.handle();
  mode.caption = handleOf(*toggle.getComponentInChildren<engine::TextLabel>());
  // Flips whatever mode is in force, so the button needs no state of its own beside ControlMode's.
  toggle.getComponent<engine::Button>()->addClickHandler([m = handleOf(mode)] {
    if (ControlMode* c = m.get()) c->SetTouch(!c->Touch());
  });
  return desktop;
}

}  // namespace scenes::space
