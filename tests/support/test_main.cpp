#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/engine.h"

namespace {

constexpr const char* kShardVariable = "WAYRING_TEST_SHARD";
constexpr int kWholeSuiteTests = 32;

// WAYRING_TEST_SHARD=I/N keeps the I-th of N shards (0 <= I < N): the suites, whole, are dealt out to
// the shards in turn in the order they are registered. gtest's own sharding deals out single tests, so
// it would part the tests of every suite, the likeliest to lean on what one another leave behind; and
// runs of neighbouring suites would put the slow ones (the program's runs, the played scenes) together
// in one shard. A suite of more than kWholeSuiteTests tests (a table of every console or world, each a
// played scene) is dealt out in even runs of its tests instead, one after the other, so that no shard
// holds the whole of it: on its own it would outlast every other shard. With --gtest_shuffle a shard runs in
// an order of its own and prints its seed: the same variable with --gtest_random_seed=SEED repeats it. False,
// with a line saying why, for a value that is not a shard or beside a filter.
bool keepShard(const char* value) {
  int index = 0;
  int count = 0;
  char rest = 0;
  if (std::sscanf(value, "%d/%d%c", &index, &count, &rest) != 2 || count < 1 || index < 0 || index >= count) {
    std::fprintf(stderr, "%s=\"%s\": expected I/N with 0 <= I < N\n", kShardVariable, value);
    return false;
  }
  if (GTEST_FLAG_GET(filter) != "*") {
    std::fprintf(stderr, "%s chooses the tests itself: give it without --gtest_filter\n", kShardVariable);
    return false;
  }
  const testing::UnitTest& tests = *testing::UnitTest::GetInstance();
  std::string filter;
  const auto keep = [&filter](const std::string& pattern) {
    filter += (filter.empty() ? "" : ":") + pattern;
  };
  int dealt = 0;  // the suites and runs of a large suite's tests dealt out so far
  int kept = 0;
  for (int i = 0; i < tests.total_test_suite_count(); ++i) {
    const testing::TestSuite& suite = *tests.GetTestSuite(i);
    const int size = suite.total_test_count();
    if (size <= kWholeSuiteTests) {
      if (dealt++ % count == index) {
        keep(std::string(suite.name()) + ".*");
        ++kept;
      }
      continue;
    }
    const int runs = (size + kWholeSuiteTests - 1) / kWholeSuiteTests;
    for (int run = 0; run < runs; ++run) {
      if (dealt++ % count != index) continue;
      ++kept;
      for (int t = run * size / runs; t < (run + 1) * size / runs; ++t)
        keep(std::string(suite.name()) + "." + suite.GetTestInfo(t)->name());
    }
  }
  if (filter.empty()) filter = "-*";  // more shards than suites: this one has none
  GTEST_FLAG_SET(filter, filter);
  std::printf("Shard %d of %d: %d of the %d suites and runs of a large suite's tests\n", index, count, kept,
              dealt);
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  const char* shard = std::getenv(kShardVariable);
  if (shard != nullptr && !keepShard(shard)) return 2;
  // Every engine a test makes holds what it keeps between frames against a fresh answer, every frame.
  // A shard of the shuffled pass leaves that out: each of its tests has run with the checks in a process
  // of its own, and the pass is there for what one test leaves to another, which the checks do not see;
  // with them it costs three times as much.
  engine::Engine::setKeptChecksByDefault(shard == nullptr);
  return RUN_ALL_TESTS();
}
