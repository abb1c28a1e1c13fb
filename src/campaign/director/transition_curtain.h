#pragma once

#include "engine/scene/scene_object.h"
#include "engine/tween/tween.h"

namespace Wexmoral {
class CanvasGroup;
} // namespace Wexmoral

namespace Wexmoral::TwoD {

/// The near-black sheet behind which a level is rebuilt. While it shows at all it swallows pointers.
class TransitionCurtain {
public:
    void Build(SceneObject& canvas);

    /// Unscaled seconds.
    Routine Fade(bool covered, float duration);
    void SetImmediate(bool covered);

private:
    Ref<CanvasGroup> group;
    Tween fade;
};

} // namespace Wexmoral::TwoD
