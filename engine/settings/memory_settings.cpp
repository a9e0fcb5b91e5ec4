/*
 * Keeps settings in one map from key to a variant value. The setters go through the store calls
 * and drop their changed flag. The getters go through findKind, so an absent key and a value of
 * the other kind both give the fallback.
 */
#include "engine/settings/memory_settings.h"

#include <variant>

namespace engine {
namespace {

template <typename Kind, typename Value>
bool storeValue(SettingsEntries& values, std::string_view key, Value value) {
  // The map compares string views directly, so a std::string is built from the key only when a new
  // entry is added.
  auto found = values.find(key);
  if (found == values.end()) {
    values.emplace(std::string(key), Kind(value));
    return true;
  }
  // get_if gives null when the other kind is held, so writing the integer 5 over the string "5"
  // counts as a change and replaces the kind as well.
  if (const auto* current = std::get_if<Kind>(&found->second); current != nullptr && *current == value) {
    return false;
  }
  found->second = Kind(value);
  return true;
}

template <typename Kind>
const Kind* findKind(const SettingsEntries& values, std::string_view key) {
  auto found = values.find(key);
  return found == values.end() ? nullptr : std::get_if<Kind>(&found->second);
}

}  // namespace

std::string MemorySettings::getString(std::string_view key, std::string_view fallback) const {
  const auto* value = findKind<std::string>(values_, key);
  return value != nullptr ? *value : std::string(fallback);
}

void MemorySettings::setString(std::string_view key, std::string_view value) {
  storeString(key, value);
}

std::int32_t MemorySettings::getInt(std::string_view key, std::int32_t fallback) const {
  const auto* value = findKind<std::int32_t>(values_, key);
  return value != nullptr ? *value : fallback;
}

void MemorySettings::setInt(std::string_view key, std::int32_t value) {
  storeInt(key, value);
}

void MemorySettings::wipe() {
  values_.clear();
}

SettingsEntries MemorySettings::entries() const {
  // This is a copy, so later writes do not alter what the caller holds.
  return values_;
}

bool MemorySettings::storeString(std::string_view key, std::string_view value) {
  return storeValue<std::string>(values_, key, value);
}

bool MemorySettings::storeInt(std::string_view key, std::int32_t value) {
  return storeValue<std::int32_t>(values_, key, value);
}

const StoredValue* MemorySettings::find(std::string_view key) const {
  auto found = values_.find(key);
  return found == values_.end() ? nullptr : &found->second;
}

}  // namespace engine
