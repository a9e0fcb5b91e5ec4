#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/engine.h"

namespace {

constexpr const char* kShardVariable = "WAYRING_TEST_SHARD";

// WAYRING_TEST_SHARD=I/N keeps the I-th of N shards (0 <= I < N): the suites, whole, are dealt out to
// the shards in turn in the order they are registered. gtest's own sharding deals out single tests, so
// it would part the tests of every suite, the likeliest to lean on what one another leave behind; and
// runs of neighbouring suites would put the slow ones (the program's runs, the played scenes) together
// in one shard. With --gtest_shuffle a shard runs in an order of its own and prints its seed: the same
// variable with --gtest_random_seed=SEED repeats it. False, with a line saying why, for a value that is
// not a shard or beside a filter.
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
  int suites = 0;
  for (int i = index; i < tests.total_test_suite_count(); i += count) {
    filter += std::string(filter.empty() ? "" : ":") + tests.GetTestSuite(i)->name() + ".*";
    ++suites;
  }
  if (filter.empty()) filter = "-*";  // more shards than suites: this one has none
  GTEST_FLAG_SET(filter, filter);
  std::printf("Shard %d of %d: %d of the %d suites\n", index, count, suites, tests.total_test_suite_count());
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  if (const char* shard = std::getenv(kShardVariable); shard != nullptr && !keepShard(shard)) return 2;
  // Every engine a test makes holds what it keeps between frames against a fresh answer, every frame.
  engine::Engine::setKeptChecksByDefault(true);
  return RUN_ALL_TESTS();
}
