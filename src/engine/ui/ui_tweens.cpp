/*
 * Builds tweens for UI components by pairing a target with the value to drive. Plain public
 * members go through Tween::Field, while nested or computed values go through Tween::Property with
 * a getter and a setter.
 */
#include "engine/ui/ui_tweens.h"

namespace Wexmoral {

Tween TweenAlpha(CanvasGroup& group, float end, float duration) {
    return Tween::Field(group, &CanvasGroup::alpha, end, duration);
}

Tween TweenAlpha(Graphic& graphic, float end, float duration) {
    // Only the alpha channel is written, so a red, green or blue set by other code during the
    // tween survives.
    return Tween::Property(
        graphic, [](Graphic& it) { return it.color.a; }, [](Graphic& it, float alpha) { it.color.a = alpha; }, end,
        duration);
}

Tween TweenColor(Graphic& graphic, Color end, float duration) {
    return Tween::Field(graphic, &Graphic::color, end, duration);
}

Tween TweenAnchoredPosition(UiRect& rect, Vec2 end, float duration) {
    return Tween::Property(rect, &UiRect::AnchoredPosition, &UiRect::SetAnchoredPosition, end, duration);
}

Tween TweenOffset(UiShadow& shadow, Vec2 end, float duration) {
    return Tween::Field(shadow, &UiShadow::offset, end, duration);
}

} // namespace Wexmoral
