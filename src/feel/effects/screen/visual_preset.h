/*
 * A table of complete looks for the arena, each row holding a label and the brightness figures for
 * bloom, neon materials, frame and shields. Code selects a row by its index, so reordering the
 * rows changes which look an index means, the default included.
 */
#pragma once

#include <array>
#include <string_view>

namespace Wexmoral::TwoD {

/// How brightly the arena glows.
struct VisualPreset {
    // One value for all presets, and so not a column of the table.
    static constexpr float PlayerAlphaBoost = 0.92f;

    // The rows below fill these fields by position. A field added, removed or moved here needs the
    // same change in every row, or the later numbers land in the wrong fields.
    std::string_view label;
    float bloomThreshold, bloomIntensity, bloomScatter, bloomClamp;
    float playerIntensity, vfxIntensity, trailIntensity, particleIntensity;
    float frameFlowIntensity, frameBaseIntensity, frameAlphaBoost;
    float shieldAlphaMultiplier, shieldFlowMultiplier, shieldPulseMultiplier, shieldBreakAlphaMultiplier;
};

// clang-format off
inline constexpr std::array<VisualPreset, 4> VisualPresets{{
    //           bloom                      player, vfx, trail, particle  frame                 shield
    {"清爽护盾", 0.86f, 0.66f, 0.45f, 5.5f, 0.92f, 1.95f, 1.55f, 1.95f,  1.08f, 0.78f, 0.9f,   0.65f, 1.35f, 1,     1.05f},
    {"平衡",     0.78f, 0.9f,  0.53f, 6.5f, 1.05f, 2.25f, 1.85f, 2.25f,  1.35f, 0.95f, 1,      0.85f, 1.25f, 0.95f, 1},
    {"强护盾",   0.88f, 0.62f, 0.42f, 5.2f, 0.82f, 1.7f,  1.35f, 1.75f,  0.95f, 0.68f, 0.82f,  1.2f,  1.85f, 1.25f, 1.35f},
    {"高亮旧版", 0.62f, 1.15f, 0.62f, 8,    1.35f, 2.85f, 2.35f, 3.1f,   1.85f, 1.2f,  1.08f,  0.95f, 1,     1,     1.05f},
}};
// clang-format on

} // namespace Wexmoral::TwoD
