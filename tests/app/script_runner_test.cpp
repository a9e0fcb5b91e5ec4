/*
 * Runs the program on script text and checks the exit code, the printed output, the error text and
 * whether a settings file is left on disk. The ProgramTest cases go through runScript or run and
 * then read out_ and err_, which hold the latest run only; the settings_ file carries state from
 * one run to the next within a test. Two later cases build a ScriptRunner by hand, calling load,
 * attach and run in that order on an engine with memory settings and an empty scene, to check
 * stopping and the order of output. The last case checks number formatting alone.
 */
#include "app/script_runner.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/run_game.h"
#include "engine/core/quoted.h"
#include "engine/engine.h"
#include "engine/settings/memory_settings.h"
#include "engine/settings/sqlite_settings.h"
#include "program_fixture.h"

namespace app {
namespace {

// The first print settings adds nothing to the output, because the store is still empty when it
// runs. An object that does not exist is reported as missing in the output and is no error, so the
// exit code stays kExitOk.
TEST_F(ProgramTest, FreshLaunchScriptShowsTheRouterAndTheHomeWorld) {
  ASSERT_EQ(runScript("print settings\n"
                      "set LastPlanet 5   # a comment\n"
                      "frames 1\n"
                      "print scene\n"
                      "print object Tutorial\n"
                      "print object Nowhere\n"),
            kExitOk)
      << err_.str();
  // The whole output is compared, so one more or one fewer log line from the start-up scene or the
  // home world fails this test.
  EXPECT_EQ(out_.str(),
            "scene: Startup\n"
            "log: Faux\n"
            "log: J'ai reset\n"
            "log: 0\n"
            "scene: Ancient_Egypt_U5\n"
            "log: dans egypte Vrai\n"
            "log: dans egypte2 Vrai\n"
            "log: Je suis la\n"  // the wave mission's start
            "scene Ancient_Egypt_U5\n"
            "object Tutorial active=1 pos=(0,-31,0)\n"
            "object Nowhere missing\n");
}

TEST_F(ProgramTest, SeededStoreRoutesAndPersistsAcrossRuns) {
  // Only the one space after the key separates it from its value, and the rest of the line is kept
  // as it is: "set Spaced  two  words " stores " two  words ", with the second space in front and
  // the one at the end.
  ASSERT_EQ(
      runScript("set AsReset Vrai\nset LastPlanet 6\nseti FindVexcore 2\nset Spaced  two  words \nframes 2\n"
                "print settings\n"),
      kExitOk);
  // With AsReset and LastPlanet seeded, the start-up scene leads to the desert and not to the
  // world a fresh store gives.
  EXPECT_NE(out_.str().find("scene: Ravok_Desert\n"), std::string::npos);
  EXPECT_NE(out_.str().find("setting FindVexcore=2\n"), std::string::npos);
  EXPECT_NE(out_.str().find("setting Spaced= two  words \n"), std::string::npos) << out_.str();
  // This run has no frames line, so no scene plays and what is printed can only come from the file
  // the first run left.
  ASSERT_EQ(runScript("print settings\n"), kExitOk);
  // The seeded keys came back from the file, among what the desert world wrote itself, sorted.
  std::vector<std::string> lines;
  std::istringstream printed(out_.str());
  for (std::string line; std::getline(printed, line);) lines.push_back(line);
  EXPECT_TRUE(std::is_sorted(lines.begin(), lines.end()));
  // Invortex is not set by the script above, so finding it shows that a key written by the game
  // during the frames is saved along with the seeded ones.
  for (const char* seeded : {"setting AsReset=Vrai", "setting FindVexcore=2", "setting LastPlanet=6",
                             "setting Spaced= two  words ", "setting Invortex=true"}) {
    EXPECT_NE(std::find(lines.begin(), lines.end(), seeded), lines.end()) << seeded;
  }
}

TEST_F(ProgramTest, BadLinesAndOptionsFailWithExitTwoAndWriteNothing) {
  const std::pair<const char*, const char*> badScripts[] = {
      {"set A B\nfly away\n", R"(line 2: unknown command: "fly")"},
      {"frames\n", "line 1: frames takes N"},
      {"# c\nframes -1\n", R"(line 2: frames: not a whole number from 0 to 5184000: "-1")"},
      {"seti K 1.5\n", R"(line 1: seti: not a 32-bit integer: "1.5")"},
      {"seti K 99999999999\n", R"(line 1: seti: not a 32-bit integer: "99999999999")"},
      {"seconds soon\n", R"(line 1: seconds: not a number of seconds from 0 to 86400: "soon")"},
      {"print everything\n", R"(line 1: print: unknown form: "everything")"},
      // Numbers out of range, and names that only the registry or the input can know, are found while the
      // script is checked: the lines before them have not run and written the store.
      {"seconds 3e38\n", R"(line 1: seconds: not a number of seconds from 0 to 86400: "3e38")"},
      {"seconds 86400.01\n", R"(line 1: seconds: not a number of seconds from 0 to 86400: "86400.01")"},
      {"frames 5184001\n", R"(line 1: frames: not a whole number from 0 to 5184000: "5184001")"},
      {"press 1e6 0\n", R"(line 1: press: not a screen point within 100000 pixels: "1e6" "0")"},
      {"axis Mouse X 1e9\n", R"(line 1: axis: not a number from -10000 to 10000: "1e9")"},
      {"set A B\nframes 1\nload Nowhere\n", R"(line 3: load: no scene named "Nowhere")"},
      {"set A B\nframes 1\naxis Throttle 1\n", R"(line 3: axis: unknown axis: "Throttle")"},
  };
  // The scripts share one settings path and none may create it, so the single check at the end of
  // the test covers all of them.
  for (const auto& [script, message] : badScripts) {
    EXPECT_EQ(runScript(script), kExitUsage) << script;
    EXPECT_NE(err_.str().find(message), std::string::npos) << err_.str();
    EXPECT_TRUE(out_.str().empty());
  }
  // A value that is absent, not a number, zero or nan is refused, as is an unknown option. nan
  // needs care in the parser, since any ordered comparison with it is false and a plain "less than
  // or equal to 0" test would let it through.
  const std::vector<std::vector<std::string>> badOptions = {
      {"--frames"}, {"--frames", "ten"}, {"--frame-time", "0"}, {"--frame-time", "nan"},
      {"--wat"},    {"--settings"}};
  for (const auto& args : badOptions) {
    std::vector<std::string> withStore = args;
    // The store goes in front so that a bad option which lacks its value stays last. Put behind,
    // "--settings" could be taken as the value of "--frames".
    withStore.insert(withStore.begin(), {"--settings", settings_.string()});
    EXPECT_EQ(run(withStore), kExitUsage) << args[0];
    const std::string err = err_.str();
    // One newline means the error is a single line, with no usage text after it.
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
    EXPECT_NE(err_.str().find(args[0]), std::string::npos) << err_.str();
  }
  EXPECT_FALSE(std::filesystem::exists(settings_)) << "nothing was opened, let alone written";
}

// A line is what it looks like in an editor, or the script is refused before anything runs: a CR would
// hide commands in one line or end up in a stored value, a control byte could be anything at all.
TEST_F(ProgramTest, LineEndsAndControlBytesAreRefusedWithTheirLine) {
  // The literals with the byte-order mark are split before "frames" because a hex escape takes in
  // all hex digits that follow, and the f would become part of \xbf. The Motto row shows that set,
  // which may hold other control bytes in its text, still may not hold a CR.
  const std::pair<std::string, std::string> rows[] = {
      {"set AsReset Vrai\rframes 5\rprint scene\n",
       "line 1: a carriage return (CR) in the line; scripts end their lines with LF alone"},
      {"set AsReset Vrai\r\nframes 5\r\n",
       "line 1: a carriage return (CR) in the line; scripts end their lines with LF alone"},
      {"set A B\nset Motto one\rtwo\n",
       "line 2: a carriage return (CR) in the line; scripts end their lines with LF alone"},
      {"frames 1\nprint object \x1b[2JCube\n", "line 2: control byte 0x1b outside the text of set"},
      {"set Ke\x01y value\n", "line 1: control byte 0x01 outside the text of set"},
      {"\x0c\nframes 1\n", "line 1: control byte 0x0c outside the text of set"},
      {"frames 1 # a bell \x07\n", "line 1: control byte 0x07 outside the text of set"},
      {"frames 1\x7f\n", "line 1: control byte 0x7f outside the text of set"},
      // The byte-order mark some editors write is skipped, and nowhere else is it a command.
      {"set A B\n\xef\xbb\xbf"
       "frames 1\n",
       "line 2: unknown command: \"\xef\xbb\xbf"
       "frames\""},
  };
  for (const auto& [script, message] : rows) {
    EXPECT_EQ(runScript(script), kExitUsage) << script;
    // The whole error text is compared here, so a second message or a different way of quoting the
    // script's path fails the row.
    EXPECT_EQ(err_.str(),
              "wayring: " + engine::quoted((dir_ / "scenario.txt").string()) + ": " + message + "\n");
    EXPECT_EQ(out_.str(), "");
    EXPECT_FALSE(std::filesystem::exists(settings_)) << "nothing ran, nothing was stored: " << message;
  }

  // Inside the text of `set` a control byte (a tab, an escape) is text like any other, and kept.
  ASSERT_EQ(runScript("\xef\xbb\xbfset Motto a\tb\x1b[0m\nset Key\tvalue\nprint settings\n"), kExitOk)
      << err_.str();
  // The tab after Key separates it from its value, while the tab inside Motto's value is kept. Key
  // comes first although it was set last, since settings are printed in sorted order. The leading
  // byte-order mark left no trace in the first command.
  EXPECT_EQ(out_.str(), "setting Key=value\nsetting Motto=a\tb\x1b[0m\n");
}

TEST_F(ProgramTest, SecondsRunsUntilEnoughGameTimeHasPassed) {
  const auto script = dir_ / "s.txt";
  // The temporary stream is closed at the end of this statement, so the script is complete on disk
  // before run opens it.
  std::ofstream(script) << "seconds 1\nprint scene\n";
  // At 0.25 seconds a frame, one second of game time adds up in about four frames, however long
  // they take on the clock.
  ASSERT_EQ(run({"--settings", settings_.string(), "--frame-time", "0.25", "--script", script.string()}),
            kExitOk);
  EXPECT_NE(out_.str().find("scene Ancient_Egypt_U5"), std::string::npos);
}

TEST_F(ProgramTest, PlainRunWithFramesLaunchesAndQuits) {
  EXPECT_EQ(run({"--headless", "--frames", "3", "--settings", settings_.string()}), kExitOk);
  // The store is opened again after run has returned, so a file left locked or damaged would show
  // up as a problem here.
  auto reopened = engine::openSettingsFile(settings_);
  EXPECT_TRUE(reopened.problem.empty());
  EXPECT_EQ(run({"--help"}), kExitOk);
  EXPECT_NE(out_.str().find("--script FILE"), std::string::npos);
}

TEST_F(ProgramTest, DialScriptOpensTheGateAndClosesIt) {
  // The first frame loads the home world, so that QuitTuto is there to be tapped. The tutorial has
  // to go before the keys can be reached, and the turn brings them into view.
  std::string script = "frames 1\ntap QuitTuto\nframes 2\nturn Center\n";  // the tutorial lies over the keys;
  // the console stands behind the start
  for (int glyph : {36, 17, 11, 27, 31, 22, 20}) script += "tap " + std::to_string(glyph) + "\nframes 2\n";
  // Cylinder is printed at four stages: while the gate opens, 17 frames after the first tap on
  // Center; when it is open, 3 seconds later; while it closes, 2 frames after the second tap; and
  // once it is at rest again.
  script +=
      "seconds 6\n"
      "print object Lock_Light.005\n"
      "tap Center\n"
      "frames 1\n"
      "print object LightCenterKelpad\n"
      "frames 16\n"
      "print object Cylinder\n"
      "seconds 3\n"
      "print object Cylinder\n"
      "tap Center\n"
      "frames 2\n"
      "print object Cylinder\n"
      "print object 36\n"
      "seconds 3\n"
      "print object Cylinder\n";
  ASSERT_EQ(runScript(script), kExitOk) << err_.str();
  const std::string out = out_.str();
  // Gives the text from the first match at or after from up to the end of that line. It gives an
  // empty string when nothing matches, so a line that was not printed shows as a failed comparison
  // and throws nothing.
  auto line = [&out](const std::string& start, std::size_t from = 0) {
    const std::size_t at = out.find(start, from);
    return at == std::string::npos ? std::string() : out.substr(at, out.find('\n', at) - at);
  };
  EXPECT_EQ(
      line("object Lock_Light.005"),
      "object Lock_Light.005 active=1 pos=(3.7672102,-2.175,-0.35) material=Materials/Other/Wayring_Lock_L2");
  EXPECT_EQ(line("object LightCenterKelpad"), "object LightCenterKelpad active=1 pos=(0,0,-0.8) light=1,1");
  const std::size_t first = out.find("object Cylinder");
  EXPECT_NE(line("object Cylinder", first).find("material=Materials/Opening/Opening0"), std::string::npos)
      << out;
  // Starting one character past the last match steps to the next print of the same object, so the
  // order of the script's prints decides which stage is checked.
  const std::size_t second = out.find("object Cylinder", first + 1);
  EXPECT_NE(line("object Cylinder", second).find("material=Materials/Horizon/Horizon"), std::string::npos)
      << out;
  const std::size_t third = out.find("object Cylinder", second + 1);
  EXPECT_NE(line("object Cylinder", third).find("material=Materials/Closing/Closing00"), std::string::npos)
      << out;
  // The space after 36 keeps the search from matching an object whose name merely begins with 36.
  EXPECT_EQ(line("object 36 "),
            "object 36 active=1 pos=(0.33316308,0.61563164,-0.8624493) material=Materials/Other/KelpadKey");
  const std::size_t last = out.rfind("object Cylinder");
  EXPECT_EQ(line("object Cylinder", last),
            "object Cylinder active=1 pos=(0,0,0) material=Materials/Other/Water4Advanced");
}

TEST_F(ProgramTest, PracticeScenesAreReachableByLoadAndByTheSceneOption) {
  ASSERT_EQ(runScript("load PracticeRange\nframes 2\nprint scene\n"), kExitOk) << err_.str();
  EXPECT_EQ(out_.str().substr(0, std::string("scene: PracticeRange\n").size()), "scene: PracticeRange\n")
      << "the start-up router does not run first";
  EXPECT_NE(out_.str().find("scene PracticeRange\n"), std::string::npos);
  // The name runs to the end of the line, spaces included, as the quoted "Nowhere Land" in the
  // message shows.
  EXPECT_EQ(runScript("load Nowhere Land\n"), kExitUsage);
  EXPECT_NE(err_.str().find(R"(line 1: load: no scene named "Nowhere Land")"), std::string::npos)
      << err_.str();
  EXPECT_EQ(
      run({"--headless", "--frames", "2", "--scene", "TemplatePractice", "--settings", settings_.string()}),
      kExitOk);
  // This run gets a path of its own because the runs above have already used settings_; only a
  // fresh path can show that an unknown scene is refused before a store is created.
  EXPECT_EQ(run({"--scene", "Nowhere", "--settings", (dir_ / "other.db").string()}), kExitUsage);
  EXPECT_FALSE(std::filesystem::exists(dir_ / "other.db"));
}

// A stop asked for between frames (an interrupt, in the program) cuts the wait it comes in short, on the
// frame it is seen, and no later line runs.
TEST(ScriptStopTest, CutsTheRunningWaitShortAndRunsNoLaterLine) {
  engine::Engine engine(std::make_unique<engine::MemorySettings>(),
                        std::make_unique<engine::DesktopPermissions>());
  engine.scenes().add("Empty", [](engine::Scene&) {});
  std::ostringstream out;
  // The predicate answers which scene names exist. The runner needs it because load checks the
  // script before attach gives it an engine to ask.
  ScriptRunner runner(out, "Empty", 1.0f / 64.0f, [](std::string_view name) { return name == "Empty"; });
  std::istringstream script("frames 2\nseconds 100\nset After yes\nframes 10\n");
  ASSERT_FALSE(runner.load(script));
  runner.attach(engine);
  runner.stopWhen([&engine] { return engine.time().frameCount >= 64; });
  EXPECT_EQ(runner.run(), "line 2: interrupted; the rest of the script did not run");
  EXPECT_EQ(engine.time().frameCount, 64);
  EXPECT_EQ(engine.settings().getString("After", "none"), "none");
  engine.shutdown();
}

// What the runner prints is held and handed on whole, in order, and a line the engine logs after the
// runner is gone still reaches the output once the engine's sinks go.
TEST(ScriptOutputTest, LinesKeepTheirOrderAndOutliveTheRunner) {
  // The stream is declared outside the engine's scope because the engine's log still writes to it
  // after the runner is gone, up to the engine's own end.
  std::ostringstream out;
  {
    engine::Engine engine(std::make_unique<engine::MemorySettings>(),
                          std::make_unique<engine::DesktopPermissions>());
    engine.scenes().add("Empty", [](engine::Scene&) {});
    {
      ScriptRunner runner(out, "Empty", 1.0f / 64.0f, [](std::string_view name) { return name == "Empty"; });
      std::istringstream script("frames 1\n");
      ASSERT_FALSE(runner.load(script));
      runner.attach(engine);
      engine.log().info("before");
      runner.out() << "printed\n";
      EXPECT_EQ(runner.run(), std::nullopt);
      engine.log().info("held");
    }
    // Read just after the runner's scope closes, when the text it held has been handed on.
    // "before" and "printed" come ahead of the scene line because they were written before run
    // loaded the scene.
    EXPECT_EQ(out.str(), "log: before\nprinted\nscene: Empty\nlog: held\n");
    engine.log().info("after");
    engine.shutdown();
  }
  // "log: after" and its newline are 11 characters, so this compares the end of the output, and
  // only once the engine has been destroyed.
  EXPECT_EQ(out.str().substr(out.str().size() - 11), "log: after\n");
}

TEST(FormatNumberTest, ShortestTextThatReadsBack) {
  // 265.1f is really about 265.100006, but "265.1" is enough to read the same float back. Negative
  // zero loses its sign, and a small value gets an exponent of two digits.
  const std::pair<float, const char*> rows[] = {
      {36.0f, "36"}, {-0.69f, "-0.69"}, {-14.83792f, "-14.83792"}, {0.0f, "0"},
      {-0.0f, "0"},  {1e-7f, "1e-07"},  {265.1f, "265.1"}};
  for (const auto& [value, text] : rows) EXPECT_EQ(ScriptRunner::formatNumber(value), text);
}

}  // namespace
}  // namespace app
