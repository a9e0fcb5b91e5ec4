/*
 * Gives a value that is either stored in the variable or read from a function of another
 * component. LinkOperations is the shared table of such functions; InitializeLinkDelegate finds
 * one there by name and parameter types, packs its argument and records what it returns. The typed
 * getters go through read, which calls the function when that kind matches and falls back to the
 * stored value otherwise. The setters write the stored value of an unlinked variable only.
 */
#include "game/space/framework/modules/linkable_variable.h"

#include <fmt/format.h>

#include <algorithm>

namespace game::zeltra {

LinkOperations& LinkOperations::instance() {
  // Built on first use, so code that runs during static initialisation in another file can already
  // reach it.
  static LinkOperations operations;
  return operations;
}

bool LinkOperations::knowsType(std::string_view typeName) const {
  return typeName == link_types::kBool || typeName == link_types::kInt || typeName == link_types::kFloat ||
         typeName == link_types::kString || enumerations_.contains(typeName) ||
         objectTypes_.contains(typeName);
}

const LinkOperation* LinkOperations::find(const engine::Component& target, std::string_view name,
                                          const std::vector<std::string>& parameters) const {
  // One unknown type name fails the lookup before any operation is compared; an empty parameter
  // list passes.
  if (!std::all_of(parameters.begin(), parameters.end(),
                   [this](const std::string& p) { return knowsType(p); })) {
    return nullptr;
  }
  for (const LinkOperation& op : operations_) {
    // The first match wins. The variable keeps this pointer, so the entry must stay in place for
    // as long as the link is used.
    if (op.name == name && op.parameters == parameters && op.appliesTo(target)) return &op;
  }
  return nullptr;
}

void LinkableVariable::InitializeLinkDelegate(engine::Log& log) {
  log_ = &log;
  // The old link is dropped first, so that a repeated call which finds no function cannot leave
  // the previous one in use.
  methodInfo_ = nullptr;
  getter_.reset();
  if (!isLinkedVariable) return;

  std::vector<std::string> parameters;
  // A link takes at most one argument: any numArgs other than 0 looks for a function with exactly
  // one parameter.
  if (numArgs != 0) parameters.push_back(arg0Type);
  const LinkOperations& operations = LinkOperations::instance();
  const engine::Component* target = targetComponent.get();
  methodInfo_ = target != nullptr ? operations.find(*target, methodInfoName, parameters) : nullptr;
  if (methodInfo_ == nullptr) {
    log.error("Linkable variable with key " + key +
              " is set as a Linked Variable but has no function assigned. Assign a function to this linked "
              "variable "
              "in the inspector.");
    return;
  }

  if (arg0Type == link_types::kBool) {
    argument_ = arg0BoolValue;
  } else if (arg0Type == link_types::kInt || operations.isEnumeration(arg0Type)) {
    // Enumeration values travel as plain integers.
    argument_ = arg0IntValue;
  } else if (arg0Type == link_types::kFloat) {
    argument_ = arg0FloatValue;
  } else if (arg0Type == link_types::kString) {
    argument_ = arg0StringValue;
  } else {
    argument_ = arg0ObjectValue;
  }
  // Overrides the choice above: without a parameter the argument is empty, whatever arg0Type says.
  if (numArgs == 0) argument_ = std::monostate{};

  // A function that returns Other stays found but gets no getter, so typed reads use the stored
  // value.
  if (methodInfo_->returns != LinkReturn::Other) getter_ = methodInfo_->returns;
}

template <class V>
V LinkableVariable::read(LinkReturn kind, const V& stored, const char* kindName) const {
  if (!isLinkedVariable) return stored;
  engine::Component* target = targetComponent.get();
  // The target is fetched on every read because it may have gone since linking. The kinds must
  // match exactly: an int function read through FloatValue is not converted, and floatValue is
  // returned.
  if (getter_ == kind && methodInfo_ != nullptr && target != nullptr) {
    LinkResult result = methodInfo_->call(*target, argument_);
    if (V* value = std::get_if<V>(&result)) return *value;
  }
  // One flag serves all kinds, so a variable read every frame logs its first failure and then
  // stays quiet. Before InitializeLinkDelegate there is no log, and the flag is left unset.
  if (!reportedNoGetter_ && log_ != nullptr) {
    reportedNoGetter_ = true;
    log_->error(fmt::format("Linkable variable with key {} has no {} link to read; its own value is used.",
                            key, kindName));
  }
  return stored;
}

LinkObject LinkableVariable::ObjectValue() const {
  return read(LinkReturn::Object, objectValue, "object");
}
bool LinkableVariable::BoolValue() const {
  return read(LinkReturn::Bool, boolValue, "bool");
}
int LinkableVariable::IntValue() const {
  return read(LinkReturn::Int, intValue, "int");
}
float LinkableVariable::FloatValue() const {
  return read(LinkReturn::Float, floatValue, "float");
}
engine::Vec3 LinkableVariable::Vector3Value() const {
  return read(LinkReturn::Vector3, vector3Value, "vector");
}

std::string LinkableVariable::StringValue() const {
  // variableType picks the getter, so a linked variable is read through its function here too. A
  // Bool gives "True" or "False", and an Object has no text form and gives an empty string.
  switch (variableType) {
    case LinkableVariableType::String:
      return read(LinkReturn::String, stringValue, "string");
    case LinkableVariableType::Bool:
      return BoolValue() ? "True" : "False";
    case LinkableVariableType::Int:
      return std::to_string(IntValue());
    case LinkableVariableType::Float:
      return fmt::format("{}", FloatValue());
    case LinkableVariableType::Vector3: {
      const engine::Vec3 v = Vector3Value();
      return fmt::format("({}, {}, {})", v.x, v.y, v.z);
    }
    case LinkableVariableType::Object:
      break;
  }
  return "";
}

void LinkableVariable::SetObjectValue(LinkObject value) {
  // A linked variable ignores the write, here and in the setters below, and the caller is not
  // told.
  if (!isLinkedVariable) objectValue = std::move(value);
}
void LinkableVariable::SetBoolValue(bool value) {
  if (!isLinkedVariable) boolValue = value;
}
void LinkableVariable::SetIntValue(int value) {
  if (!isLinkedVariable) intValue = value;
}
void LinkableVariable::SetFloatValue(float value) {
  if (!isLinkedVariable) floatValue = value;
}
void LinkableVariable::SetVector3Value(engine::Vec3 value) {
  if (!isLinkedVariable) vector3Value = value;
}
void LinkableVariable::SetStringValue(std::string value) {
  if (!isLinkedVariable) stringValue = std::move(value);
}

}  // namespace game::zeltra
