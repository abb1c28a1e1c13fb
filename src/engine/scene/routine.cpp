/*
 * Runs coroutines as routines that may nest. A RunningRoutine owns the outermost coroutine and
 * tracks the innermost one, which is the one resumed; awaiting a Wait records when it is due, and
 * awaiting a Routine makes that the innermost. The scheduler resumes those due in each pass and
 * drops the stopped ones afterwards.
 */
#include "engine/scene/routine.h"

#include <optional>

#include "engine/base/log.h"
#include "engine/scene/routine_scheduler.h"
#include "engine/scene/time.h"

namespace Wexmoral {

struct Detail::RunningRoutine {
    explicit RunningRoutine(Routine routine) : root(std::move(routine)), innermost(root->frame) {
        innermost.promise().running = this;
    }

    bool IsDue(bool physicsStep) const {
        // Durations are floats and frame lengths are not, so a wait may miss its frame by a rounding error.
        constexpr double Slack = 1e-6;
        // Physics waits come due only in the physics pass, and the other kinds only in the pass
        // after updates.
        if (stopped || physicsStep != (wait == RoutineWait::PhysicsStep)) return false;
        if (physicsStep) return true;
        if (Time::Frame() == waitFrame) return false;
        return wait == RoutineWait::Frame ||
               (wait == RoutineWait::ScaledTime ? Time::Now() : Time::UnscaledNow()) + Slack >= wakeTime;
    }

    /// Runs until the next wait, stepping into and out of nested routines.
    void Resume() {
        executing = true;
        waiting = false;
        while (!waiting && !stopped) {
            // Copied, because awaiting a nested routine changes innermost while this frame is
            // being resumed.
            const Routine::Frame frame = innermost;
            frame.resume();
            if (!frame.done()) continue;
            // A finished nested routine hands back to its caller, whose await_resume rethrows
            // whatever the nested one threw. With no caller left, the root itself has ended.
            innermost = frame.promise().caller;
            if (innermost) continue;
            Guarded([&] { root->await_resume(); });
            stopped = true;
        }
        executing = false;
        if (stopped) Stop();
    }

    void Stop() {
        stopped = true;
        // Moved out first: the destructors of its locals may stop this routine again.
        if (!executing) std::exchange(root, std::nullopt).reset();
    }

    std::optional<Routine> root;
    Routine::Frame innermost;
    RoutineWait wait = RoutineWait::Frame;
    double wakeTime = 0;
    std::int64_t waitFrame = 0;
    bool waiting = false;
    bool executing = false;
    bool stopped = false;
};

void Routine::await_suspend(Frame caller) const {
    frame.promise().caller = caller;
    frame.promise().running = caller.promise().running;
    // The nested coroutine starts suspended; control now returns to the loop in Resume, which
    // enters it.
    frame.promise().running->innermost = frame;
}

void Routine::await_resume() const {
    if (frame.promise().exception) std::rethrow_exception(frame.promise().exception);
}

void Wait::await_suspend(Routine::Frame frame) const {
    Detail::RunningRoutine& running = *frame.promise().running;
    running.waiting = true;
    running.wait = kind;
    running.waitFrame = Time::Frame();
    // Seconds(0.5) awaited at 10.0 gives 10.5. Frame and physics waits ignore this value.
    running.wakeTime = (kind == Detail::RoutineWait::ScaledTime ? Time::Now() : Time::UnscaledNow()) + seconds;
}

bool RoutineHandle::IsRunning() const {
    const auto routine = running.lock();
    return routine && !routine->stopped;
}

void RoutineHandle::Stop() const {
    if (const auto routine = running.lock()) routine->Stop();
}

RoutineHandle RoutineScheduler::Start(Routine routine, std::vector<RoutineHandle>& handles) {
    const auto running = std::make_shared<Detail::RunningRoutine>(std::move(routine));
    routines.push_back(running);
    handles.emplace_back(running);
    running->Resume();
    return RoutineHandle(running);
}

void RoutineScheduler::ResumeDue(bool physicsStep) {
    // By index: routines start others, and those wait for the next pass.
    for (std::size_t i = 0, count = routines.size(); i < count; ++i) {
        if (routines[i]->IsDue(physicsStep)) routines[i]->Resume();
    }
    // Erased only after the loop, so that its indices hold.
    std::erase_if(routines, [](const auto& routine) { return routine->stopped; });
}

} // namespace Wexmoral
