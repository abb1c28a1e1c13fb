/*
 * Keeps the campaign's current state and a table of which state may follow which. A request
 * through `TryEnter` is checked against the table and changes nothing when refused, while `Force`
 * skips the table. Both end in the same step, which raises the revision only on a real change.
 */
#include "campaign/director/campaign_flow_state.h"

#include <algorithm>
#include <array>
#include <initializer_list>

namespace Wexmoral::TwoD {

// The names stand in the order of the enumerator values, so the two lists must change together. A
// negative value turns into a huge index and fails the bound just as 9 does.
std::string_view NameOf(CampaignFlowState state) {
    constexpr std::array<std::string_view, 9> Names = {"Loading", "WaitingForStart", "TutorialHold",
                                                       "Playing", "Paused",          "Result",
                                                       "Upgrade", "Transitioning",   "Leaving"};
    const auto index = static_cast<std::size_t>(state);
    return index < Names.size() ? Names[index] : "";
}

bool CampaignFlowStateController2D::CanTransition(CampaignFlowState from, CampaignFlowState to) {
    using enum CampaignFlowState;
    const auto among = [to](std::initializer_list<CampaignFlowState> states) {
        return std::ranges::find(states, to) != states.end();
    };
    // These two can be entered from every state, which makes Loading the one way on from Leaving.
    if (among({Loading, Leaving})) return true;

    switch (from) {
        case Loading: return among({WaitingForStart, TutorialHold, Playing, Upgrade, Transitioning});
        case WaitingForStart: return among({TutorialHold, Playing, Paused, Transitioning});
        case TutorialHold: return among({WaitingForStart, Playing, Paused, Transitioning});
        case Playing: return among({WaitingForStart, Paused, Result, Transitioning});
        case Paused: return among({WaitingForStart, TutorialHold, Playing, Result, Upgrade, Transitioning});
        case Result: return among({WaitingForStart, TutorialHold, Playing, Paused, Upgrade, Transitioning});
        case Upgrade: return among({WaitingForStart, TutorialHold, Playing, Transitioning});
        case Transitioning: return among({WaitingForStart, TutorialHold, Playing, Upgrade});
        default: return false;
    }
}

bool CampaignFlowStateController2D::TryEnter(CampaignFlowState next) {
    // Playing to Playing, for one, is not in the table, so a request for the current state is let
    // through without asking it.
    if (next != current && !CanTransition(current, next)) return false;
    Force(next);
    return true;
}

void CampaignFlowStateController2D::Force(CampaignFlowState next) {
    if (next == current) return;
    current = next;
    ++revision;
}

} // namespace Wexmoral::TwoD
