#pragma once

#include <cstddef>
#include <string>

namespace app {
class ScriptRunner;
struct ScriptLine;
}  // namespace app

// The scripted player's commands, one file each, all playing through Hands (hands.h). Each returns what
// went wrong, or nothing.
namespace app::play {

// The longest wait a command takes, and the farthest reach.
inline constexpr float kMaxCommandSeconds = 3600.0f;
inline constexpr float kMaxReach = 100'000.0f;
// How near in degrees the view comes to what a command turns it to.
inline constexpr float kTurnDegrees = 1.0f;
// A player stuck this long (come no nearer on a walk, his line of fire blocked in a fight) steps aside,
// for this long.
inline constexpr float kStuckSeconds = 0.5f;
inline constexpr float kSidestepSeconds = 0.6f;

// The words of the line from `skip` on, all but the last `keep`, joined: a name may hold spaces.
std::string nameAfter(const ScriptLine& line, std::size_t skip, std::size_t keep);
// What is wrong with a line of a NAME and then `numbers` numbers (`optional` more at most), as `shape`
// says it: nothing when it is right.
std::string needsNameAndNumbers(const ScriptLine& line, std::size_t numbers, std::size_t optional,
                                const char* shape);

std::string turn(ScriptRunner& runner, const ScriptLine& line);
std::string walk(ScriptRunner& runner, const ScriptLine& line);
std::string fire(ScriptRunner& runner, const ScriptLine& line);
// `remove NAME COUNT`: takes that many of the objects of that name still in the fight out of it, the
// farthest from the view first, and says how many of how many ("Raider *" for every "Raider N").
std::string remove(ScriptRunner& runner, const ScriptLine& line);
// The `print view NAME` form.
std::string printView(ScriptRunner& runner, const std::string& name);

}  // namespace app::play
