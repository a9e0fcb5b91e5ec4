/*
 * Builds the combat HUD as a tree of objects under one canvas and gives each widget's component
 * handles to the images, labels and groups it works on. templateHud calls the builders in a fixed
 * order, which also settles what is drawn over what, and the managers for lists, weapons, hit
 * feedback and the menu sit on the canvas object itself. Toasts, weapon slots and compass markers
 * are templates in the engine's resources, looked up by path before they are built. The win
 * message and the enemy marker can be fetched by other scene code as well. Button handlers keep
 * handles and check them at each click.
 */
#include <string>

#include "engine/engine.h"
#include "engine/scene/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/modal.h"
#include "engine/ui/slider.h"
#include "engine/ui/sprite.h"
#include "engine/ui/text_label.h"
#include "engine/ui/ui_rect.h"
#include "game/combat/flow/display_message.h"
#include "game/combat/flow/game_flow_manager.h"
#include "game/combat/hud/crosshair_manager.h"
#include "game/combat/hud/hud_feedback_flash.h"
#include "game/combat/hud/hud_layout.h"
#include "game/combat/hud/hud_menus.h"
#include "game/combat/hud/hud_objectives.h"
#include "game/combat/hud/hud_player.h"
#include "game/combat/hud/hud_weapons.h"
#include "game/combat/hud/hud_widgets.h"
#include "game/combat/hud/in_game_menu.h"
#include "game/combat/hud/screen_feedback.h"
#include "scenes/combat/combat_scenes.h"
#include "scenes/kit/scene_kit.h"
#include "scenes/kit/template_kit.h"
#include "scenes/kit/ui_pictures.h"

// The combat HUD on a canvas 900 units tall: the counters along the top, the objectives and the
// notifications down the sides, health, stance and jetpack at the bottom left, the weapon slots at the
// bottom right, the aim mark in the middle, the hit flash under it all and the pause menu over it all.
namespace scenes::kit {

namespace {

using engine::Vec2;
using engine::Vec4;

// Each path is used once to look a template up and once to store it. The two uses must agree, or
// the template would not be found again.
constexpr const char* kCompassDirectionPath = "Hud/CompassDirection";
constexpr const char* kCompassEnemyPath = "Hud/CompassEnemy";
// The HUD keeps to the screen's corners and edges (the kit's `edge` points) whatever the screen's shape.
constexpr float kMargin = 30.0f;
constexpr int kSlotsShown = 6;
constexpr Vec2 kHudLabelSize{300.0f, 40.0f};
constexpr Vec2 kCompassSize{600.0f, 36.0f};
constexpr Vec2 kCompassMarkerSize{40.0f, 30.0f};
constexpr Vec2 kCompassDotSize{12.0f, 12.0f};
constexpr int kCompassFontSize = 30;
constexpr Vec2 kCrosshairSize{12.0f, 12.0f};
constexpr Vec2 kHealthBarSize{300.0f, 24.0f};
constexpr Vec2 kJetpackSize{300.0f, 10.0f};
constexpr Vec2 kStanceSize{28.0f, 28.0f};
constexpr Vec2 kToastSize{500.0f, 36.0f};
// Much larger than the canvas, so that a centred panel covers the screen whatever its shape.
// Against a height of 900, a width of 4000 is enough up to about 4.4 to 1.
constexpr Vec2 kFullScreen{4000.0f, 4000.0f};
constexpr Vec2 kAmmoCounterSize{90.0f, 56.0f};
constexpr Vec2 kAmmoFillSize{80.0f, 8.0f};
constexpr Vec2 kMenuSize{700.0f, 560.0f};
constexpr Vec2 kMenuButtonSize{320.0f, 52.0f};
constexpr Vec2 kSliderSize{320.0f, 24.0f};
constexpr float kListSpacing = 6.0f;
constexpr float kDirectionDistance = 10000.0f;  // the compass's N, E, S, W stand this far out
// Kept above zero, so the slider cannot bring the look to a standstill.
constexpr float kMinSensitivity = 0.1f;
constexpr float kMaxSensitivity = 3.0f;
constexpr Vec4 kShade{0.05f, 0.06f, 0.08f, 0.6f};
constexpr Vec4 kHealthRed{0.85f, 0.2f, 0.2f, 1.0f};
constexpr Vec4 kFuelBlue{0.3f, 0.6f, 1.0f, 1.0f};
constexpr Vec4 kHitRed{0.9f, 0.05f, 0.05f, 1.0f};
constexpr Vec4 kHealGreen{0.2f, 0.9f, 0.3f, 1.0f};
constexpr Vec4 kCalmDot{1.0f, 0.85f, 0.4f, 1.0f};
constexpr Vec4 kVignette{0.6f, 0.0f, 0.0f, 0.45f};
constexpr const char* kControls =
    "W A S D  move      mouse  look\n"
    "left button  fire      right button  aim\n"
    "Space  jump (hold in the air: jetpack)\n"
    "Shift  sprint      C  crouch\n"
    "1 to 6 or the wheel  weapons\n"
    "E or a tap  use      Tab  pause\n"
    "Esc  free the pointer, to click the map";

// The lookup happens when this is called and not when the handle is used, so the component has to
// be on the object already.
template <class T>
engine::Handle<T> handleOf(engine::SceneObject& o) {
  return engine::Handle<T>(o.getComponent<T>());
}

// Pins an element by its own corner to the same corner of its parent, `at` away from it.
engine::SceneObject& pin(engine::SceneObject& element, Vec2 corner, Vec2 at) {
  // The offset counts from the corner, with x to the right and y upwards. Elements at the top
  // therefore take a negative y and those at the right a negative x, as the frame counter does
  // with {-kMargin, -20}.
  kit::pin(element, corner).setLocalPosition({at.x, at.y, 0.0f});
  return element;
}

// A list whose entries stack from its top (or from its left) inside a rectangle pinned to a corner.
engine::SceneObject& stack(engine::Scene& scene, std::string name, engine::SceneObject& parent, Vec2 corner,
                           Vec2 at, Vec2 size, bool horizontal = false) {
  engine::SceneObject& list = group(scene, std::move(name), &parent);
  list.addComponent<engine::UiRect>().size = size;
  pin(list, corner, at);
  // The layout group gets its spacing and direction here but no entries. Those come later from the
  // manager that is given the list's handle.
  auto& layout = list.addComponent<game::HudLayoutGroup>();
  layout.spacing = kListSpacing;
  layout.horizontal = horizontal;
  return list;
}

// Finds or builds the plain text toast. The notification list and the win messages both use it, so
// a change here shows in both.
engine::Handle<engine::SceneObject> notificationTemplate(engine::Resources& resources) {
  if (auto existing = resources.loadTemplate("Hud/Notification")) return existing;
  engine::SceneObject& t = resources.addTemplate("Hud/Notification", "Notification");
  t.addComponent<engine::UiRect>().size = kToastSize;
  auto& text = t.addComponent<engine::TextLabel>();
  text.color = engine::kWhite;
  text.alignment = engine::TextAlignment::MiddleLeft;
  auto& toast = t.addComponent<game::NotificationToast>();
  toast.textContent = engine::Handle<engine::TextLabel>(&text);
  toast.canvasGroup = engine::Handle<game::FadeGroup>(&t.addComponent<game::FadeGroup>());
  return t.handle();
}

}  // namespace

// Makes one template for each text. The text is part of the path, so "Done" is kept under
// "Hud/WinMessage/Done"; asking for it again returns the same template, and a different text
// cannot replace it.
engine::Handle<engine::SceneObject> winMessageTemplate(engine::Scene& scene, std::string message) {
  engine::Resources& resources = scene.engine().resources();
  const std::string path = "Hud/WinMessage/" + message;
  if (auto existing = resources.loadTemplate(path)) return existing;
  engine::SceneObject& t = resources.addTemplate(path, "WinMessage");
  auto& display = t.addComponent<game::DisplayMessage>();
  // The text is moved away here, so the path has to be made from it before this line.
  display.message = std::move(message);
  display.messagePrefab = notificationTemplate(resources);
  return t.handle();
}

namespace {

// Title and counter share one line. The title is a label on the toast itself, set to the left, and
// the counter is a label on a child of the same size, set to the right, so the two stand at
// opposite ends of a box 500 wide.
engine::Handle<engine::SceneObject> objectiveTemplate(engine::Resources& resources) {
  if (auto existing = resources.loadTemplate("Hud/Objective")) return existing;
  engine::SceneObject& t = resources.addTemplate("Hud/Objective", "Objective");
  t.addComponent<engine::UiRect>().size = kToastSize;
  auto& toast = t.addComponent<game::ObjectiveToast>();
  auto& title = t.addComponent<engine::TextLabel>();
  title.color = engine::kWhite;
  title.alignment = engine::TextAlignment::MiddleLeft;
  toast.titleTextContent = engine::Handle<engine::TextLabel>(&title);
  // The child is made in the resources' template scene, so that it belongs to the template and not
  // to the level being built.
  engine::SceneObject& counterText = resources.templateScene().createObject("Counter", &t);
  counterText.addComponent<engine::UiRect>().size = kToastSize;
  auto& count = counterText.addComponent<engine::TextLabel>();
  count.color = engine::kWhite;
  count.alignment = engine::TextAlignment::MiddleRight;
  toast.counterTextContent = engine::Handle<engine::TextLabel>(&count);
  toast.canvasGroup = engine::Handle<game::FadeGroup>(&t.addComponent<game::FadeGroup>());
  return t.handle();
}

// A marker hangs from the top edge of the strip: the compass lowers it by half the strip's height.
engine::SceneObject& compassMarker(engine::Resources& resources, const char* path) {
  // No lookup is made here. Both callers try the same path first and come here when nothing is
  // found, then add what sets their marker apart: a letter or a dot.
  engine::SceneObject& t = resources.addTemplate(path, "CompassMarker");
  auto& rect = t.addComponent<engine::UiRect>();
  rect.size = kCompassMarkerSize;
  // With both anchors on one point the marker keeps its own size and does not stretch with the
  // strip.
  rect.anchorMin = rect.anchorMax = Vec2(0.5f, 1.0f);
  t.addComponent<game::CompassMarker>().canvasGroup =
      engine::Handle<game::FadeGroup>(&t.addComponent<game::FadeGroup>());
  return t;
}

// The label gets no text here. The letter is the textDirection of each CompassElement that
// counters() makes, so one template serves all four directions.
engine::Handle<engine::SceneObject> compassDirectionTemplate(engine::Resources& resources) {
  if (auto existing = resources.loadTemplate(kCompassDirectionPath)) return existing;
  engine::SceneObject& t = compassMarker(resources, kCompassDirectionPath);
  // compassMarker has just added this component, which is why the result is used without a check.
  auto& marker = *t.getComponent<game::CompassMarker>();
  marker.isDirection = true;
  auto& text = t.addComponent<engine::TextLabel>();
  text.color = engine::kWhite;
  text.fontSize = kCompassFontSize;
  text.alignment = engine::TextAlignment::MiddleCenter;
  marker.textContent = engine::Handle<engine::TextLabel>(&text);
  return t.handle();
}

}  // namespace

// The enemy's marker is an image where the directions have a label, and it is given two colours, a
// calm one and an alternative. isDirection is not set here, unlike in the template for the
// letters.
engine::Handle<engine::SceneObject> compassEnemyMarker(engine::Resources& resources) {
  if (auto existing = resources.loadTemplate(kCompassEnemyPath)) return existing;
  engine::SceneObject& t = compassMarker(resources, kCompassEnemyPath);
  // Replaces the 40 by 30 that compassMarker has set. The anchor at the strip's top edge stays as
  // it was.
  t.getComponent<engine::UiRect>()->size = kCompassDotSize;
  auto& marker = *t.getComponent<game::CompassMarker>();
  auto& dot = t.addComponent<engine::Image>();
  marker.mainImage = engine::Handle<engine::Image>(&dot);
  marker.defaultColor = toColor(kCalmDot);
  marker.altColor = toColor(kHitRed);
  return t.handle();
}

namespace {

// One weapon slot: a shaded box with the slot's key number and the ammunition bar along its foot.
engine::Handle<engine::SceneObject> ammoCounterTemplate(engine::Resources& resources) {
  if (auto existing = resources.loadTemplate("Hud/AmmoCounter")) return existing;
  // The kit's panel and label helpers need a scene to create children in. Passing the template
  // scene keeps the icon, the number and the bars together with the template.
  engine::Scene& scene = resources.templateScene();
  engine::SceneObject& t = resources.addTemplate("Hud/AmmoCounter", "AmmoCounter");
  auto& rect = t.addComponent<engine::UiRect>();
  rect.size = kAmmoCounterSize;
  rect.anchorMin = rect.anchorMax = rect.pivot = edge::kLeft;  // the slots line up from the list's left
  t.addComponent<engine::Image>().color = toColor(kShade);
  auto& counter = t.addComponent<game::AmmoCounter>();
  counter.canvasGroup = engine::Handle<game::FadeGroup>(&t.addComponent<game::FadeGroup>());
  engine::SceneObject& icon = panel(scene, "WeaponIcon", t, {0.0f, 6.0f}, {40.0f, 28.0f}, Vec4(1.0f));
  counter.weaponImage = handleOf<engine::Image>(icon);
  engine::SceneObject& index = label(scene, "WeaponIndex", t, {-30.0f, 14.0f}, {30.0f, 24.0f}, "", 18);
  counter.weaponIndexText = handleOf<engine::TextLabel>(index);
  // Back and fill share one place and size, and the back is made first so that the fill covers it.
  // The bar is centred 20 below the slot's middle and is 8 high, so it runs from -24 to -16,
  // inside a slot whose foot is at -28.
  engine::SceneObject& back = panel(scene, "AmmoBack", t, {0.0f, -20.0f}, kAmmoFillSize, kShade);
  engine::SceneObject& fill = panel(scene, "AmmoFill", t, {0.0f, -20.0f}, kAmmoFillSize, Vec4(1.0f));
  // The fill is cut along its length, so the bar can shorten while its rectangle stays 80 by 8.
  fill.getComponent<engine::Image>()->fillMethod = engine::FillMethod::Horizontal;
  counter.ammoFillImage = handleOf<engine::Image>(fill);
  // The background colours are set here and the foreground ones are left at the component's
  // defaults. The jetpack gauge sets both.
  auto& colours = t.addComponent<game::FillBarColorChange>();
  colours.foregroundImage = handleOf<engine::Image>(fill);
  colours.backgroundImage = handleOf<engine::Image>(back);
  colours.defaultBackgroundColor = toColor(kShade);
  colours.flashBackgroundColorEmpty = toColor(kHitRed);
  counter.FillBarColorChange = engine::Handle<game::FillBarColorChange>(&colours);
  return t.handle();
}

// Labels and strip are made at the origin and then moved by pin, because their final offsets count
// from an edge of the screen. Both labels start empty, and the component added to the same object
// is given the label to write into.
void counters(engine::Scene& scene, engine::SceneObject& hud) {
  engine::SceneObject& enemies =
      pin(label(scene, "EnemyCounter", hud, {}, kHudLabelSize, ""), edge::kTopLeft, {kMargin, -20.0f});
  enemies.addComponent<game::EnemyCounter>().enemiesText = handleOf<engine::TextLabel>(enemies);
  engine::SceneObject& fps =
      pin(label(scene, "FramerateCounter", hud, {}, kHudLabelSize, ""), edge::kTopRight, {-kMargin, -20.0f});
  // The box is 300 wide and pinned by its right corner. Text set to the left would begin 300 units
  // in from the margin, not end at it.
  fps.getComponent<engine::TextLabel>()->alignment = engine::TextAlignment::MiddleRight;
  fps.addComponent<game::FramerateCounter>().uiText = handleOf<engine::TextLabel>(fps);

  engine::SceneObject& strip =
      pin(panel(scene, "CompassStrip", hud, {}, kCompassSize, kShade), edge::kTop, {0.0f, -22.0f});
  auto& compass = strip.addComponent<game::Compass>();
  compass.compasRect = handleOf<engine::UiRect>(strip);
  // The four directions are compass elements far out in the world, so they keep their bearing.
  const auto marker = compassDirectionTemplate(scene.engine().resources());
  // North is +z and east is +x. At 10000 units, walking 100 units sideways turns a bearing by only
  // about 0.57 degrees, so the letters hardly shift as the player moves.
  const struct {
    const char* text;
    engine::Vec3 at;
  } directions[] = {{"N", {0.0f, 0.0f, kDirectionDistance}},
                    {"E", {kDirectionDistance, 0.0f, 0.0f}},
                    {"S", {0.0f, 0.0f, -kDirectionDistance}},
                    {"W", {-kDirectionDistance, 0.0f, 0.0f}}};
  for (const auto& d : directions) {
    // These stand at the scene's root with world positions, not under the canvas, since the
    // compass needs a place in the world for each.
    engine::SceneObject& o = group(scene, std::string("Compass") + d.text, nullptr, d.at);
    auto& element = o.addComponent<game::CompassElement>();
    element.compassMarkerPrefab = marker;
    element.textDirection = d.text;
  }
}

// Sets up three lists in the same manner: a stack pinned to the screen, and a manager on the HUD
// object that holds its handle. The first two managers also get templates for their entries. The
// message manager gets none, because each DisplayMessage brings its own messagePrefab.
void lists(engine::Scene& scene, engine::SceneObject& hud) {
  engine::Resources& resources = scene.engine().resources();
  engine::SceneObject& notifications =
      stack(scene, "NotificationPanel", hud, edge::kTopLeft, {kMargin, -90.0f}, kToastSize);
  auto& notices = hud.addComponent<game::NotificationHUDManager>();
  notices.notificationPanel = notifications.handle();
  notices.notificationPrefab = notificationTemplate(resources);

  engine::SceneObject& objectives =
      stack(scene, "ObjectivePanel", hud, edge::kTopRight, {-kMargin, -90.0f}, kToastSize);
  auto& list = hud.addComponent<game::ObjectiveHUDManger>();
  list.objectivePanel = objectives.handle();
  list.primaryObjectivePrefab = objectiveTemplate(resources);
  // Both kinds of objective share one template and look alike. A separate look for the secondary
  // ones needs a template with a path of its own.
  list.secondaryObjectivePrefab = list.primaryObjectivePrefab;

  engine::SceneObject& messages =
      stack(scene, "DisplayMessageRect", hud, edge::kMiddle, {0.0f, 200.0f}, kToastSize);
  hud.addComponent<game::DisplayMessageManager>().DisplayMessageRect = messages.handle();
}

void playerGauges(engine::Scene& scene, engine::SceneObject& hud) {
  engine::Resources& resources = scene.engine().resources();
  engine::SceneObject& bar = pin(panel(scene, "PlayerHealthBar", hud, {}, kHealthBarSize, kShade),
                                 edge::kBottomLeft, {kMargin, kMargin});
  // The fill is a child of the bar with the bar's full size, so the shaded panel behind it shows
  // only where the fill is cut back.
  engine::SceneObject& fill = panel(scene, "PlayerHealthFill", bar, {0.0f, 0.0f}, kHealthBarSize, kHealthRed);
  fill.getComponent<engine::Image>()->fillMethod = engine::FillMethod::Horizontal;
  bar.addComponent<game::PlayerHealthBar>().healthFillImage = handleOf<engine::Image>(fill);

  // Stands 10 to the right of the health bar, at 30 + 300 + 10 = 340. The icon is 28 high and the
  // bar 24, so starting 2 lower puts both middles on one line: 28 + 14 = 42 and 30 + 12 = 42.
  engine::SceneObject& stance = pin(panel(scene, "Stance", hud, {}, kStanceSize, Vec4(1.0f)),
                                    edge::kBottomLeft, {kMargin + kHealthBarSize.x + 10.0f, kMargin - 2.0f});
  auto& icon = stance.addComponent<game::StanceHUD>();
  icon.stanceImage = handleOf<engine::Image>(stance);
  icon.standingSprite = sprite(resources, kStandingPicture, kStanceSize);
  icon.crouchingSprite = sprite(resources, kCrouchingPicture, kStanceSize);

  // The gauge's group switches off while the jetpack is locked, so the counter sits on its parent.
  engine::SceneObject& jetpack = group(scene, "JetpackCounter", &hud);
  // Sits 8 above the health bar's top edge, at 30 + 24 + 8 = 62 from the bottom. It follows if the
  // bar's height is changed.
  engine::SceneObject& gauge = pin(panel(scene, "JetpackGauge", jetpack, {}, kJetpackSize, kShade),
                                   edge::kBottomLeft, {kMargin, kMargin + kHealthBarSize.y + 8.0f});
  engine::SceneObject& fuel = panel(scene, "JetpackFill", gauge, {0.0f, 0.0f}, kJetpackSize, kFuelBlue);
  fuel.getComponent<engine::Image>()->fillMethod = engine::FillMethod::Horizontal;
  auto& counter = jetpack.addComponent<game::JetpackCounter>();
  counter.jetpackFillImage = handleOf<engine::Image>(fuel);
  counter.mainCanvasGroup = engine::Handle<game::FadeGroup>(&gauge.addComponent<game::FadeGroup>());
  // The gauge panel is itself the background that flashes when the tank is empty, and the fuel
  // image is the foreground, so both pictures belong to the part that is hidden with the gauge.
  auto& colours = gauge.addComponent<game::FillBarColorChange>();
  colours.foregroundImage = handleOf<engine::Image>(fuel);
  colours.defaultForegroundColor = toColor(kFuelBlue);
  colours.flashForegroundColorFull = engine::kWhite;
  colours.backgroundImage = handleOf<engine::Image>(gauge);
  colours.defaultBackgroundColor = toColor(kShade);
  colours.flashBackgroundColorEmpty = toColor(kHitRed);
  counter.fillBarColorChange = engine::Handle<game::FillBarColorChange>(&colours);

  // Each slot is counted with its gap, (90 + 6) * 6 = 576, which is one gap more than six slots in
  // a row take up. The constant sets this width and nothing else here; it is not passed to the
  // weapon manager.
  const Vec2 row{(kAmmoCounterSize.x + kListSpacing) * kSlotsShown, kAmmoCounterSize.y};
  engine::SceneObject& slots = stack(scene, "AmmosPanel", hud, edge::kBottom, {0.0f, kMargin}, row, true);
  auto& weapons = hud.addComponent<game::WeaponHUDManager>();
  weapons.ammosPanel = slots.handle();
  weapons.ammoCounterPrefab = ammoCounterTemplate(resources);
}

void feedback(engine::Scene& scene, engine::SceneObject& hud) {
  engine::SceneObject& flash = panel(scene, "FeedbackFlash", hud, {0.0f, 0.0f}, kFullScreen, kHitRed);
  auto& flashGroup = flash.addComponent<game::FadeGroup>();
  // The panel itself is opaque red over the whole screen, so the group has to start at zero or the
  // view would be covered from the first frame.
  flashGroup.alpha = 0.0f;
  engine::SceneObject& vignette = panel(scene, "CriticalVignette", hud, {0.0f, 0.0f}, kFullScreen, kVignette);
  auto& vignetteGroup = vignette.addComponent<game::FadeGroup>();
  vignetteGroup.alpha = 0.0f;
  // The component gets one image but two groups: the flash has its colour set for damage or
  // healing, while the vignette keeps the colour it was made with.
  auto& hits = hud.addComponent<game::FeedbackFlashHUD>();
  hits.flashImage = handleOf<engine::Image>(flash);
  hits.flashCanvasGroup = engine::Handle<game::FadeGroup>(&flashGroup);
  hits.vignetteCanvasGroup = engine::Handle<game::FadeGroup>(&vignetteGroup);
  hits.damageFlashColor = toColor(kHitRed);
  hits.healFlashColor = toColor(kHealGreen);
  // The flash stays well below full strength, so the player can still see through it when he is
  // hit.
  hits.damageFlashMaxAlpha = 0.35f;
  hits.damageFlashDuration = 0.4f;

  // Made after the two full-screen panels, so that a flash does not cover the aim mark.
  engine::SceneObject& mark =
      panel(scene, "Crosshair", hud, {0.0f, 0.0f}, kCrosshairSize, {1.0f, 1.0f, 1.0f, 0.9f});
  mark.addComponent<game::CrosshairManager>().crosshairImage = handleOf<engine::Image>(mark);
}

// A menu button that flips a setting, its caption showing the setting's state.
engine::Handle<game::HudToggle> toggleButton(engine::Scene& scene, engine::SceneObject& menu,
                                             const char* name, const std::string& caption, float y) {
  // The caption says off before the setting's real state is known. It is corrected when the toggle
  // reports a change.
  engine::SceneObject& b = button(scene, name, menu, {0.0f, y}, kMenuButtonSize, caption + ": off");
  auto& toggle = b.addComponent<game::HudToggle>();
  const engine::Handle<game::HudToggle> handle(&toggle);
  // A click flips the toggle and leaves the caption alone. The subscription below writes the
  // caption, so it also follows a change that does not come from a click.
  b.getComponent<engine::Button>()->addClickHandler([handle] {
    if (game::HudToggle* t = handle.get()) t->setIsOn(!t->isOn());
  });
  // This relies on the kit's button naming its label after itself with " Text" added, as in
  // "ShadowsToggle Text". The child is used without a check, so the two names have to match.
  const auto text = handleOf<engine::TextLabel>(*b.findChild(b.name() + " Text"));
  // The caption is captured as a copy. The parameter is a reference to a temporary string made
  // from the caller's literal, which is gone by the time the toggle changes.
  toggle.onValueChanged.subscribe(toggle, [text, caption](bool on) {
    if (engine::TextLabel* l = text.get()) l->setText(caption + (on ? ": on" : ": off"));
  });
  return handle;
}

// Builds the menu and the controls sheet as neighbours on the canvas and gives their handles to
// the manager. Resume, Controls and Back do not show or hide anything themselves but call the
// manager, which keeps that decision in one place.
void pauseMenu(engine::Scene& scene, engine::SceneObject& hud) {
  // The menu and the controls sheet it opens hold the pointer while they are shown.
  engine::SceneObject& menu = sheet(scene, "PauseMenu", hud, {0.0f, 0.0f}, kMenuSize);
  menu.addComponent<engine::Modal>();
  auto& manager = hud.addComponent<game::InGameMenuManager>();
  manager.menuRoot = menu.handle();
  label(scene, "PauseTitle", menu, {0.0f, 230.0f}, kHudLabelSize, "<b>Paused</b>", 36)
      .getComponent<engine::TextLabel>()
      ->alignment = engine::TextAlignment::MiddleCenter;

  label(scene, "SensitivityLabel", menu, {0.0f, 170.0f}, {320.0f, 30.0f}, "Look sensitivity", 22)
      .getComponent<engine::TextLabel>()
      ->alignment = engine::TextAlignment::MiddleCenter;
  engine::Slider& sensitivity = kit::slider(scene, "LookSensitivity", menu, {0.0f, 140.0f}, kSliderSize);
  // The range is set here but no value; the manager gets the slider's handle on the next line.
  sensitivity.setRange(kMinSensitivity, kMaxSensitivity);
  manager.lookSensitivitySlider = engine::Handle<engine::Slider>(&sensitivity);

  // The three rows are 60 apart and the buttons 52 high, which leaves a gap of 8 between them.
  manager.shadowsToggle = toggleButton(scene, menu, "ShadowsToggle", "Shadows", 70.0f);
  manager.invincibilityToggle = toggleButton(scene, menu, "InvincibilityToggle", "Invincible", 10.0f);
  manager.framerateToggle = toggleButton(scene, menu, "FramerateToggle", "Frame counter", -50.0f);

  // One handle is copied into the handlers of all three buttons below. Each asks it for the
  // manager when clicked and does nothing if the manager is gone.
  const engine::Handle<game::InGameMenuManager> self(&manager);
  button(scene, "ControlsButton", menu, {0.0f, -120.0f}, kMenuButtonSize, "Controls")
      .getComponent<engine::Button>()
      ->addClickHandler([self] {
        if (game::InGameMenuManager* m = self.get()) m->OnShowControlButtonClicked(true);
      });
  button(scene, "CloseMenu", menu, {0.0f, -190.0f}, kMenuButtonSize, "Resume")
      .getComponent<engine::Button>()
      ->addClickHandler([self] {
        if (game::InGameMenuManager* m = self.get()) m->ClosePauseMenu();
      });

  // It has the menu's place and size and is made after it, so it lies over the menu. At 0.95 its
  // shade is nearly opaque, which keeps the menu from showing through the text.
  engine::SceneObject& controlSheet =
      sheet(scene, "ControlSheet", hud, {0.0f, 0.0f}, kMenuSize, {0.05f, 0.06f, 0.08f, 0.95f});
  controlSheet.addComponent<engine::Modal>();
  label(scene, "ControlText", controlSheet, {0.0f, 40.0f}, {640.0f, 400.0f}, kControls, 24)
      .getComponent<engine::TextLabel>()
      ->alignment = engine::TextAlignment::MiddleCenter;
  button(scene, "CloseControls", controlSheet, {0.0f, -220.0f}, kMenuButtonSize, "Back")
      .getComponent<engine::Button>()
      ->addClickHandler([self] {
        if (game::InGameMenuManager* m = self.get()) m->OnShowControlButtonClicked(false);
      });
  // The sheet is hidden once its text and button are in place. The menu is not switched off in
  // this function; its handle goes to the manager as menuRoot.
  controlSheet.setActive(false);
  manager.controlImage = controlSheet.handle();
}

}  // namespace

// The order of these calls is the order of drawing. Feedback goes first so that its full-screen
// panels lie beneath the counters and gauges, and the pause menu goes last so that nothing covers
// it. The canvas object is returned with the managers on it, so a caller can reach them there.
engine::SceneObject& templateHud(engine::Scene& scene) {
  engine::SceneObject& hud = canvas(scene, "HudCanvas");
  feedback(scene, hud);
  counters(scene, hud);
  lists(scene, hud);
  playerGauges(scene, hud);
  pauseMenu(scene, hud);
  return hud;
}

}  // namespace scenes::kit
