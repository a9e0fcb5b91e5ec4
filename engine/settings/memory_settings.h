#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>

#include "engine/settings/settings_store.h"

namespace engine {

using SettingsEntries = std::map<std::string, StoredValue, std::less<>>;

// Settings that live as long as the object: the backend for tests, and the fallback when no file can be
// kept. Also the read cache in front of the file backend, which is why the store* calls exist.
class MemorySettings final : public SettingsStore {
 public:
  MemorySettings() = default;

  std::string getString(std::string_view key, std::string_view fallback) const override;
  using SettingsStore::getString;
  void setString(std::string_view key, std::string_view value) override;
  std::int32_t getInt(std::string_view key, std::int32_t fallback) const override;
  void setInt(std::string_view key, std::int32_t value) override;
  void wipe() override;
  SettingsEntries entries() const override;
  void flush() override {}

  // setString and setInt that report whether anything changed: false when the key already held this
  // value as this kind. A string "5" and an integer 5 are different values.
  bool storeString(std::string_view key, std::string_view value);
  bool storeInt(std::string_view key, std::int32_t value);
  // The stored value, or nullptr when the key is absent; valid until the next write.
  const StoredValue* find(std::string_view key) const;

 private:
  SettingsEntries values_;
};

}  // namespace engine
