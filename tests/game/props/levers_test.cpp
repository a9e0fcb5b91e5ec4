/*
 * Exercises levers and one-shot trigger props in small scenes built for each test. The fixture's
 * builders load a scene, run one frame so the components can start, and return the component under
 * test. The trigger and mouse callbacks are mostly called by hand, and frames are then stepped to
 * let animators, sounds and delayed removals catch up. The last test instead sends scripted
 * pointer input, so the press has to find the lever by itself.
 */
#include "game/props/levers.h"

#include <type_traits>

#include "engine/animation/animator.h"
#include "engine/audio/sound_source.h"
#include "engine/camera/camera.h"
#include "engine/input/input.h"
#include "engine/input/scripted_input.h"
#include "engine/render/render_settings.h"
#include "engine/render/renderer.h"
#include "game/combat/template_fixture.h"
#include "scenes/kit/scene_kit.h"

namespace game::testing {
namespace {

// The fixture steps 64 frames to a second, so 10 * 64 = 640.
constexpr int kTenSecondsOfFrames = 640;

// A prop's animator: "Rest" until `parameter` is set, then "Moved" for good.
engine::AnimatorGraph oneWay(const char* parameter, engine::ParameterKind kind) {
  engine::AnimatorGraph graph;
  graph.parameters.push_back({.name = parameter, .kind = kind});
  graph.states.push_back({.name = "Rest", .loop = true});
  graph.states.push_back({.name = "Moved", .loop = true});
  engine::StateTransition& move = graph.transitions.emplace_back();
  move.from = "Rest";
  move.to = "Moved";
  // IsSet takes no number, so the threshold has no bearing here. No transition leads back, which
  // is why a repeated firing can't be seen until the state is reset by hand.
  move.conditions.push_back(
      {.parameter = parameter, .test = engine::TransitionCondition::Test::IsSet, .threshold = 0.0f});
  return graph;
}

class LeversTest : public TemplateFixture {
 protected:
  // A lever 2 units ahead of the player, and a camera looking at it or away from it.
  LeverLogic& lever(bool inView) {
    // Each call loads the scene again, so the lever returned is a fresh one and references from an
    // earlier call must not be used.
    load("Crypt", [inView](engine::Scene& s) {
      auto& eye = s.createObject("Eye");
      eye.addComponent<engine::Camera>();
      // The camera stands at the origin and the lever at z = 2; half a turn puts the lever behind
      // the camera while the player's distance to it stays the same.
      if (!inView) eye.setEulerAngles({0.0f, 180.0f, 0.0f});
      auto& player = s.createObject("Player");
      scenes::kit::boxCollider(player, engine::Vec3(1.0f));
      auto& o = s.createObject("Lever");
      o.setPosition({0.0f, 0.0f, 2.0f});
      auto& prompt = s.createObject("Prompt");
      // The prompt starts hidden, so a visible one can only be the lever's doing.
      prompt.addComponent<engine::Renderer>().setEnabled(false);
      auto& l = o.addComponent<LeverLogic>();
      l.Player = player.handle();
      l.PopUp = prompt.handle();
    });
    frames(1);
    return *object("Lever").getComponent<LeverLogic>();
  }
  bool promptShown() { return object("Prompt").getComponent<engine::Renderer>()->enabled(); }

  // A one-shot prop on "Trigger", with its sound, acting on the animator of "Prop"; a tagged "Walker"
  // and an untagged "Crate" to walk into it.
  template <class OneShot>
  OneShot& oneShot(const char* parameter, engine::ParameterKind kind) {
    // The graph is built from the caller's parameter, which must be the one the prop sets; with
    // another name the animator would stay in "Rest".
    load("Crypt", [parameter, kind](engine::Scene& s) {
      auto& anim = s.createObject("Prop").addComponent<engine::Animator>(oneWay(parameter, kind));
      auto& trigger = s.createObject("Trigger");
      scenes::kit::boxCollider(trigger, engine::Vec3(3.0f), true);
      trigger.addComponent<engine::SoundSource>().setClip(
          engine::registerClip(s.engine().resources(), "Sounds/OneShot", 1.0f));
      auto& shot = trigger.addComponent<OneShot>();
      // The two props keep their animator in differently named fields, so the choice has to be
      // made at compile time: the untaken branch would not compile for the other type.
      if constexpr (std::is_same_v<OneShot, SpikesCeiling>) {
        shot.SpikesCeilingAnimator = engine::Handle<engine::Animator>(&anim);
      } else {
        shot.Sarcophagus = engine::Handle<engine::Animator>(&anim);
      }
      auto& walker = s.createObject("Walker");
      walker.setTag("Player");
      scenes::kit::boxCollider(walker, engine::Vec3(1.0f));
      scenes::kit::boxCollider(s.createObject("Crate"), engine::Vec3(1.0f));
    });
    frames(1);
    return *object("Trigger").getComponent<OneShot>();
  }
  // Dereferences without a check, so the named object must exist and carry a collider.
  engine::Collider& collider(const std::string& name) {
    return *object(name).getComponent<engine::Collider>();
  }
  engine::Animator& prop() { return *object("Prop").getComponent<engine::Animator>(); }
  engine::SoundSource& sound() { return *object("Trigger").getComponent<engine::SoundSource>(); }
  // Puts the prop back as it was, so a second firing would show.
  void rewind() {
    // Only the state goes back, not the parameters. A bool that is still set would move the graph
    // to "Moved" again on the next step, so a test with a bool parameter must clear it as well.
    prop().play("Rest");
    sound().stop();
  }
};

TEST_F(LeversTest, OnlyASeenLeverOffersItsPromptAndWorksOnce) {
  for (const bool inView : {true, false}) {
    LeverLogic& l = lever(inView);
    // The player's collider is the same in both rounds, which leaves the view as the one
    // difference that decides whether the prompt appears.
    l.onTriggerStay(*object("Player").getComponent<engine::Collider>());
    EXPECT_EQ(l.canActivate, inView);
    EXPECT_EQ(promptShown(), inView);
  }
  LeverLogic& l = lever(true);
  l.Activate();
  EXPECT_TRUE(l.finish);
  EXPECT_FALSE(l.canActivate);
  // Becoming visible again must not arm a lever that is already finished.
  l.OnBecameVisible();
  EXPECT_FALSE(l.canActivate);
}

TEST_F(LeversTest, CeilingSpikesDropOnceForThePlayerAndTheirTriggerGoesTenSecondsLater) {
  SpikesCeiling& spikes = oneShot<SpikesCeiling>(kSpikesEnableTrigger, engine::ParameterKind::Trigger);
  // The crate has no "Player" tag, so the spikes must stay armed: On is true until they fire and
  // false afterwards.
  spikes.onTriggerEnter(collider("Crate"));
  frames(1);
  EXPECT_TRUE(spikes.On);
  EXPECT_FALSE(sound().isPlaying());
  EXPECT_EQ(prop().currentState(), "Rest");

  spikes.onTriggerEnter(collider("Walker"));
  frames(1);
  EXPECT_FALSE(spikes.On);
  EXPECT_TRUE(sound().isPlaying());
  EXPECT_EQ(prop().currentState(), "Moved");

  rewind();
  // With animator and sound put back, a second firing would show as "Moved" and a playing clip.
  // Neither may happen, since On is already false.
  spikes.onTriggerEnter(collider("Walker"));
  frames(1);
  EXPECT_FALSE(sound().isPlaying());
  EXPECT_EQ(prop().currentState(), "Rest");

  // Two frames have passed since the firing, so this reaches 2 + 637 = 639, one short of ten
  // seconds. The next single frame is the 640th.
  frames(kTenSecondsOfFrames - 3);
  EXPECT_NE(object("Trigger").getComponent<SpikesCeiling>(), nullptr);
  frames(1);
  // The component is looked up afresh because the spikes reference is dead once it is removed.
  // Only the component goes; the object and its collider stay.
  EXPECT_EQ(object("Trigger").getComponent<SpikesCeiling>(), nullptr);
  EXPECT_NE(object("Trigger").getComponent<engine::Collider>(), nullptr);
  EXPECT_TRUE(logLines_.empty()) << logLines_.front();
}

TEST_F(LeversTest, ASarcophagusOpensForAnythingOnceAndItsTriggerGoesTenSecondsLater) {
  SarcophagusTrigger& lid =
      oneShot<SarcophagusTrigger>(kSarcophagusOpenParameter, engine::ParameterKind::Bool);
  // An untagged crate is enough here, unlike with the spikes.
  lid.onTriggerEnter(collider("Crate"));
  frames(1);
  EXPECT_FALSE(lid.canOpen);
  EXPECT_TRUE(sound().isPlaying());
  EXPECT_TRUE(prop().getBool(kSarcophagusOpenParameter));
  EXPECT_EQ(prop().currentState(), "Moved");

  rewind();
  // Needed besides rewind(): the bool is still true and would open the lid again without a second
  // firing.
  prop().setBool(kSarcophagusOpenParameter, false);
  lid.onTriggerEnter(collider("Walker"));
  frames(1);
  EXPECT_FALSE(sound().isPlaying());
  EXPECT_FALSE(prop().getBool(kSarcophagusOpenParameter));

  frames(kTenSecondsOfFrames - 3);
  // findAny is used so that the lookup can report a missing object as null. Here the whole trigger
  // object goes after the 640th frame, while the prop it opened remains.
  EXPECT_NE(scene().findAny("Trigger"), nullptr);
  frames(1);
  EXPECT_EQ(scene().findAny("Trigger"), nullptr);
  EXPECT_NE(scene().findAny("Prop"), nullptr);
  EXPECT_TRUE(logLines_.empty()) << logLines_.front();
}

TEST_F(LeversTest, OneShotPropsWithoutAnimatorOrSoundStillFireQuietly) {
  load("Bare", [](engine::Scene& s) {
    auto& trigger = s.createObject("Trigger");
    // Both props share one object that has no sound source, and their animator handles are left
    // empty. Firing must still use up each prop's flag and log nothing.
    trigger.addComponent<SpikesCeiling>();
    trigger.addComponent<SarcophagusTrigger>();
    auto& walker = s.createObject("Walker");
    walker.setTag("Player");
    scenes::kit::boxCollider(walker, engine::Vec3(1.0f));
  });
  frames(1);
  auto& spikes = *object("Trigger").getComponent<SpikesCeiling>();
  auto& lid = *object("Trigger").getComponent<SarcophagusTrigger>();
  spikes.onTriggerEnter(collider("Walker"));
  lid.onTriggerEnter(collider("Walker"));
  frames(1);
  EXPECT_FALSE(spikes.On);
  EXPECT_FALSE(lid.canOpen);
  EXPECT_TRUE(logLines_.empty()) << logLines_.front();
}

TEST_F(LeversTest, TheDayNightLeverSwapsSkiesAndObjects) {
  auto& resources = engine_.resources();
  auto daySky = engine::registerMaterial(resources, "Skies/Day");
  auto nightSky = engine::registerMaterial(resources, "Skies/Night");
  // The material handles are captured by value, so the scene builder holds no references to this
  // function's locals.
  load("Valley", [=](engine::Scene& s) {
    auto& m = s.createObject("Manager").addComponent<DayNight_Manager>();
    m.daySkybox = daySky;
    m.nightSkybox = nightSky;
    m.day = s.createObject("Sun").handle();
    m.night = s.createObject("Moon").handle();
    auto& l = s.createObject("Switch").addComponent<DayNightLever>();
    l.manager = engine::Handle<DayNight_Manager>(&m);
    l.isDay = true;
  });
  auto& l = *object("Switch").getComponent<DayNightLever>();
  // The lever starts at day, so three presses give night, day, night. The third shows that
  // switching back did not wear anything out.
  for (const bool nowDay : {false, true, false}) {
    l.OnMouseDown();
    EXPECT_EQ(l.isDay, nowDay);
    // No frame runs between the press and these checks, so the sky and both objects must change
    // within the call itself.
    EXPECT_EQ(engine::renderSettings(scene())->skyMaterial, nowDay ? daySky : nightSky);
    EXPECT_EQ(object("Sun").activeSelf(), nowDay);
    EXPECT_EQ(object("Moon").activeSelf(), !nowDay);
  }
}

TEST_F(LeversTest, ADayNightPressGoesThroughThePointerOrTheCrosshairWhileThePointerIsLocked) {
  load("Valley", [](engine::Scene& s) {
    auto& eye = s.createObject("Eye");
    eye.setTag(engine::kMainCameraTag);
    eye.addComponent<engine::Camera>();
    auto& lever = s.createObject("Switch");
    lever.setPosition({0.0f, 0.0f, 5.0f});
    scenes::kit::boxCollider(lever, engine::Vec3(1.0f));
    lever.addComponent<DayNightLever>();
  });
  frames(1);
  // The lever lies straight ahead at z = 5, so the ray through the middle of the screen hits it,
  // and one through the corner passes it by.
  const engine::Vec2 middle = object("Eye").getComponent<engine::Camera>()->screenSize() * 0.5f;
  const engine::Vec2 corner{4.0f, 4.0f};
  const struct {
    bool locked;
    engine::Vec2 pointer;
    // Says whether a tap flips the lever. The last two cases share the corner pointer and differ
    // only in the lock, so the crosshair in the middle must be what hits.
    bool swaps;
  } cases[] = {{false, middle, true}, {false, corner, false}, {true, corner, true}};
  auto& input = *engine::scriptedInput(engine_);
  auto& lever = *object("Switch").getComponent<DayNightLever>();
  for (const auto& c : cases) {
    engine_.system<engine::Input>()->setPointerLocked(c.locked);
    // The lever keeps its state from one case to the next, so each case compares with the value
    // just before its tap.
    const bool before = lever.isDay;
    input.tap(c.pointer);
    frames(2);
    EXPECT_EQ(lever.isDay != before, c.swaps) << "locked " << c.locked << ", pointer at " << c.pointer.x;
  }
}

}  // namespace
}  // namespace game::testing
