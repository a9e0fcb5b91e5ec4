#pragma once

namespace engine {
class SceneRegistry;
}

// The combat template's scenes and the parkour kit's gun range.
namespace scenes {

// The template's practice level: the player, a few targets and three objectives.
inline constexpr const char* kTemplatePractice = "TemplatePractice";
inline constexpr const char* kPracticeRange = "PracticeRange";

// "WinScene", "LoseScene" and the template's practice level.
void registerTemplateScenes(engine::SceneRegistry& registry);
// The gun range of the parkour kit.
void registerPracticeRange(engine::SceneRegistry& registry);

}  // namespace scenes
