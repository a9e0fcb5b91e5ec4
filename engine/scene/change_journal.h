#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>

namespace engine {

// A moment in the changes of an engine's scenes. Stamps only grow, and the journals of one engine's
// scenes share one clock (SceneHost::changes), so an answer kept with the stamp it was worked out at
// tells a change since apart from no change, also when the scene it was kept for has been replaced by
// another. 0 is never handed out.
using ChangeStamp = std::uint64_t;

// What a scene changes that an answer kept between frames may depend on.
enum class Change : std::uint8_t {
  // An object made, named, destroyed, shown, hidden or moved in the tree; a component added or removed.
  Tree,
  // The same where a lookup by name could see it: under a name that has been looked up (found or not),
  // and every object shown, hidden or moved in the tree.
  Lookup,
  // An object moved under another parent, or to the root.
  Parent,
  // An object's layer.
  Layer,
  // A component enabled or disabled.
  Enabled,
  // An object moved, turned or scaled; each object also keeps the stamp of the last such change to it
  // or to a parent (SceneObject::transformStamp).
  Transform,
};
inline constexpr std::size_t kChangeKinds = 6;

// The one journal of what changed in a scene: for each kind of change, the stamp of the latest. Every
// answer the engine and the game keep between frames reads it (the kept lookups by name, the physics'
// compounds, layer index, poses and bounds, the contact tracker's listeners): each keeps the stamp of the
// entry it depends on, in a JournalMark, and works its answer out again once that entry has moved.
class ChangeJournal {
 public:
  // A new journal is a change of every kind: nothing kept for another scene holds here.
  explicit ChangeJournal(ChangeStamp& clock) : clock_(&clock) { latest_.fill(++*clock_); }

  ChangeStamp record(Change kind) { return latest_[static_cast<std::size_t>(kind)] = ++*clock_; }
  ChangeStamp latest(Change kind) const { return latest_[static_cast<std::size_t>(kind)]; }

 private:
  ChangeStamp* clock_;
  std::array<ChangeStamp, kChangeKinds> latest_{};
};

// Where a kept answer stands in the journal of one kind of change.
class JournalMark {
 public:
  // Whether the entry is where the mark was last set (never, for a mark that has not been set).
  bool current(const ChangeJournal& journal, Change kind) const { return seen_ == journal.latest(kind); }
  void set(const ChangeJournal& journal, Change kind) { seen_ = journal.latest(kind); }
  // Whether the entry has moved since the mark was last set; the mark is set to it either way.
  bool catchUp(const ChangeJournal& journal, Change kind) {
    const bool moved = !current(journal, kind);
    set(journal, kind);
    return moved;
  }
  // As after a change nobody has seen.
  void forget() { seen_ = 0; }

 private:
  ChangeStamp seen_ = 0;
};

// Thrown by the engine's check of what it keeps (Engine::setKeptChecks) when a kept answer differs from
// the one worked out afresh: a change that did not reach the journal, or a cache that did not read it.
// A fault of the code, never of content.
class StaleKept : public std::logic_error {
 public:
  explicit StaleKept(const std::string& what) : std::logic_error("kept answer out of date: " + what) {}
};

}  // namespace engine
