#pragma once

#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/render/material.h"
#include "engine/scene/scene.h"

// The space level's ring gate "Corvane_WayringV2": a broad ring standing in its local x-y plane, its
// horizon facing local -z (and +z: ships fly through either way), with the 36 glyph meshes on its front
// face (each with a collider, so a tap's ray finds it), the horizon "Cylinder", the two burst halves
// parked inside the ring's body, the 18 chevron lights round its rim, the light "BleuLight", every
// sound object the gate manager looks up, and the materials and pictures at the paths it loads.
namespace scenes::space {

// The ring's sizes in its own units: ships fly through a horizon of this radius.
inline constexpr float kSpaceHorizonRadius = 66.0f;
inline constexpr float kSpaceGateOuterRadius = 142.0f;

struct SpaceGateModel {
  engine::Handle<engine::SceneObject> gate;  // "Corvane_WayringV2", with its radar entries
  // A child on the horizon's plane with a trigger collider the size of the horizon, on the layer rays
  // pass through (so it never hides a glyph from a tap), off until the gate opens: the level puts its
  // horizon trigger and collider switch here. The switch drives the object's first collider, this
  // one, so the object needs no second volume.
  engine::Handle<engine::SceneObject> horizonTrigger;
  // The lit glyph's look: the level gives it to the manager as the first of its `material`.
  engine::Handle<engine::Material> litGlyph;
};

// Builds the gate under `parent` (none: at the scene's root) at `position`, local to the parent.
SpaceGateModel spaceGateModel(engine::Scene& scene, engine::SceneObject* parent, engine::Vec3 position);

}  // namespace scenes::space
