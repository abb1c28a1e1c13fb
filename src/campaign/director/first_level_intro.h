#pragma once

#include <vector>

#include "engine/scene/routine.h"
#include "engine/scene/scene_object.h"

namespace Wexmoral::TwoD {

class CampaignRun;
class GunPlayer2D;

/// A new player's first sight of the arena: the black lifts, the frame draws itself, and the guns pop in one by one.
class FirstLevelIntro {
public:
    explicit FirstLevelIntro(CampaignRun& owner) : run(owner) {}

    bool IsActive() const { return active; }

    void Begin();
    /// Cuts it short, with everything in full view.
    void Cancel();

private:
    struct Actor {
        Ref<SceneObject> object;
        Vec2 fullScale;
    };

    Routine Play();
    Routine LiftBackdrop();
    static Routine AnimateFirstIntroActor(Actor actor);
    void Finish(bool animateHud);

    CampaignRun& run;
    RoutineHandle routine;
    std::vector<Actor> actors; ///< the player, then the level's spawns
    bool active = false;
};

} // namespace Wexmoral::TwoD
