#include "app/script_runner.h"

#include <fmt/format.h>

#include <sstream>
#include <variant>

#include "app/options.h"
#include "engine/core/quoted.h"
#include "engine/engine.h"

namespace app {

namespace {

constexpr std::int32_t kIntMin = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t kIntMax = std::numeric_limits<std::int32_t>::max();
// `seconds` runs frames until enough game time has passed; with the clock stopped (time scale 0) it
// gives up after this many frames per requested frame's worth, rather than running forever.
constexpr double kSecondsFrameAllowance = 4;
constexpr double kSecondsFrameSlack = 1000;
// Editors on some systems start a UTF-8 file with this mark; it is no part of the first line.
constexpr std::string_view kByteOrderMark = "\xef\xbb\xbf";

std::vector<std::string> splitWords(const std::string& text) {
  std::vector<std::string> words;
  std::istringstream in(text);
  for (std::string w; in >> w;) words.push_back(w);
  return words;
}

// The text after the first `skip` words, with the single separating space removed and the rest intact.
std::string textAfterWords(const std::string& text, int skip) {
  std::size_t pos = 0;
  for (int i = 0; i < skip; ++i) {
    pos = text.find_first_not_of(" \t", pos);
    if (pos == std::string::npos) return {};
    pos = text.find_first_of(" \t", pos);
    if (pos == std::string::npos) return {};
  }
  return pos < text.size() ? text.substr(pos + 1) : std::string();
}

// `load NAME`: the name is all the text after the command word (scene names may hold spaces).
std::string sceneNameOf(const ScriptLine& line) {
  return line.textAfterFirstArg.empty() ? line.args[0] : line.args[0] + " " + line.textAfterFirstArg;
}

std::string expectArgs(const ScriptLine& line, std::size_t count, const char* shape) {
  if (line.args.size() != count) return fmt::format("{} takes {}", line.command, shape);
  return {};
}

}  // namespace

class ScriptRunner::SceneAnnouncer : public engine::EngineSystem {
 public:
  explicit SceneAnnouncer(std::ostream& out) : out_(out) {}
  void onSceneStarting(engine::Engine&, engine::Scene& scene) override {
    out_ << "scene: " << scene.name() << '\n';
  }

 private:
  std::ostream& out_;
};

ScriptRunner::ScriptRunner(std::ostream& out, std::string firstScene, float frameTime, SceneCheck sceneExists)
    : printed_(std::make_shared<Printed>(out)), firstScene_(std::move(firstScene)), frameTime_(frameTime) {
  addCommand(
      "set",
      [](const ScriptLine& l) { return l.args.empty() ? std::string("set takes KEY TEXT") : std::string(); },
      [](ScriptRunner& r, const ScriptLine& l) {
        r.engine().settings().setString(l.args[0], l.textAfterFirstArg);
        return std::string();
      });
  addCommand(
      "seti",
      [](const ScriptLine& l) {
        if (auto e = expectArgs(l, 2, "KEY N"); !e.empty()) return e;
        auto n = parseWhole(l.args[1]);
        if (!n || *n < kIntMin || *n > kIntMax)
          return fmt::format("seti: not a 32-bit integer: {}", engine::quoted(l.args[1]));
        return std::string();
      },
      [](ScriptRunner& r, const ScriptLine& l) {
        r.engine().settings().setInt(l.args[0], static_cast<std::int32_t>(*parseWhole(l.args[1])));
        return std::string();
      });
  addCommand(
      "frames",
      [](const ScriptLine& l) {
        if (auto e = expectArgs(l, 1, "N"); !e.empty()) return e;
        return parseWhole(l.args[0], 0, kMaxRunFrames)
                   ? std::string()
                   : fmt::format("frames: not a whole number from 0 to {}: {}", kMaxRunFrames,
                                 engine::quoted(l.args[0]));
      },
      [](ScriptRunner& r, const ScriptLine& l) {
        r.runFrames(*parseWhole(l.args[0]));
        return std::string();
      });
  addCommand(
      "seconds",
      [](const ScriptLine& l) {
        if (auto e = expectArgs(l, 1, "S"); !e.empty()) return e;
        return parseReal(l.args[0], 0.0f, kMaxRunSeconds)
                   ? std::string()
                   : fmt::format("seconds: not a number of seconds from 0 to {}: {}", kMaxRunSeconds,
                                 engine::quoted(l.args[0]));
      },
      [](ScriptRunner& r, const ScriptLine& l) {
        r.runSeconds(*parseReal(l.args[0]));
        return std::string();
      });
  addCommand(
      "load",
      [sceneExists = std::move(sceneExists)](const ScriptLine& l) {
        if (l.args.empty()) return std::string("load takes a scene name");
        const std::string name = sceneNameOf(l);
        return sceneExists(name) ? std::string()
                                 : fmt::format("load: no scene named {}", engine::quoted(name));
      },
      [](ScriptRunner& r, const ScriptLine& l) {
        const std::string name = sceneNameOf(l);
        if (!r.engine().scenes().contains(name))
          return fmt::format("load: no scene named {}", engine::quoted(name));
        r.startIn(name);
        return std::string();
      });
  addCommand(
      "print",
      [this](const ScriptLine& l) {
        if (l.args.empty()) return std::string("print takes settings, scene, object NAME or view NAME");
        const std::string& what = l.args[0];
        if ((what == "settings" || what == "scene") && l.args.size() == 1) return std::string();
        if ((what == "object" || printForms_.contains(what)) && l.args.size() >= 2) return std::string();
        return fmt::format("print: unknown form: {}", engine::quoted(what));
      },
      [](ScriptRunner& r, const ScriptLine& l) {
        const std::string& what = l.args[0];
        if (auto form = r.printForms_.find(what); form != r.printForms_.end()) {
          return form->second(r, l.textAfterFirstArg);
        }
        if (what == "settings") {
          for (const auto& [key, value] : r.engine().settings().entries()) {
            r.out() << "setting " << key << '=';
            std::visit([&](const auto& v) { r.out() << v; }, value);
            r.out() << '\n';
          }
        } else if (what == "scene") {
          engine::Scene* scene = r.engine().activeScene();
          r.out() << "scene " << (scene != nullptr ? scene->name() : std::string("(none)")) << '\n';
        } else {
          // Object names may hold spaces: the name is all the text after "object".
          const std::string name = l.textAfterFirstArg;
          engine::Scene* scene = r.engine().activeScene();
          engine::SceneObject* object = scene != nullptr ? scene->findAny(name) : nullptr;
          if (object == nullptr) {
            r.out() << "object " << name << " missing\n";
          } else {
            r.out() << r.describeObject(*object) << '\n';
          }
        }
        return std::string();
      });
  installScriptExtensions(*this);
}

ScriptRunner::~ScriptRunner() {
  out_.flush();  // what is held goes out before whatever the caller prints next
}

namespace {
// Printed text is handed on at the end of each script line, or sooner once this much has gathered.
constexpr std::size_t kHandOnAt = 1 << 16;
}  // namespace

void ScriptRunner::Printed::line(std::string_view head, std::string_view text) {
  pending_.append(head);
  pending_.append(text);
  pending_.push_back('\n');
  if (pending_.size() >= kHandOnAt) handOn();
}

ScriptRunner::Printed::int_type ScriptRunner::Printed::overflow(int_type ch) {
  if (traits_type::eq_int_type(ch, traits_type::eof())) return traits_type::not_eof(ch);
  pending_.push_back(traits_type::to_char_type(ch));
  if (pending_.size() >= kHandOnAt) handOn();
  return ch;
}

std::streamsize ScriptRunner::Printed::xsputn(const char* text, std::streamsize count) {
  pending_.append(text, static_cast<std::size_t>(count));
  if (pending_.size() >= kHandOnAt) handOn();
  return count;
}

int ScriptRunner::Printed::sync() {
  handOn();
  target_.flush();
  return target_ ? 0 : -1;
}

void ScriptRunner::Printed::handOn() {
  if (pending_.empty()) return;
  target_.write(pending_.data(), static_cast<std::streamsize>(pending_.size()));
  pending_.clear();
}

void ScriptRunner::addCommand(std::string name, Check check, Action action) {
  commands_[std::move(name)] = Command{std::move(check), std::move(action)};
}

void ScriptRunner::addObjectField(ObjectField field) {
  objectFields_.push_back(std::move(field));
}

void ScriptRunner::addPrintForm(std::string word, PrintForm form) {
  printForms_[std::move(word)] = std::move(form);
}

std::optional<std::string> ScriptRunner::load(std::istream& script) {
  lines_.clear();
  std::string text;
  for (int number = 1; std::getline(script, text); ++number) {
    if (number == 1 && text.starts_with(kByteOrderMark)) text.erase(0, kByteOrderMark.size());
    // A lone CR would hide the commands after it in one line, and a CR before the LF would end up in the
    // text of `set`; either way the script is not what it looks like in an editor.
    if (text.find('\r') != std::string::npos) {
      return fmt::format("line {}: a carriage return (CR) in the line; scripts end their lines with LF alone",
                         number);
    }
    const std::size_t hash = text.find('#');
    // A comment runs to the end of the line, except inside the free text of `set`.
    std::vector<std::string> words = splitWords(text.substr(0, hash));
    ScriptLine line;
    line.number = number;
    line.command = words.empty() ? std::string() : words[0];
    if (line.command == "set") {
      // set KEY TEXT: the text is stored as written, '#' and control bytes included.
      words = splitWords(text);
      line.textAfterFirstArg = textAfterWords(text, 2);
    } else {
      line.textAfterFirstArg = textAfterWords(text.substr(0, hash), 2);
      while (!line.textAfterFirstArg.empty() &&
             (line.textAfterFirstArg.back() == ' ' || line.textAfterFirstArg.back() == '\t')) {
        line.textAfterFirstArg.pop_back();
      }
    }
    const std::string_view outsideText = std::string_view(text).substr(
        0, text.size() - (line.command == "set" ? line.textAfterFirstArg.size() : 0));
    if (const std::size_t control = engine::findControlByte(outsideText); control != std::string::npos) {
      return fmt::format("line {}: control byte 0x{:02x} outside the text of set", number,
                         static_cast<unsigned char>(text[control]));
    }
    if (words.empty()) continue;
    line.args.assign(words.begin() + 1, words.end());
    auto command = commands_.find(line.command);
    if (command == commands_.end()) {
      return fmt::format("line {}: unknown command: {}", number, engine::quoted(line.command));
    }
    if (std::string problem = command->second.check(line); !problem.empty()) {
      return fmt::format("line {}: {}", number, problem);
    }
    lines_.push_back(std::move(line));
  }
  return std::nullopt;
}

void ScriptRunner::attach(engine::Engine& engine) {
  engine_ = &engine;
  engine.log().clearSinks();
  // The sink holds what the runner prints through, not the runner: the engine may log on its way down
  // after the runner is gone, and those lines are handed on when the sink goes.
  engine.log().addSink(
      [printed = printed_](engine::LogLevel, std::string_view text) { printed->line("log: ", text); });
  engine.addSystem(std::make_unique<SceneAnnouncer>(out_));
}

std::optional<std::string> ScriptRunner::run() {
  for (const ScriptLine& line : lines_) {
    std::string problem = commands_.at(line.command).action(*this, line);
    out_.flush();
    if (!problem.empty()) return fmt::format("line {}: {}", line.number, problem);
    if (stopped()) {
      return fmt::format("line {}: interrupted; the rest of the script did not run", line.number);
    }
  }
  return std::nullopt;
}

void ScriptRunner::startIn(const std::string& scene) {
  started_ = true;
  engine_->loadScene(scene);
}

void ScriptRunner::ensureStarted() {
  if (started_) return;
  started_ = true;
  engine_->loadScene(firstScene_);
}

void ScriptRunner::runFrames(long count) {
  ensureStarted();
  for (long i = 0; i < count && !stopped(); ++i) engine_->frame(frameTime_);
}

void ScriptRunner::runSeconds(float seconds) {
  ensureStarted();
  const double target = engine_->time().time + static_cast<double>(seconds);
  // In double: the frame count of a long wait in short frames need not fit a float, nor always a long.
  const double limit =
      static_cast<double>(seconds) / frameTime_ * kSecondsFrameAllowance + kSecondsFrameSlack;
  for (double i = 0; i < limit && engine_->time().time < target && !stopped(); ++i) {
    engine_->frame(frameTime_);
  }
}

std::string ScriptRunner::formatNumber(float value) {
  if (value == 0.0f) return "0";  // no "-0"
  return fmt::format("{}", value);
}

std::string ScriptRunner::describeObject(const engine::SceneObject& object) const {
  const engine::Vec3 p = object.localPosition();
  std::string line =
      fmt::format("object {} active={} pos=({},{},{})", object.name(), object.activeInHierarchy() ? 1 : 0,
                  formatNumber(p.x), formatNumber(p.y), formatNumber(p.z));
  for (const auto& field : objectFields_) field(object, line);
  return line;
}

}  // namespace app
