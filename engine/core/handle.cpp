/*
 * Stores each label once and stands a small number in for it. intern() looks the pair of kind and
 * name up and appends it on a miss, so an id is the label's position in a table that only grows.
 * The table has no lock, so calls must not overlap between threads.
 */
#include "engine/core/handle.h"

#include <deque>
#include <functional>
#include <string>
#include <unordered_map>

namespace engine::detail {

namespace {

// A whole text has no kind.
struct Label {
  // Only the pointer is kept, so the text must outlive the table, as a string literal does.
  const char* kind;
  std::string name;
};
struct LabelView {
  const char* kind;
  std::string_view name;
  // Kinds compare by address, not by text, which the hash matches.
  bool operator==(const LabelView&) const = default;
};
struct LabelHash {
  std::size_t operator()(const LabelView& v) const {
    return std::hash<std::string_view>{}(v.name) ^ (std::hash<const char*>{}(v.kind) * 31);
  }
};

struct LabelTable {
  std::deque<Label> labels{Label{nullptr, std::string()}};  // id 0 is "no label"
  // Views into `labels`, whose elements never move.
  std::unordered_map<LabelView, std::uint32_t, LabelHash> ids;
};
LabelTable& labels() {
  static LabelTable table;
  return table;
}

std::uint32_t intern(const char* kind, std::string_view name) {
  LabelTable& table = labels();
  if (auto it = table.ids.find(LabelView{kind, name}); it != table.ids.end()) return it->second;
  const auto id = static_cast<std::uint32_t>(table.labels.size());
  const Label& label = table.labels.emplace_back(Label{kind, std::string(name)});
  // The key must view the stored copy, since the caller's `name` may be gone later.
  table.ids.emplace(LabelView{label.kind, label.name}, id);
  return id;
}

}  // namespace

std::uint32_t internLabel(std::string_view label) {
  return intern(nullptr, label);
}

std::uint32_t internLabel(const char* kind, std::string_view name) {
  return intern(kind, name);
}

std::string labelText(std::uint32_t id) {
  const LabelTable& table = labels();
  if (id >= table.labels.size()) return {};
  const Label& label = table.labels[id];
  if (label.kind == nullptr) return label.name;
  std::string text(label.kind);
  text += " \"";
  text += label.name;
  text += '"';
  return text;
}

}  // namespace engine::detail
