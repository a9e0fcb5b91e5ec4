/*
 * Checks how a GameStateManager moves between game states and what each entry does to the clock,
 * the sound and the pointer. A request names a state; the manager looks up the entries for it in
 * its list, checks their restrictions, waits out a pause if one is set, applies the entry's
 * settings and then raises onEnteredGameState. The fixture records these events in `entered_` and
 * the reactions of a GameStateEnabler in `hud_`, so the tests can compare whole sequences. The
 * audio tests look at the null backend to see what happens to the voices themselves.
 */
#include "game/space/framework/gamestates/game_state_manager.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/audio/audio_system.h"
#include "engine/audio/null_audio_backend.h"
#include "engine/audio/sound_source.h"
#include "game/space/framework/space_fixture.h"

namespace game::zeltra {
namespace {

using Names = std::vector<std::string>;

// A manager "States" that knows Flying (time runs, pointer locked and hidden), Paused (time frozen,
// pointer shown and free), Launching (entered after a pause of 2 s) and Docked (entered only from
// Flying). Every entered state lands in `entered_` by name. "Music", a ten-second clip, plays from the
// start.
class GameStateManagerTest : public testing::SpaceFixture {
 protected:
  static constexpr float kMusicLength = 10.0f;

  GameStateManagerTest() {
    const engine::Handle<engine::AudioClip> music =
        engine::registerClip(engine_.resources(), "Sounds/Tests/Music", kMusicLength);
    build([this, music](engine::Scene& s) {
      engine::SoundSource& sound = s.createObject("Music").addComponent<engine::SoundSource>();
      sound.setClip(music);
      sound.playOnLoad = true;
      GameStateManager& m = s.createObject("States").addComponent<GameStateManager>();
      m.startingGameState = state("Flying");
      m.gameStates = {entry("Flying", false, 0.0f, false, true), entry("Paused", true, 0.0f, true, false),
                      entry("Launching", false, 2.0f, false, true),
                      entry("Docked", false, 0.0f, true, false)};
      // back() is Docked, the last entry in the list above. Appending another entry there would
      // move the restriction to the wrong state.
      m.gameStates.back().restrictEntryStates = true;
      m.gameStates.back().allowedEntryStates = {state("Flying")};
      // Subscribed while the scene is still being built, so that entering the starting state is
      // recorded too. The tests count on "Flying" as the first name.
      m.onEnteredGameState.subscribe([this](GameState* st) { entered_.push_back(nameOf(st)); });
      GameStateEnabler& hud = s.createObject("Hud").addComponent<GameStateEnabler>();
      hud.compatibleGameStates = {state("Flying")};
      hud.onCompatibleGameStateEntered.subscribe([this] { hud_.push_back("on"); });
      hud.onIncompatibleGameStateEntered.subscribe([this] { hud_.push_back("off"); });
    });
    frames(1);
  }

  engine::Handle<GameState> state(const std::string& name) {
    const std::string path = "Tests/GameStates/" + name;
    // Returns the resource already registered under this name, so that repeated calls give the
    // same state. The manager and the enabler need that, as they tell states apart by identity.
    if (auto existing = engine_.resources().load<GameState>(path)) return existing;
    return engine_.resources().add(path, std::make_unique<GameState>());
  }
  GameStateInstance entry(const std::string& name, bool freeze, float pause, bool cursor, bool lock) {
    GameStateInstance e;
    e.gameState = state(name);
    e.freezeTimeOnEntry = freeze;
    e.pauseBeforeEntry = pause;
    e.showCursor = cursor;
    e.lockCursor = lock;
    return e;
  }
  static std::string nameOf(const GameState* s) {
    // Keeps what follows the last slash: "Tests/GameStates/Flying" gives "Flying". Without a
    // slash, rfind() returns npos, npos + 1 wraps to 0 and the whole path is returned.
    return s == nullptr ? "none" : s->path().substr(s->path().rfind('/') + 1);
  }
  GameStateManager& manager() { return component<GameStateManager>("States"); }
  std::string current() { return nameOf(manager().CurrentGameState()); }
  void request(const std::string& name) { manager().EnterGameState(state(name).get()); }
  engine::Input& input() { return *engine_.system<engine::Input>(); }
  engine::AudioSystem& audio() { return *engine_.system<engine::AudioSystem>(); }
  const engine::NullAudioBackend& mixer() {
    // A cast to a reference throws std::bad_cast if the engine runs on another backend, so a wrong
    // setup fails at once.
    return dynamic_cast<const engine::NullAudioBackend&>(audio().backend());
  }
  engine::SoundSource& music() { return component<engine::SoundSource>("Music"); }

  Names entered_;
  Names hud_;  // what the enabler "Hud" raised
};

TEST_F(GameStateManagerTest, StartsInItsStartingStateAndIsTheInstance) {
  EXPECT_EQ(current(), "Flying");
  EXPECT_EQ(entered_, Names{"Flying"});
  EXPECT_EQ(GameStateManager::Instance(), &manager());
  EXPECT_TRUE(input().pointerLocked());
  EXPECT_FALSE(input().pointerVisible());
}

TEST_F(GameStateManagerTest, ADelayedEntryBlocksOtherRequestsUntilItRunsAfterItsPause) {
  request("Launching");
  EXPECT_TRUE(manager().EnteringState());
  seconds(1.0f);
  request("Paused");  // ignored: the launch is still waiting
  EXPECT_EQ(current(), "Flying");
  // Brings the wait to 1.96875 s, which is 126 frames of 1/64 s and two short of the pause.
  seconds(0.96875f);
  EXPECT_EQ(current(), "Flying") << "not before 2 s";
  // Four more frames reach 2.03125 s, just past the pause.
  seconds(0.0625f);
  EXPECT_EQ(current(), "Launching");
  EXPECT_FALSE(manager().EnteringState());
  EXPECT_EQ(entered_, (Names{"Flying", "Launching"}));
}

TEST_F(GameStateManagerTest, AnImmediateEntryOvertakesTheWaitingOne) {
  request("Launching");
  // Handing over an entry instead of a state enters it directly, whereas a request by state would
  // be ignored here. It does not freeze time, so the clock really runs through the 3 s in which
  // the stopped entry would have come due.
  manager().EnterGameState(entry("Paused", false, 0.0f, true, false));
  EXPECT_FALSE(manager().EnteringState());
  seconds(3.0f);
  EXPECT_EQ(current(), "Paused") << "the stopped entry never runs";
  EXPECT_EQ(entered_, (Names{"Flying", "Paused"}));
}

TEST_F(GameStateManagerTest, ARestrictedStateIsEnteredOnlyFromItsListedStates) {
  request("Paused");
  request("Docked");
  EXPECT_EQ(current(), "Paused") << "Docked is entered from Flying only";
  request("Flying");
  request("Docked");
  EXPECT_EQ(current(), "Docked");
  // state() registers a new resource under this name, so the manager gets a real state and not
  // null. It is the missing entry in the list that makes the request do nothing.
  request("Unknown");
  EXPECT_EQ(current(), "Docked") << "a state no entry names does nothing";
  EXPECT_EQ(entered_, (Names{"Flying", "Paused", "Flying", "Docked"}));
}

TEST_F(GameStateManagerTest, FreezingHoldsTimeAndTheSoundWhereTheyStandAndTheNextStateLetsThemGoOn) {
  frames(63);  // one second in, with the frame the fixture ran
  const float heldAt = music().playbackTime();
  ASSERT_FLOAT_EQ(heldAt, 1.0f);
  // A copy, not a reference, so that the voice's id and gain can be compared with those found
  // after the freeze.
  const std::map<engine::VoiceId, engine::VoiceRequest> voices = mixer().sounding();
  ASSERT_EQ(voices.size(), 1u);

  request("Paused");
  EXPECT_EQ(engine_.time().timeScale, 0.0f);
  EXPECT_TRUE(audio().paused());
  EXPECT_TRUE(mixer().paused()) << "the mixer holds its voices";
  EXPECT_TRUE(input().pointerVisible());
  EXPECT_FALSE(input().pointerLocked());
  const double before = engine_.time().time;
  // 1280 frames are 20 s of real frames. If the clip of 10 s ran on, it would have ended by now
  // and isPlaying() would be false.
  frames(64 * 20);  // twice the clip's length
  EXPECT_EQ(engine_.time().time, before) << "game time stands still";
  EXPECT_TRUE(music().isPlaying());
  EXPECT_FLOAT_EQ(music().playbackTime(), heldAt);
  ASSERT_EQ(mixer().sounding().size(), 1u) << "the held voice is neither stopped nor started again";
  EXPECT_EQ(mixer().sounding().begin()->first, voices.begin()->first);
  EXPECT_EQ(mixer().sounding().begin()->second.gain, voices.begin()->second.gain)
      << "held, not turned down: it comes back at its own volume";

  request("Flying");
  EXPECT_EQ(engine_.time().timeScale, 1.0f);
  EXPECT_FALSE(audio().paused());
  EXPECT_FALSE(mixer().paused());
  EXPECT_FALSE(input().pointerVisible());
  EXPECT_TRUE(input().pointerLocked());
  frames(32);
  EXPECT_FLOAT_EQ(music().playbackTime(), heldAt + 0.5f) << "it goes on from where it stood";
  // One start since the scene began: the voice was resumed, not replaced by a new one.
  EXPECT_EQ(mixer().started().size(), 1u);
}

TEST_F(GameStateManagerTest, ADelayedEntryAskedForWhileTimeIsFrozenIsLogged) {
  request("Paused");
  // The pause of 2 s is counted in game time, which Paused has stopped, so this entry can never
  // come due by itself. The manager logs a warning instead of leaving the caller to wonder.
  request("Launching");
  EXPECT_EQ(logCount(GameStateManager::kFrozenDelayWarning), 1);
  // 200 frames would be 3.125 s, more than the pause, if time were running.
  frames(200);
  EXPECT_EQ(current(), "Paused") << "it cannot run while time stands still";
}

TEST_F(GameStateManagerTest, EveryEntryOfAStateIsEnteredInListOrder) {
  GameStateInstance hidden = entry("Paused", false, 0.0f, false, true);
  // Paused now has two entries. The first freezes time and frees the pointer, the second sets the
  // time scale back to 1 and locks the pointer, so reversing the order would leave the game
  // frozen.
  manager().gameStates.push_back(hidden);
  request("Paused");
  EXPECT_EQ(entered_, (Names{"Flying", "Paused", "Paused"}));
  EXPECT_EQ(engine_.time().timeScale, 1.0f) << "the last entry has the final word";
  EXPECT_TRUE(input().pointerLocked());
}

TEST_F(GameStateManagerTest, ASecondManagerRemovesItselfWithoutUndoingTheFirstOnesState) {
  // Paused first, so that there is a frozen clock and a visible pointer which the second manager
  // could wrongly reset as it goes.
  request("Paused");
  engine::SceneObject& created = scene().createObject("Second");
  created.addComponent<GameStateManager>();
  // By handle: the object is gone by the frame's end, and a reference to it would dangle.
  const engine::Handle<engine::SceneObject> second = created.handle();
  frames(1);
  EXPECT_EQ(second.get(), nullptr) << "the second manager's object was destroyed";
  EXPECT_EQ(GameStateManager::Instance(), &manager());
  EXPECT_EQ(engine_.time().timeScale, 0.0f) << "the removed manager leaves time frozen";
  EXPECT_TRUE(input().pointerVisible());

  // In Flying the pointer is locked and hidden, so the shutdown has something to give back.
  request("Flying");
  engine_.shutdown();  // leaving the scene gives the pointer and the clock back
  EXPECT_EQ(engine_.time().timeScale, 1.0f);
  EXPECT_TRUE(input().pointerVisible());
  EXPECT_FALSE(input().pointerLocked());
}

TEST_F(GameStateManagerTest, AnEnablerTellsCompatibleFromIncompatibleStatesFromTheStartingStateOn) {
  request("Paused");
  request("Flying");
  // The first "on" comes from the starting state, before either request.
  EXPECT_EQ(hud_, (Names{"on", "off", "on"}));
}

}  // namespace
}  // namespace game::zeltra
