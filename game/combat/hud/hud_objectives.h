/*
 * Declares the objective list and its entries. The manager owns the records that tie an objective
 * to its toast and its subscription, while a toast runs its own timing from Initialize to the end
 * of Complete's fade-out. Both refer to scene objects by handle, which has to be checked before
 * use because either side can disappear first.
 */
#pragma once

#include <map>
#include <string>
#include <utility>

#include "engine/audio/audio_clip.h"
#include "engine/audio/sound_source.h"
#include "engine/scene/component.h"
#include "engine/ui/text_label.h"
#include "engine/ui/ui_rect.h"
#include "game/shared/curve.h"
#include "game/shared/event.h"

namespace game {

class FadeGroup;
class HudLayoutGroup;
class Objective;
struct ObjectiveUpdateEvent;

// One objective on the list: it fades and slides in after the objective's delay, and out once complete.
class ObjectiveToast : public engine::ComponentOf<ObjectiveToast> {
 public:
  engine::Handle<engine::TextLabel> titleTextContent;
  engine::Handle<engine::TextLabel> descriptionTextContent;
  engine::Handle<engine::TextLabel> counterTextContent;
  // Switched on only while the description has text.
  engine::Handle<engine::UiRect> subTitleRect;
  engine::Handle<FadeGroup> canvasGroup;
  // The toast's own group; the slide works by changing its left padding.
  engine::Handle<HudLayoutGroup> layoutGroup;
  // Seconds between Complete() and the start of the fade-out and slide-out.
  float completionDelay = 0.0f;
  float fadeInDuration = 0.5f;
  float fadeOutDuration = 2.0f;
  engine::Handle<engine::AudioClip> initSound;
  engine::Handle<engine::AudioClip> completedSound;
  float moveInDuration = 0.5f;
  Curve moveInCurve;  // left padding, UI units, over the normalised time
  float moveOutDuration = 2.0f;
  // Read like moveInCurve, over moveOutDuration.
  Curve moveOutCurve;

  void Initialize(const std::string& titleText, const std::string& descText, const std::string& counterText,
                  float delay);
  void Complete();
  void onFrame() override;

  bool isFadingIn() const { return m_IsFadingIn; }
  bool isFadingOut() const { return m_IsFadingOut; }

 private:
  void PlaySound(const engine::Handle<engine::AudioClip>& sound);
  void setPadding(const Curve& curve, float normalisedTime);

  // When the current fade and slide begin, delay included. Entrance and exit share it, so only one
  // of them can run at a time.
  float m_StartFadeTime = 0.0f;
  bool m_IsFadingIn = false;
  bool m_IsFadingOut = false;
  bool m_IsMovingIn = false;
  bool m_IsMovingOut = false;
  engine::Handle<engine::SoundSource> m_AudioSource;
};

// The list of current objectives: primary ones on top, optional ones below them.
class ObjectiveHUDManger : public engine::ComponentOf<ObjectiveHUDManger> {
 public:
  engine::Handle<engine::SceneObject> objectivePanel;
  engine::Handle<engine::SceneObject> primaryObjectivePrefab;  // templates carrying an ObjectiveToast
  engine::Handle<engine::SceneObject> secondaryObjectivePrefab;

  void onCreate() override;
  void RegisterObjective(Objective& objective);
  void UnregisterObjective(Objective& objective);
  void OnUpdateObjective(const ObjectiveUpdateEvent& update);

  // Null when the objective is not registered or was registered without a template.
  ObjectiveToast* toastOf(const Objective& objective) const;

 private:
  struct Entry {
    // Tells a living objective from a later one at the same address, which the map key alone
    // cannot do.
    engine::Handle<Objective> objective;
    engine::Handle<ObjectiveToast> toast;
    // Needed to end the subscription when the objective is unregistered.
    ListenerId listener = 0;
  };
  std::map<const Objective*, Entry> m_ObjectivesDictionnary;
};

}  // namespace game
