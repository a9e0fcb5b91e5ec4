#pragma once

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <utility>

#include "engine/core/handle.h"
#include "engine/core/type_slot.h"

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
  // A path asked for once is remembered as it was written, so asking again (every frame, as the gate
  // does) costs one hash lookup and no normalising, whether it was found or not.
  template <class T>
  Handle<T> load(std::string_view path) {
    const Resolved resolved = resolve(path, typeid(T), typeSlot<T>());
    if (resolved.found == nullptr) return Handle<T>::missing(T::kResourceKind, resolved.key);
    return Handle<T>(static_cast<T*>(resolved.found));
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
  struct Resolved {
    Resource* found;
    std::string_view key;  // the normalised path
  };
  struct PathHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  struct ResolvedPath {
    std::string key;
    Resource* found = nullptr;
  };
  using ResolvedPaths = std::unordered_map<std::string, ResolvedPath, PathHash, std::equal_to<>>;

  void store(std::string key, std::type_index type, std::unique_ptr<Resource> resource);
  Resource* lookup(const std::string& key, std::type_index type) const;
  Resolved resolve(std::string_view path, std::type_index type, std::size_t slot);
  // The entry of `path` as asked, made (normalised and looked up) the first time.
  ResolvedPath& remembered(std::string_view path, std::type_index type, std::size_t slot);

  Scene& templates_;
  std::map<std::pair<std::string, std::type_index>, std::unique_ptr<Resource>> entries_;
  std::map<std::type_index, std::function<std::unique_ptr<Resource>(const std::string&)>> loaders_;
  std::map<std::string, Handle<SceneObject>, std::less<>> templateRoots_;
  // Per type slot, the paths as asked. A miss is remembered too: only a store can turn it into a hit,
  // and every store forgets them all; a type with a loader asks its loader again on each miss.
  std::deque<ResolvedPaths> resolved_;
};

}  // namespace engine
