/*
 * Keeps an amount between zero and capacity that changes by changeRate per second. Reaching either
 * limit can start a pause, during which CanAddRemove, Fill and Empty refuse; onFrame ends it and
 * may then refill or empty the container. ResourceHandler turns a number of uses into an amount,
 * asks through Ready and applies it through Implement.
 */
#include "game/space/framework/modules/resource_container.h"

#include <algorithm>
#include <cmath>

#include "engine/core/time.h"
#include "game/space/framework/world/approximately.h"

namespace game::zeltra {

void ResourceContainer::onCreate() {
  currentAmount = std::clamp(startAmount, 0.0f, std::max(capacity, 0.0f));
}

bool ResourceContainer::IsFull() const {
  return approximately(capacity, currentAmount);
}

bool ResourceContainer::IsEmpty() const {
  return approximately(currentAmount, 0.0f);
}

void ResourceContainer::AddRemove(float amount) {
  const float next = currentAmount + amount;
  // The hooks run only on arrival at a limit. With capacity 100, adding 10 to 95 calls OnFilled
  // and stores 100; adding 10 again calls nothing.
  if (next >= capacity && !approximately(currentAmount, capacity)) OnFilled();
  if (next <= 0.0f && !approximately(currentAmount, 0.0f)) OnEmpty();
  currentAmount = std::clamp(next, 0.0f, std::max(capacity, 0.0f));
}

bool ResourceContainer::CanAddRemove(float amount) const {
  if (pausing) return false;
  // All or nothing: at 95 of 100, adding 10 is refused here, whereas AddRemove would clamp it.
  if (amount > 0.0f && capacity - currentAmount < amount) return false;
  if (amount < 0.0f && currentAmount + amount < 0.0f) return false;
  return true;
}

void ResourceContainer::Fill() {
  if (pausing) return;
  currentAmount = capacity;
  OnFilled();
}

void ResourceContainer::Empty() {
  if (pausing) return;
  currentAmount = 0.0f;
  OnEmpty();
}

void ResourceContainer::startPause(float length) {
  pausing = true;
  pauseStartTime = time().now();
  pauseTime = length;
}

void ResourceContainer::OnFilled() {
  ResourceContainerBase::OnFilled();
  if (filledPause > 0.0f) startPause(filledPause);
}

void ResourceContainer::OnEmpty() {
  ResourceContainerBase::OnEmpty();
  if (emptiedPause > 0.0f) startPause(emptiedPause);
}

void ResourceContainer::onFrame() {
  if (!pausing) {
    AddRemove(changeRate * time().deltaTime);
    return;
  }
  if (time().now() - pauseStartTime < pauseTime) return;
  // Cleared first because Fill and Empty return at once while pausing. Either may start a new
  // pause.
  pausing = false;
  if (IsEmpty() && fillToCapacityAfterEmptiedPause) {
    Fill();
  } else if (IsFull() && emptyAfterFilledPause) {
    Empty();
  }
}

float ResourceHandler::change(int numResourceChanges) const {
  const ResourceContainerBase* container = resourceContainer.get();
  // At -20 per second, two changes over a 0.5 s frame give -20; without perSecond they give -40.
  const float dt = perSecond && container != nullptr ? container->time().deltaTime : 1.0f;
  return unitResourceChange * static_cast<float>(numResourceChanges) * dt;
}

bool ResourceHandler::Ready(int numResourceChanges) const {
  ResourceContainerBase* container = resourceContainer.get();
  if (container == nullptr) return false;
  const float amount = change(numResourceChanges);
  // Asking can change the container: a cost it cannot cover calls Empty() before the answer is
  // worked out.
  if (setEmptyWhenInsufficient && unitResourceChange < 0.0f && !container->HasAmount(std::fabs(amount))) {
    container->Empty();
  }
  return container->CanAddRemove(amount);
}

void ResourceHandler::Implement(int numResourceChanges) {
  if (ResourceContainerBase* container = resourceContainer.get())
    container->AddRemove(change(numResourceChanges));
}

}  // namespace game::zeltra
