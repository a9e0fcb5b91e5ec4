#include "engine/core/log.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine {
namespace {

// A line goes to the sinks there were when it was written, whatever a sink does to the list meanwhile:
// one that takes itself off and puts another on still hears the line, the new one hears from the next
// line on, and a line a sink writes on its way through comes out whole within it.
TEST(LogTest, ALineReachesTheSinksItStartedWithWhatAnySinkChanges) {
  Log log;
  log.clearSinks();
  std::vector<std::string> heard;
  int first = -1;
  first = log.addSink([&](LogLevel, std::string_view text) {
    heard.push_back("first " + std::string(text));
    log.removeSink(first);
    log.addSink([&](LogLevel, std::string_view t) { heard.push_back("added " + std::string(t)); });
    log.info("from inside");
  });
  log.addSink([&](LogLevel, std::string_view text) { heard.push_back("second " + std::string(text)); });
  log.info("one");
  log.info("two");
  EXPECT_EQ(heard, (std::vector<std::string>{"first one", "second from inside", "added from inside",
                                             "second one", "second two", "added two"}));
  log.clearSinks();
  EXPECT_FALSE(log.listened());
}

}  // namespace
}  // namespace engine
