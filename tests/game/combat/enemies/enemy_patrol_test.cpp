/*
 * Covers an enemy's patrol route, the movement values given to its agent, and the colours that
 * show its mood. PatrolPath hands its nodes to the enemies assigned to it, and EnemyController
 * picks the next node from where the enemy stands. The controller also writes emission colours to
 * the renderers that use its eye and body materials, driven by detection events and by damage. One
 * shared scene serves all the tests, which move the enemy or raise events by hand.
 */
#include "engine/navigation/nav_agent.h"
#include "game/combat/common/actors.h"
#include "game/combat/common/health.h"
#include "game/combat/common/template_utilities.h"
#include "game/combat/enemies/enemy_controller.h"
#include "game/combat/player/player_character_controller.h"
#include "game/combat/template_fixture.h"
#include "game/shared/shader_names.h"
#include "scenes/kit/template_kit.h"

namespace game::testing {
namespace {

const engine::Color kCalm{0.0f, 0.0f, 1.0f, 1.0f};
const engine::Color kAngry{1.0f, 0.0f, 0.0f, 1.0f};

class EnemyPatrolTest : public TemplateFixture {
 protected:
  // An enemy on a three-node patrol with separate body and eye renderers, and a player nearby.
  EnemyController& enemy() {
    auto& resources = engine_.resources();
    auto body = engine::registerMaterial(resources, "Materials/EnemyBody");
    auto eye = engine::registerMaterial(resources, "Materials/EnemyEye");
    // Eyes and body use different materials because the controller is told by material which
    // renderer is which. The three nodes share one name, so the path holds them by handle and in
    // visiting order.
    load("Patrol", [=](engine::Scene& s) {
      scenes::kit::templateManagers(s);
      auto& path = s.createObject("Path").addComponent<PatrolPath>();
      for (const engine::Vec3& p :
           {engine::Vec3(0.0f), engine::Vec3(10.0f, 0.0f, 0.0f), engine::Vec3(10.0f, 0.0f, 10.0f)}) {
        auto& node = s.createObject("Node", &path.object());
        node.setPosition(p);
        path.pathNodes.push_back(node.handle());
      }
      auto& o = s.createObject("Enemy");
      o.addComponent<Health>();
      o.addComponent<Actor>().affiliation = 1;
      o.addComponent<engine::NavAgent>();
      auto& nav = o.addComponent<NavigationModule>();
      nav.moveSpeed = 6.0f;
      nav.angularSpeed = 90.0f;
      nav.acceleration = 20.0f;
      auto& eyes = s.createObject("Eyes", &o);
      eyes.addComponent<engine::Renderer>().setMaterials({eye});
      s.createObject("Body", &o).addComponent<engine::Renderer>().setMaterials({body});
      o.addComponent<DetectionModule>().detectionSourcePoint = eyes.handle();
      auto& e = o.addComponent<EnemyController>();
      e.bodyMaterial = body;
      e.eyeColorMaterial = eye;
      e.defaultEyeColor = kCalm;
      e.attackEyeColor = kAngry;
      e.onHitBodyGradient.keys = {{0.0f, engine::kWhite}, {1.0f, engine::kBlack}};
      // Being listed here is what gives the enemy its route.
      path.enemiesToAssign.emplace_back(&e);
      s.createObject("Shooter").addComponent<PlayerCharacterController>();
    });
    frames(1);
    return *object("Enemy").getComponent<EnemyController>();
  }
  // Reads the emission colour set on the part's renderer. If none was set it returns -1 in each
  // component, which matches no colour tested here, so a missing colour fails instead of passing
  // as black.
  engine::Vec4 glow(const std::string& part) {
    return object(part)
        .getComponent<engine::Renderer>()
        ->colour(kEmissionColorProperty)
        .value_or(engine::Vec4(-1.0f));
  }
};

struct PatrolStep {
  engine::Vec3 standAt;
  int expectedNode;
};

TEST_F(EnemyPatrolTest, NodesAreVisitedInOrderAndWrapAround) {
  EnemyController& e = enemy();
  e.ResetPathDestination();
  // The nodes are at (0, 0, 0), (10, 0, 0) and (10, 0, 10). Standing 5 away keeps the current
  // node, while 1.5 or less counts as arrival and moves on. At (10, 0, 8.5) the last node is
  // reached and the index wraps from 2 to 0.
  for (const PatrolStep& step : {PatrolStep{{5.0f, 0.0f, 0.0f}, 0}, PatrolStep{{1.5f, 0.0f, 0.0f}, 1},
                                 PatrolStep{{10.0f, 0.0f, 1.0f}, 2}, PatrolStep{{10.0f, 0.0f, 5.0f}, 2},
                                 PatrolStep{{10.0f, 0.0f, 8.5f}, 0}, PatrolStep{{0.0f, 0.0f, 0.0f}, 1}}) {
    e.object().setPosition(step.standAt);
    e.UpdatePathDestination();
    EXPECT_EQ(e.pathDestinationNodeIndex(), step.expectedNode) << step.standAt.x << "," << step.standAt.z;
  }
  e.object().setPosition({10.0f, 0.0f, 0.5f});
  // The enemy is heading for node 1 and stands 0.5 from it. The true argument reverses the order,
  // so the next node is 0 and not 2.
  e.UpdatePathDestination(true);
  EXPECT_EQ(e.pathDestinationNodeIndex(), 0);
}

TEST_F(EnemyPatrolTest, TheAgentTakesTheNavigationModulesValues) {
  // The values were set on the NavigationModule only, so finding them on the agent after the first
  // frame shows that they were carried over.
  const engine::NavAgent& agent = *enemy().object().getComponent<engine::NavAgent>();
  EXPECT_FLOAT_EQ(agent.speed, 6.0f);
  EXPECT_FLOAT_EQ(agent.angularSpeed, 90.0f);
  EXPECT_FLOAT_EQ(agent.acceleration, 20.0f);
}

TEST_F(EnemyPatrolTest, EyesGlowByTargetAndTheBodyFlashesAfterAPlayerHit) {
  EnemyController& e = enemy();
  EXPECT_EQ(glow("Eyes"), toVec4(kCalm));
  // Raising the module's events directly tests the eye colour without staging a real sighting.
  e.detectionModule()->onDetectedTarget.raise();
  EXPECT_EQ(glow("Eyes"), toVec4(kAngry));
  e.detectionModule()->onLostTarget.raise();
  EXPECT_EQ(glow("Eyes"), toVec4(kCalm));

  // Before any hit the body already shows the end of the gradient, which is black.
  EXPECT_EQ(glow("Body"), toVec4(engine::kBlack));
  e.object().getComponent<Health>()->TakeDamage(1.0f, &object("Shooter"));
  frames(1);
  // The flash runs from white to black over 0.5 s, or 32 frames. One frame in, red has dropped by
  // 1/32; after 16 it is 0.5, and after 32 it is black again.
  EXPECT_NEAR(glow("Body").r, 1.0f - 1.0f / 32.0f, 1e-5f);
  frames(15);
  EXPECT_NEAR(glow("Body").r, 0.5f, 1e-5f);
  frames(16);
  EXPECT_EQ(glow("Body"), toVec4(engine::kBlack));

  // The path object is not a player, so damage from it must not start a flash.
  e.object().getComponent<Health>()->TakeDamage(1.0f, &object("Path"));
  frames(1);
  EXPECT_EQ(glow("Body"), toVec4(engine::kBlack));

  // A flash of no length, read on the very moment of the hit, is already over.
  e.flashOnHitDuration = 0.0f;
  e.object().getComponent<Health>()->TakeDamage(1.0f, &object("Shooter"));
  // Calling the frame step directly lets no time pass since the hit. Elapsed time and duration are
  // then both 0, and dividing one by the other would give no usable colour.
  e.onFrame();
  EXPECT_EQ(glow("Body"), toVec4(engine::kBlack));
}

}  // namespace
}  // namespace game::testing
