// The game's folders and the engine's modules stand on each other in floors: a file includes only its own
// floor and those below, and a module's internal/ headers only from that module (and its tests). The
// build keeps the layers apart; this keeps the folders inside each in order.
#include <gtest/gtest.h>

#include <algorithm>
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

// Floors from the bottom up. An entry is a folder under the table's root, or a file's name without its
// extension for a file that stands in the root itself ("engine" for engine.h and engine.cpp); an entry
// whose folders stand on each other too has a table of its own.
struct Table;
struct Entry {
  std::string name;
  const Table* inner = nullptr;
};
struct Table {
  std::vector<std::vector<Entry>> floors;
};

// The space framework's folders, each including only those before it; the space level stands on them.
const Table kSpaceFloors = {{
    {{"framework/world"}},
    {{"framework/modules"}},
    {{"framework/visuals"}},
    {{"framework/gamestates"}},
    {{"framework/input"}},
    {{"framework/damage"}},
    {{"framework/vehicles"}},
    {{"framework/effects"}},
    {{"framework/hud"}},
    {{"framework/cameras"}},
    {{"framework/spawning"}},
    {{"framework/radar"}},
    {{"framework/weapons"}},
    {{"framework/ai"}},
    {{"framework/controls"}},
    {{"level"}},
}};

const Table kGameFloors = {{
    // Owned by no subsystem.
    {{"shared"}},
    // The game's vocabulary, the props, the combat template.
    {{"core"}, {"props"}, {"combat"}},
    // The gate every world shares, and the ground enemies (which include nothing of the player).
    {{"gate"}, {"enemies"}},
    // What stands on them: the story the missions share, the extras, travel, the planet list, the player.
    {{"story"}, {"extras"}, {"travel"}, {"autodial"}, {"player"}},
    // The worlds, the second-style consoles and the space wing.
    {{"worlds"}, {"consoles"}, {"space", &kSpaceFloors}},
}};

const Table kEngineFloors = {{
    {{"core"}},
    {{"settings"}, {"platform"}, {"media"}, {"scene"}},
    // engine.h: the engine and the base of its services.
    {{"engine"}},
    {{"input"}, {"physics"}, {"animation"}, {"audio"}, {"capture"}},
    {{"camera"}, {"navigation"}, {"video"}},
    // What the cameras draw and what the pointer meets on the screen.
    {{"render"}, {"ui"}},
    // What the program asks of a window and of the desktop, which the window's capture and sound serve.
    {{"window"}},
    // Beside engine.cpp: the media services wired together.
    {{"media_setup"}},
    // Loaded at run time; nothing of the engine's own library includes it.
    {{"desktop"}},
}};

struct Layer {
  std::string_view root;  // "game/"
  const Table* table;
};
const Layer kLayers[] = {{"game/", &kGameFloors}, {"engine/", &kEngineFloors}};

// Where `path` (relative to a table's root) stands in `table`: the floor and the entry.
struct Place {
  std::size_t floor;
  const Entry* entry;
};

std::optional<Place> placeOf(const Table& table, std::string_view path) {
  const bool inRoot = path.find('/') == std::string_view::npos;
  const std::string_view stem = path.substr(0, path.find('.'));
  for (std::size_t floor = 0; floor < table.floors.size(); ++floor) {
    for (const Entry& entry : table.floors[floor]) {
      const bool inFolder =
          path.size() > entry.name.size() && path.starts_with(entry.name) && path[entry.name.size()] == '/';
      const bool named = inRoot && stem == entry.name;
      if (inFolder || named) return Place{floor, &entry};
    }
  }
  return std::nullopt;
}

// Why `file` may not include `included` (both relative to the table's root, under `prefix`), or nothing.
std::optional<std::string> floorBroken(const Table& table, std::string prefix, std::string_view file,
                                       std::string_view included) {
  const auto from = placeOf(table, file);
  if (!from) return prefix + std::string(file) + " stands on no floor";
  const auto to = placeOf(table, included);
  if (!to) return prefix + std::string(included) + " stands on no floor";
  if (from->entry == to->entry) {
    if (from->entry->inner == nullptr) return std::nullopt;
    const std::size_t cut = from->entry->name.size() + 1;
    return floorBroken(*from->entry->inner, prefix + from->entry->name + "/", file.substr(cut),
                       included.substr(cut));
  }
  if (to->floor <= from->floor) return std::nullopt;
  return prefix + from->entry->name + " may not include " + prefix + to->entry->name + ", a floor above it";
}

// Why `line` of `file` (a path from the source root) breaks a rule, or nothing: only an include of a
// game or engine file counts, in either form.
std::optional<std::string> brokenRule(std::string_view file, const std::string& line) {
  static const std::regex kInclude(R"re(^\s*#\s*include\s*["<]((game|engine)/[^">]+)[">])re");
  std::smatch m;
  if (!std::regex_search(line, m, kInclude)) return std::nullopt;
  const std::string included = m[1];
  // Private headers: only their own module, and that module's tests, include them.
  if (const std::size_t cut = included.find("/internal/"); cut != std::string::npos) {
    const std::string owner = included.substr(0, cut + 1);
    if (!file.starts_with(owner) && !file.starts_with("tests/" + owner))
      return included.substr(0, cut) + "/internal/ is private to " + owner;
  }
  for (const Layer& layer : kLayers) {
    if (file.starts_with(layer.root) && included.starts_with(layer.root)) {
      return floorBroken(*layer.table, std::string(layer.root), file.substr(layer.root.size()),
                         std::string_view(included).substr(layer.root.size()));
    }
  }
  return std::nullopt;
}

// Every include under `root` that breaks a rule, as "file:line: include (why)": the floors in the game
// and the engine, the private headers from anywhere.
std::vector<std::string> brokenIncludes(const fs::path& root) {
  std::vector<std::string> broken;
  for (const char* top : {"engine", "game", "scenes", "app", "tests", "bench"}) {
    if (!fs::is_directory(root / top)) continue;
    for (const auto& entry : fs::recursive_directory_iterator(root / top)) {
      const std::string ext = entry.path().extension().string();
      if (!entry.is_regular_file() || (ext != ".h" && ext != ".cpp")) continue;
      const std::string file = fs::relative(entry.path(), root).generic_string();
      std::ifstream in(entry.path());
      std::string line;
      for (int number = 1; std::getline(in, line); ++number) {
        if (const auto why = brokenRule(file, line))
          broken.push_back(file + ":" + std::to_string(number) + ": " + line + " (" + *why + ")");
      }
    }
  }
  std::sort(broken.begin(), broken.end());
  return broken;
}

TEST(IncludeRules, NoIncludeInTheTreeRunsUpAFloorOrIntoAnotherModulesInternals) {
  const fs::path root(WAYRING_SOURCE_DIR);
  ASSERT_TRUE(fs::is_directory(root / "game")) << root;
  ASSERT_TRUE(fs::is_directory(root / "engine")) << root;
  for (const std::string& line : brokenIncludes(root)) ADD_FAILURE() << line;
}

TEST(IncludeRules, TheFloorsTellAForbiddenIncludeFromAnAllowedOne) {
  struct Row {
    std::string_view file;
    std::string line;
    bool broken;
  };
  const Row rows[] = {
      // The game: below, beside and above.
      {"game/core/world_table.h", R"(#include "game/gate/gate_row.h")", true},
      {"game/props/levers.cpp", R"(#include "game/worlds/home/story1.h")", true},
      {"game/gate/gate_row.h", R"(#include <game/worlds/home/story1.h>)", true},
      {"game/gate/gate_row.h", R"(#include "game/worlds/home/home_gate_row.h")", true},
      {"game/gate/gate_row.h", R"(  #  include "game/space/level/space_velmor_gate.h")", true},
      {"game/gate/gate_row.h", R"(// #include "game/worlds/home/home_gate_row.h")", false},
      {"game/gate/gate_row.h", R"(#include "game/core/world_table.h")", false},
      {"game/gate/gate_row.h", R"(#include <game/core/world_table.h>)", false},
      {"game/gate/glyph_entry.cpp", R"(#include "game/player/controls/mobile_player.h")", true},
      {"game/gate/glyph_entry.cpp", R"(#include "game/enemies/ground/shooting_ai.h")", false},
      {"game/extras/module_pickup.cpp", R"(#include "game/worlds/home/manage_wayring.h")", true},
      {"game/worlds/home/story1.cpp", R"(#include "game/gate/gate_row.h")", false},
      {"game/worlds/home/story1.cpp", R"(#include "game/worlds/snow/story2.h")", false},
      {"game/story/typed_dialogue.h", R"(#include "game/worlds/snow/story2.h")", true},
      {"game/shared/scene_helpers.h", R"(#include "game/gate/world_gate_state.h")", true},
      {"game/shared/scene_helpers.h", R"(#include "game/shared/refs.h")", false},
      {"game/enemies/ground/enemy_gun.cpp", R"(#include "game/player/controls/parkour_movement.h")", true},
      {"game/player/weapons/gun.cpp", R"(#include "game/enemies/ground/shooting_ai.h")", false},
      {"game/nowhere/thing.cpp", R"(#include "game/shared/refs.h")", true},
      // The space wing's own table.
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
      {"game/space/framework/ai/maneuvring.cpp", R"(#include "game/gate/gate_states.h")", false},
      // The engine: its modules, and the files beside engine.cpp.
      {"engine/core/math.cpp", R"(#include "engine/physics/physics_world.h")", true},
      {"engine/core/log.cpp", R"(#include "engine/scene/scene.h")", true},
      {"engine/scene/scene.cpp", R"(#include "engine/engine.h")", true},
      {"engine/engine.cpp", R"(#include "engine/scene/scene.h")", false},
      {"engine/audio/audio_clip.cpp", R"(#include "engine/video/video_player.h")", true},
      {"engine/video/video_player.h", R"(#include "engine/audio/sound_source.h")", false},
      {"engine/camera/camera.h", R"(#include <engine/ui/canvas.h>)", true},
      {"engine/render/sight.cpp", R"(#include "engine/desktop/scene_painter.h")", true},
      {"engine/window/window.h", R"(#include "engine/media_setup.h")", true},
      {"engine/media_setup.cpp", R"(#include "engine/window/window.h")", false},
      {"engine/desktop/ui_painter.cpp", R"(#include "engine/ui/canvas.h")", false},
      // Private headers.
      {"game/gate/glyph_entry.cpp", R"(#include "engine/physics/internal/bullet_world.h")", true},
      {"game/gate/glyph_entry.cpp", R"(#include "engine/physics/physics_world.h")", false},
      {"scenes/kit/scene_kit.cpp", R"(#include <engine/physics/internal/bullet_world.h>)", true},
      {"engine/navigation/navigation_world.cpp", R"(#include "engine/physics/internal/bullet_world.h")",
       true},
      {"engine/physics/physics_world.cpp", R"(#include "engine/physics/internal/bullet_world.h")", false},
      {"tests/engine/physics/internal/body_shape_test.cpp",
       R"(#include "engine/physics/internal/body_shape.h")", false},
      {"tests/game/gate/glyph_entry_test.cpp", R"(#include "engine/physics/internal/bullet_world.h")", true},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(brokenRule(row.file, row.line).has_value(), row.broken) << row.file << ": " << row.line;
  }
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
  write("engine/physics/internal/world.h", "#pragma once\n");
  write("engine/physics/world.cpp", "#include \"engine/physics/internal/world.h\"\n");
  write("scenes/kit/kit.cpp", "#include \"engine/physics/internal/world.h\"\n");
  EXPECT_EQ(brokenIncludes(root),
            (std::vector<std::string>{"game/gate/gate.cpp:3: #include \"game/travel/travel_trigger.h\" "
                                      "(game/gate may not include game/travel, a floor above it)",
                                      "scenes/kit/kit.cpp:1: #include \"engine/physics/internal/world.h\" "
                                      "(engine/physics/internal/ is private to engine/physics/)"}));
  fs::remove_all(root);
}

}  // namespace
}  // namespace game
