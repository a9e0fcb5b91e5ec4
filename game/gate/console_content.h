#pragma once

#include <array>
#include <string_view>

namespace game {

// The local z of each key at rest; the lit twin waits exactly 100 units further back.
inline constexpr float kHiddenKeyDepth = 100.0f;
inline constexpr std::array<float, 39> kKeyDepths = {
    0.0f,        -0.5556961f, -0.4816938f, -0.4127164f, -0.3464033f, -0.294358f,  -0.2609111f, -0.2490874f,
    -0.2963461f, -0.3049079f, -0.367089f,  -0.4356635f, -0.5071858f, -0.5710754f, -0.607228f,  -0.6616111f,
    -0.6199395f, -0.6918558f, -0.6397156f, -0.5930037f, -0.621488f,  -0.5049548f, -0.3844153f, -0.2843017f,
    -0.1987294f, -0.1511038f, -0.1426039f, -0.1799541f, -0.2307661f, -0.3251304f, -0.4352916f, -0.5576831f,
    -0.6623895f, -0.7556751f, -0.8268884f, -0.8646401f, -0.8624493f, -0.7990321f, -0.740705f};

// The fourteen lamps of a lamp-chevron gate, pair by pair (pair k lights for glyph k + 1), and the lit
// and unlit lamp materials.
inline constexpr std::array<std::array<std::string_view, 2>, 7> kChevronLampNames = {{
    {"Lock_Light.002", "Lock_Light.013"},
    {"Lock_Light.003", "Lock_Light.014"},
    {"Lock_Light.004", "Lock_Light.015"},
    {"Lock_Light.008", "Lock_Light.012"},
    {"Lock_Light.007", "Lock_Light.011"},
    {"Lock_Light.006", "Lock_Light.010"},
    {"Lock_Light.005", "Lock_Light.009"},
}};
inline constexpr std::string_view kLitLampMaterial = "Materials\\Other\\Wayring_Lock_L2";
inline constexpr std::string_view kUnlitLampMaterial = "Materials\\Other\\Wayring_Lock_L_Red";

}  // namespace game
