#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/handle.h"
#include "engine/scene/component.h"
#include "engine/scene/routine.h"

namespace engine {

struct Time;

// Runs a scene's timed routines and delayed calls. Routines resume in the order they were started;
// what is started or re-armed during a pass waits for the next pass.
class RoutineScheduler {
 public:
  using FailureReporter = std::function<void(Component&, const std::exception&)>;

  RoutineScheduler(const Time& time, FailureReporter reportFailure);
  ~RoutineScheduler();

  RoutineId start(Component& owner, Routine routine);
  void stop(RoutineId id);
  // Ends the owner's routines; with its delayed calls too when the owner itself ends.
  void stopOwnedBy(const Component& owner, bool withCalls = true);
  void clear();
  std::size_t runningCount() const;
  // Hands the routines and delayed calls of the owners `owned` accepts to `other`, waits and all (an
  // object kept across a scene load keeps what it had running).
  void moveOwnedTo(RoutineScheduler& other, const std::function<bool(const Component&)>& owned);

  void callLater(Component& owner, std::string_view name, float delay, std::function<void()> operation);
  void cancelCalls(const Component& owner, std::string_view name);
  bool hasPendingCall(const Component& owner, std::string_view name) const;

  void resumeAfterPhysicsStep();
  // Seconds and next-frame waits, then delayed calls that are due.
  void resumeDue();
  void resumeAtEndOfFrame();
  void notePhysicsStep() { ++physicsSteps_; }

 private:
  struct Record;
  struct Call;
  void resume(Record& record);
  void arm(Record& record);
  template <class Ready>
  void resumeWhere(Ready ready);
  void compact();

  const Time& time_;
  FailureReporter reportFailure_;
  std::vector<std::unique_ptr<Record>> records_;
  std::vector<std::unique_ptr<Call>> calls_;
  // Shared by every scheduler, so an id stays unique when its routine moves to another scene.
  static inline RoutineId nextId_ = 1;
  std::int64_t physicsSteps_ = 0;
  int passDepth_ = 0;
};

}  // namespace engine
