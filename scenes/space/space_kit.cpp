/*
 * Supplies the pieces that space scenes are put together from: glowing materials and shapes, a sky
 * with its sun and planet, and lines of HUD text. The larger helpers rest on the smaller ones: sky
 * makes its sun disc with glowShape, which gets its material from glowing, and readoutLine is
 * hudText with a fixed size and left edge.
 */
#include "scenes/space/space_kit.h"

#include "engine/render/light.h"
#include "engine/render/render_settings.h"
#include "game/props/scene_effects.h"
#include "game/shared/shader_names.h"
#include "scenes/kit/scene_kit.h"

namespace scenes::space {

// The emission is set on every call, to the same colour as the base, so callers that share a path
// should pass the same colour.
engine::Handle<engine::Material> glowing(engine::Scene& scene, std::string_view path, engine::Vec4 colour) {
  engine::Handle<engine::Material> material = kit::material(scene, path, colour);
  material->properties().setColour(game::kEmissionColorProperty, colour);
  return material;
}

// The size goes into the placeholder shape and the object's own scale is left alone, so children
// keep plain units. No collider is added.
engine::SceneObject& glowShape(engine::Scene& scene, std::string name, engine::SceneObject* parent,
                               engine::Vec3 at, engine::ShapeKind kind, engine::Vec3 size,
                               std::string_view path, engine::Vec4 colour) {
  engine::SceneObject& o = scene.createObject(std::move(name), parent);
  o.setLocalPosition(at);
  o.addComponent<engine::Renderer>(engine::PlaceholderShape{kind, size}, glowing(scene, path, colour));
  return o;
}

SkyObjects sky(engine::Scene& scene, const SpaceSky& look) {
  // Mid grey leaves the sky's colour as it is.
  constexpr engine::Vec4 kNeutralTint{0.5f, 0.5f, 0.5f, 1.0f};
  constexpr engine::Vec4 kSunColour{1.0f, 0.92f, 0.7f, 1.0f};
  // Without render settings the sky material and ambient colour are skipped, but the sun and
  // planet are still made.
  if (engine::RenderSettings* settings = engine::renderSettings(scene)) {
    engine::Handle<engine::Material> space = kit::material(scene, look.skyPath, look.skyColour);
    space->properties().setColour(game::kSkyTint, kNeutralTint);
    settings->skyMaterial = space;
    settings->ambientColour = look.ambient;
  }
  engine::SceneObject& sun = scene.createObject("Sun");
  sun.setEulerAngles(look.sunAngles);
  auto& light = sun.addComponent<engine::Light>();
  light.type = engine::LightType::Directional;
  light.setIntensity(look.sunIntensity);
  // The disc stands sunDistance back along the light's own z axis, so the angles must be set
  // before the rotation is read here.
  engine::SceneObject& disc =
      glowShape(scene, "SunDisc", nullptr, sun.rotation() * engine::Vec3(0.0f, 0.0f, -look.sunDistance),
                engine::ShapeKind::Sphere, engine::Vec3(look.sunDiameter), look.sunPath, kSunColour);
  engine::SceneObject& planet =
      kit::shape(scene, "Planet", nullptr, look.planetAt, engine::ShapeKind::Sphere,
                 engine::Vec3(look.planetDiameter), look.planetPath, look.planetColour);
  return {disc, planet};
}

// The text starts empty; the caller writes it through the returned component.
game::zeltra::TamrikText& hudText(engine::Scene& scene, const std::string& name, engine::SceneObject& parent,
                                  engine::Vec2 at, engine::Vec2 size, int fontSize,
                                  engine::TextAlignment alignment, engine::Color colour) {
  engine::SceneObject& o = kit::label(scene, name, parent, at, size, "", fontSize);
  auto& label = *o.getComponent<engine::TextLabel>();
  label.alignment = alignment;
  label.color = colour;
  return o.addComponent<game::zeltra::TamrikText>();
}

game::zeltra::TamrikText& readoutLine(engine::Scene& scene, const std::string& name,
                                      engine::SceneObject& parent, float y) {
  constexpr float kLeft = -760.0f;
  constexpr engine::Vec2 kSize{500.0f, 36.0f};
  constexpr int kFontSize = 24;
  // The box is placed by its middle, so half its width is added: -760 + 250 = -510 keeps every
  // line's left edge at -760.
  return hudText(scene, name, parent, {kLeft + 0.5f * kSize.x, y}, kSize, kFontSize,
                 engine::TextAlignment::MiddleLeft);
}

}  // namespace scenes::space
