#pragma once

#include <cstdint>
#include <optional>

#include "campaign/screens/campaign_runtime_ui.h"

namespace Wexmoral::TwoD {

class CampaignRun;

using ResultKind = CampaignRuntimeUi2D::ResultKind;

/// Shows a level's result, waits for a press and its release, and goes on from there.
class ResultFlow {
public:
    explicit ResultFlow(CampaignRun& owner) : run(owner) {}

    bool IsAwaitingInput() const { return input.has_value(); }
    bool IsShowing(ResultKind shown) const;

    /// With `unlocksVersus`, continuing leads to the menu's notice rather than to the next level.
    void Show(ResultKind shown, bool unlocksVersus = false);
    /// The card that closes the campaign.
    void ShowDemoCompletion();
    void ShowPrompt(bool animate);
    /// Once a frame while input is awaited.
    void UpdateInput();
    void ClearInput();

    void HandleResultPrimary();
    void HandleResultSecondary();

private:
    struct AwaitedInput {
        std::int64_t acceptFrame;
        std::optional<double> continueTime; ///< none before the press
    };

    bool AcceptsActions() const;

    CampaignRun& run;
    ResultKind kind = ResultKind::Success;
    std::optional<AwaitedInput> input;
    bool multiplayerUnlockReturnPending = false;
};

} // namespace Wexmoral::TwoD
