#pragma once

#include <vector>

#include "engine/base/ref.h"
#include "engine/scene/routine.h"
#include "feel/powerup_type.h"

namespace Wexmoral::TwoD {

class CampaignRun;
class GunPlayer2D;
struct CampaignLevel2D;

/// What is mounted under the barrel, as the optic and as the magazine, in that order.
std::vector<PowerupType2D> CopyMountedLoadout(const GunPlayer2D& gun);

/// Looks after the enemies that copy the player: it dresses them, hides them, and reveals them once a level.
class ClonePresenter {
public:
    explicit ClonePresenter(CampaignRun& owner) : run(owner) {}

    bool IsRevealing() const { return routine.IsRunning(); }
    bool NeedsCloneReveal(const CampaignLevel2D& level) const;

    void PrepareLevel(bool levelChanged);
    /// Hides a clone until the reveal.
    void Defer(GunPlayer2D& clone);
    /// Gives the clones what the player wears now.
    void RefreshCloneLoadouts();
    /// It ends at the start gate.
    void BeginReveal();
    /// Leaves the clones in view.
    void Cancel();

private:
    std::vector<GunPlayer2D*> Clones() const;
    Routine PlayCloneReveal();
    void SetDeferredHidden(bool hidden) const;

    CampaignRun& run;
    RoutineHandle routine;
    std::vector<Ref<GunPlayer2D>> deferred;
    bool playedForLevel = false;
};

} // namespace Wexmoral::TwoD
