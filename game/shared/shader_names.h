#pragma once

namespace game {

// The shader inputs the combat code and the props write.
inline constexpr const char* kEmissionColorProperty = "_EmissionColor";
inline constexpr const char* kColorProperty = "_Color";
inline constexpr const char* kTintProperty = "_Tint";

}  // namespace game
