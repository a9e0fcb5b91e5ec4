#pragma once

#include <string>

#include "engine/scene/component.h"

namespace game {

// The first scene's only component: wipes the store while the home world has never been started, asks
// for the storage permissions and loads the last visited world.
class Redirection : public engine::ComponentOf<Redirection> {
 public:
  static constexpr const char* kReadStorage = "android.permission.READ_EXTERNAL_STORAGE";
  static constexpr const char* kWriteStorage = "android.permission.WRITE_EXTERNAL_STORAGE";

  void onCreate() override;

  std::string LastPlanet;
  std::string AsReset;
};

}  // namespace game
