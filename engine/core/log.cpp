/*
 * Hands a line to the sinks in the order they were added. The level calls and the counted repeats
 * all end in write(), which walks the list current when it began, while adding or removing a sink
 * swaps in a changed copy. Nothing here locks, so calls must not overlap between threads.
 */
#include "engine/core/log.h"

#include <fmt/format.h>
#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

namespace engine {

namespace {
spdlog::logger& stderrLogger() {
  // Made once for the whole program: spdlog registers the name and throws if a second logger asks
  // for it.
  static std::shared_ptr<spdlog::logger> logger = [] {
    auto made = spdlog::stderr_color_st("wayring");
    made->set_pattern("[%l] %v");
    return made;
  }();
  return *logger;
}
}  // namespace

Log::Log() {
  addSink([](LogLevel level, std::string_view text) {
    switch (level) {
      case LogLevel::Info:
        stderrLogger().info("{}", text);
        break;
      case LogLevel::Warning:
        stderrLogger().warn("{}", text);
        break;
      case LogLevel::Error:
        stderrLogger().error("{}", text);
        break;
    }
  });
}

int Log::addSink(Sink sink) {
  auto more = std::make_shared<Sinks>(*sinks_);
  more->emplace_back(nextSink_, std::move(sink));
  replaceSinks(std::move(more));
  // Ids only grow, so a removed sink's id is not handed out again.
  return nextSink_++;
}

void Log::removeSink(int id) {
  auto fewer = std::make_shared<Sinks>(*sinks_);
  std::erase_if(*fewer, [id](const auto& entry) { return entry.first == id; });
  replaceSinks(std::move(fewer));
}

void Log::clearSinks() {
  replaceSinks(std::make_shared<const Sinks>());
}

void Log::replaceSinks(std::shared_ptr<const Sinks> sinks) {
  if (writing_ > 0) retired_.push_back(std::move(sinks_));
  sinks_ = std::move(sinks);
}

void Log::info(std::string_view text) {
  write(LogLevel::Info, text);
}
void Log::warning(std::string_view text) {
  write(LogLevel::Warning, text);
}
void Log::error(std::string_view text) {
  write(LogLevel::Error, text);
}

void Log::write(LogLevel level, std::string_view text) {
  struct Writing {
    Log& log;
    explicit Writing(Log& l) : log(l) { ++log.writing_; }
    // Runs even when a sink throws. A sink that logs raises the count to 2, and its inner return
    // to 1 frees nothing.
    ~Writing() {
      if (--log.writing_ == 0) log.retired_.clear();
    }
  } writing(*this);
  const Sinks& sinks = *sinks_;  // stays alive in retired_ if a sink replaces the list
  for (const auto& entry : sinks) entry.second(level, text);
}

void Log::errorOnce(std::string_view text) {
  auto it = repeats_.find(text);
  if (it != repeats_.end()) {
    ++it->second;
    return;
  }
  // Recorded before it is written, so a sink reporting the same text again is counted instead of
  // recursing.
  repeats_.emplace(std::string(text), 0);
  error(text);
}

void Log::flushRepeats() {
  // Taken out first, since a sink may call errorOnce() during the loop. Five equal reports give
  // one line at once and "repeated 4 more times" here.
  auto pending = std::move(repeats_);
  repeats_.clear();
  for (const auto& [text, count] : pending) {
    if (count > 0) error(fmt::format("{} (repeated {} more times)", text, count));
  }
}

}  // namespace engine
