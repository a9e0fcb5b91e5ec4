#pragma once

#include <string>

#include "engine/scene/component.h"
#include "engine/ui/button.h"
#include "engine/ui/sprite.h"

namespace game {

// The difficulty screen: three buttons; the chosen one shows its open picture, the others their closed
// one, and the choice is stored on every frame, so a running gate applies it from its next frame.
class Difficulty : public engine::ComponentOf<Difficulty> {
 public:
  struct Shared {
    engine::Handle<engine::SceneObject> ImageEasy, ImageMedium, ImageHard;
    engine::Handle<engine::Button> ButtonImageEasy, ButtonImageMedium, ButtonImageHard;
    engine::Handle<engine::SceneObject> Easy, Medium, Hard;
    engine::Handle<engine::Sprite> Ouvert, Ferme;
  };
  // Class-wide: lives as long as the program.
  static Shared& shared();

  void onStart() override;
  void onFrame() override;

  void changetoEasy();
  void changetoMedium();
  void changetoHard();

  std::string difficulty;
};

}  // namespace game
