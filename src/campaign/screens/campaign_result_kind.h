#pragma once

namespace Wexmoral::TwoD {

/// How a level or a roguelike stage ended.
enum class CampaignResultKind {
    Success = 0,
    BossSuccess = 1,
    Failure = 2,
    CampaignClear = 3,
    DemoComplete = 4,
    RoguelikeSuccess = 5,
    RoguelikeFailure = 6,
    RoguelikeClear = 7,
};

} // namespace Wexmoral::TwoD
