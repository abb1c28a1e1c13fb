#pragma once

#include <string_view>

namespace Wexmoral::TwoD {

/// What the campaign's director is doing.
enum class CampaignFlowState {
    Loading = 0,
    WaitingForStart = 1,
    TutorialHold = 2,
    Playing = 3,
    Paused = 4,
    Result = 5,
    Upgrade = 6,
    Transitioning = 7,
    Leaving = 8,
};

/// The enumerator's name; empty for any other value.
std::string_view NameOf(CampaignFlowState state);

/// Refuses the changes of state that make no sense, so that a late callback or button cannot derail a level.
class CampaignFlowStateController2D {
public:
    static bool CanTransition(CampaignFlowState from, CampaignFlowState to);

    CampaignFlowState Current() const { return current; }
    /// Rises with every change.
    int Revision() const { return revision; }

    /// Asking for the current state succeeds, and changes nothing.
    bool TryEnter(CampaignFlowState next);
    void Force(CampaignFlowState next);

private:
    CampaignFlowState current = CampaignFlowState::Loading;
    int revision = 0;
};

} // namespace Wexmoral::TwoD
