#pragma once

#include <coroutine>
#include <exception>
#include <utility>

namespace engine {

class RoutineScheduler;

// A timed routine: a C++20 coroutine owned by the component that starts it. Write routines as member
// functions or free functions taking values: no capturing lambdas and no reference parameters, since
// a routine can outlive the frame that started it.
//
//   engine::Routine Dialogue::typeText() {
//     for (...) { ...; co_await engine::waitSeconds(0.05f); }
//   }
class Routine {
 public:
  enum class Wait { None, Seconds, NextFrame, PhysicsStep, EndOfFrame };

  struct promise_type {
    Wait wait = Wait::None;
    float seconds = 0.0f;
    std::exception_ptr error;

    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { error = std::current_exception(); }
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  Routine& operator=(Routine&& other) noexcept {
    if (this != &other) {
      reset();
      handle_ = std::exchange(other.handle_, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() { reset(); }

  bool valid() const { return static_cast<bool>(handle_); }
  bool done() const { return !handle_ || handle_.done(); }
  promise_type& promise() const { return handle_.promise(); }
  void resume() { handle_.resume(); }
  void reset() {
    if (handle_) handle_.destroy();
    handle_ = {};
  }

 private:
  explicit Routine(Handle handle) : handle_(handle) {}
  Handle handle_;
};

struct RoutineWait {
  Routine::Wait wait;
  float seconds = 0.0f;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle routine) const noexcept {
    routine.promise().wait = wait;
    routine.promise().seconds = seconds;
  }
  void await_resume() const noexcept {}
};

// Resumes on the first frame whose game time since the wait began is at least `seconds`; never twice in
// one frame, so waitSeconds(0) is the next frame.
inline RoutineWait waitSeconds(float seconds) {
  return {Routine::Wait::Seconds, seconds};
}
inline RoutineWait nextFrame() {
  return {Routine::Wait::NextFrame};
}
inline RoutineWait nextPhysicsStep() {
  return {Routine::Wait::PhysicsStep};
}
inline RoutineWait endOfFrame() {
  return {Routine::Wait::EndOfFrame};
}

}  // namespace engine
