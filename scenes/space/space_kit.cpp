#include "scenes/space/space_kit.h"

#include "game/shared/shader_names.h"
#include "scenes/kit/scene_kit.h"

namespace scenes::space {

engine::Handle<engine::Material> glowing(engine::Scene& scene, std::string_view path, engine::Vec4 colour) {
  engine::Handle<engine::Material> material = kit::material(scene, path, colour);
  material->properties().setColour(game::kEmissionColorProperty, colour);
  return material;
}

engine::SceneObject& glowShape(engine::Scene& scene, std::string name, engine::SceneObject* parent,
                               engine::Vec3 at, engine::ShapeKind kind, engine::Vec3 size,
                               std::string_view path, engine::Vec4 colour) {
  engine::SceneObject& o = scene.createObject(std::move(name), parent);
  o.setLocalPosition(at);
  o.addComponent<engine::Renderer>(engine::PlaceholderShape{kind, size}, glowing(scene, path, colour));
  return o;
}

game::zeltra::TamrikText& hudText(engine::Scene& scene, const std::string& name, engine::SceneObject& parent,
                                  engine::Vec2 at, engine::Vec2 size, int fontSize,
                                  engine::TextAlignment alignment, engine::Color colour) {
  engine::SceneObject& o = kit::label(scene, name, parent, at, size, "", fontSize);
  auto& label = *o.getComponent<engine::TextLabel>();
  label.alignment = alignment;
  label.color = colour;
  return o.addComponent<game::zeltra::TamrikText>();
}

}  // namespace scenes::space
