/*
 * Tests how objects are switched off and on by camera view or distance. The padded view test is
 * called directly, while the other tests load a field with a main camera and step frames up to the
 * one where a switch is due. Each culled object has a proxy under a common parent, and the tests
 * count those children to follow the proxies' lifetime.
 */
#include "game/props/rendering/frustum_culling.h"

#include "engine/camera/camera.h"
#include "game/combat/template_fixture.h"

namespace game::testing {
namespace {

using FrustumCullingSpace::FrustumCullingObject;

class FrustumCullingTest : public TemplateFixture {
 protected:
  void field(engine::Vec3 crate) {
    load("Field", [crate](engine::Scene& s) {
      auto& eye = s.createObject("Eye");
      eye.setTag(engine::kMainCameraTag);
      eye.addComponent<engine::Camera>().setAspect(1.0f);
      auto& c = s.createObject("Crate");
      c.setPosition(crate);
      c.addComponent<FrustumCulling>();
      // A second culled object, so that the shared parent has more than one proxy to hold.
      s.createObject("Barrel").addComponent<FrustumCulling>();
    });
  }
};

struct ViewCase {
  engine::Vec3 viewport;
  bool visible;
};

TEST_F(FrustumCullingTest, ThePaddedViewIsExclusive) {
  FrustumCullingObject fco;
  // The screen spans 0 to 1, and these points put the margin between 0.25 and 0.3. Depth must be
  // above zero: a point at 0 is already out.
  for (const ViewCase& c : {ViewCase{{1.2f, 0.5f, 5.0f}, true}, ViewCase{{1.3f, 0.5f, 5.0f}, false},
                            ViewCase{{-0.25f, 1.25f, 5.0f}, true}, ViewCase{{0.5f, -0.3f, 5.0f}, false},
                            ViewCase{{0.5f, 0.5f, 0.0f}, false}, ViewCase{{0.5f, 0.5f, -3.0f}, false}}) {
    EXPECT_EQ(fco.inView(c.viewport), c.visible)
        << c.viewport.x << ", " << c.viewport.y << ", " << c.viewport.z;
  }
}

TEST_F(FrustumCullingTest, AnObjectOutOfViewGoesOffAtTheFourthLateStepAndComesBack) {
  field({0.0f, 0.0f, -10.0f});
  frames(3);
  EXPECT_TRUE(object("Crate").activeSelf());
  frames(1);
  EXPECT_FALSE(object("Crate").activeSelf());
  // The crate is moved while it is off, so something other than the crate itself must notice that
  // it is in view again.
  object("Crate").setPosition({0.0f, 0.0f, 10.0f});
  frames(4);
  EXPECT_TRUE(object("Crate").activeSelf());
  // Both proxies share one parent.
  EXPECT_EQ(object(kFrustumCullingParent).childCount(), 2u);
}

TEST_F(FrustumCullingTest, DistanceAloneSwitchesEverySeventhStep) {
  // Straight ahead and thus in view, but 30 units away against a limit of 20, so only distance can
  // switch it off.
  field({0.0f, 0.0f, 30.0f});
  auto& culling = *object("Crate").getComponent<FrustumCulling>();
  culling.distanceCull = true;
  culling.distanceCullOnly = true;
  culling.distanceToCull = 20.0f;
  frames(6);
  EXPECT_TRUE(object("Crate").activeSelf());
  frames(1);
  EXPECT_FALSE(object("Crate").activeSelf());
}

TEST_F(FrustumCullingTest, AProxyWhoseOwnerIsGoneRemovesItself) {
  field({0.0f, 0.0f, 10.0f});
  frames(1);
  // Destroys just the component; the crate itself stays. Its proxy must then go, leaving the
  // barrel's as the one child.
  scene().destroy(*object("Crate").getComponent<FrustumCulling>());
  frames(2);
  EXPECT_EQ(object(kFrustumCullingParent).childCount(), 1u);
}

}  // namespace
}  // namespace game::testing
