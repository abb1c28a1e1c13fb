#pragma once

namespace Wexmoral::TwoD {

class CampaignRun;

/// The pause card's actions, and the Escape key.
class PauseFlow {
public:
    explicit PauseFlow(CampaignRun& owner) : run(owner) {}

    void HandleBackPressed();
    void OpenPauseMenu();
    void ResumeFromPause();
    void RestartFromPause();

private:
    bool IsCardInFront() const;

    CampaignRun& run;
};

} // namespace Wexmoral::TwoD
