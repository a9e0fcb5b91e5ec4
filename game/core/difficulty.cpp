/*
 * Carries a press on one of three buttons to the screen and the settings by way of a single
 * string. onStart has to fill that string before the first onFrame, which picks the pictures from
 * it and writes it back; an unfilled string would overwrite the stored choice. The press handlers
 * change only the string and leave pictures and settings to the following onFrame. The object,
 * button and sprite handles are shared by the class, while the string belongs to the instance.
 */
#include "game/core/difficulty.h"

#include "engine/engine.h"
#include "engine/ui/image.h"
#include "game/core/picture_paths.h"
#include "game/core/stored_keys.h"
#include "game/shared/scene_helpers.h"

namespace game {

namespace {

// A handle that yields no object, or an object without an Image, is passed over silently.
void show(const ObjectRef& o, const engine::Handle<engine::Sprite>& picture) {
  if (auto* object = o.get()) {
    if (auto* image = object->getComponent<engine::Image>()) image->sprite = picture;
  }
}
}  // namespace

Difficulty::Shared& Difficulty::shared() {
  static Shared s;
  return s;
}

void Difficulty::onStart() {
  Shared& s = shared();
  difficulty = settings().getString(keys::kDifficulty, difficulty::kEasy);
  const engine::Handle<Difficulty> self(this);
  auto bind = [&](std::string_view name, ObjectRef& image, engine::Handle<engine::Button>& button,
                  void (Difficulty::*choose)()) { bindButton(scene(), name, &image, button, self, choose); };
  bind("ImageEasy", s.ImageEasy, s.ButtonImageEasy, &Difficulty::changetoEasy);
  bind("ImageMedium", s.ImageMedium, s.ButtonImageMedium, &Difficulty::changetoMedium);
  bind("ImageHard", s.ImageHard, s.ButtonImageHard, &Difficulty::changetoHard);
}

void Difficulty::onFrame() {
  Shared& s = shared();
  engine::Resources& res = engine().resources();
  s.Ouvert = res.load<engine::Sprite>(pictures::kLit);
  s.Ferme = res.load<engine::Sprite>(pictures::kDim);
  s.Easy = objectNamed(scene(), "ImageEasy");
  s.Medium = objectNamed(scene(), "ImageMedium");
  s.Hard = objectNamed(scene(), "ImageHard");
  // Three independent tests: a value that is none of them changes no picture.
  if (difficulty == difficulty::kEasy) {
    show(s.Easy, s.Ouvert);
    show(s.Medium, s.Ferme);
    show(s.Hard, s.Ferme);
  }
  if (difficulty == difficulty::kMedium) {
    show(s.Easy, s.Ferme);
    show(s.Medium, s.Ouvert);
    show(s.Hard, s.Ferme);
  }
  if (difficulty == difficulty::kHard) {
    show(s.Easy, s.Ferme);
    show(s.Medium, s.Ferme);
    show(s.Hard, s.Ouvert);
  }
  // An unknown stored value goes back unchanged and lights no button until a press replaces it.
  settings().setString(keys::kDifficulty, difficulty);
}

void Difficulty::changetoEasy() {
  difficulty = difficulty::kEasy;
}
void Difficulty::changetoMedium() {
  difficulty = difficulty::kMedium;
}
void Difficulty::changetoHard() {
  difficulty = difficulty::kHard;
}

}  // namespace game
