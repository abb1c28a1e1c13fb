/*
 * Holds the colours of the arena's frame and of its backdrop as plain values that can be mixed and
 * compared. The frame's fields are open to change, and its blend is clamped only when read through
 * StyleBlend(). The backdrop's colours are private and are set through a constructor that puts
 * alpha at 1.
 */
#pragma once

#include "engine/math/color.h"

namespace Wexmoral::TwoD {

/// The colours of the glowing frame.
struct ArenaFrameTheme2D {
    static const ArenaFrameTheme2D Default;
    static ArenaFrameTheme2D Lerp(const ArenaFrameTheme2D& a, const ArenaFrameTheme2D& b, float t);

    float StyleBlend() const { return Clamp01(styleBlend); }
    bool ApproximatelyEquals(const ArenaFrameTheme2D& other) const;

    Color frameColor{0.08f, 0.62f, 1.05f, 1};
    Color coreColor{0.88f, 1.05f, 1.16f, 1};
    Color flowColor{0.18f, 1.25f, 2.05f, 1};
    Color hotColor{2.65f, 3.1f, 3.25f, 1};
    float styleBlend = 0; ///< from an unbroken tube to a dashed one
};

// Defined after the struct because a type is incomplete inside its own body, where the member can
// only be declared.
inline constexpr ArenaFrameTheme2D ArenaFrameTheme2D::Default{};

/// The colours behind everything. They are always opaque.
class ArenaBackdropTheme2D {
public:
    static const ArenaBackdropTheme2D Default, NeutralBridge;
    static ArenaBackdropTheme2D Lerp(const ArenaBackdropTheme2D& a, const ArenaBackdropTheme2D& b, float t);
    // Mixes by SmoothStep(t) instead of t, so that a transition's colours start and settle gently.
    static ArenaBackdropTheme2D LerpForTransition(const ArenaBackdropTheme2D& a, const ArenaBackdropTheme2D& b,
                                                  float t) {
        return Lerp(a, b, SmoothStep(t));
    }

    constexpr ArenaBackdropTheme2D(Color center, Color edge)
        : centerColor(center.WithAlpha(1)), edgeColor(edge.WithAlpha(1)) {}

    constexpr Color CenterColor() const { return centerColor; }
    constexpr Color EdgeColor() const { return edgeColor; }
    bool ApproximatelyEquals(const ArenaBackdropTheme2D& other) const;

private:
    Color centerColor;
    Color edgeColor;
};

// Centre and edge are the same colour, so this backdrop has no gradient.
inline constexpr ArenaBackdropTheme2D ArenaBackdropTheme2D::Default{{0.022f, 0.065f, 0.082f}, {0.022f, 0.065f, 0.082f}};
inline constexpr ArenaBackdropTheme2D ArenaBackdropTheme2D::NeutralBridge{{0.01f, 0.011f, 0.014f},
                                                                          {0.003f, 0.0035f, 0.0045f}};

} // namespace Wexmoral::TwoD
