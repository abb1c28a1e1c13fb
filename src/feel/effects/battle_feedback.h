#pragma once

#include <array>

#include "engine/scene/component.h"
#include "feel/effects/battle_cue.h"

namespace Wexmoral {
class MeshRenderer;
}

namespace Wexmoral::TwoD {

/// The scene's pool of world cues: thin neon strokes that mark what just happened at a point, in unscaled time.
class BattleFeedback2D final : public Component {
public:
    /// One cue more restarts the oldest.
    static constexpr int Capacity = 24;

    /// Ignores a position that is not finite and a strength that is not positive. The colour's alpha is not used.
    static void Emit(BattleFeedbackKind2D kind, Vec2 position, Color color, Vec2 direction = {}, float strength = 1);
    /// Builds the pool ahead of the first cue.
    static void Warmup();
    /// Hides every cue.
    static void Clear();

    /// Start-up hook.
    static void ResetStatics();

private:
    struct Slot {
        Ref<MeshRenderer> renderer; ///< enabled while the cue shows
        BattleCue cue;
        double startedAt = 0;
    };

    void OnCreate() override;
    void OnLateUpdate() override;
    void OnDisable() override { ClearCues(); }

    void BeginCue(const BattleCue& cue, Vec2 position);
    Slot& TakeSlot();
    void ClearCues();

    std::array<Slot, Capacity> slots;
    int cursor = 0;
};

} // namespace Wexmoral::TwoD
