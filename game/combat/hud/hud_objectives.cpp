/*
 * Keeps the on-screen list of objectives and animates each entry. Registering an objective
 * subscribes to its updates, makes a toast from the matching template and records both under the
 * objective's address. Updates find their toast through that record and change its texts.
 * Unregistering drops the record at once, while the toast lives on to play its exit and then
 * destroys itself.
 */
#include "game/combat/hud/hud_objectives.h"

#include "engine/core/time.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "game/combat/common/template_copies.h"
#include "game/combat/flow/game_flow_manager.h"
#include "game/combat/flow/objectives.h"
#include "game/combat/hud/hud_layout.h"
#include "game/shared/audio_utility.h"

namespace game {

void ObjectiveToast::Initialize(const std::string& titleText, const std::string& descText,
                                const std::string& counterText, float delay) {
  // The handles are resolved against this object first, because the text and layout calls below go
  // through them.
  const engine::SceneObject& self = object();
  titleTextContent = ownComponent(titleTextContent, self);
  descriptionTextContent = ownComponent(descriptionTextContent, self);
  counterTextContent = ownComponent(counterTextContent, self);
  subTitleRect = ownComponent(subTitleRect, self);
  canvasGroup = ownComponent(canvasGroup, self);
  layoutGroup = ownComponent(layoutGroup, self);

  if (engine::TextLabel* label = titleTextContent.get()) label->setText(titleText);
  if (engine::TextLabel* label = descriptionTextContent.get()) label->setText(descText);
  if (engine::TextLabel* label = counterTextContent.get()) label->setText(counterText);
  if (HudLayoutGroup* layout = layoutGroup.get()) layout->Rebuild();
  // The delay is folded into the start time, so onFrame needs no timer of its own for it.
  m_StartFadeTime = time().now() + delay;
  m_IsFadingIn = true;
  m_IsMovingIn = true;
}

// Stops an entrance that is still running and reuses m_StartFadeTime for the exit. The sound plays
// at once, while the fade and slide wait for completionDelay.
void ObjectiveToast::Complete() {
  m_IsFadingIn = false;
  m_IsMovingIn = false;
  m_StartFadeTime = time().now() + completionDelay;
  PlaySound(completedSound);
  m_IsFadingOut = true;
  m_IsMovingOut = true;
}

void ObjectiveToast::PlaySound(const engine::Handle<engine::AudioClip>& sound) {
  if (!sound) return;
  // The source is added with the first sound and then reused, so a toast without clips never gets
  // one.
  if (!m_AudioSource) {
    auto& source = object().addComponent<engine::SoundSource>();
    source.setOutputGroup(AudioUtility::GetAudioGroup(scene(), AudioUtility::AudioGroups::HUDObjective));
    m_AudioSource = engine::Handle<engine::SoundSource>(&source);
  }
  m_AudioSource->playOneShot(sound);
}

void ObjectiveToast::setPadding(const Curve& curve, float normalisedTime) {
  HudLayoutGroup* layout = layoutGroup.get();
  if (layout == nullptr) return;
  // The cast drops the fraction towards zero, so a curve value of -12.7 gives a padding of -12.
  layout->paddingLeft = static_cast<int>(curve.Evaluate(normalisedTime));
  layout->Rebuild();
}

void ObjectiveToast::onFrame() {
  // Negative while the delay runs, so none of the four animations below can reach its end branch
  // before its time.
  const float t = time().now() - m_StartFadeTime;
  if (engine::UiRect* sub = subTitleRect.get()) {
    const engine::TextLabel* description = descriptionTextContent.get();
    sub->object().setActive(description != nullptr && !description->text.empty());
  }
  FadeGroup* group = canvasGroup.get();
  if (m_IsFadingIn && !m_IsFadingOut) {
    if (t < fadeInDuration) {
      if (group != nullptr) group->alpha = t / fadeInDuration;
    } else {
      if (group != nullptr) group->alpha = 1.0f;
      m_IsFadingIn = false;
      // Played when the fade-in is over, not when it begins.
      PlaySound(initSound);
    }
  }
  if (m_IsMovingIn && !m_IsMovingOut) {
    if (t < moveInDuration) {
      setPadding(moveInCurve, t / moveInDuration);
    } else {
      if (HudLayoutGroup* layout = layoutGroup.get()) {
        // Ends on exactly 0, whatever the last value of the curve is.
        layout->paddingLeft = 0;
        layout->Rebuild();
      }
      m_IsMovingIn = false;
    }
  }
  if (m_IsFadingOut) {
    if (t < fadeOutDuration) {
      if (group != nullptr) group->alpha = 1.0f - t / fadeOutDuration;
    } else {
      if (group != nullptr) group->alpha = 0.0f;
      m_IsFadingOut = false;
      // The end of the fade removes the whole toast, so a moveOutDuration longer than
      // fadeOutDuration is cut short.
      scene().destroy(object());
    }
  }
  if (m_IsMovingOut) {
    if (t < moveOutDuration) {
      setPadding(moveOutCurve, t / moveOutDuration);
    } else {
      m_IsMovingOut = false;
    }
  }
}

void ObjectiveHUDManger::onCreate() {
  m_ObjectivesDictionnary.clear();
}

void ObjectiveHUDManger::RegisterObjective(Objective& objective) {
  const ListenerId listener = objective.onUpdateObjective.subscribe(
      *this, [this](const ObjectiveUpdateEvent& u) { OnUpdateObjective(u); });
  const engine::SceneObject* prefab =
      (objective.isOptional ? secondaryObjectivePrefab : primaryObjectivePrefab).get();
  engine::SceneObject* panel = objectivePanel.get();
  Entry entry{engine::Handle<Objective>(&objective), {}, listener};
  // Without a template the objective is still recorded, with an empty toast, so that unregistering
  // can end the subscription.
  if (prefab != nullptr) {
    engine::SceneObject& made = scene().instantiate(*prefab, panel);
    if (!objective.isOptional && panel != nullptr) {
      // First among its siblings: our objects cannot be reordered, so the others move behind it.
      std::vector<engine::SceneObject*> others;
      // Collected into a separate list first, because changing parents alters the children being
      // walked.
      for (const auto& c : panel->children()) {
        if (c.get() != &made) others.push_back(c.get());
      }
      for (engine::SceneObject* o : others) {
        // Detaching and attaching again puts a child at the end, and doing so in order keeps their
        // sequence: A, B and a new P become P, A, B. The newest primary objective is therefore on
        // top.
        o->setParent(nullptr, false);
        o->setParent(panel, false);
      }
    }
    auto& toast = engine::Handle<ObjectiveToast>(made.getComponent<ObjectiveToast>()).require();
    toast.Initialize(objective.title, objective.description, "", objective.delayVisible);
    entry.toast = engine::Handle<ObjectiveToast>(&toast);
  }
  m_ObjectivesDictionnary[&objective] = entry;
  rebuildLayout(panel);
}

void ObjectiveHUDManger::UnregisterObjective(Objective& objective) {
  auto found = m_ObjectivesDictionnary.find(&objective);
  if (found == m_ObjectivesDictionnary.end()) return;
  objective.onUpdateObjective.unsubscribe(found->second.listener);
  // The toast still needs its exit animation, so it is told to complete rather than destroyed
  // here. Once the entry is erased, later updates no longer reach it.
  if (ObjectiveToast* toast = found->second.toast.get()) toast->Complete();
  m_ObjectivesDictionnary.erase(found);
}

ObjectiveToast* ObjectiveHUDManger::toastOf(const Objective& objective) const {
  auto found = m_ObjectivesDictionnary.find(&objective);
  // An entry of a destroyed objective whose address came back is not this one's.
  if (found == m_ObjectivesDictionnary.end() || found->second.objective.get() != &objective) return nullptr;
  return found->second.toast.get();
}

// An empty text in the update means no change, so an update can carry a new counter alone and
// leave the description as it is.
void ObjectiveHUDManger::OnUpdateObjective(const ObjectiveUpdateEvent& update) {
  if (update.objective == nullptr) return;
  ObjectiveToast* toast = toastOf(*update.objective);
  if (toast == nullptr) return;
  if (!update.descriptionText.empty()) {
    if (engine::TextLabel* label = toast->descriptionTextContent.get())
      label->setText(update.descriptionText);
  }
  if (!update.counterText.empty()) {
    if (engine::TextLabel* label = toast->counterTextContent.get()) label->setText(update.counterText);
  }
  // The toast's own children are placed again, as a new text may need a different size.
  if (HudLayoutGroup* layout = toast->layoutGroup.get()) layout->Rebuild();
}

}  // namespace game
