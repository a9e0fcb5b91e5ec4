#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace engine {

// A stored value is either a string or an integer; a read of the other kind sees the key as absent.
using StoredValue = std::variant<std::string, std::int32_t>;

// What the last flush could not make durable.
struct UnsavedSettings {
  std::vector<std::string> keys;  // sorted
  bool wipe = false;              // the removal of every stored key is among what is waiting
  std::string problem;            // why the last flush failed
  bool empty() const { return keys.empty() && !wipe; }
};

// The game's persistent key-value store. Keys are case-sensitive. Writes are visible at once; nothing
// outside the engine ever asks for a save: the engine calls flush() at the end of every frame, after
// which every changed value is durable.
class SettingsStore {
 public:
  virtual ~SettingsStore() = default;

  virtual std::string getString(std::string_view key, std::string_view fallback) const = 0;
  // The one read without a default: an absent key reads as the empty string.
  std::string getString(std::string_view key) const { return getString(key, {}); }
  virtual void setString(std::string_view key, std::string_view value) = 0;
  virtual std::int32_t getInt(std::string_view key, std::int32_t fallback) const = 0;
  virtual void setInt(std::string_view key, std::int32_t value) = 0;
  // Removes every key.
  virtual void wipe() = 0;

  // Every key with its value, sorted by key (for the scenario runner and tests).
  virtual std::map<std::string, StoredValue, std::less<>> entries() const = 0;
  // Makes every change since the last flush durable. A no-op when nothing changed.
  virtual void flush() = 0;
  // Why the last flush failed (its changes stay pending for the next one); empty when it succeeded.
  virtual std::string flushProblem() const { return {}; }
  // The last flush of a run: as flush(), but it may wait for another writer as long as closing may,
  // where a frame's flush never waits. What it could not save is then lost: unsaved() tells what.
  virtual void flushAtClose() { flush(); }
  virtual UnsavedSettings unsaved() const { return {}; }
};

}  // namespace engine
