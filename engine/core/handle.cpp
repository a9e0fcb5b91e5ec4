#include "engine/core/handle.h"

#include <deque>
#include <unordered_map>

namespace engine::detail {

namespace {
struct LabelTable {
  std::deque<std::string> texts{std::string()};  // id 0 is "no label"
  std::unordered_map<std::string, std::uint32_t> ids;
};
LabelTable& labels() {
  static LabelTable table;
  return table;
}
}  // namespace

std::uint32_t internLabel(std::string_view label) {
  LabelTable& table = labels();
  auto [it, inserted] = table.ids.try_emplace(std::string(label), 0);
  if (inserted) {
    it->second = static_cast<std::uint32_t>(table.texts.size());
    table.texts.emplace_back(label);
  }
  return it->second;
}

const std::string& labelText(std::uint32_t id) {
  const LabelTable& table = labels();
  return id < table.texts.size() ? table.texts[id] : table.texts[0];
}

}  // namespace engine::detail
