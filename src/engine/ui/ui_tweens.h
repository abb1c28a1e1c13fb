/*
 * Declares the tween factories for UI fades, colours and movement; each takes the component to
 * animate, the end value and a duration.
 */
#pragma once

#include "engine/tween/object_tweens.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"

namespace Wexmoral {

Tween TweenAlpha(CanvasGroup& group, float end, float duration);
Tween TweenAlpha(Graphic& graphic, float end, float duration);
Tween TweenColor(Graphic& graphic, Color end, float duration);
Tween TweenAnchoredPosition(UiRect& rect, Vec2 end, float duration);
Tween TweenOffset(UiShadow& shadow, Vec2 end, float duration);

} // namespace Wexmoral
