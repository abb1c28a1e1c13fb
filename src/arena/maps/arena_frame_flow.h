#pragma once

#include <vector>

#include "engine/render/renderable.h"

namespace Wexmoral {
class SpriteRenderer;
struct Shader;
} // namespace Wexmoral

namespace Wexmoral::TwoD {

/// The arena frame's tube and comets as its shaders declare them (include/arena_frame.glsl), in the frame's units.
struct FrameTube {
    Vec2 room;           ///< what the sprite keeps round the arena, for the glow
    Vec2 inset;          ///< from the sprite's edge to the middle of the tube
    float halfWidth = 0; ///< of the tube itself
    float cornerRadius = 0;
    float glowReach = 0;   ///< how far from the tube its glow fades to nothing
    int comets = 0;        ///< evenly spread round it
    double cometSpeed = 0; ///< of the way round, a second
    float tubeLight = 0;   ///< what a comet adds along the tube,
    float glowLight = 0;   ///< in its glow,
    float hotLight = 0;    ///< and at its head, on the tube's core
    /// Powers: a comet's light of how far along its tail a pixel lies, its head's heat of that light, and its glow of
    /// what is left of the glow's reach.
    int falloff = 0;
    int hotFalloff = 0;
    int glowFalloff = 0;

    /// Throws ContentError when the shader does not declare each of them.
    static FrameTube Of(const Shader& shader);
    /// The tube that the frame's material draws.
    static FrameTube Of(const SpriteRenderer& frame);
};

/// How bright the arena frame's comets are drawn: the brightest channel of each of their colours, intensity, tint and
/// coverage included.
struct CometLights {
    float flow = 0; ///< their light along the tube and in its glow
    float hot = 0;  ///< the hot light at their heads, on the tube's core
};

/// The rectangles, from the frame's middle and in its units, that hold every pixel where the frame's comets add at
/// least half a colour step at `time` on the frame's clock: round a tube of `halfSize`, with a pixel of `pixel`. A
/// comet's tail and its glow fade as the tube's powers say, as the shader works them out; so each stretch of a tail is
/// only as wide as its brightest end needs.
std::vector<Rect> CometStretches(const FrameTube& tube, Vec2 halfSize, float time, CometLights lights, float pixel);

/// Draws the arena frame on its object in two parts while the frame moves in nothing but its comets, into one sample:
/// the frame's own sprite then draws its still tube, glow and core, which read no clock, so the renderer keeps them
/// with the backdrop; this draws the comets, each frame, only where they show. Otherwise the frame is drawn whole.
class ArenaFrameFlow2D final : public MaterialRenderer {
public:
    ArenaFrameFlow2D();

    /// Whether the frame is drawn in two parts now.
    bool Split() const { return split; }
    /// The material that draws all of the frame, whichever part its sprite draws now.
    static MaterialPtr WholeMaterialOf(const SpriteRenderer& frame);
    void Draw(DrawList& list) override;

private:
    void OnLateUpdate() override;
    void OnDisable() override;
    /// Whether nothing of the frame but its comets moves, so that the rest can be kept.
    bool MovesOnlyInItsComets(const SpriteRenderer& frame) const;

    MaterialPtr whole; ///< the frame's own material, which draws all of it
    MaterialPtr still;
    FrameTube tube;
    bool split = false;
};

} // namespace Wexmoral::TwoD
