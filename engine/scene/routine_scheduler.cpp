/*
 * Runs coroutines and delayed calls on behalf of components, reading game time but never advancing
 * it. A routine runs until it suspends, is stamped with the time, frame and physics step of that
 * moment, and is resumed by the pass that matches its wait. Stopping only marks entries as
 * finished while something may still be using them; compaction removes them once no pass is
 * walking the lists. Owners are held by handle, so work whose owner is gone is dropped instead of
 * run.
 */
#include "engine/scene/routine_scheduler.h"

#include <algorithm>

#include "engine/core/time.h"

namespace engine {

struct RoutineScheduler::Record {
  RoutineId id = 0;
  Handle<Component> owner;
  Routine routine;
  double waitStart = 0.0;
  std::int64_t waitFrame = 0;
  std::int64_t waitPhysicsStep = 0;
  // Set while the coroutine is executing, when its frame must not be destroyed.
  bool running = false;
  bool finished = false;
};

struct RoutineScheduler::Call {
  Handle<Component> owner;
  std::string name;
  double due = 0.0;
  std::function<void()> operation;
  bool finished = false;
};

RoutineScheduler::RoutineScheduler(const Time& time, FailureReporter reportFailure)
    : time_(time), reportFailure_(std::move(reportFailure)) {}

RoutineScheduler::~RoutineScheduler() = default;

RoutineId RoutineScheduler::start(Component& owner, Routine routine) {
  if (!routine.valid() || routine.done()) return 0;
  auto record = std::make_unique<Record>();
  record->id = nextId_++;
  record->owner = Handle<Component>(&owner);
  record->routine = std::move(routine);
  // The record lives on the heap, so this reference holds even if the first step starts more
  // routines and the list grows.
  Record& ref = *record;
  records_.push_back(std::move(record));
  resume(ref);
  // 0 means the routine already ended within its first step.
  return ref.finished ? 0 : ref.id;
}

void RoutineScheduler::resume(Record& record) {
  Component* owner = record.owner.get();
  if (owner == nullptr) {
    record.finished = true;
    return;
  }
  record.running = true;
  // Cleared so that an earlier wait cannot count again; the next co_await writes the new one.
  record.routine.promise().wait = Routine::Wait::None;
  record.routine.resume();
  record.running = false;
  if (auto error = record.routine.promise().error) {
    record.routine.promise().error = nullptr;
    try {
      std::rethrow_exception(error);
    } catch (const std::exception& e) {
      if (Component* alive = record.owner.get()) reportFailure_(*alive, e);
    }
    record.finished = true;
  }
  if (record.routine.done()) record.finished = true;
  if (record.finished) {
    // Only a suspended coroutine may be destroyed; this one has just returned control to us.
    record.routine.reset();
    return;
  }
  arm(record);
}

// A wait starts when the step suspends, not when the last one fell due, so any overshoot adds up
// over repeated waits.
void RoutineScheduler::arm(Record& record) {
  record.waitStart = time_.time;
  record.waitFrame = time_.frameCount;
  record.waitPhysicsStep = physicsSteps_;
}

void RoutineScheduler::stop(RoutineId id) {
  for (auto& record : records_) {
    if (record->id != id || record->finished) continue;
    record->finished = true;
    // A routine that stops itself is only marked here; resume() destroys its frame once control is
    // back.
    if (!record->running) record->routine.reset();
  }
}

void RoutineScheduler::stopOwnedBy(const Component& owner, bool withCalls) {
  for (auto& record : records_) {
    if (record->finished || record->owner.get() != &owner) continue;
    record->finished = true;
    if (!record->running) record->routine.reset();
  }
  if (!withCalls) return;
  for (auto& call : calls_) {
    if (call->owner.get() == &owner) call->finished = true;
  }
}

void RoutineScheduler::clear() {
  for (auto& record : records_) {
    record->finished = true;
    if (!record->running) record->routine.reset();
  }
  for (auto& call : calls_) call->finished = true;
  compact();
}

void RoutineScheduler::moveOwnedTo(RoutineScheduler& other,
                                   const std::function<bool(const Component&)>& owned) {
  auto take = [&](const Handle<Component>& owner, bool finished) {
    const Component* c = owner.get();
    return !finished && c != nullptr && owned(*c);
  };
  for (auto& record : records_) {
    // A routine that is executing stays behind, since resume() still holds its record. For the
    // others the steps already waited are kept: begun at 118 with the count at 120, a wait moved
    // to a count of 10 is stamped 8.
    if (record->running || !take(record->owner, record->finished)) continue;
    // A physics-step wait counts steps from the other scheduler's count from now on.
    record->waitPhysicsStep = other.physicsSteps_ - (physicsSteps_ - record->waitPhysicsStep);
    other.records_.push_back(std::move(record));
  }
  // Entries moved away left null pointers, which the other loops would dereference.
  std::erase(records_, nullptr);
  for (auto& call : calls_) {
    if (take(call->owner, call->finished)) other.calls_.push_back(std::move(call));
  }
  std::erase(calls_, nullptr);
}

std::size_t RoutineScheduler::runningCount() const {
  return static_cast<std::size_t>(
      std::count_if(records_.begin(), records_.end(), [](const auto& r) { return !r->finished; }));
}

// Walks by index, because a resumed routine may append and reallocate the list. The depth counter
// keeps compact() from shifting entries under this walk, also when passes nest.
template <class Ready>
void RoutineScheduler::resumeWhere(Ready ready) {
  ++passDepth_;
  // Records may be appended while we walk; those wait for the next pass.
  const std::size_t count = records_.size();
  for (std::size_t i = 0; i < count; ++i) {
    Record& record = *records_[i];
    if (record.finished || record.running) continue;
    if (record.owner.get() == nullptr) {
      record.finished = true;
      record.routine.reset();
      continue;
    }
    if (ready(record)) resume(record);
  }
  --passDepth_;
  compact();
}

void RoutineScheduler::resumeAfterPhysicsStep() {
  resumeWhere([this](const Record& r) {
    // Strictly greater: a wait stamped at step 7 ends at step 8, so a routine waiting again inside
    // this pass is not due twice.
    return r.routine.promise().wait == Routine::Wait::PhysicsStep && physicsSteps_ > r.waitPhysicsStep;
  });
}

void RoutineScheduler::resumeDue() {
  resumeWhere([this](const Record& r) {
    if (time_.frameCount <= r.waitFrame) return false;
    switch (r.routine.promise().wait) {
      case Routine::Wait::NextFrame:
        return true;
      case Routine::Wait::Seconds:
        // Narrowed to float to match `seconds`: 0.05 as a double is slightly less than 0.05f and
        // would miss its frame.
        return static_cast<float>(time_.time - r.waitStart) >= r.routine.promise().seconds;
      default:
        return false;
    }
  });

  // Calls run after the routines and have no frame check, so one made with delay 0 by a routine
  // just resumed runs in this same pass. One made by another call's operation waits for the next
  // pass.
  ++passDepth_;
  const std::size_t count = calls_.size();
  for (std::size_t i = 0; i < count; ++i) {
    Call& call = *calls_[i];
    if (call.finished || time_.time < call.due) continue;
    // Marked before it runs, so the operation no longer sees itself as pending and a throw does
    // not repeat it.
    call.finished = true;
    Component* owner = call.owner.get();
    if (owner == nullptr) continue;
    try {
      call.operation();
    } catch (const std::exception& e) {
      reportFailure_(*owner, e);
    }
  }
  --passDepth_;
  compact();
}

void RoutineScheduler::resumeAtEndOfFrame() {
  resumeWhere([](const Record& r) { return r.routine.promise().wait == Routine::Wait::EndOfFrame; });
}

// A name already pending is not replaced: both calls run, and cancelCalls() cancels both.
void RoutineScheduler::callLater(Component& owner, std::string_view name, float delay,
                                 std::function<void()> operation) {
  auto call = std::make_unique<Call>();
  call->owner = Handle<Component>(&owner);
  call->name = std::string(name);
  call->due = time_.time + static_cast<double>(delay);
  call->operation = std::move(operation);
  calls_.push_back(std::move(call));
}

void RoutineScheduler::cancelCalls(const Component& owner, std::string_view name) {
  for (auto& call : calls_) {
    if (call->owner.get() == &owner && call->name == name) call->finished = true;
  }
}

bool RoutineScheduler::hasPendingCall(const Component& owner, std::string_view name) const {
  return std::any_of(calls_.begin(), calls_.end(), [&](const auto& call) {
    return !call->finished && call->owner.get() == &owner && call->name == name;
  });
}

void RoutineScheduler::compact() {
  if (passDepth_ > 0) return;
  // A finished record still running is kept, as when its first step clears the scheduler outside
  // any pass: resume() has yet to use it.
  std::erase_if(records_, [](const auto& r) { return r->finished && !r->running; });
  std::erase_if(calls_, [](const auto& c) { return c->finished; });
}

}  // namespace engine
