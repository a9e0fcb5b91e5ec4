#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/settings/memory_settings.h"
#include "engine/settings/settings_store.h"

namespace engine {

// The store a run plays on when no settings file could be used from the start (locked by another
// program, read-only, on a full disk, ...): it keeps what the run writes for the run only, and at the
// end names every key still in it as not saved, as a file store does with what a failed save leaves.
// A wipe is no loss here: the store was empty to begin with, and the file it stands in for is left as
// it was, so the keys written before a wipe are simply gone with it.
class MemoryOnlySettings final : public SettingsStore {
 public:
  // `why`: the reason no file could be used, as the loss at the end gives it.
  explicit MemoryOnlySettings(std::string why) : why_(std::move(why)) {}

  std::string getString(std::string_view key, std::string_view fallback) const override {
    return values_.getString(key, fallback);
  }
  using SettingsStore::getString;
  void setString(std::string_view key, std::string_view value) override { values_.setString(key, value); }
  std::int32_t getInt(std::string_view key, std::int32_t fallback) const override {
    return values_.getInt(key, fallback);
  }
  void setInt(std::string_view key, std::int32_t value) override { values_.setInt(key, value); }
  void wipe() override { values_.wipe(); }
  SettingsEntries entries() const override { return values_.entries(); }
  void flush() override {}
  UnsavedSettings unsaved() const override;

 private:
  MemorySettings values_;
  std::string why_;
};

}  // namespace engine
