#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <utility>

#include "engine/core/handle.h"

namespace engine {

class Scene;
class SceneObject;

// Anything loaded by resource path: materials, sprites, clips.
class Resource : public Slotted<Resource> {
 public:
  using HandleBase = Resource;
  static constexpr const char* kHandleKind = "resource";
  virtual ~Resource() = default;
  const std::string& path() const { return path_; }

 protected:
  Resource() = default;
  Resource(const Resource&) = default;

 private:
  friend class Resources;
  std::string path_;
};

// Resources by path. `\` and `/` are the same separator; loads are typed (asking for a material at a
// sprite's path gives nothing) and cached, so a path gives the same handle every time. Content registers
// what exists; a type may also have a loader that makes resources on first request.
class Resources {
 public:
  explicit Resources(Scene& templateScene);
  ~Resources();

  static std::string normalize(std::string_view path);

  template <class T>
  Handle<T> add(std::string_view path, std::unique_ptr<T> resource) {
    T& ref = *resource;
    store(normalize(path), typeid(T), std::move(resource));
    return Handle<T>(&ref);
  }
  template <class T>
  Handle<T> load(std::string_view path) {
    const std::string key = normalize(path);
    Resource* found = lookup(key, typeid(T));
    if (found == nullptr) {
      auto loader = loaders_.find(typeid(T));
      if (loader != loaders_.end()) {
        if (auto made = loader->second(key)) {
          found = made.get();
          store(key, typeid(T), std::move(made));
        }
      }
    }
    if (found == nullptr) return Handle<T>::missing(std::string(T::kResourceKind) + " \"" + key + "\"");
    return Handle<T>(static_cast<T*>(found));
  }
  template <class T>
  void setLoader(std::function<std::unique_ptr<T>(const std::string& path)> loader) {
    loaders_[typeid(T)] = [loader = std::move(loader)](const std::string& path) -> std::unique_ptr<Resource> {
      return loader(path);
    };
  }

  // Object templates: object trees kept outside every scene, copied into one by Scene::instantiate.
  SceneObject& addTemplate(std::string_view path, std::string rootName);
  Handle<SceneObject> loadTemplate(std::string_view path) const;
  Scene& templateScene() { return templates_; }

 private:
  void store(std::string key, std::type_index type, std::unique_ptr<Resource> resource);
  Resource* lookup(const std::string& key, std::type_index type) const;

  Scene& templates_;
  std::map<std::pair<std::string, std::type_index>, std::unique_ptr<Resource>> entries_;
  std::map<std::type_index, std::function<std::unique_ptr<Resource>(const std::string&)>> loaders_;
  std::map<std::string, Handle<SceneObject>, std::less<>> templateRoots_;
};

}  // namespace engine
