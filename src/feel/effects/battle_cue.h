#pragma once

#include "engine/math/color.h"
#include "engine/math/vec2.h"
#include "feel/effects/battle_feedback_kind.h"

namespace Wexmoral {
struct Mesh;
}

namespace Wexmoral::TwoD {

/// The look of one world cue.
struct BattleCue {
    static constexpr float MinStrength = 0.2f, MaxStrength = 1.4f;

    BattleFeedbackKind2D kind = BattleFeedbackKind2D::BodyHit;
    Vec2 axis = Vec2::Right;
    Color color;
    float strength = 1;

    float Duration() const;
    /// Replaces the mesh with the strokes at a progress of 0..1, centred on the origin.
    void Draw(Mesh& mesh, float progress) const;
};

} // namespace Wexmoral::TwoD
