#pragma once

#include <optional>

#include "engine/tween/tween.h"

namespace Wexmoral {
class UiRect;
}

namespace Wexmoral::UI {

/// Slides one chapter's content out and the next one's in.
class ChapterSwitch final : public Referable {
public:
    struct Plan {
        int chapter = 1;
        float direction = 1; ///< the side that the new content comes from, -1 or 1
        /// The chapter also becomes the session's.
        bool updatesGameConfig = false;
        /// The new content stands already, and has only to come in.
        bool contentApplied = false;
    };

    struct Handlers {
        /// Builds the page for the plan's chapter, and returns its content.
        std::function<UiRect&(const Plan&)> replaceContent;
        std::function<void()> finished;
    };

    explicit ChapterSwitch(Handlers pageHandlers) : handlers(std::move(pageHandlers)) {}

    /// The content rests at the anchored position zero.
    void Play(UiRect& chapterContent, const Plan& newPlan);
    /// Leaves whichever content there is at rest.
    void Cancel();
    /// Finishes a switch that is overdue, so that a lost tween cannot block the page for good.
    void Update();

    /// What it would take to go on after an interruption; nothing when no switch is playing.
    const std::optional<Plan>& Current() const { return plan; }

private:
    void ShowOutgoing(float progress);
    void ShowIncoming(float progress);
    void Pose(float x, float alpha);
    void ReplaceContent();
    void Complete();

    Handlers handlers;
    std::optional<Plan> plan;
    Ref<UiRect> content;
    Tween sequence;
    double fallbackAt = 0;
};

} // namespace Wexmoral::UI
