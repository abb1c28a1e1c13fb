#pragma once

#include <cstdint>

namespace Wexmoral::TwoD {

class CampaignRun;

/// A player who is out of a tournament watches the others fight on, and may retry at any time.
class TournamentSpectator {
public:
    explicit TournamentSpectator(CampaignRun& owner) : run(owner) {}

    bool IsEliminated() const { return eliminated; }

    void Begin();
    /// Shows the hint, and listens for a retry from the next frame on.
    void OfferRetry();
    /// Once a frame while the player is out and the game is not paused.
    void UpdateRetryInput();
    void RestartEliminatedTournament();
    void Clear();

private:
    CampaignRun& run;
    bool eliminated = false;
    std::int64_t retryAcceptFrame = 0;
};

} // namespace Wexmoral::TwoD
