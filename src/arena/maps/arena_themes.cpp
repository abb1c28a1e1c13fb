/*
 * Mixes and compares the frame and backdrop themes channel by channel. Both comparisons rest on
 * AreClose, which lets a channel differ by less than 0.0001. A mixed backdrop is built through its
 * type's constructor, so it comes out opaque again.
 */
#include "arena/maps/arena_themes.h"

namespace Wexmoral::TwoD {
namespace {

bool AreClose(float a, float b) {
    return std::abs(a - b) < 0.0001f;
}
bool AreClose(Color x, Color y) {
    return AreClose(x.r, y.r) && AreClose(x.g, y.g) && AreClose(x.b, y.b) && AreClose(x.a, y.a);
}

} // namespace

ArenaFrameTheme2D ArenaFrameTheme2D::Lerp(const ArenaFrameTheme2D& a, const ArenaFrameTheme2D& b, float t) {
    using Wexmoral::Lerp;
    return {Lerp(a.frameColor, b.frameColor, t), Lerp(a.coreColor, b.coreColor, t), Lerp(a.flowColor, b.flowColor, t),
            Lerp(a.hotColor, b.hotColor, t), Lerp(a.StyleBlend(), b.StyleBlend(), t)};
}

// The style blend is read through StyleBlend(), which clamps it: stored values of 1.5 and 2 both
// count as 1, so they compare equal here and mix as 1 in Lerp.
bool ArenaFrameTheme2D::ApproximatelyEquals(const ArenaFrameTheme2D& other) const {
    return AreClose(frameColor, other.frameColor) && AreClose(coreColor, other.coreColor) &&
           AreClose(flowColor, other.flowColor) && AreClose(hotColor, other.hotColor) &&
           AreClose(StyleBlend(), other.StyleBlend());
}

ArenaBackdropTheme2D ArenaBackdropTheme2D::Lerp(const ArenaBackdropTheme2D& a, const ArenaBackdropTheme2D& b, float t) {
    return {Wexmoral::Lerp(a.centerColor, b.centerColor, t), Wexmoral::Lerp(a.edgeColor, b.edgeColor, t)};
}

bool ArenaBackdropTheme2D::ApproximatelyEquals(const ArenaBackdropTheme2D& other) const {
    return AreClose(centerColor, other.centerColor) && AreClose(edgeColor, other.edgeColor);
}

} // namespace Wexmoral::TwoD
