#pragma once

#include "engine/tween/tween.h"
#include "engine/ui/canvas_group.h"

namespace Wexmoral::UI {

/// Runs one entrance or exit at a time for its rect. However that ends, the rect is left exactly at rest.
class UiContentMotion final : public UiElement {
public:
    struct Request {
        CanvasGroup* group = nullptr; ///< without one nothing fades
        Vec2 shownPosition;
        Vec2 offset;
        float duration = 0;
        float delay = 0;
        float hiddenScale = 1;
        bool dismiss = false;
        bool drawRule = false;            ///< grows from no width, and stays in place
        const Referable* owner = nullptr; ///< the rect, if none
        Tween::Callback onComplete;
    };

    /// Does nothing while the component is not active and enabled.
    Tween Play(Request request);
    void Cancel();

private:
    void OnDisable() override { Cancel(); }
    Tween Animate(const Request& request);
    void Restore();

    Ref<CanvasGroup> group;
    Tween sequence;
    bool displaced = false;
    Vec2 restingPosition;
    Vec2 restingScale;
    float restingAlpha = 1;
};

} // namespace Wexmoral::UI
