#pragma once

#include <functional>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/log.h"
#include "engine/core/math.h"
#include "engine/scene/component.h"
#include "engine/scene/resources.h"
#include "engine/scene/scene_object.h"

namespace game::zeltra {

enum class LinkableVariableType { Object = 0, Bool = 1, Int = 2, Float = 3, String = 4, Vector3 = 5 };

// An object reference a variable may hold or an operation return: a scene object, a component, a loaded
// asset, or nothing.
using LinkObject = std::variant<std::monostate, engine::Handle<engine::SceneObject>,
                                engine::Handle<engine::Component>, engine::Handle<engine::Resource>>;

// Names of the parameter types a link operation may take. Enumerations and object types go by the names
// they were registered under.
namespace link_types {
inline constexpr std::string_view kBool = "bool";
inline constexpr std::string_view kInt = "int";
inline constexpr std::string_view kFloat = "float";
inline constexpr std::string_view kString = "string";
}  // namespace link_types

// The one argument passed to a link operation (an enumeration passes its number).
using LinkArgument = std::variant<std::monostate, bool, int, float, std::string, LinkObject>;
enum class LinkReturn { Object, Bool, Int, Float, String, Vector3, Other };
using LinkResult = std::variant<std::monostate, LinkObject, bool, int, float, std::string, engine::Vec3>;

// An operation of a component class that linked variables may read by name.
struct LinkOperation {
  std::string name;
  std::vector<std::string> parameters;  // none, or the name of the one parameter's type
  LinkReturn returns = LinkReturn::Other;
  std::function<bool(const engine::Component&)> appliesTo;  // the class, or one derived from it
  std::function<LinkResult(engine::Component&, const LinkArgument&)> call;
};

// The operations components offer to linked variables, looked up by name and parameter list. Classes
// register theirs once, before any variable links to them.
class LinkOperations {
 public:
  static LinkOperations& instance();

  void add(LinkOperation operation) { operations_.push_back(std::move(operation)); }
  void addEnumeration(std::string typeName) { enumerations_.insert(std::move(typeName)); }
  void addObjectType(std::string typeName) { objectTypes_.insert(std::move(typeName)); }
  bool knowsType(std::string_view typeName) const;
  bool isEnumeration(std::string_view typeName) const {
    return enumerations_.contains(std::string(typeName));
  }

  const LinkOperation* find(const engine::Component& target, std::string_view name,
                            const std::vector<std::string>& parameters) const;

  // A const member operation of T without arguments, or with one of type `parameterType`.
  template <class T, class R>
  void add(std::string name, R (T::*operation)() const) {
    add({std::move(name),
         {},
         returnOf<R>(),
         appliesTo<T>(),
         [operation](engine::Component& c, const LinkArgument&) -> LinkResult {
           return resultOf([&] { return (static_cast<T&>(c).*operation)(); });
         }});
  }
  template <class T, class R, class A>
  void add(std::string name, std::string parameterType, R (T::*operation)(A) const) {
    add({std::move(name),
         {std::move(parameterType)},
         returnOf<R>(),
         appliesTo<T>(),
         [operation](engine::Component& c, const LinkArgument& argument) -> LinkResult {
           return resultOf(
               [&] { return (static_cast<T&>(c).*operation)(argumentAs<std::decay_t<A>>(argument)); });
         }});
  }

 private:
  template <class T>
  static std::function<bool(const engine::Component&)> appliesTo() {
    return [](const engine::Component& c) { return dynamic_cast<const T*>(&c) != nullptr; };
  }
  template <class R>
  static LinkReturn returnOf() {
    using V = std::decay_t<R>;
    if constexpr (std::is_same_v<V, bool>)
      return LinkReturn::Bool;
    else if constexpr (std::is_same_v<V, int>)
      return LinkReturn::Int;
    else if constexpr (std::is_same_v<V, float>)
      return LinkReturn::Float;
    else if constexpr (std::is_same_v<V, std::string>)
      return LinkReturn::String;
    else if constexpr (std::is_same_v<V, engine::Vec3>)
      return LinkReturn::Vector3;
    else if constexpr (std::is_constructible_v<LinkObject, V> && !std::is_same_v<V, std::monostate>)
      return LinkReturn::Object;
    else
      return LinkReturn::Other;
  }
  template <class Call>
  static LinkResult resultOf(Call call) {
    if constexpr (std::is_void_v<decltype(call())>) {
      call();
      return LinkResult();
    } else {
      return result(call());
    }
  }
  template <class R>
  static LinkResult result(R&& value) {
    using V = std::decay_t<R>;
    if constexpr (std::is_same_v<V, bool> || std::is_same_v<V, int> || std::is_same_v<V, float> ||
                  std::is_same_v<V, std::string> || std::is_same_v<V, engine::Vec3>) {
      return LinkResult(std::forward<R>(value));
    } else if constexpr (std::is_constructible_v<LinkObject, V>) {
      return LinkResult(LinkObject(std::forward<R>(value)));
    } else {
      return LinkResult();
    }
  }
  template <class A>
  static A argumentAs(const LinkArgument& argument) {
    if constexpr (std::is_enum_v<A>) {
      const int* number = std::get_if<int>(&argument);
      return static_cast<A>(number != nullptr ? *number : 0);
    } else if constexpr (std::is_same_v<A, bool> || std::is_same_v<A, int> || std::is_same_v<A, float> ||
                         std::is_same_v<A, std::string> || std::is_same_v<A, LinkObject>) {
      const A* value = std::get_if<A>(&argument);
      return value != nullptr ? *value : A{};
    } else {
      static_assert(std::is_same_v<A, void>,
                    "a link operation takes bool, int, float, string, an enum or LinkObject");
    }
  }

  std::vector<LinkOperation> operations_;
  std::set<std::string, std::less<>> enumerations_;
  std::set<std::string, std::less<>> objectTypes_;
};

// A named value that is either kept here or read, on every read, from a named operation of a component
// (with at most one argument, also kept here). The conditions of inputs, the radar and the HUD use it.
// A linked variable ignores writes. Reading a kind of value for which the link built no getter (the link
// never resolved, or the operation returns another kind) gives the kept value and logs that once.
class LinkableVariable {
 public:
  std::string key;
  zeltra::LinkableVariableType variableType = zeltra::LinkableVariableType::Object;
  bool isLinkedVariable = false;

  LinkObject objectValue;
  bool boolValue = false;
  int intValue = 0;
  float floatValue = 0.0f;
  std::string stringValue;
  engine::Vec3 vector3Value{0.0f};

  engine::Handle<engine::Component> targetComponent;
  std::string methodInfoName;
  int numArgs = 0;  // 0 or 1
  std::string arg0Type;
  bool arg0BoolValue = false;
  int arg0IntValue = 0;  // also the number of an enumeration argument
  float arg0FloatValue = 0.0f;
  std::string arg0StringValue;
  LinkObject arg0ObjectValue;

  const std::string& Key() const { return key; }
  zeltra::LinkableVariableType LinkableVariableType() const { return variableType; }

  // Resolves the link once; the owner's creation step calls it. `log` must outlive the variable's reads.
  void InitializeLinkDelegate(engine::Log& log);

  LinkObject ObjectValue() const;
  void SetObjectValue(LinkObject value);
  bool BoolValue() const;
  void SetBoolValue(bool value);
  int IntValue() const;
  void SetIntValue(int value);
  float FloatValue() const;
  void SetFloatValue(float value);
  engine::Vec3 Vector3Value() const;
  void SetVector3Value(engine::Vec3 value);
  // A text for every kind: the string itself, "True"/"False", the number, "(x, y, z)"; "" for an object.
  std::string StringValue() const;
  void SetStringValue(std::string value);

 private:
  template <class V>
  V read(LinkReturn kind, const V& stored, const char* kindName) const;

  const LinkOperation* methodInfo_ = nullptr;
  LinkArgument argument_;
  std::optional<LinkReturn> getter_;
  engine::Log* log_ = nullptr;
  mutable bool reportedNoGetter_ = false;
};

// Kept for the scenes' data; it does nothing at all.
class LinkableVariableDictionaryElement : public engine::ComponentOf<LinkableVariableDictionaryElement> {};

}  // namespace game::zeltra
