#include "game/consoles/second_style_console.h"

#include "engine/engine.h"
#include "engine/render/renderer.h"
#include "engine/scene/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text_label.h"
#include "game/consoles/console_helpers.h"
#include "game/consoles/console_names.h"
#include "game/extras/gate_style.h"
#include "game/gate/first_style_manager.h"
#include "game/gate/options_panel.h"
#include "game/shared/scene_helpers.h"

namespace game {

namespace names = console_names;
using console::setSprite;
using console::setText;

namespace {
constexpr float kRingStart = 0.0f;
constexpr float kModelFirstAngleStart = 94.4f;  // degrees
}  // namespace

FirstStyleManager* SecondStyleConsole::worldManager() const {
  for (FirstStyleManager* m : scene().findComponents<FirstStyleManager>()) {
    if (&m->worldState() == world_) return m;
  }
  return nullptr;
}

void SecondStyleConsole::ShowOptions() {
  // The world's manager decides (the home base keeps its panels shut while its intro runs); a console
  // on its own still toggles the panels of its world.
  if (FirstStyleManager* m = worldManager()) {
    m->ShowOptions();
  } else {
    options::showOptions(*world_);
  }
}

void SecondStyleConsole::ResetPosition() {
  if (FirstStyleManager* m = worldManager()) m->ResetPosition();
}

void SecondStyleConsole::onCreate() {
  const names::Numbered& n = names::numbered();
  c_->AdressCount = 0;
  // A glyph left taken by a visit that ended mid-dial would refuse its press until a reset, while its
  // button shows it free: a console starts with every glyph free.
  if (row_->rules->pressedFlagsClearedAtLoad) c_->Touch.fill(false);
  for (int g = 1; g <= kConsoleGlyphs; ++g) c_->Glyphe[g] = objectNamed(scene(), n.glyphButton[g]);
  loadGlyphSprites();
  if (!row_->buttons.unlitAtCreation) return;
  for (int g = 1; g <= kConsoleGlyphs; ++g) setSprite(c_->Glyphe[g], c_->GlyphUnlit[g]);
}

void SecondStyleConsole::bindAll() {
  const engine::Handle<SecondStyleConsole> self(this);
  const names::Numbered& n = names::numbered();
  for (int g = 1; g <= kConsoleGlyphs; ++g) {
    bindButton(scene(), n.glyphButton[g], nullptr, c_->BGlyph[g], self,
               [g](SecondStyleConsole& console) { console.Glyph(g); });
  }
}

// A console that binds its glyph buttons from its per-frame step binds each once, so that every press
// dials once however long the scene runs; all 36, where the older console left four without a handler.
void SecondStyleConsole::bindGlyphsOnce() {
  const engine::Handle<SecondStyleConsole> self(this);
  const names::Numbered& n = names::numbered();
  for (int g = 1; g <= kConsoleGlyphs; ++g) {
    c_->BGlyph[g] = componentNamed<engine::Button>(scene(), n.glyphButton[g]);
    engine::Button* button = c_->BGlyph[g].get();
    if (button == nullptr || glyphBound_[g]) continue;
    button->addClickHandler([self, g] {
      if (SecondStyleConsole* console = self.get()) console->Glyph(g);
    });
    glyphBound_[g] = true;
  }
}

void SecondStyleConsole::onStart() {
  c_->ro = kRingStart;
  c_->ro2 = kModelFirstAngleStart;
  // The world's style switch hands the model over; a world without a switch yet still turns its own.
  standInModel_ = objectNamed(scene(), names::kGateModel);
  if (row_->buttons.binding == GlyphButtonPolicy::Binding::AtStart) bindAll();
  for (int t = 1; t <= kConsoleTabs; ++t) {
    c_->TextVelmor[t] = componentNamed<engine::TextLabel>(scene(), names::kPlainTitles[t]);
    c_->TextVelmorAncien[t] = componentNamed<engine::TextLabel>(scene(), names::kAncientTitles[t]);
  }
  for (int t = 1; t <= kConsoleTabs; ++t) {
    setText(c_->TextVelmor[t], "");
    setText(c_->TextVelmorAncien[t], "");
  }
  c_->ScroolViewCommand1 = objectNamed(scene(), names::kTab1Panel);
  c_->ScroolViewCommand2 = objectNamed(scene(), names::kTab2Panel);
  c_->PanelSelectGateVelmor = objectNamed(scene(), names::kTab3Panel);

  const engine::Handle<SecondStyleConsole> self(this);
  for (int t = 1; t <= kConsoleTabs; ++t) {
    bindButton(scene(), names::kTabButtons[t], &c_->ImageButton[t], c_->ButtonCommand[t], self,
               [t](SecondStyleConsole& console) { console.CommandVelmorButton(t); });
  }
  bindButton(scene(), names::kResetButton, &c_->ImageLittleButton[1], c_->LittleButtonCommand[1], self,
             &SecondStyleConsole::ResetDial);
  bindButton(scene(), names::kQuitButton, &c_->ImageLittleButton[2], c_->LittleButtonCommand[2], self,
             &SecondStyleConsole::ShowOptions);
  bindButton(scene(), names::kPersoButton, &c_->ImageLittleButton[3], c_->LittleButtonCommand[3], self,
             &SecondStyleConsole::ResetPosition);
  if (row_->lookups.horizon == LookupPolicy::Horizon::AtStart) {
    c_->CylinderVelmor = componentNamed<engine::Renderer>(scene(), names::kHorizon);
    c_->VortexVelmor0 = objectNamed(scene(), names::kBurst);
  }
  for (std::size_t p = 0; p < names::kPlanetButtonRows.size(); ++p) {
    const World world = names::kPlanetButtonRows[p].world;
    bindButton(scene(), names::kPlanetButtonRows[p].object, &c_->Dial[p], c_->ButtonDial[p], self,
               [world](SecondStyleConsole& console) { console.autodial(world); });
  }

  world_->style.TessanCommandButtonSelected = 1;
  startTitle(1);
  placeTitleLabels(1);
  if (row_->gate.greyLightAtStart) setIntensity(world_->horizon.GreyLight, *row_->gate.greyLightAtStart);
  for (std::size_t e = 0; e < names::kPlanetListRows.size(); ++e) {
    c_->Discover[e] = objectNamed(scene(), names::kPlanetListRows[e].display);
    c_->NotDiscover[e] = componentNamed<engine::TextLabel>(scene(), names::kPlanetListRows[e].label);
  }
  c_->NotDiscoverEarthTitle = componentNamed<engine::TextLabel>(scene(), names::kEarthTitle);
  DiscoverPlanet();
}

void SecondStyleConsole::onFrame() {
  if (row_->buttons.binding == GlyphButtonPolicy::Binding::FromFrameStep) bindGlyphsOnce();
  refresh();
  const bool tessan = gateStyle(row_->world).secondStyle;
  if (f_.VortexOpen && tessan) openingBlock();
  if (world_->status.GateOpen() && tessan) rippleBlock();
  if (world_->status.ClosingGate() && tessan) closingBlock();
  if (f_.VortexSortie && !(row_->gate.irisHoldsBack && world_->status.GateOpenWithIris())) burstBlock();
  tabBlock();
  if (c_->AdressCount == kFullDial) activationBlock();
  if (f_.GateAfterReset && f_.GateProcessEngage) afterResetBlock();
}

}  // namespace game
