#include "scenes/kit/ui_pictures.h"

#include <cmath>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/scene/resources.h"
#include "engine/ui/image.h"
#include "game/consoles/console_names.h"
#include "game/consoles/console_state.h"
#include "game/core/picture_paths.h"

namespace scenes::kit {

namespace {
using engine::Color;
using engine::PictureCaption;
using engine::PictureShape;
using engine::PictureShapeKind;
using engine::Rect;
using engine::SpriteDrawing;
using engine::Vec2;

constexpr float kFullCircle = 360.0f;

constexpr Color kPlate{0.08f, 0.1f, 0.14f, 0.9f};
constexpr Color kDimLine{0.45f, 0.48f, 0.55f, 1.0f};
constexpr Color kDimMark{0.3f, 0.32f, 0.38f, 1.0f};
constexpr Color kGold{0.88f, 0.72f, 0.3f, 1.0f};
constexpr Color kFigure{0.95f, 0.96f, 0.98f, 1.0f};
constexpr Color kShadow{0.0f, 0.0f, 0.0f, 0.5f};
// The logos are laid out in a design this wide and high, round its middle.
constexpr Vec2 kLogoUnits{12.0f, 7.0f};
constexpr Vec2 kLogoCentre = {6.0f, 3.5f};

Color colour(engine::Vec4 v) {
  return {v.r, v.g, v.b, v.a};
}

PictureShape box(Rect area, Color c, float line = 0.0f) {
  return {.kind = PictureShapeKind::Box, .colour = c, .area = area, .line = line};
}
PictureShape ellipse(Rect area, Color c, float line = 0.0f) {
  return {.kind = PictureShapeKind::Ellipse, .colour = c, .area = area, .line = line};
}
PictureShape polygon(std::vector<Vec2> points, Color c) {
  return {.kind = PictureShapeKind::Polygon, .colour = c, .points = std::move(points)};
}

Vec2 onCircle(Vec2 centre, float radius, float degrees) {
  const float a = degrees * 3.14159265f / 180.0f;
  return centre + radius * Vec2(std::cos(a), std::sin(a));
}

// A design of `units` (its own width and height) fitted whole and centred into a picture of `size` at
// one scale both ways, so that its circles stay round whatever the picture's shape.
class Fit {
 public:
  Fit(Vec2 size, Vec2 units)
      : size_(size),
        scale_(std::min(size.x / units.x, size.y / units.y)),
        origin_((size - units * scale_) * 0.5f) {}

  Vec2 at(Vec2 p) const { return origin_ + p * scale_; }
  float length(float l) const { return l * scale_; }
  Rect rect(Vec2 from, Vec2 to) const { return {at(from), at(to)}; }
  Rect whole() const { return {Vec2(0.0f), size_}; }

  PictureShape box(Vec2 from, Vec2 to, Color c, float line = 0.0f) const {
    return kit::box(rect(from, to), c, length(line));
  }
  PictureShape disc(Vec2 centre, float radius, Color c, float line = 0.0f) const {
    return ellipse(rect(centre - Vec2(radius), centre + Vec2(radius)), c, length(line));
  }
  PictureShape polygon(std::vector<Vec2> points, Color c) const {
    for (Vec2& p : points) p = at(p);
    return kit::polygon(std::move(points), c);
  }
  // A plate under the whole picture with a frame round it.
  void plate(SpriteDrawing& d, Color ground, Color frame, float line) const {
    d.shapes.push_back(kit::box(whole(), ground));
    d.shapes.push_back(kit::box(whole(), frame, length(line)));
  }

 private:
  Vec2 size_;
  float scale_;
  Vec2 origin_;
};

// The power module as a cell with a bolt on it: full and glowing once found, an empty outline before.
SpriteDrawing module(Vec2 size, bool found) {
  const Fit f(size, {10.0f, 10.0f});
  const Color glow = colour(kModuleColour);
  SpriteDrawing d;
  f.plate(d, kPlate, found ? glow : kDimLine, 0.4f);
  const std::vector<Vec2> bolt = {{5.7f, 7.1f}, {3.8f, 4.3f}, {4.9f, 4.3f}, {4.2f, 2.1f},
                                  {6.2f, 5.1f}, {5.1f, 5.1f}, {6.0f, 7.1f}};
  if (found) {
    d.shapes.push_back(f.disc({5.0f, 5.0f}, 4.2f, {glow.r, glow.g, glow.b, 0.25f}));
    d.shapes.push_back(f.box({3.0f, 1.4f}, {7.0f, 7.8f}, glow));
    d.shapes.push_back(f.box({4.1f, 7.8f}, {5.9f, 8.7f}, glow));
    d.shapes.push_back(f.polygon(bolt, {0.04f, 0.25f, 0.2f, 1.0f}));
  } else {
    d.shapes.push_back(f.box({3.0f, 1.4f}, {7.0f, 7.8f}, kDimLine, 0.45f));
    d.shapes.push_back(f.box({4.1f, 7.8f}, {5.9f, 8.7f}, kDimLine));
    d.shapes.push_back(f.polygon(bolt, kDimMark));
  }
  return d;
}

// The first style's logo: the stone ring round a blue horizon, with its seven chevrons.
SpriteDrawing firstStyleLogo(Vec2 size) {
  constexpr int kChevrons = 7;
  const Fit f(size, kLogoUnits);
  SpriteDrawing d;
  f.plate(d, kPlate, kGold, 0.25f);
  d.shapes.push_back(f.disc(kLogoCentre, 2.45f, {0.3f, 0.55f, 1.0f, 1.0f}));
  d.shapes.push_back(f.disc(kLogoCentre, 1.4f, {0.6f, 0.8f, 1.0f, 0.8f}));
  d.shapes.push_back(f.disc(kLogoCentre, 3.0f, {0.66f, 0.58f, 0.46f, 1.0f}, 0.7f));
  for (int k = 0; k < kChevrons; ++k) {
    const float angle = 90.0f - kFullCircle * static_cast<float>(k) / kChevrons;
    d.shapes.push_back(
        f.polygon({onCircle(kLogoCentre, 3.3f, angle - 9.0f), onCircle(kLogoCentre, 3.3f, angle + 9.0f),
                   onCircle(kLogoCentre, 2.4f, angle)},
                  {1.0f, 0.45f, 0.1f, 1.0f}));
  }
  return d;
}

// The second style's logo: a broad metal ring set with glyph plates round a violet horizon; locked, the
// same in grey with a padlock over it.
SpriteDrawing secondStyleLogo(Vec2 size, bool unlocked) {
  constexpr int kPlates = 12;
  const Fit f(size, kLogoUnits);
  SpriteDrawing d;
  const Color violet{0.75f, 0.62f, 1.0f, 1.0f};
  f.plate(d, kPlate, unlocked ? violet : kDimLine, 0.25f);
  d.shapes.push_back(f.disc(kLogoCentre, 2.2f, unlocked ? violet : kDimMark));
  d.shapes.push_back(f.disc(kLogoCentre, 1.15f, unlocked ? Color{0.92f, 0.88f, 1.0f, 0.8f} : kDimLine));
  d.shapes.push_back(f.disc(kLogoCentre, 3.15f,
                            unlocked ? Color{0.55f, 0.58f, 0.7f, 1.0f} : Color{0.36f, 0.37f, 0.42f, 1.0f},
                            0.9f));
  for (int k = 0; k < kPlates; ++k) {
    const float angle = 90.0f - kFullCircle * static_cast<float>(k) / kPlates;
    d.shapes.push_back(f.disc(onCircle(kLogoCentre, 2.7f, angle), 0.22f,
                              unlocked ? Color{0.28f, 0.3f, 0.4f, 1.0f} : kDimMark));
  }
  if (!unlocked) {
    d.shapes.push_back(f.disc(kLogoCentre + Vec2(0.0f, 0.45f), 0.78f, kGold, 0.24f));
    d.shapes.push_back(f.box(kLogoCentre + Vec2(-0.92f, -1.52f), kLogoCentre + Vec2(0.92f, 0.25f), kGold));
    d.shapes.push_back(f.disc(kLogoCentre + Vec2(0.0f, -0.5f), 0.23f, kPlate));
  }
  return d;
}

// A head and shoulders in a frame, the speaker's name on a plate under them, as the dialogue writes it.
struct Speaker {
  std::string_view name;
  Color frame, ground, clothes, face;
  bool hooded;  // the villain: a hood round a pale hologram's face and red eyes
};

SpriteDrawing portrait(Vec2 size, const Speaker& s) {
  const Fit f(size, {15.0f, 15.0f});
  SpriteDrawing d;
  d.shapes.push_back(box(f.whole(), s.ground));
  if (s.hooded) d.shapes.push_back(ellipse(f.rect({4.1f, 5.6f}, {10.9f, 12.8f}), s.clothes));
  d.shapes.push_back(ellipse(f.rect({2.3f, -3.2f}, {12.7f, 6.8f}), s.clothes));
  if (!s.hooded) {
    d.shapes.push_back(ellipse(f.rect({4.8f, 8.7f}, {10.2f, 11.6f}), {0.3f, 0.2f, 0.12f, 1.0f}));
    d.shapes.push_back(f.box({9.0f, 4.0f}, {10.4f, 4.9f}, kGold));
  }
  d.shapes.push_back(f.disc({7.5f, 8.5f}, s.hooded ? 2.3f : 2.5f, s.face));
  if (s.hooded) {
    for (float x : {6.7f, 8.3f}) d.shapes.push_back(f.disc({x, 8.9f}, 0.35f, {1.0f, 0.15f, 0.1f, 1.0f}));
  }
  d.shapes.push_back(box(f.whole(), s.frame, f.length(0.7f)));
  d.shapes.push_back(f.box({1.2f, 0.9f}, {13.8f, 3.4f}, {0.04f, 0.05f, 0.07f, 0.88f}));
  d.captions.push_back({.text = std::string(s.name),
                        .area = f.rect({1.8f, 1.05f}, {13.2f, 3.25f}),
                        .colour = {0.96f, 0.93f, 0.86f, 1.0f}});
  return d;
}

// A button's picture lit, and dim.
SpriteDrawing button(Vec2 size, bool lit) {
  const Rect whole{Vec2(0.0f), size};
  const float unit = size.y / 64.0f;  // frames drawn for a picture 64 high
  if (lit) {
    return {.shapes = {box(whole, {0.98f, 0.78f, 0.25f, 1.0f}), box(whole, kFigure, 7.0f * unit)}};
  }
  return {.shapes = {box(whole, {0.22f, 0.24f, 0.3f, 1.0f}),
                     box(whole, {0.4f, 0.42f, 0.48f, 1.0f}, 2.0f * unit)}};
}

// A second-style glyph key: the ring with the glyph's own place on it marked, lit while pressed. The key's
// number is a label of the button's, in its upper-left corner, so the mark keeps to the right.
SpriteDrawing glyph(Vec2 size, int number, bool lit) {
  const Rect whole{Vec2(0.0f), size};
  const Color ground = lit ? Color{0.98f, 0.85f, 0.45f, 1.0f} : Color{0.2f, 0.22f, 0.3f, 1.0f};
  const Color mark = lit ? Color{0.3f, 0.18f, 0.04f, 1.0f} : Color{0.75f, 0.78f, 0.86f, 1.0f};
  const Vec2 centre{size.x * 0.62f, size.y * 0.5f};
  const float radius = size.y * 0.34f;
  // Glyph 1 at the top, the others clockwise, as the gate's ring carries them.
  const float angle = 90.0f - kFullCircle * static_cast<float>(number - 1) / game::kConsoleGlyphs;
  const Vec2 spot = onCircle(centre, radius, angle);
  const float dot = size.y * 0.12f;
  return {.shapes = {box(whole, ground), box(whole, lit ? kFigure : kDimLine, size.y * 0.05f),
                     ellipse({centre - Vec2(radius), centre + Vec2(radius)}, mark, size.y * 0.06f),
                     ellipse({spot - Vec2(dot), spot + Vec2(dot)}, mark)}};
}

// The player's stance on the HUD: a figure standing, or crouching.
SpriteDrawing stance(Vec2 size, bool crouching) {
  const Fit f(size, {28.0f, 28.0f});
  SpriteDrawing d;
  d.shapes.push_back(box(f.whole(), kShadow));
  if (!crouching) {
    d.shapes.push_back(f.disc({14.0f, 22.6f}, 2.7f, kFigure));
    d.shapes.push_back(f.box({11.2f, 12.0f}, {16.8f, 19.3f}, kFigure));
    d.shapes.push_back(f.box({9.0f, 12.6f}, {10.6f, 19.0f}, kFigure));
    d.shapes.push_back(f.box({17.4f, 12.6f}, {19.0f, 19.0f}, kFigure));
    d.shapes.push_back(f.box({11.4f, 3.0f}, {13.6f, 11.6f}, kFigure));
    d.shapes.push_back(f.box({14.4f, 3.0f}, {16.6f, 11.6f}, kFigure));
  } else {
    d.shapes.push_back(f.disc({16.6f, 16.4f}, 2.7f, kFigure));
    d.shapes.push_back(f.polygon({{8.6f, 9.0f}, {11.4f, 7.6f}, {16.4f, 12.4f}, {13.6f, 14.2f}}, kFigure));
    d.shapes.push_back(f.box({9.0f, 6.6f}, {18.0f, 9.0f}, kFigure));
    d.shapes.push_back(f.box({15.8f, 3.0f}, {18.0f, 8.0f}, kFigure));
    d.shapes.push_back(f.box({16.4f, 8.6f}, {18.0f, 12.6f}, kFigure));
  }
  return d;
}

// The aim mark: a dot ringed dark, so it shows on a bright sky as on a dark wall.
SpriteDrawing crosshair(Vec2 size) {
  const Fit f(size, {16.0f, 16.0f});
  return {.shapes = {f.disc({8.0f, 8.0f}, 3.6f, kShadow), f.disc({8.0f, 8.0f}, 2.4f, kFigure)}};
}

// The blaster in its weapon slot: a pistol facing right, its emitter glowing.
SpriteDrawing blaster(Vec2 size) {
  const Fit f(size, {64.0f, 32.0f});
  const Color metal{0.82f, 0.85f, 0.9f, 1.0f};
  return {.shapes = {f.box({12.0f, 15.0f}, {38.0f, 25.0f}, metal),
                     f.box({36.0f, 18.0f}, {56.0f, 22.5f}, metal),
                     f.box({55.0f, 17.0f}, {60.0f, 23.5f}, {0.4f, 0.9f, 1.0f, 1.0f}),
                     f.polygon({{14.0f, 15.0f}, {23.0f, 15.0f}, {20.0f, 4.0f}, {11.0f, 4.0f}}, metal),
                     f.disc({26.0f, 12.0f}, 3.6f, metal, 1.2f)}};
}

using Draw = std::function<SpriteDrawing(Vec2)>;

std::map<std::string, Draw, std::less<>> makeTable() {
  namespace pictures = game::pictures;
  std::map<std::string, Draw, std::less<>> table;
  auto add = [&table](std::string_view path, Draw draw) {
    table.emplace(engine::Resources::normalize(path), std::move(draw));
  };
  add(pictures::kModuleFound, [](Vec2 s) { return module(s, true); });
  add(pictures::kModuleNotFound, [](Vec2 s) { return module(s, false); });
  add(pictures::kFirstStyleLogo, firstStyleLogo);
  add(pictures::kSecondStyleLogo, [](Vec2 s) { return secondStyleLogo(s, true); });
  add(pictures::kSecondStyleLogoLocked, [](Vec2 s) { return secondStyleLogo(s, false); });
  add(pictures::kCalloryPortrait, [](Vec2 s) {
    return portrait(s, {.name = "Callory",
                        .frame = kGold,
                        .ground = {0.14f, 0.18f, 0.26f, 1.0f},
                        .clothes = {0.2f, 0.33f, 0.6f, 1.0f},
                        .face = {0.86f, 0.7f, 0.56f, 1.0f},
                        .hooded = false});
  });
  add(pictures::kZorvathPortrait, [](Vec2 s) {
    return portrait(s, {.name = "Zorvath",
                        .frame = {0.7f, 0.15f, 0.2f, 1.0f},
                        .ground = {0.1f, 0.06f, 0.1f, 1.0f},
                        .clothes = {0.32f, 0.12f, 0.34f, 1.0f},
                        .face = {0.55f, 0.9f, 0.8f, 1.0f},
                        .hooded = true});
  });
  add(pictures::kLit, [](Vec2 s) { return button(s, true); });
  add(pictures::kDim, [](Vec2 s) { return button(s, false); });
  const game::console_names::Numbered& n = game::console_names::numbered();
  for (int g = 1; g <= game::kConsoleGlyphs; ++g) {
    add(n.litSprite[g], [g](Vec2 s) { return glyph(s, g, true); });
    add(n.unlitSprite[g], [g](Vec2 s) { return glyph(s, g, false); });
  }
  add(kStandingPicture, [](Vec2 s) { return stance(s, false); });
  add(kCrouchingPicture, [](Vec2 s) { return stance(s, true); });
  add(kCrosshairPicture, crosshair);
  add(kBlasterPicture, blaster);
  return table;
}

}  // namespace

std::optional<engine::SpriteDrawing> uiPicture(std::string_view path, engine::Vec2 size) {
  static const std::map<std::string, Draw, std::less<>> table = makeTable();
  const auto found = table.find(engine::Resources::normalize(path));
  if (found == table.end()) return std::nullopt;
  return found->second(size);
}

void showAsDrawn(engine::Image& image, const engine::Handle<engine::Sprite>& picture) {
  image.sprite = picture;
  image.color = engine::kWhite;
}

}  // namespace scenes::kit
