#include "game/combat/player/player_input_handler.h"

#include "engine/input/input.h"
#include "engine/input/scripted_input.h"
#include "game/combat/template_fixture.h"

namespace game::testing {
namespace {

// Reads the release in its frame step, as the weapons do.
class ReleaseProbe : public engine::ComponentOf<ReleaseProbe> {
 public:
  int releases = 0;
  void onFrame() override {
    if (object().getComponent<PlayerInputHandler>()->GetFireInputReleased()) ++releases;
  }
};

class PlayerInputHandlerTest : public TemplateFixture {};

TEST_F(PlayerInputHandlerTest, LettingGoOfFireCountsOnlyWhileInputIsTaken) {
  for (const bool freedOnRelease : {false, true}) {
    load("Hands", [](engine::Scene& s) {
      engine::SceneObject& player = s.createObject("Player");
      player.addComponent<PlayerInputHandler>();
      player.addComponent<ReleaseProbe>();
    });
    auto& input = *engine_.system<engine::Input>();
    input.setPointerLocked(true);
    engine::scriptedInput(engine_)->pressPointer();
    frames(2);
    ASSERT_TRUE(object("Player").getComponent<PlayerInputHandler>()->GetFireInputHeld());
    // Freeing the pointer (the pause menu) while the trigger is down must not release a charged shot.
    if (freedOnRelease) input.setPointerLocked(false);
    engine::scriptedInput(engine_)->releasePointer();
    frames(2);
    EXPECT_EQ(object("Player").getComponent<ReleaseProbe>()->releases, freedOnRelease ? 0 : 1)
        << freedOnRelease;
  }
}

}  // namespace
}  // namespace game::testing
