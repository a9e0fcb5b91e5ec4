#pragma once

#include <string_view>

// The UI pictures the game loads by resource path. The scenes register them and say what each one shows.
namespace game::pictures {

inline constexpr std::string_view kModuleFound = "Images/Vexcore";
inline constexpr std::string_view kModuleNotFound = "Images/VexcoreOff";
inline constexpr std::string_view kFirstStyleLogo = "Images/LogoHaldor";
inline constexpr std::string_view kSecondStyleLogo = "Images/LogoPharel";
inline constexpr std::string_view kSecondStyleLogoLocked = "Images/LogoPharelOff";
inline constexpr std::string_view kCalloryPortrait = "Images\\Portrait\\CadreCallory";
inline constexpr std::string_view kZorvathPortrait = "Images\\Portrait\\CadreZorvath";
// A button's picture lit (the difficulty chosen, the space gate open) and dim (the others, the gate shut).
inline constexpr std::string_view kLit = "Images/Ouvert2";
inline constexpr std::string_view kDim = "Images/Ferme2";

}  // namespace game::pictures
