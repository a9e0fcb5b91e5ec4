/*
 * Checks when a sound source starts, restarts and ends, and how loud it is, by reading what the
 * audio system passed to a backend that makes no sound. SetUp installs the system, registers the
 * clip and builds the scene, in that order, since the source is given the clip while the scene is
 * built. The tests call the source, step game time with frames() at 64 frames a second, and then
 * look at the backend: started() keeps a record of voices begun, while sounding() holds those
 * still playing.
 */
#include "engine/audio/sound_source.h"

#include <gtest/gtest.h>

#include "engine/audio/audio_system.h"
#include "engine/audio/null_audio_backend.h"
#include "support/engine_fixture.h"

namespace engine {
namespace {

constexpr float kClipLength = 1.0f;

// One scene with a listener at the origin and a one-second sound on "Rotate".
class SoundSourceTest : public testing::EngineFixture {
 protected:
  void SetUp() override {
    // The engine takes over the audio system, which in turn takes over the backend; backend_ only
    // points at it.
    backend_ =
        &engine_.addSystem(std::make_unique<AudioSystem>(std::make_unique<NullAudioBackend>())).backend();
    // Registered with backslashes, yet the backend later reports this path with forward slashes.
    clip_ = registerClip(engine_.resources(), "Sounds\\Gate\\StartRotate", kClipLength);
    load("Gate", [this](Scene& scene) {
      scene.createObject("Listener").addComponent<SoundListener>();
      source_ = Handle<SoundSource>(&scene.createObject("Rotate").addComponent<SoundSource>());
      source_->setClip(clip_);
    });
  }
  // The cast holds because SetUp always hands the audio system a NullAudioBackend.
  const NullAudioBackend& backend() const { return static_cast<const NullAudioBackend&>(*backend_); }
  SoundSource& source() { return *source_; }
  void playUnlessPlaying() {
    if (!source().isPlaying()) source().play();
  }

  AudioBackend* backend_ = nullptr;
  Handle<AudioClip> clip_;
  Handle<SoundSource> source_;
};

TEST_F(SoundSourceTest, DelayedPlayStartsAfterItsDelayAndStopCancelsIt) {
  source().playDelayed(0.5f);
  // 31 frames are about 0.484 s, one frame short of the delay.
  frames(31);
  EXPECT_FALSE(source().isPlaying());
  frames(1);
  EXPECT_TRUE(source().isPlaying()) << "starts on the frame 0.5 s of game time have passed";
  ASSERT_EQ(backend().started().size(), 1u);
  EXPECT_EQ(backend().started()[0].clipPath, "Sounds/Gate/StartRotate");
  EXPECT_EQ(backend().started()[0].objectName, "Rotate");

  source().stop();
  source().playDelayed(0.25f);
  // Half of the 16 frames that 0.25 s takes, so stop() comes while the start is still pending; the
  // 64 frames after it would show a start that was merely put off.
  frames(8);
  source().stop();
  frames(64);
  EXPECT_FALSE(source().isPlaying());
  EXPECT_FALSE(source().hasPendingStart());
  EXPECT_EQ(backend().started().size(), 1u) << "the stopped delayed start never began";
}

TEST_F(SoundSourceTest, PlayRestartsWhilePlayUnlessPlayingGoesOn) {
  source().play();
  frames(32);
  EXPECT_FLOAT_EQ(source().playbackTime(), 0.5f);

  playUnlessPlaying();
  EXPECT_FLOAT_EQ(source().playbackTime(), 0.5f);
  EXPECT_EQ(backend().started().size(), 1u);

  // A plain play() goes back to the beginning even while the clip sounds: a second start is
  // recorded, but only one voice remains.
  source().play();
  EXPECT_FLOAT_EQ(source().playbackTime(), 0.0f);
  EXPECT_EQ(backend().started().size(), 2u);
  EXPECT_EQ(backend().sounding().size(), 1u) << "the restart replaced the old voice";
}

TEST_F(SoundSourceTest, OneShotsPlayOverTheSourceAndEndByThemselves) {
  auto shot = registerClip(engine_.resources(), "Sounds/Shot", 0.25f);
  source().play();
  source().playOneShot(shot);
  source().playOneShot(shot);  // they overlap
  // The source's own voice and one for each shot.
  EXPECT_EQ(backend().sounding().size(), 3u);
  EXPECT_EQ(source().clip(), clip_) << "the source's own clip stays";
  EXPECT_TRUE(source().isPlaying());
  // Both shots run out here, while the source's own clip is only a quarter of the way through.
  frames(16);  // 0.25 s
  EXPECT_EQ(source().oneShotCount(), 0u);
  EXPECT_EQ(backend().sounding().size(), 1u);
  EXPECT_TRUE(source().isPlaying());

  source().stop();
  source().playOneShot(shot);
  EXPECT_FALSE(source().isPlaying()) << "a one-shot is not the source's own playback";
  // Four frames are far less than the shot's 16, so its voice must still be there although the
  // source itself is stopped.
  frames(4);
  EXPECT_EQ(backend().sounding().size(), 1u) << "the source stays stepped while a one-shot sounds";
  // Stopping ends one-shots along with the source's own playback.
  source().stop();
  EXPECT_TRUE(backend().sounding().empty());
}

TEST_F(SoundSourceTest, ClipEndsByItselfInGameTimeScaledByPitch) {
  struct Row {
    float pitch;
    bool loop;
    int framesUntilSilent;  // -1: still playing long after
  };
  // Frames until silence are 64 * length / pitch: the one-second clip takes 32 at pitch 2 and 128
  // at pitch 0.5.
  for (const Row& row :
       {Row{1.0f, false, 64}, Row{2.0f, false, 32}, Row{0.5f, false, 128}, Row{1.0f, true, -1}}) {
    SCOPED_TRACE(::testing::Message() << "pitch " << row.pitch << " loop " << row.loop);
    source().pitch = row.pitch;
    source().loop = row.loop;
    source().play();
    if (row.framesUntilSilent < 0) {
      // Four times the clip's length, so the loop has come round several times.
      frames(256);
      EXPECT_TRUE(source().isPlaying());
    } else {
      // Checking one frame early as well as on the frame itself pins the end to exactly that
      // frame.
      frames(row.framesUntilSilent - 1);
      EXPECT_TRUE(source().isPlaying());
      frames(1);
      EXPECT_FALSE(source().isPlaying());
      EXPECT_TRUE(backend().sounding().empty());
    }
    source().stop();
  }
}

TEST_F(SoundSourceTest, DistancesAreStoredExactlyInEitherOrder) {
  struct Pair {
    float min, max;
  };
  for (const Pair p :
       {Pair{0.1f, 0.101f}, Pair{15.0f, 30.0f}, Pair{30.0f, 15.0f}, Pair{5.0f, 5.0f}, Pair{0.0f, -1.0f}}) {
    // Each setter meets whatever limits the previous round left, often on the wrong side of the
    // new value. Neither may adjust itself or the other to fit, so the values must come back
    // exactly, reversed and negative ones included.
    for (bool minFirst : {true, false}) {
      SCOPED_TRACE(::testing::Message() << p.min << "," << p.max << (minFirst ? " min first" : " max first"));
      if (minFirst) {
        source().setMinDistance(p.min);
        source().setMaxDistance(p.max);
      } else {
        source().setMaxDistance(p.max);
        source().setMinDistance(p.min);
      }
      EXPECT_EQ(source().minDistance(), p.min);
      EXPECT_EQ(source().maxDistance(), p.max);
    }
  }
}

TEST_F(SoundSourceTest, PositionalGainFollowsDistanceGroupAndMaster) {
  auto* audio = engine_.system<AudioSystem>();
  source().spatialBlend = 1.0f;
  source().setMinDistance(15.0f);
  source().setMaxDistance(30.0f);
  // The listener stands at the origin, so z is the distance: 10 lies inside the minimum of 15, 40
  // beyond the maximum of 30.
  source().object().setPosition({0.0f, 0.0f, 10.0f});
  EXPECT_FLOAT_EQ(audio->gainOf(source()), 1.0f);
  source().object().setPosition({0.0f, 0.0f, 40.0f});
  EXPECT_FLOAT_EQ(audio->gainOf(source()), 0.0f);

  // The gate's muted loop: out of reach a few metres away.
  source().setMinDistance(0.1f);
  source().setMaxDistance(0.101f);
  source().object().setPosition({0.0f, 0.0f, 5.0f});
  EXPECT_FLOAT_EQ(audio->gainOf(source()), 0.0f);

  AudioMixer mixer("Main");
  source().setOutputGroup(mixer.addGroup("Master/HUDVictory"));
  // With no spatial blend the distance of 5 no longer silences the source, and only the volumes
  // count.
  source().spatialBlend = 0.0f;
  source().outputGroup()->setVolumeDecibels(-20.0f);
  mixer.setFloat(kMasterVolumeParameter, gainToDecibels(0.5f));
  audio->setMasterVolume(0.5f);
  // The group's -20 dB is a gain of 0.1; the mixer's master and the audio system's master halve it
  // once each, giving 0.025.
  EXPECT_NEAR(audio->gainOf(source()), 0.1f * 0.5f * 0.5f, 1e-6f);
}

// Whether there is a listener is looked up again each frame, "there is none" included: one that comes,
// moves away or goes changes the gain the playing voice is given at the frame's end.
TEST_F(SoundSourceTest, VoiceGainFollowsTheListenerAsItComesAndGoes) {
  source().spatialBlend = 1.0f;
  source().setMinDistance(1.0f);
  source().setMaxDistance(10.0f);
  source().object().setPosition({0.0f, 0.0f, 5.0f});
  source().loop = true;
  source().play();
  // Steps a frame before reading, since the voice gets its new gain only then. Without a voice it
  // gives -1, a value none of the expected gains can equal.
  auto voiceGain = [this] {
    frames(1);
    EXPECT_EQ(backend().sounding().size(), 1u);
    return backend().sounding().empty() ? -1.0f : backend().sounding().begin()->second.gain;
  };
  // Distance 5 lies between the limits 1 and 10, so this gain is below full and serves as the
  // reference when the listener returns.
  const float atFive = voiceGain();
  EXPECT_LT(atFive, 1.0f);

  Scene& scene = *engine_.activeScene();
  SceneObject& listener = *scene.findObject("Listener");
  listener.setActive(false);
  EXPECT_FLOAT_EQ(voiceGain(), 1.0f) << "no listener: heard as if on the source";

  SceneObject& far = scene.createObject("FarListener");
  far.setPosition({0.0f, 0.0f, 50.0f});
  far.addComponent<SoundListener>();
  EXPECT_FLOAT_EQ(voiceGain(), 0.0f) << "a listener added out of reach";

  // Both listeners are active now; the older one comes first in the scene, so the gain is that of
  // distance 5 again, not the silence of 50.
  listener.setActive(true);
  EXPECT_FLOAT_EQ(voiceGain(), atFive) << "the first in scene order counts";
  scene.destroy(listener);
  scene.destroy(far);
  frames(1);
  EXPECT_FLOAT_EQ(voiceGain(), 1.0f) << "both destroyed";
}

// A paused mix is held in the backend, not turned down: voices keep their gain and their clocks stand with
// game time, so they go on from where they stood; a source may start while the mix is held.
TEST_F(SoundSourceTest, APausedMixHoldsItsVoicesAtTheirGainAndTheyGoOnFromWhereTheyStood) {
  auto* audio = engine_.system<AudioSystem>();
  source().volume = 0.5f;
  source().play();
  frames(16);
  audio->setPaused(true);
  // Pausing the mix holds the backend's voices, while the zero time scale stops the game time the
  // source counts by; the test sets both so that they stand still together.
  engine_.setTimeScale(0.0f);
  EXPECT_TRUE(backend().paused());
  // At normal speed 128 frames would be 2 s, twice the clip's length.
  frames(128);
  EXPECT_FLOAT_EQ(source().playbackTime(), 0.25f);
  ASSERT_EQ(backend().sounding().size(), 1u) << "a clip does not run out while it is held";
  EXPECT_FLOAT_EQ(backend().sounding().begin()->second.gain, 0.5f);
  EXPECT_FLOAT_EQ(audio->gainOf(source()), 0.5f);

  auto shot = registerClip(engine_.resources(), "Sounds/Shot", 0.25f);
  source().playOneShot(shot);
  EXPECT_EQ(backend().sounding().size(), 2u) << "started while held";

  audio->setPaused(false);
  engine_.setTimeScale(1.0f);
  EXPECT_FALSE(backend().paused());
  // 48 frames are 0.75 s, enough for the rest of the clip and for the 0.25 s shot begun during the
  // pause.
  frames(48);
  EXPECT_FALSE(source().isPlaying()) << "the rest of the clip, 0.75 s, ran after the pause";
  EXPECT_TRUE(backend().sounding().empty());
}

TEST_F(SoundSourceTest, PlayOnLoadStartsWithTheSceneAndDeactivationStops) {
  load("Music", [this](Scene& scene) {
    auto& music = scene.createObject("Music2").addComponent<SoundSource>();
    music.setClip(clip_);
    music.loop = true;
    music.playOnLoad = true;
    // From here source() means the new scene's sound. Nothing calls play(), so the voice can only
    // come from playOnLoad.
    source_ = Handle<SoundSource>(&music);
  });
  EXPECT_TRUE(source().isPlaying());
  source().object().setActive(false);
  EXPECT_FALSE(source().isPlaying());
  EXPECT_TRUE(backend().sounding().empty());
}

TEST_F(SoundSourceTest, PlayWithoutClipLogsOnceAndStaysSilent) {
  // An empty handle takes the clip away; the second play() must add no further log line.
  source().setClip({});
  source().play();
  source().play();
  EXPECT_FALSE(source().isPlaying());
  EXPECT_EQ(logLines_.size(), 1u);
  EXPECT_NE(logLines_.at(0).find("\"Rotate\" has no clip"), std::string::npos) << logLines_.at(0);
}

}  // namespace
}  // namespace engine
