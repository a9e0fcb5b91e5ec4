// The folders of game/ stand on each other in one direction: a folder never includes one that stands on
// it. The build keeps the layers apart; this keeps the folders inside the game in order.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <optional>
#include <regex>
#include <string>
#include <string_view>
#include <vector>

#include "support/temp_dir.h"

namespace game {
namespace {

namespace fs = std::filesystem;

// A file in folder `from` may not include anything in `to`, unless it lies in `unless`.
struct Rule {
  std::string_view from;
  std::string_view to;
  std::string_view unless{};
};

constexpr Rule kRules[] = {
    // The gate every world shares includes none of what stands on it.
    {"game/gate/", "game/worlds/"},
    {"game/gate/", "game/story/"},
    {"game/gate/", "game/travel/"},
    {"game/gate/", "game/extras/"},
    {"game/gate/", "game/consoles/"},
    {"game/gate/", "game/autodial/"},
    {"game/gate/", "game/space/"},
    // The story keeps what the missions share; the missions live with their worlds.
    {"game/story/", "game/worlds/"},
    {"game/shared/", "game/", "game/shared/"},
    {"game/space/framework/", "game/space/level/"},
    {"game/enemies/", "game/player/"},
};

// The space framework's folders, each including only those before it.
constexpr std::array<std::string_view, 15> kFrameworkOrder = {
    "world", "modules", "visuals",  "gamestates", "input",   "damage", "vehicles", "effects",
    "hud",   "cameras", "spawning", "radar",      "weapons", "ai",     "controls"};

bool under(std::string_view path, std::string_view folder) {
  return path.substr(0, folder.size()) == folder;
}

std::vector<Rule> allRules() {
  std::vector<Rule> rules(std::begin(kRules), std::end(kRules));
  static const std::vector<std::string> folders = [] {
    std::vector<std::string> f;
    for (std::string_view name : kFrameworkOrder)
      f.push_back("game/space/framework/" + std::string(name) + "/");
    return f;
  }();
  for (std::size_t i = 0; i < folders.size(); ++i) {
    for (std::size_t j = i + 1; j < folders.size(); ++j) rules.push_back({folders[i], folders[j]});
  }
  return rules;
}

// The rule `line` of `file` (a path from the source root) breaks, or none: only an include of a game
// file counts.
std::optional<Rule> brokenRule(std::string_view file, const std::string& line) {
  static const std::regex kInclude(R"re(^\s*#\s*include\s*"(game/[^"]+)")re");
  std::smatch m;
  if (!std::regex_search(line, m, kInclude)) return std::nullopt;
  const std::string included = m[1];
  static const std::vector<Rule> rules = allRules();
  for (const Rule& rule : rules) {
    if (!under(file, rule.from) || !under(included, rule.to)) continue;
    if (!rule.unless.empty() && under(included, rule.unless)) continue;
    return rule;
  }
  return std::nullopt;
}

// Every include under root/game that breaks a rule, as "file:line: include (from may not include to)".
std::vector<std::string> brokenIncludes(const fs::path& root) {
  std::vector<std::string> broken;
  for (const auto& entry : fs::recursive_directory_iterator(root / "game")) {
    const std::string ext = entry.path().extension().string();
    if (!entry.is_regular_file() || (ext != ".h" && ext != ".cpp")) continue;
    const std::string file = fs::relative(entry.path(), root).generic_string();
    std::ifstream in(entry.path());
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
      if (const auto rule = brokenRule(file, line)) {
        broken.push_back(file + ":" + std::to_string(number) + ": " + line + " (" + std::string(rule->from) +
                         " may not include " + std::string(rule->to) + ")");
      }
    }
  }
  std::sort(broken.begin(), broken.end());
  return broken;
}

TEST(IncludeRules, EveryIncludeInTheGameRunsDown) {
  const fs::path root(WAYRING_SOURCE_DIR);
  ASSERT_TRUE(fs::is_directory(root / "game")) << root;
  for (const std::string& line : brokenIncludes(root)) ADD_FAILURE() << line;
}

TEST(IncludeRules, TheCheckerTellsAForbiddenIncludeFromAnAllowedOne) {
  struct Row {
    std::string_view file;
    std::string line;
    bool broken;
  };
  const Row rows[] = {
      {"game/gate/gate_row.h", R"(#include "game/worlds/home/home_gate_row.h")", true},
      {"game/gate/gate_row.h", R"(  #  include "game/space/level/space_velmor_gate.h")", true},
      {"game/gate/gate_row.h", R"(// #include "game/worlds/home/home_gate_row.h")", false},
      {"game/gate/gate_row.h", R"(#include "game/core/world_table.h")", false},
      {"game/worlds/home/story1.cpp", R"(#include "game/gate/gate_row.h")", false},
      {"game/story/typed_dialogue.h", R"(#include "game/worlds/snow/story2.h")", true},
      {"game/shared/scene_helpers.h", R"(#include "game/gate/world_gate_state.h")", true},
      {"game/shared/scene_helpers.h", R"(#include "game/shared/refs.h")", false},
      {"game/space/framework/damage/health_recharger.h", R"(#include "game/space/level/space_velmor_gate.h")",
       true},
      {"game/space/level/space_velmor_gate.h", R"(#include "game/space/framework/world/level_instance.h")",
       false},
      {"game/space/framework/world/floating_origin.cpp",
       R"(#include "game/space/framework/cameras/camera_entity.h")", true},
      {"game/space/framework/hud/loadout_manager.cpp",
       R"(#include "game/space/framework/cameras/camera_view.h")", true},
      {"game/space/framework/cameras/camera_view.cpp",
       R"(#include "game/space/framework/hud/loadout_manager.h")", false},
      {"game/space/framework/controls/mobile/touch.cpp", R"(#include "game/space/framework/ai/maneuvring.h")",
       false},
      {"game/enemies/ground/enemy_gun.cpp", R"(#include "game/player/controls/parkour_movement.h")", true},
      {"game/player/weapons/gun.cpp", R"(#include "game/enemies/ground/shooting_ai.h")", false},
  };
  for (const Row& row : rows) EXPECT_EQ(brokenRule(row.file, row.line).has_value(), row.broken) << row.line;
}

// A small tree with one include that runs back up, among allowed ones and a file that is no source.
TEST(IncludeRules, AForbiddenIncludeInATreeIsReportedByFileAndLine) {
  const fs::path root = engine::testing::uniqueTempDir("include-rules");
  fs::remove_all(root);
  const auto write = [&root](const std::string& file, const std::string& text) {
    fs::create_directories((root / file).parent_path());
    std::ofstream(root / file) << text;
  };
  write("game/gate/gate.h", "#pragma once\n#include \"game/core/world_table.h\"\n");
  write("game/gate/gate.cpp", "#include \"game/gate/gate.h\"\n\n#include \"game/travel/travel_trigger.h\"\n");
  write("game/worlds/home/home.cpp", "#include \"game/gate/gate.h\"\n");
  write("game/gate/notes.txt", "#include \"game/worlds/home/home.h\"\n");
  EXPECT_EQ(brokenIncludes(root),
            std::vector<std::string>{"game/gate/gate.cpp:3: #include \"game/travel/travel_trigger.h\" "
                                     "(game/gate/ may not include game/travel/)"});
  fs::remove_all(root);
}

}  // namespace
}  // namespace game
