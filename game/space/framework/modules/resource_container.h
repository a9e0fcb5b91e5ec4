#pragma once

#include "engine/core/handle.h"
#include "engine/scene/component.h"
#include "engine/scene/resources.h"
#include "game/shared/event.h"

namespace game::zeltra {

// Tags a container's resource (energy, ammunition, boost fuel) so that a display can find the container
// of a weapon; compared by identity.
class ResourceType : public engine::Resource {
 public:
  static constexpr const char* kResourceKind = "resource type";
};

// The face of a resource store; every operation here is a neutral default.
class ResourceContainerBase : public engine::ComponentOf<ResourceContainerBase> {
 public:
  Event<> onEmpty;
  Event<> onFilled;

  virtual engine::Handle<zeltra::ResourceType> ResourceType() const { return {}; }
  virtual float CapacityFloat() const { return 0.0f; }
  virtual float CurrentAmountFloat() const { return 0.0f; }
  virtual int CapacityInteger() const { return 0; }
  virtual int CurrentAmountInteger() const { return 0; }
  virtual bool IsFull() const { return false; }
  virtual bool IsEmpty() const { return false; }
  virtual float ChangeRate() const { return 0.0f; }
  virtual void AddRemove(float /*amount*/) {}
  virtual bool CanAddRemove(float /*amount*/) const { return false; }
  virtual void AddRemove(int /*amount*/) {}
  virtual bool CanAddRemove(int /*amount*/) const { return false; }
  virtual void Fill() {}
  virtual void Empty() {}
  virtual void OnFilled() { onFilled.raise(); }
  virtual void OnEmpty() { onEmpty.raise(); }
  virtual bool HasAmount(float /*amount*/) const { return false; }
  virtual bool HasAmount(int /*amount*/) const { return false; }
};

// An amount between 0 and the capacity that changes by `changeRate` every second (positive recharges,
// negative drains). Filling or emptying it may start a pause; while it lasts the amount does not change
// by itself, and CanAddRemove, Fill and Empty refuse. When an emptied pause ends the container can fill
// at once, and when a filled pause ends it can empty at once.
class ResourceContainer : public engine::ComponentOf<ResourceContainer, ResourceContainerBase> {
 public:
  engine::Handle<zeltra::ResourceType> resourceType;
  float capacity = 100.0f;
  float changeRate = 25.0f;  // per second
  float startAmount = 100.0f;
  float emptiedPause = 0.0f;  // seconds; 0 is none
  bool fillToCapacityAfterEmptiedPause = true;
  float filledPause = 0.0f;
  bool emptyAfterFilledPause = false;

  bool Pausing() const { return pausing; }

  void onCreate() override;
  void onFrame() override;

  engine::Handle<zeltra::ResourceType> ResourceType() const override { return resourceType; }
  float CapacityFloat() const override { return capacity; }
  float CurrentAmountFloat() const override { return currentAmount; }
  int CapacityInteger() const override { return static_cast<int>(capacity); }
  int CurrentAmountInteger() const override { return static_cast<int>(currentAmount); }
  bool IsFull() const override;
  bool IsEmpty() const override;
  float ChangeRate() const override { return changeRate; }
  // Works during a pause too. onFilled or onEmpty is raised when the change reaches the bound from
  // away from it, before the new amount is stored.
  void AddRemove(float amount) override;
  bool CanAddRemove(float amount) const override;
  void AddRemove(int amount) override { AddRemove(static_cast<float>(amount)); }
  bool CanAddRemove(int amount) const override { return CanAddRemove(static_cast<float>(amount)); }
  // Also when already full (or empty): the event is raised again.
  void Fill() override;
  void Empty() override;
  void OnFilled() override;
  void OnEmpty() override;
  bool HasAmount(float amount) const override { return currentAmount >= amount; }
  bool HasAmount(int amount) const override { return currentAmount >= static_cast<float>(amount); }

 protected:
  void startPause(float length);

  float currentAmount = 0.0f;
  bool pausing = false;
  float pauseStartTime = 0.0f;
  float pauseTime = 0.0f;
};

// What one use of a resource costs (negative) or brings (positive), per use or per second of use.
class ResourceHandler {
 public:
  engine::Handle<ResourceContainerBase> resourceContainer;
  float unitResourceChange = 0.0f;
  bool perSecond = false;  // the change is per second, scaled by the frame time
  bool setEmptyWhenInsufficient = true;

  virtual ~ResourceHandler() = default;
  // Whether `numResourceChanges` uses are possible now. A use that cannot be paid for burns what is left
  // when setEmptyWhenInsufficient is set. Without a container nothing is possible.
  bool Ready(int numResourceChanges) const;
  virtual void Implement(int numResourceChanges);

 private:
  float change(int numResourceChanges) const;
};

}  // namespace game::zeltra
