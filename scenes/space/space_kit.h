#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/core/math.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine/scene/resources.h"
#include "engine/scene/scene.h"
#include "engine/ui/text_label.h"
#include "game/space/framework/world/tamrik_text.h"

// Pieces the space scenes share: data assets by path, glowing shapes and HUD labels.
namespace scenes::space {

// The asset at `path`, made (empty) the first time it is asked for.
template <class T>
engine::Handle<T> asset(engine::Resources& resources, const char* path) {
  if (auto existing = resources.load<T>(path)) return existing;
  return resources.add(path, std::make_unique<T>());
}

// A material that glows in its own colour, lit or not.
engine::Handle<engine::Material> glowing(engine::Scene& scene, std::string_view path, engine::Vec4 colour);
engine::SceneObject& glowShape(engine::Scene& scene, std::string name, engine::SceneObject* parent,
                               engine::Vec3 at, engine::ShapeKind kind, engine::Vec3 size,
                               std::string_view path, engine::Vec4 colour);

// How a space scene's sky looks: its colour and ambient light, a sun (a directional light and a glowing
// disc far along it) and a planet.
struct SpaceSky {
  const char* skyPath;
  engine::Vec4 skyColour;
  engine::Vec4 ambient;
  engine::Vec3 sunAngles;
  float sunIntensity;
  float sunDistance;
  float sunDiameter;
  const char* sunPath;
  engine::Vec3 planetAt;
  float planetDiameter;
  const char* planetPath;
  engine::Vec4 planetColour;
};
struct SkyObjects {
  engine::SceneObject& sunDisc;
  engine::SceneObject& planet;
};
SkyObjects sky(engine::Scene& scene, const SpaceSky& look);

// A label of the framework's text wrapper, empty until written.
game::zeltra::TamrikText& hudText(engine::Scene& scene, const std::string& name, engine::SceneObject& parent,
                                  engine::Vec2 at, engine::Vec2 size, int fontSize,
                                  engine::TextAlignment alignment, engine::Color colour = engine::kWhite);

// One of the readout lines at the upper left of the flown scenes' HUD, at height `y` on its canvas. They
// end short of the middle, where the space level's objectives banner shows.
game::zeltra::TamrikText& readoutLine(engine::Scene& scene, const std::string& name,
                                      engine::SceneObject& parent, float y);

}  // namespace scenes::space
