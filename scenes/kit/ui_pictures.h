#pragma once

#include <optional>
#include <string_view>

#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/ui/sprite_drawing.h"

namespace engine {
class Image;
class Sprite;
}  // namespace engine

namespace scenes::kit {

// The HUD's pictures, which only the scenes name.
inline constexpr std::string_view kStandingPicture = "Hud/Standing";
inline constexpr std::string_view kCrouchingPicture = "Hud/Crouching";
inline constexpr std::string_view kCrosshairPicture = "Hud/CrosshairDot";
inline constexpr std::string_view kBlasterPicture = "Hud/Blaster";

// The power module's colour, on the module in the world and on the icon of a module found.
inline constexpr engine::Vec4 kModuleColour{0.2f, 0.95f, 0.75f, 1.0f};

// What the UI picture at `path` shows, laid out in `size` (the sprite's own size): the power module found
// or not, the gate styles' logos, the story's portraits with their speakers' names, the console's glyphs,
// the HUD's marks. Nothing for a path the game draws no picture for; such a sprite is a plain card.
std::optional<engine::SpriteDrawing> uiPicture(std::string_view path, engine::Vec2 size);

// Gives `image` a drawn picture in the picture's own colours: a button's tint would muddy them.
void showAsDrawn(engine::Image& image, const engine::Handle<engine::Sprite>& picture);

}  // namespace scenes::kit
