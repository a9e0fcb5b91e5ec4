#include <gtest/gtest.h>

#include "engine/audio/sound_source.h"
#include "game/gate/first_style_gate.h"
#include "game/gate/gate_names.h"
#include "game/gate/gate_setup.h"
#include "support/home_world_fixture.h"

namespace game {
namespace {

// The gate finds its objects by name on every frame, keeping what it found while the scene's tree is
// unchanged. What it sets must be what a lookup made now would give: after the tree changes, and after
// another writer has put something else into a field while the tree stayed as it was.
class GateRefreshTest : public testing::HomeWorldFixture {
 protected:
  void SetUp() override {
    HomeWorldFixture::SetUp();
    loadHome();
    frames(3);  // past the start, with the lookups kept
  }
  // Every field the table's lookups set, as a lookup made now sets it.
  void expectAsFoundNow() {
    WorldGateState now;
    for (const GateLookup& l : FirstStyleGate::everyFrameLookups()) {
      l.assign(now, scene(), l.name, Need::Optional);
      EXPECT_EQ(l.holds(gate()), l.holds(now)) << l.name;
    }
  }
};

TEST_F(GateRefreshTest, FieldsOverwrittenBetweenFramesAreSetBackWithTheTreeUnchanged) {
  const WorldGateState cleared;
  for (const GateLookup& l : FirstStyleGate::everyFrameLookups()) {
    if (l.carry != nullptr) l.carry(cleared, gate());
  }
  const engine::Handle<engine::SceneObject> key = gate().dial.Symbole[7];
  ASSERT_TRUE(key);
  gate().dial.Symbole[7] = {};
  gate().dial.Press[3] = {};
  frames(1);
  expectAsFoundNow();
  EXPECT_EQ(gate().dial.Symbole[7].get(), key.get());
  EXPECT_TRUE(gate().dial.Press[3]);
}

TEST_F(GateRefreshTest, ObjectsReplacedDuringPlayAreFoundOnTheNextFrame) {
  const gate_names::Numbered& numbered = gate_names::numbered();
  object(numbered.key[7]).setActive(false);
  engine::SceneObject& key = scene().createObject(numbered.key[7]);
  object(numbered.press[3]).setActive(false);
  engine::SceneObject& press = scene().createObject(numbered.press[3]);
  press.addComponent<engine::SoundSource>();
  frames(1);
  EXPECT_EQ(gate().dial.Symbole[7].get(), &key);
  EXPECT_EQ(&gate().dial.Press[3]->object(), &press);

  // Gone again: missed on the frame after, not held from before.
  scene().destroy(key);
  frames(2);
  EXPECT_FALSE(gate().dial.Symbole[7]);
  expectAsFoundNow();
}

}  // namespace
}  // namespace game
