/*
 * Gives camera tests the parts of a scene: targets, anchors as their children, a rig with a
 * camera, and view assets by name. The static helpers are called inside a build function, while
 * the scene is being put together; entity() and current() look up the finished rig by its name
 * "Rig". A test that uses them needs to have built one with rig().
 */
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/camera/camera.h"
#include "engine/engine.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/resources.h"
#include "game/space/framework/cameras/camera_entity.h"
#include "game/space/framework/cameras/camera_target.h"
#include "game/space/framework/cameras/camera_view.h"
#include "game/space/framework/cameras/camera_view_target.h"
#include "game/space/framework/space_fixture.h"

namespace game::zeltra::testing {

// A camera rig "Rig" (with its camera on the child "Eye") and whatever the test builds beside it.
// Views are assets by name: view("Interior").
class CameraFixture : public SpaceFixture {
 protected:
  // Loads the asset if an earlier call has added it, so one name gives one pointer in the whole
  // test and views can be compared by address. The resources own the asset.
  CameraView* view(const std::string& name) {
    engine::Resources& resources = engine_.resources();
    const std::string path = "Tests/CameraViews/" + name;
    if (auto existing = resources.load<CameraView>(path)) return existing.get();
    return resources.add(path, std::make_unique<CameraView>()).get();
  }
  // An object with a camera target; `anchor` gives it its view targets.
  static CameraTarget& target(engine::Scene& s, const std::string& name, bool rigidBody = false) {
    engine::SceneObject& o = s.createObject(name);
    // Without gravity the body stays where the test puts it while physics steps run.
    if (rigidBody) o.addComponent<engine::Rigidbody>().setUseGravity(false);
    return o.addComponent<CameraTarget>();
  }
  static CameraViewTarget& anchor(engine::Scene& s, CameraTarget& on, const std::string& name,
                                  CameraView* kind, engine::Vec3 at, int sortingIndex = 0) {
    engine::SceneObject& o = s.createObject(name, &on.object());
    // A local position, so the anchor keeps this offset when the target moves or turns.
    o.setLocalPosition(at);
    CameraViewTarget& v = o.addComponent<CameraViewTarget>();
    v.cameraView = engine::Handle<CameraView>(kind);
    v.sortingIndex = sortingIndex;
    return v;
  }
  template <class Rig = CameraEntity>
  static Rig& rig(engine::Scene& s) {
    engine::SceneObject& o = s.createObject("Rig");
    Rig& entity = o.addComponent<Rig>();
    // The value is set before the scene starts, and tests rely on 60 as the rig's default field of
    // view.
    s.createObject("Eye", &o).addComponent<engine::Camera>().fieldOfView = 60.0f;
    return entity;
  }
  // Finds rigs of derived types too, such as a VehicleCamera made with rig<VehicleCamera>().
  CameraEntity& entity() { return component<CameraEntity>("Rig"); }
  std::vector<std::string> order(const CameraTarget& t) {
    std::vector<std::string> names;
    for (const auto& v : t.CameraViewTargets()) names.push_back(v->object().name());
    return names;
  }
  std::string current() {
    const CameraViewTarget* v = entity().CurrentViewTarget();
    return v != nullptr ? v->object().name() : "";
  }
};

}  // namespace game::zeltra::testing
