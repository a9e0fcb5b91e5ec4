#pragma once

#include <functional>
#include <istream>
#include <map>
#include <memory>
#include <optional>
#include <ostream>
#include <streambuf>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Engine;
class SceneObject;
}  // namespace engine

namespace app {

// One command line of a scenario script: the command word, the words after it, and the raw text after
// the command word and its first argument (for `set KEY TEXT`, where TEXT keeps its spaces).
struct ScriptLine {
  int number = 0;
  std::string command;
  std::vector<std::string> args;
  std::string textAfterFirstArg;
};

// Drives the game headless from a script, one command a line, `#` starting a comment. Every log line is
// printed as `log: TEXT` and every scene load as `scene: NAME`. The game starts (its first scene is
// loaded) when the first `frames` or `seconds` runs, so the lines before it can seed the store.
class ScriptRunner {
 public:
  // A check made when the script is read (empty when the line is fine), and the action.
  using Check = std::function<std::string(const ScriptLine&)>;
  using Action = std::function<std::string(ScriptRunner&, const ScriptLine&)>;
  // Appends ` key=value` fields to a `print object` line.
  using ObjectField = std::function<void(const engine::SceneObject&, std::string& line)>;

  // Whether a scene of that name is registered, asked while the script is checked.
  using SceneCheck = std::function<bool(std::string_view)>;

  // Commands and scene names are known from construction, so a script is checked before any engine or
  // store exists.
  ScriptRunner(std::ostream& out, std::string firstScene, float frameTime, SceneCheck sceneExists);
  ~ScriptRunner();

  void addCommand(std::string name, Check check, Action action);
  void addObjectField(ObjectField field);
  // A further form of `print`: `print WORD NAME` calls the action with the name (all the text after WORD).
  using PrintForm = std::function<std::string(ScriptRunner&, const std::string& name)>;
  void addPrintForm(std::string word, PrintForm form);

  // Reads the whole script; a bad line gives "line N: what is wrong".
  std::optional<std::string> load(std::istream& script);
  // Takes over the engine's log (lines print as `log: TEXT`) and announces its scene loads.
  void attach(engine::Engine& engine);
  // Runs what was loaded; a failing command gives "line N: what went wrong".
  std::optional<std::string> run();
  // Asked before every frame: once it answers yes the run stops where it is, and run() says on which
  // line. Nothing stops a run by default.
  using StopCheck = std::function<bool()>;
  void stopWhen(StopCheck check) { stopWhen_ = std::move(check); }
  bool stopped() const { return stopWhen_ && stopWhen_(); }

  engine::Engine& engine() { return *engine_; }
  std::ostream& out() { return out_; }
  float frameTime() const { return frameTime_; }
  void ensureStarted();
  // Loads a scene now; the game counts as started (the first scene is then never loaded).
  void startIn(const std::string& scene);
  void runFrames(long count);
  void runSeconds(float seconds);
  std::string describeObject(const engine::SceneObject& object) const;

  // The shortest text that reads back to the same float: 36, -0.69, -14.83792.
  static std::string formatNumber(float value);

 private:
  struct Command {
    Check check;
    Action action;
  };
  class SceneAnnouncer;
  // What the run prints, held until the script line ends (or a good deal has gathered) and handed on in
  // one piece: a frame of a busy fight prints dozens of log lines. Everything the runner prints goes
  // through it, so the order is kept.
  class Printed final : public std::streambuf {
   public:
    explicit Printed(std::ostream& target) : target_(target) {}
    ~Printed() override { handOn(); }
    // A line in three pieces, without the stream's own checks.
    void line(std::string_view head, std::string_view text);

   protected:
    int_type overflow(int_type ch) override;
    std::streamsize xsputn(const char* text, std::streamsize count) override;
    int sync() override;

   private:
    void handOn();
    std::ostream& target_;
    std::string pending_;
  };

  engine::Engine* engine_ = nullptr;
  // Shared with the log sink: the engine may log on its way down after the runner is gone.
  std::shared_ptr<Printed> printed_;
  std::ostream out_{printed_.get()};
  std::string firstScene_;
  float frameTime_;
  bool started_ = false;
  std::map<std::string, Command> commands_;
  std::vector<ObjectField> objectFields_;
  std::map<std::string, PrintForm, std::less<>> printForms_;
  std::vector<ScriptLine> lines_;
  StopCheck stopWhen_;
};

// Adds the commands and `print object` fields of the platform services (input, UI, media).
void installScriptExtensions(ScriptRunner& runner);

}  // namespace app
