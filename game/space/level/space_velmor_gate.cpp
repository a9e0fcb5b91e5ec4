// The space gate's creation and start steps, the held-back preload of the home world, and the
// references the per-frame step finds again before it uses them.
#include "game/space/level/space_velmor_gate.h"

#include "engine/animation/animator.h"
#include "engine/audio/sound_source.h"
#include "engine/engine.h"
#include "engine/render/light.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine/ui/sprite.h"
#include "engine/ui/text_label.h"
#include "game/core/stored_keys.h"
#include "game/shared/held_loads.h"
#include "game/shared/scene_helpers.h"
#include "game/space/framework/radar/trackable.h"
#include "game/space/level/space_gate_names.h"

namespace game {

namespace {
namespace names = space_gate_names;

// Shared by the whole family of components that run these steps, so a write through it is seen by
// all of them.
WorldGateState& gate() {
  return gateState(World::Space);
}

// The loops are bounded by the arrays being filled, so the name lists must be at least as long.
// Both startGate and refreshGate come through here.
void loadSequenceMaterials(engine::Resources& resources) {
  SpaceLevelExtras& x = spaceLevelExtras();
  const names::Numbered& n = names::numbered();
  for (std::size_t k = 0; k < x.Opening.size(); ++k) loadHeld(resources, x.Opening[k], n.opening[k]);
  for (std::size_t k = 0; k < x.Closing.size(); ++k) loadHeld(resources, x.Closing[k], n.closing[k]);
  // Horizon is filled from slot 1; slot 0 is not touched here.
  for (std::size_t k = 1; k < x.Horizon.size(); ++k) loadHeld(resources, x.Horizon[k], n.horizon[k]);
}

// Glyph numbers are used directly as indices, 1 to 36 inclusive, so Button needs one slot more
// than there are glyphs.
void findGlyphMeshes(const engine::Scene& scene) {
  SpaceLevelExtras& x = spaceLevelExtras();
  for (int g = 1; g <= SpaceLevelExtras::kGlyphs; ++g)
    x.Button[g] = objectNamed(scene, names::kGlyphMeshes[g]);
}
}  // namespace

// Takes the component as a parameter because other classes run this step on themselves. What it
// finds goes into the shared state, so a repeat by a companion overwrites the same references and
// puts VortexMat back to 0.
void SpaceVelmorGate::createGate(engine::Component& self) {
  const engine::Scene& scene = self.scene();
  HorizonPart& h = gate().horizon;
  h.cube = objectNamed(scene, names::kBurstFront);
  h.cube1 = objectNamed(scene, names::kBurstBack);
  h.VortexMat = 0;
  h.CloseGate = componentNamed<engine::SoundSource>(scene, names::kCloseGate);
  StoryPart& story = gate().story;
  story.ObjectifTitle = componentNamed<engine::TextLabel>(scene, names::kObjectifTitle);
  story.ObjectifText = componentNamed<engine::TextLabel>(scene, names::kObjectifText);
  story.Objectif = componentNamed<engine::Animator>(scene, names::kObjectifBanner);
}

// Resets the visit as well as finding its references: the dial, the closing request, the radar
// entry and the two sequence flags are all put back, for the whole level and not just for `self`.
// Only the preload is kept per component, in `own`.
void SpaceVelmorGate::startGate(engine::Component& self, SpaceGateInstance& own) {
  const engine::Scene& scene = self.scene();
  WorldGateState& s = gate();
  SpaceLevelExtras& x = spaceLevelExtras();
  // The scene name is a by-value parameter, so the routine keeps its own copy across frames.
  self.startRoutine(LoadSceneAsyncProcess(self, own, own._sceneName));

  s.world.Music1 = componentNamed<engine::SoundSource>(scene, names::kMusic1);
  s.world.Music2 = componentNamed<engine::SoundSource>(scene, names::kMusic2);
  s.world.Music3 = componentNamed<engine::SoundSource>(scene, names::kMusic3);
  x.SkarvelLoop = componentNamed<engine::SoundSource>(scene, names::kSkarvelLoop);
  x.HyperWindow = componentNamed<engine::SoundSource>(scene, names::kHyperWindow);
  playUnlessPlaying(s.world.Music3);

  s.horizon.BlueLight = componentNamed<engine::Light>(scene, names::kBlueLight);
  setIntensity(s.horizon.BlueLight, kBlueLightOn);

  // Every visit, and every later start of a component of the family, begins with the horizon closing.
  s.status.shutHorizon();
  s.status.requestClosing();

  x.PlayerVehicle = objectNamed(scene, names::kPlayerVehicle);
  // Replaced only when the ship is found. A component that starts after the ship is gone therefore
  // leaves the earlier reference and its visit stamp as they were, whereas the two reinforcements
  // below are overwritten either way.
  if (ObjectRef first = objectNamed(scene, names::kFirstCapitalShip)) {
    x.Pyrmoth = first;
    // Ties the reference to the scene load in which it was taken.
    x.PyrmothVisit = self.time().sceneLoadTime;
  }
  x.Pyrmoth1 = objectNamed(scene, names::kReinforcement1);
  x.Pyrmoth2 = objectNamed(scene, names::kReinforcement2);
  findGlyphMeshes(scene);
  loadSequenceMaterials(self.engine().resources());

  // The count and the touched glyphs belong together and are both cleared in this step. If four
  // glyphs had been entered when another component of the family started, the dial would be back
  // at none.
  s.dial.AdressCount = 0;
  self.settings().setString(keys::kSkarvelDeath, flags::kFalse);
  s.dial.Touch.fill(false);

  // The gate's radar entry starts switched off; without such an entry in the scene the step simply
  // goes on.
  if (auto radar = componentNamed<zeltra::Trackable>(scene, names::kGate)) radar->activated = false;
  x.Sequenceengaged = false;
  x.OneTime = false;
}

// `self` owns the routine and `own` is part of it, so both outlive every step of it.
engine::Routine SpaceVelmorGate::LoadSceneAsyncProcess(engine::Component& self, SpaceGateInstance& own,
                                                       std::string sceneName) {
  // No suspension lies between starting the load and holding it back, so no frame passes in which
  // the finished scene could take over. The operation is kept in `own`, where code outside the
  // routine can reach it.
  own._asyncOperation = self.engine().loadSceneAsync(sceneName);
  own._asyncOperation->allowActivation = false;
  // Held back, the load never reports done: this waits until the level is left. A load the engine
  // dropped (a newer preload took its place) cannot finish either.
  while (!own._asyncOperation->done() && !own._asyncOperation->cancelled()) co_await engine::nextFrame();
}

void SpaceVelmorGate::onCreate() {
  createGate(*this);
}

// Passes this component's own instance fields; a companion that borrows the step passes its own
// instead.
void SpaceVelmorGate::onStart() {
  startGate(*this, own);
}

// The first capital ship is not looked up here, as startGate takes that reference and stamps it
// with the visit. KorvashPrefab receives the object named by kGate, the same name under which
// startGate finds the gate's radar entry.
void SpaceVelmorGate::refreshShips() {
  const engine::Scene& sc = scene();
  SpaceLevelExtras& x = spaceLevelExtras();
  x.Pyrmoth1 = objectNamed(sc, names::kReinforcement1);
  x.Pyrmoth2 = objectNamed(sc, names::kReinforcement2);
  x.KorvashPrefab = objectNamed(sc, names::kGate);
  x.KorvashPrefab2 = objectNamed(sc, names::kReinforcementRadar1);
  x.KorvashPrefab3 = objectNamed(sc, names::kReinforcementRadar2);
  engine::Resources& res = engine().resources();
  loadHeld(res, x.Ouvert, names::kOuvert);
  loadHeld(res, x.Ferme, names::kFerme);
}

// Takes the scene references and materials again, so that the phases after it work with current
// ones. The glyph renderers are derived from the glyph meshes and must come after them.
void SpaceVelmorGate::refreshGate() {
  const engine::Scene& sc = scene();
  WorldGateState& s = gate();
  SpaceLevelExtras& x = spaceLevelExtras();
  engine::Resources& res = engine().resources();
  s.horizon.BlueLight = componentNamed<engine::Light>(sc, names::kBlueLight);
  loadSequenceMaterials(res);
  loadHeld(res, x.Auto26, names::kAuto26);
  loadHeld(res, x.White, names::kWhite);
  loadHeld(res, x.Normal, names::kNormal);
  const names::Numbered& n = names::numbered();
  for (int k = 0; k < SpaceLevelExtras::kChevronPairs; ++k) {
    // The name table has the same shape as the field: pair first, then the side, 0 or 1.
    for (int j = 0; j < 2; ++j) x.Chevron[k][j] = objectNamed(sc, n.chevron[k][j]);
  }
  s.horizon.OpenGate = componentNamed<engine::SoundSource>(sc, names::kOpenGate);
  s.horizon.CloseGate = componentNamed<engine::SoundSource>(sc, names::kCloseGate);
  s.horizon.VortexLoop = componentNamed<engine::SoundSource>(sc, names::kVortexLoop);
  s.world.BruitTraversee = componentNamed<engine::SoundSource>(sc, names::kBruitTraversee);
  x.ChevronMerovan = componentNamed<engine::SoundSource>(sc, names::kChevronMerovan);
  s.story.glimskiffcloak2 = componentNamed<engine::SoundSource>(sc, names::kGlimskiffcloak2);
  x.SkarvelLoop = componentNamed<engine::SoundSource>(sc, names::kSkarvelLoop);
  s.horizon.Cylinder = componentNamed<engine::Renderer>(sc, names::kHorizon);
  findGlyphMeshes(sc);
  // A glyph whose mesh is missing gets an empty reference, so no renderer from an earlier pass
  // stays in its slot. Slot 0 is skipped, as in findGlyphMeshes.
  for (int g = 1; g <= SpaceLevelExtras::kGlyphs; ++g) {
    engine::SceneObject* mesh = x.Button[g].get();
    rend[g] = mesh != nullptr ? RendererRef(mesh->getComponent<engine::Renderer>()) : RendererRef();
  }
  // Only glyph 1 is switched on here; the renderers of the other glyphs keep whatever state they
  // have.
  if (auto* first = rend[1].get()) first->setEnabled(true);
}

void SpaceVelmorGate::test() {
  log().info("coucou");
}

}  // namespace game
