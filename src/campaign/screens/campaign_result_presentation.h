#pragma once

#include <string>

#include "engine/tween/tween.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/label.h"

namespace Wexmoral::TwoD {

/// The look and motion of the one-line prompts on the arena's message text: a prompt pops in, breathes while it waits
/// and shrinks away at the press. All of it runs on unscaled time.
class CampaignResultPresentation2D {
public:
    static constexpr float ExitDuration = 0.22f;

    /// Where the text lies now is where every motion comes to rest.
    explicit CampaignResultPresentation2D(Label& promptText);
    CampaignResultPresentation2D(const CampaignResultPresentation2D&) = delete;
    CampaignResultPresentation2D& operator=(const CampaignResultPresentation2D&) = delete;
    ~CampaignResultPresentation2D() { Dispose(); }

    /// Without `animate` a motion under way goes on, and only the words change. `exiting` says that the player has
    /// pressed already.
    void Show(std::string prompt, bool animate, bool exiting, bool gentleEntrance = false, float delay = 0);
    /// A small, still hint near the bottom of the screen.
    void ShowSpectatorRetry(std::string prompt);
    /// Leaves the text active, shrunk and transparent.
    void PlayExit();
    void HideImmediate();
    /// Stops for good: nothing is shown afterwards.
    void Dispose();

private:
    bool IsUsable() const { return !disposed && text; }
    void ConfigureText(std::string prompt);
    void PlayEntrance(bool gentle, float delay);
    void PlayIdle();
    void ComeToRest();

    Ref<Label> text;
    Ref<CanvasGroup> group;
    Vec2 restingPosition;
    Tween waiting; ///< the entrance, then the idle loop
    Tween exit;
    bool disposed = false;
};

} // namespace Wexmoral::TwoD
