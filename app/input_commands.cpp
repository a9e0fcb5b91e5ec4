/*
 * Registers script commands that stand in for a player's hands, and a text field for printed
 * objects. Each command is a pair of functions: one judges the parsed words alone, the other acts
 * on the engine and counts on those words having been accepted. In both, an empty string means
 * success and anything else is the error line. The acting half works through the scripted input or
 * the UI service, found by way of the runner's engine. A tap also leaves its name with an engine
 * system that later prints where the press went.
 */
#include "app/input_commands.h"

#include <fmt/format.h>

#include "app/options.h"
#include "app/script_runner.h"
#include "engine/camera/camera.h"
#include "engine/core/quoted.h"
#include "engine/engine.h"
#include "engine/input/input.h"
#include "engine/input/scripted_input.h"
#include "engine/scene/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/text_label.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_service.h"

namespace app {

namespace {

constexpr const char* kDown = "down";
constexpr const char* kUp = "up";
// Far enough off any screen for a press outside it, near enough that a camera's ray stays finite.
constexpr float kPointerReach = 100'000.0f;
// Keys drive an axis to 1 and a mouse moves it by pixels; ten thousand is past both.
constexpr float kAxisReach = 10'000.0f;

// The shape is the wording of the expected arguments, so a `press` with one word gives "press
// takes X Y". An empty result means the count is right and the arguments may be indexed.
std::string argCount(const ScriptLine& line, std::size_t count, const char* shape) {
  if (line.args.size() != count) return fmt::format("{} takes {}", line.command, shape);
  return {};
}

// Names may hold spaces: the name is everything after the command word.
std::string nameOf(const ScriptLine& line) {
  std::string name;
  for (const std::string& word : line.args) name += (name.empty() ? "" : " ") + word;
  return name;
}

// Axis names hold spaces ("Mouse X"): the value is the last word.
std::string axisNameOf(const ScriptLine& line) {
  // Needs at least one argument, which the command's check makes sure of before calling this. For
  // `axis Mouse X 3` the arguments are Mouse, X and 3: the loop adds X at i = 1 and stops at i =
  // 2, leaving "Mouse X".
  std::string name = line.args[0];
  for (std::size_t i = 1; i + 1 < line.args.size(); ++i) name += " " + line.args[i];
  return name;
}

std::string needsName(const ScriptLine& line) {
  return line.args.empty() ? fmt::format("{} takes NAME", line.command) : std::string();
}

// Leaves `problem` alone when the input is found, so a caller can return `problem` as its result
// either way.
engine::ScriptedInput* source(ScriptRunner& runner, std::string& problem) {
  engine::ScriptedInput* scripted = engine::scriptedInput(runner.engine());
  if (scripted == nullptr) problem = "no scripted input is installed";
  return scripted;
}

engine::SceneObject* findActive(ScriptRunner& runner, const std::string& name, std::string& problem) {
  engine::Scene* scene = runner.engine().activeScene();
  if (scene == nullptr) {
    problem = "no scene is running";
    return nullptr;
  }
  engine::SceneObject* object = scene->findObject(name);
  if (object == nullptr) problem = fmt::format("no active object named {}", engine::quoted(name));
  return object;
}

// Says, as the press of each tap goes down, who took it: printed in the input phase of the frame after
// the `tap` line, once the UI has placed the press.
class TapReports : public engine::EngineSystem {
 public:
  // Holds the stream by reference, so the stream must outlive the engine system that prints to it.
  explicit TapReports(std::ostream& out) : out_(out) {}
  void expect(std::string name) { waiting_.push_back(std::move(name)); }
  void onInput(engine::Engine& engine) override {
    if (waiting_.empty()) return;
    // The names are taken out before printing, so each tap is reported once. A moved-from vector
    // has no promised contents, hence the explicit clear.
    const std::vector<std::string> names = std::move(waiting_);
    waiting_.clear();
    const engine::UiService* ui = engine.system<engine::UiService>();
    const engine::UiService::TakenPress* press = nullptr;
    if (ui != nullptr) {
      for (const auto& taken : ui->pressesThisFrame()) {
        // The list may hold presses of other pointers; only the primary one counts, and if it has
        // several the last is kept.
        if (taken.pointerId == engine::kMousePointerId) press = &taken;
      }
    }
    for (const std::string& name : names) {
      out_ << "tap " << name << ": ";
      // No press at all is told apart from a press with no element: the first means the tap never
      // went down, the second that no UI element took it.
      if (press == nullptr) {
        out_ << "no press went down (the pointer was held)\n";
      } else if (const engine::SceneObject* element = press->element.get()) {
        out_ << "the press went to " << engine::quoted(element->name()) << '\n';
      } else {
        out_ << "the press went to the world\n";
      }
    }
  }

 private:
  std::ostream& out_;
  std::vector<std::string> waiting_;
};

// The reporting system is added by the first tap and found again by later ones, so a run without
// taps never carries it and names gather in one list.
TapReports& tapReports(ScriptRunner& runner) {
  if (auto* reports = runner.engine().system<TapReports>()) return *reports;
  return runner.engine().addSystem(std::make_unique<TapReports>(runner.out()));
}

std::string tap(ScriptRunner& runner, const ScriptLine& line) {
  std::string problem;
  engine::ScriptedInput* input = source(runner, problem);
  if (input == nullptr) return problem;
  const std::string name = nameOf(line);
  engine::SceneObject* object = findActive(runner, name, problem);
  if (object == nullptr) return problem;
  // The point is worked out before anything is queued, so a target that cannot be touched fails
  // the command without leaving a press or a pending report behind.
  const std::optional<engine::Vec2> point = tapPoint(*object, problem);
  if (!point) return fmt::format("tap {}: {}", engine::quoted(name), problem);
  input->tap(*point);
  tapReports(runner).expect(name);
  return {};
}

std::string press(ScriptRunner& runner, const ScriptLine& line) {
  std::string problem;
  engine::ScriptedInput* input = source(runner, problem);
  if (input == nullptr) return problem;
  // The pointer moves before the button goes down, so the press lands at the new place. Both
  // dereferences rest on the command's check, which parsed the same two words within bounds.
  input->movePointer({*parseReal(line.args[0]), *parseReal(line.args[1])});
  input->pressPointer();
  return {};
}

std::string click(ScriptRunner& runner, const ScriptLine& line) {
  std::string problem;
  const std::string name = nameOf(line);
  engine::SceneObject* object = findActive(runner, name, problem);
  if (object == nullptr) return problem;
  // The button must sit on the named object itself; neither parents nor children are searched
  // here.
  engine::Button* button = object->getComponent<engine::Button>();
  if (button == nullptr) return fmt::format("click {}: it has no button", engine::quoted(name));
  engine::UiService* ui = runner.engine().system<engine::UiService>();
  if (ui == nullptr) return "no UI is installed";
  ui->queueClick(*button);
  return {};
}

}  // namespace

std::optional<engine::Vec2> tapPoint(const engine::SceneObject& object, std::string& problem) {
  const auto* rect = object.getComponent<engine::UiRect>();
  const engine::Canvas* canvas = rect != nullptr ? rect->canvas() : nullptr;
  // An element with no canvas counts as a screen element. One on a canvas in the world falls
  // through to the camera path below, since its place on the screen depends on the view.
  if (rect != nullptr && (canvas == nullptr || !canvas->inWorld())) {
    if (!rect->onScreen()) {
      problem = "it is off the screen";
      return std::nullopt;
    }
    return rect->screenRect().center();
  }
  const engine::Camera* camera = engine::findMainCamera(object.scene());
  if (camera == nullptr) {
    problem = "no camera is enabled";
    return std::nullopt;
  }
  const engine::Vec3 point = camera->worldToScreenPoint(object.position());
  // z is the depth in front of the camera. A point at or behind the camera's plane has no place on
  // the screen to touch, so its x and y must not be used.
  if (point.z <= 0.0f) {
    problem = "it is behind the main camera";
    return std::nullopt;
  }
  return engine::Vec2(point);
}

void installInputCommands(ScriptRunner& runner) {
  runner.addCommand("tap", needsName, tap);
  runner.addCommand(
      "press",
      [](const ScriptLine& l) {
        if (auto e = argCount(l, 2, "X Y"); !e.empty()) return e;
        // Both ends are included: 100000 passes and 100001 does not. The text must also be a
        // number as a whole, so "12px" is refused.
        if (!parseReal(l.args[0], -kPointerReach, kPointerReach) ||
            !parseReal(l.args[1], -kPointerReach, kPointerReach)) {
          return fmt::format("press: not a screen point within {} pixels: {} {}", kPointerReach,
                             engine::quoted(l.args[0]), engine::quoted(l.args[1]));
        }
        return std::string();
      },
      press);
  runner.addCommand(
      "release", [](const ScriptLine& l) { return argCount(l, 0, "nothing"); },
      [](ScriptRunner& r, const ScriptLine&) {
        std::string problem;
        // When the input exists `problem` is still empty, so the one return below covers success
        // and failure.
        if (engine::ScriptedInput* input = source(r, problem)) input->releasePointer();
        return problem;
      });
  runner.addCommand(
      "key",
      [](const ScriptLine& l) {
        if (auto e = argCount(l, 2, "NAME down|up"); !e.empty()) return e;
        // The name is resolved here as well as in the action, so a misspelt key is refused by the
        // check and the action can dereference its own lookup.
        if (!engine::keyFromName(l.args[0]))
          return fmt::format("key: unknown key: {}", engine::quoted(l.args[0]));
        if (l.args[1] != kDown && l.args[1] != kUp)
          return fmt::format("key: down or up, not {}", engine::quoted(l.args[1]));
        return std::string();
      },
      [](ScriptRunner& r, const ScriptLine& l) {
        std::string problem;
        if (engine::ScriptedInput* input = source(r, problem))
          input->setKey(*engine::keyFromName(l.args[0]), l.args[1] == kDown);
        return problem;
      });
  runner.addCommand(
      "axis",
      [](const ScriptLine& l) {
        // The count comes first because the name and the value are both taken out of the arguments
        // without further bounds checks.
        if (l.args.size() < 2) return std::string("axis takes NAME VALUE");
        // This check has no runner, so it can only ask about the default axes; the action asks the
        // running engine's input as well.
        if (!engine::isDefaultAxis(axisNameOf(l))) {
          return fmt::format("axis: unknown axis: {}", engine::quoted(axisNameOf(l)));
        }
        if (!parseReal(l.args.back(), -kAxisReach, kAxisReach)) {
          return fmt::format("axis: not a number from {} to {}: {}", -kAxisReach, kAxisReach,
                             engine::quoted(l.args.back()));
        }
        return std::string();
      },
      [](ScriptRunner& r, const ScriptLine& l) {
        const std::string name = axisNameOf(l);
        std::string problem;
        engine::ScriptedInput* input = source(r, problem);
        if (input == nullptr) return problem;
        const engine::Input* service = r.engine().system<engine::Input>();
        // An axis among the defaults may still be absent from this engine's input, so the name is
        // looked up again before it is driven.
        if (!service->hasAxis(name)) return fmt::format("axis: unknown axis: {}", engine::quoted(name));
        input->setAxis(name, *parseReal(l.args.back()));
        return std::string();
      });
  runner.addCommand("click", needsName, click);
  runner.addObjectField([](const engine::SceneObject& object, std::string& line) {
    if (const auto* label = object.getComponent<engine::TextLabel>())
      line += " text=" + engine::quoted(label->text);
  });
}

}  // namespace app
