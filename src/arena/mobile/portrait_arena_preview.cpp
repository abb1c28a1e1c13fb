/*
 * Fits the portrait arena to the window: the aspect gives a camera size, that gives an arena
 * height, and authored positions are scaled to the result. The height is held in one shared
 * variable from first use until ResetState, so resizing the window in between does not shift the
 * mapping.
 */
#include "arena/mobile/portrait_arena_preview.h"

#include "arena/mobile/mobile_arena_layout.h"
#include "core/settings/scopes.h"
#include "engine/platform/screen.h"

namespace Wexmoral::TwoD::PortraitArenaPreview2D {
namespace {

constexpr float MinimumOrthographicSize = 9.6f;

std::optional<float> lockedArenaHeight;

} // namespace

bool Active() {
    return Core::PortraitPreviewScope::Active();
}

float CurrentAspect() {
    // A window folded to nothing counts as one pixel high.
    const Vec2 size = Screen::Size();
    return size.x / (size.y < 2 ? 1 : size.y);
}

float OrthographicSizeForAspect(float aspect) {
    // The size is half the view's height, so the wanted width is divided by twice the aspect.
    // Narrow windows need a larger size; wide ones stop at 9.6, a view 19.2 high.
    return std::max(MinimumOrthographicSize,
                    (ArenaWidth + MobileArenaFraming2D::HorizontalMargin) / (2 * std::max(aspect, 0.01f)));
}

float ArenaHeightForAspect(float aspect) {
    return Clamp(2 * OrthographicSizeForAspect(aspect) - MobileArenaFraming2D::VerticalMargin, MinimumArenaHeight,
                 MaximumArenaHeight);
}

float CurrentArenaHeight() {
    if (!lockedArenaHeight) lockedArenaHeight = ArenaHeightForAspect(CurrentAspect());
    return *lockedArenaHeight;
}

Vec2 MapPosition(Vec2 source) {
    return source * Vec2{ArenaWidth, CurrentArenaHeight()} / MobileArenaLayout2D::AuthoredArenaSize;
}

Rect MapPowerupArea(const Rect& source) {
    return Rect::FromCorners(MapPosition(source.Min()), MapPosition(source.Max()));
}

void ResetState() {
    lockedArenaHeight.reset();
}

} // namespace Wexmoral::TwoD::PortraitArenaPreview2D
