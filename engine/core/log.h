#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

// The game's debug log. Every line goes to every sink; the default sink writes to standard error, tests
// and the scenario runner add their own.
class Log {
 public:
  using Sink = std::function<void(LogLevel, std::string_view)>;

  Log();
  int addSink(Sink sink);
  void removeSink(int id);
  // Drops every sink, the standard-error one too.
  void clearSinks();

  // Whether a line written now reaches a sink at all. Lines made every frame only to be logged are
  // made only when one does.
  bool listened() const { return !sinks_->empty(); }

  void info(std::string_view text);
  void warning(std::string_view text);
  void error(std::string_view text);
  void write(LogLevel level, std::string_view text);

  // Content errors that may repeat every frame: the first is written, the repeats are counted and
  // reported once by flushRepeats() (at a scene change and on shutdown).
  void errorOnce(std::string_view text);
  void flushRepeats();

 private:
  using Sinks = std::vector<std::pair<int, Sink>>;
  // Replaced whole when a sink is added or removed, never changed in place: a line being written walks
  // the list it started with, so a sink may add or remove sinks. A list replaced while lines are being
  // written waits in `retired_` until the outermost one is done.
  void replaceSinks(std::shared_ptr<const Sinks> sinks);
  std::shared_ptr<const Sinks> sinks_ = std::make_shared<const Sinks>();
  std::vector<std::shared_ptr<const Sinks>> retired_;
  int writing_ = 0;
  int nextSink_ = 0;
  std::map<std::string, int, std::less<>> repeats_;
};

}  // namespace engine
