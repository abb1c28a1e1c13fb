#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <memory>
#include <utility>

namespace Wexmoral {

namespace Detail {

enum class RoutineWait { Frame, ScaledTime, UnscaledTime, PhysicsStep };
struct RunningRoutine;

} // namespace Detail

/// A step sequence: a coroutine that `Component::StartRoutine` runs. It can `co_await` NextFrame(), Seconds(s),
/// RealSeconds(s), NextPhysicsStep() or another Routine. To wait for a condition, loop on NextFrame().
///
/// Take parameters by value, and never make a routine of a capturing lambda. g++ 12 destroys a capturing lambda or a
/// braced aggregate twice when it is written inside a co_await expression: put the routine in a local first.
class [[nodiscard]] Routine {
public:
    struct promise_type;
    using Frame = std::coroutine_handle<promise_type>;

    struct promise_type {
        Detail::RunningRoutine* running = nullptr;
        Frame caller;
        std::exception_ptr exception;

        Routine get_return_object() { return Routine(Frame::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { exception = std::current_exception(); }
    };

    Routine(Routine&& other) noexcept : frame(std::exchange(other.frame, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        std::swap(frame, other.frame);
        return *this;
    }
    ~Routine() {
        if (frame) frame.destroy();
    }

    bool await_ready() const { return false; }
    void await_suspend(Frame caller) const;
    void await_resume() const;

private:
    friend struct Detail::RunningRoutine;

    explicit Routine(Frame coroutine) : frame(coroutine) {}

    Frame frame;
};

/// What a routine waits for. Every wait lasts at least until a later frame or step.
class [[nodiscard]] Wait {
public:
    Wait(Detail::RoutineWait waitKind, double waitSeconds) : kind(waitKind), seconds(waitSeconds) {}

    bool await_ready() const { return false; }
    void await_suspend(Routine::Frame frame) const;
    void await_resume() const {}

private:
    Detail::RoutineWait kind;
    double seconds;
};

inline Wait NextFrame() {
    return {Detail::RoutineWait::Frame, 0};
}
/// Scaled time: slow motion stretches the wait and a pause stops it.
inline Wait Seconds(double seconds) {
    return {Detail::RoutineWait::ScaledTime, seconds};
}
inline Wait RealSeconds(double seconds) {
    return {Detail::RoutineWait::UnscaledTime, seconds};
}
/// Resumes after the next physics step's contacts.
inline Wait NextPhysicsStep() {
    return {Detail::RoutineWait::PhysicsStep, 0};
}

/// Names a started routine. Dropping it leaves the routine running.
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::weak_ptr<Detail::RunningRoutine> target) : running(std::move(target)) {}

    bool IsRunning() const;
    /// A routine that stops itself runs on to its next wait, and ends there.
    void Stop() const;

private:
    std::weak_ptr<Detail::RunningRoutine> running;
};

} // namespace Wexmoral
