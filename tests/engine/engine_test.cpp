#include "engine/engine.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/settings/settings_test_support.h"
#include "engine/settings/sqlite_settings.h"
#include "support/engine_fixture.h"

namespace engine {
namespace {

struct Clock : EngineSystem {};
struct Radio : EngineSystem {};
struct LoudRadio : Radio {};

class EngineTest : public testing::EngineFixture {};

// A service is found by its own type or a base, the first added winning; asking before it exists, and
// being told there is none, does not hide it once it is added.
TEST_F(EngineTest, ServicesAreFoundByTypeAsTheyAreAdded) {
  EXPECT_EQ(engine_.system<Radio>(), nullptr);
  EXPECT_EQ(engine_.system<Clock>(), nullptr);

  LoudRadio& loud = engine_.addSystem(std::make_unique<LoudRadio>());
  EXPECT_EQ(engine_.system<Radio>(), &loud) << "through its base, after a miss";
  EXPECT_EQ(engine_.system<LoudRadio>(), &loud);
  EXPECT_EQ(engine_.system<Clock>(), nullptr) << "still none";

  engine_.addSystem(std::make_unique<Radio>());
  Clock& clock = engine_.addSystem(std::make_unique<Clock>());
  EXPECT_EQ(engine_.system<Radio>(), &loud) << "the first added of a type wins";
  EXPECT_EQ(engine_.system<Clock>(), &clock);
  EXPECT_EQ(engine_.system<EngineSystem>(), &loud);
}

// The engine flushes the store at every frame's end and once more, patiently, at shutdown; a writer that
// holds the file's write lock for a few frames delays the keys, one that holds it to the end loses them,
// and the log says which.
class EngineOnAFileTest : public ::testing::Test {
 protected:
  EngineOnAFileTest() {
    auto opened = openSettingsFile(file_);
    EXPECT_EQ(opened.problem, "");
    engine_ = std::make_unique<Engine>(std::move(opened.store), std::make_unique<DesktopPermissions>());
    engine_->log().clearSinks();
    engine_->log().addSink([this](LogLevel, std::string_view text) { log_.emplace_back(text); });
    engine_->scenes().add("Empty", [](Scene&) {});
    engine_->loadScene("Empty");
  }
  void frames(int count) {
    for (int i = 0; i < count; ++i) engine_->frame(1.0f / 64.0f);
  }
  SettingsEntries onDisk() {
    auto reopened = openSettingsFile(file_);
    EXPECT_EQ(reopened.problem, "");
    return reopened.store->entries();
  }

  ScratchFolder folder_;
  std::filesystem::path file_ = folder_.file("settings.db");
  std::unique_ptr<Engine> engine_;
  std::vector<std::string> log_;
};

TEST_F(EngineOnAFileTest, KeysHeldUpByAnotherWriterLandOnceItLetsGo) {
  RawDatabase holder = openRawDatabase(file_);
  runSql(holder.get(), "BEGIN IMMEDIATE");
  engine_->settings().setString("LastPlanet", "5");
  frames(3);
  ASSERT_EQ(log_, (std::vector<std::string>{"Stored settings not saved yet: settings could not be saved: "
                                            "database is locked"}))
      << "said once, not every frame";
  runSql(holder.get(), "COMMIT");
  frames(1);
  engine_->shutdown();
  EXPECT_EQ(log_,
            (std::vector<std::string>{
                "Stored settings not saved yet: settings could not be saved: database is locked",
                "Stored settings not saved yet: settings could not be saved: database is locked (repeated 2 "
                "more times)"}))
      << "nothing said to be lost";
  EXPECT_TRUE(engine_->settings().unsaved().empty());
  EXPECT_EQ(onDisk(), (SettingsEntries{{"LastPlanet", "5"}}));
}

TEST_F(EngineOnAFileTest, KeysStillHeldUpAtShutdownAreReportedLost) {
  engine_->settings().setString("AsReset", "Vrai");
  frames(1);
  RawDatabase holder = openRawDatabase(file_);
  runSql(holder.get(), "BEGIN IMMEDIATE");
  engine_->settings().setString("LastPlanet", "5");
  engine_->settings().setInt("FindVexcore", 2);
  frames(1);
  engine_->shutdown();
  ASSERT_EQ(log_.size(), 2u);
  EXPECT_EQ(log_[1],
            "Stored settings lost: 2 keys (\"FindVexcore\", \"LastPlanet\") could not be saved: database is "
            "locked");
  EXPECT_EQ(engine_->settings().unsaved().keys, (std::vector<std::string>{"FindVexcore", "LastPlanet"}));
  holder.reset();
  EXPECT_EQ(onDisk(), (SettingsEntries{{"AsReset", "Vrai"}}));
}

}  // namespace
}  // namespace engine
