#pragma once

#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The device's runtime permissions. Requests are fire-and-forget: nothing waits for the answer.
class PermissionService {
 public:
  virtual ~PermissionService() = default;
  virtual bool isGranted(std::string_view permission) const = 0;
  virtual void request(std::string_view permission) = 0;
};

// Desktops have no runtime permissions: the answers come from a set the program (or a test) fills,
// and requests are only recorded.
class DesktopPermissions : public PermissionService {
 public:
  bool isGranted(std::string_view permission) const override {
    return granted_.find(std::string(permission)) != granted_.end();
  }
  void request(std::string_view permission) override { requests_.emplace_back(permission); }

  void grant(std::string permission) { granted_.insert(std::move(permission)); }
  const std::vector<std::string>& requests() const { return requests_; }

 private:
  std::set<std::string> granted_;
  std::vector<std::string> requests_;
};

}  // namespace engine
