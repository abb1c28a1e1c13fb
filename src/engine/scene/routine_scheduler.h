#pragma once

#include <memory>
#include <vector>

#include "engine/base/service.h"
#include "engine/scene/routine.h"

namespace Wexmoral {

/// Owns the started routines and resumes them, oldest first.
class RoutineScheduler : public Service<RoutineScheduler> {
public:
    /// Runs the routine to its first wait. `handles` has it before it runs, so that it can be stopped from within.
    RoutineHandle Start(Routine routine, std::vector<RoutineHandle>& handles);

    void ResumeAfterUpdates() { ResumeDue(false); }
    void ResumeAfterPhysicsStep() { ResumeDue(true); }

private:
    void ResumeDue(bool physicsStep);

    std::vector<std::shared_ptr<Detail::RunningRoutine>> routines;
};

} // namespace Wexmoral
