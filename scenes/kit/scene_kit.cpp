/*
 * Builds placeholder scene objects and the resources they draw and sound with. The world helpers
 * start from group, which creates and places an object; shape adds a renderer to it and sound adds
 * a source. The UI helpers start from uiRect, which gives an element its place and size, and then
 * add an image, a text or a control; pin changes the point it hangs from. Materials, sprites,
 * clips and projectile templates are looked up by path before they are made, so what the first
 * caller passed stands for later callers of that path.
 */
#include "scenes/kit/scene_kit.h"

#include "engine/audio/audio_clip.h"
#include "engine/audio/sound_source.h"
#include "engine/engine.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/light.h"
#include "engine/render/material.h"
#include "engine/render/render_settings.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/sprite.h"
#include "engine/ui/text_label.h"
#include "engine/ui/ui_rect.h"
#include "scenes/kit/ui_pictures.h"

namespace scenes::kit {

namespace {
using engine::Vec2;
using engine::Vec3;
using engine::Vec4;

// The sun's light and the sky's fill from the other side.
constexpr Vec3 kSunAngles{50.0f, -35.0f, 0.0f};
constexpr Vec4 kSunColour{1.0f, 0.95f, 0.85f, 1.0f};
constexpr float kSunIntensity = 0.85f;
// The yaw is the sun's turned half round, -35 + 180 = 145, so the two beams come from opposite
// sides. Turn one and the other must follow to keep lighting its dark side.
constexpr Vec3 kSkyLightAngles{60.0f, 145.0f, 0.0f};
constexpr Vec4 kSkyLightColour{0.55f, 0.65f, 0.8f, 1.0f};
constexpr float kSkyLightIntensity = 0.35f;
constexpr Vec4 kAmbient{0.38f, 0.38f, 0.42f, 1.0f};
constexpr Vec4 kSliderTrack{0.05f, 0.06f, 0.08f, 0.6f};
constexpr Vec4 kSliderFill{0.85f, 0.7f, 0.3f, 1.0f};
}  // namespace

// The colour reaches registerMaterial only on a miss, so two shapes that should differ in colour
// need two different paths.
engine::Handle<engine::Material> material(engine::Scene& scene, std::string_view path, Vec4 colour) {
  engine::Resources& res = scene.engine().resources();
  if (auto existing = res.load<engine::Material>(path)) return existing;
  return engine::registerMaterial(res, path, colour);
}

engine::Handle<engine::Sprite> sprite(engine::Resources& resources, std::string_view path, Vec2 size) {
  if (auto existing = resources.load<engine::Sprite>(path)) return existing;
  auto made = std::make_unique<engine::Sprite>(std::string(path), size);
  // The picture is drawn for this path and size while the sprite is still held here; the move into
  // the resources on the next line gives the pointer up.
  made->drawing = uiPicture(path, size);
  return resources.add(std::string(path), std::move(made));
}

// The position is local, so it is an offset from the parent, or the place in the scene when there
// is no parent.
engine::SceneObject& group(engine::Scene& scene, std::string name, engine::SceneObject* parent,
                           Vec3 position) {
  engine::SceneObject& o = scene.createObject(std::move(name), parent);
  o.setLocalPosition(position);
  return o;
}

// The size goes to the drawn shape and not to the object's scale, so children hung on it keep
// their own sizes and offsets. No collider is added: a shape that must block or be hit needs one
// from the caller.
engine::SceneObject& shape(engine::Scene& scene, std::string name, engine::SceneObject* parent, Vec3 position,
                           engine::ShapeKind kind, Vec3 size, std::string_view materialPath, Vec4 colour) {
  engine::SceneObject& o = group(scene, std::move(name), parent, position);
  o.addComponent<engine::Renderer>(engine::PlaceholderShape{kind, size},
                                   material(scene, materialPath, colour));
  return o;
}

engine::Handle<engine::SceneObject> roundProjectile(engine::Scene& scene, const RoundProjectile& look,
                                                    const std::function<void(engine::SceneObject&)>& finish) {
  engine::Resources& resources = scene.engine().resources();
  // A known path returns before `look` is read any further and before `finish` runs, so a variant
  // of a projectile needs a path of its own.
  if (auto existing = resources.loadTemplate(look.path)) return existing;
  engine::SceneObject& round = resources.addTemplate(look.path, std::string(look.name));
  round.setTag(std::string(look.tag));
  round.setLayer(look.layer);
  // The drawn sphere is sized by its diameter and the collider below by its radius: a radius of
  // 0.1 draws a ball 0.2 across.
  round.addComponent<engine::Renderer>(
      engine::PlaceholderShape{engine::ShapeKind::Sphere, Vec3(look.radius * 2.0f)},
      material(scene, look.materialPath, look.colour));
  auto& body = round.addComponent<engine::Rigidbody>();
  body.setMass(look.mass);
  body.setContinuous(look.continuous);
  body.setUseGravity(look.gravity);
  round.addComponent<engine::SphereCollider>(look.radius);
  // Runs last, so that the projectile's own components find the renderer, body and collider in
  // place. It must hold a callable, since calling an empty std::function throws.
  finish(round);
  return round.handle();
}

void boxCollider(engine::SceneObject& object, Vec3 size, bool trigger) {
  auto& collider = object.addComponent<engine::BoxCollider>(size);
  collider.setTrigger(trigger);
}

engine::SceneObject& sound(engine::Scene& scene, std::string name, engine::SceneObject* parent,
                           float clipSeconds, bool loop, bool playOnLoad) {
  // The name is copied, not moved, because it is needed again below for the clip's path. Two
  // sounds of one name share one clip, at the length the first of them gave.
  engine::SceneObject& o = group(scene, name, parent);
  auto& source = o.addComponent<engine::SoundSource>();
  // A clip registered again would leave every source already holding it without one: a scene built in
  // the background (a held preload) must not silence the scene being played.
  engine::Resources& resources = scene.engine().resources();
  engine::Handle<engine::AudioClip> clip = resources.load<engine::AudioClip>("Sounds/" + name);
  source.setClip(clip ? clip : engine::registerClip(resources, "Sounds/" + name, clipSeconds));
  source.loop = loop;
  source.playOnLoad = playOnLoad;
  return o;
}

// Adds a new rectangle, so call it once for an element and before pin, which reuses the rectangle
// it finds.
engine::UiRect& uiRect(engine::SceneObject& element, Vec2 position, Vec2 size) {
  element.setLocalPosition({position.x, position.y, 0.0f});
  auto& rect = element.addComponent<engine::UiRect>();
  rect.size = size;
  return rect;
}

engine::SceneObject& canvas(engine::Scene& scene, std::string name) {
  engine::SceneObject& o = scene.createObject(std::move(name));
  auto& c = o.addComponent<engine::Canvas>();
  c.referenceHeight = kUiReference.y;
  c.referenceWidth = kUiReference.x;
  return o;
}

engine::SceneObject& pin(engine::SceneObject& element, Vec2 at) {
  engine::UiRect* rect = element.getComponent<engine::UiRect>();
  if (rect == nullptr) rect = &element.addComponent<engine::UiRect>();
  // With both anchors on one point the element keeps its size instead of stretching with its
  // parent. At {0.5, 0} the middle of its bottom edge hangs on the middle of the parent's bottom
  // edge.
  rect->anchorMin = rect->anchorMax = rect->pivot = at;
  return element;
}

engine::SceneObject& pinnedGroup(engine::Scene& scene, std::string name, engine::SceneObject& parent, Vec2 at,
                                 Vec2 offset) {
  engine::SceneObject& o = scene.createObject(std::move(name), &parent);
  // A rectangle without size has its corners and middle on one spot, so children count their
  // offsets from that spot whichever point they are pinned to.
  uiRect(o, offset, Vec2(0.0f));
  return pin(o, at);
}

// Nothing checks for lights made earlier, so call it once for a scene: a second call adds a second
// pair and brightens it.
void sun(engine::Scene& scene) {
  struct Beam {
    const char* name;
    Vec3 angles;
    Vec4 colour;
    float intensity;
  };
  for (const Beam& beam : {Beam{"Sun", kSunAngles, kSunColour, kSunIntensity},
                           Beam{"SkyLight", kSkyLightAngles, kSkyLightColour, kSkyLightIntensity}}) {
    engine::SceneObject& o = group(scene, beam.name);
    o.setEulerAngles(beam.angles);
    auto& light = o.addComponent<engine::Light>();
    light.type = engine::LightType::Directional;
    light.setColour(beam.colour);
    light.setIntensity(beam.intensity);
  }
  if (engine::RenderSettings* settings = engine::renderSettings(scene)) settings->ambientColour = kAmbient;
}

engine::SceneObject& panel(engine::Scene& scene, std::string name, engine::SceneObject& parent, Vec2 position,
                           Vec2 size, Vec4 colour) {
  engine::SceneObject& o = scene.createObject(std::move(name), &parent);
  uiRect(o, position, size);
  auto& image = o.addComponent<engine::Image>();
  image.color = toColor(colour);
  image.pointerTarget = false;  // a panel's background lets taps through to what lies behind it
  return o;
}

engine::SceneObject& sheet(engine::Scene& scene, std::string name, engine::SceneObject& parent, Vec2 position,
                           Vec2 size, Vec4 colour) {
  engine::SceneObject& o = panel(scene, std::move(name), parent, position, size, colour);
  // The image is there because panel has just added it. This turns back on the one thing in which
  // a sheet differs from a panel.
  o.getComponent<engine::Image>()->pointerTarget = true;
  return o;
}

engine::SceneObject& button(engine::Scene& scene, std::string name, engine::SceneObject& parent,
                            Vec2 position, Vec2 size, std::string caption) {
  engine::SceneObject& o = scene.createObject(std::move(name), &parent);
  uiRect(o, position, size);
  o.addComponent<engine::Image>().color = toColor({0.85f, 0.7f, 0.3f, 1.0f});
  o.addComponent<engine::Button>();
  if (!caption.empty()) {
    // The name was moved into the button, so it is read back from there: "Play" gets a child "Play
    // Text" as large as the button. An empty caption makes no child.
    engine::SceneObject& text = scene.createObject(o.name() + " Text", &o);
    uiRect(text, {0.0f, 0.0f}, size);
    auto& l = text.addComponent<engine::TextLabel>();
    l.text = std::move(caption);
    l.fontSize = 22;
    l.alignment = engine::TextAlignment::MiddleCenter;
  }
  return o;
}

engine::SceneObject& label(engine::Scene& scene, std::string name, engine::SceneObject& parent, Vec2 position,
                           Vec2 size, std::string text, int fontSize) {
  engine::SceneObject& o = scene.createObject(std::move(name), &parent);
  uiRect(o, position, size);
  // The alignment stays at the component's default, unlike a button's centred caption; a caller
  // that wants another sets it on the label.
  auto& l = o.addComponent<engine::TextLabel>();
  l.text = std::move(text);
  l.fontSize = fontSize;
  l.color = engine::kWhite;
  return o;
}

engine::Slider& slider(engine::Scene& scene, std::string name, engine::SceneObject& parent, Vec2 position,
                       Vec2 size) {
  engine::SceneObject& track = panel(scene, name, parent, position, size, kSliderTrack);
  // The Slider sits on the track, so the track has to take the pointer that panel switched off.
  // The fill covering it keeps letting presses through.
  track.getComponent<engine::Image>()->pointerTarget = true;
  engine::SceneObject& fill = panel(scene, std::move(name) + " Fill", track, {0.0f, 0.0f}, size, kSliderFill);
  fill.getComponent<engine::Image>()->fillMethod = engine::FillMethod::Horizontal;
  auto& s = track.addComponent<engine::Slider>();
  const engine::Handle<engine::Slider> self(&s);
  const engine::Handle<engine::Image> shown(fill.getComponent<engine::Image>());
  // The listener outlasts this call, so it holds handles and checks both before use instead of
  // keeping references. It ignores the raw value it is given, because the fill needs the share of
  // the slider's range: 5 on a range of 0 to 10 fills half.
  s.onValueChanged.add([self, shown](float) {
    engine::Image* f = shown.get();
    if (const engine::Slider* t = self.get(); t != nullptr && f != nullptr)
      f->setFillAmount(t->normalizedValue());
  });
  return s;
}

}  // namespace scenes::kit
