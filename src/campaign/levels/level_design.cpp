/*
 * Holds the helpers that the chapter files share: one maps a level number to its source, the rest
 * build enemy spawns by value, ready to be moved into a level.
 */
#include "campaign/levels/level_design.h"

#include "core/progress/campaign_level_sequence.h"

namespace Wexmoral::TwoD::LevelDesign {
namespace {

constexpr float FacingLeft = 180;
constexpr Vec2 RingOfEight[] = {{-5.45f, -2.85f}, {0, -3.35f},     {5.45f, -2.85f}, {-5.8f, 0},
                                {5.8f, 0},        {-5.45f, 2.85f}, {0, 3.35f},      {5.45f, 2.85f}};

} // namespace

// The source is looked up from the clamped number, so 0 or a negative number gives the source of
// level 1. The clamp needs a chapter with at least one level.
LevelNumbers NumbersOf(int chapter, int number) {
    const int released = std::clamp(number, 1, Core::CampaignLevelSequence::GetLevelCount(chapter));
    return {released, Core::CampaignLevelSequence::GetSourceLevelNumber(chapter, released)};
}

Spawn Enemy(CampaignEnemyType2D type, CampaignEnemySize2D size, Vec2 position, Attachments attachments) {
    return {type, size, position, FacingLeft, std::move(attachments)};
}

Spawns Twins(CampaignEnemyType2D type, CampaignEnemySize2D size) {
    return {Enemy(type, size, RightLow), Enemy(type, size, RightHigh)};
}

Spawn Duelist(Attachments attachments, Vec2 position) {
    return {.type = MirrorBoss, .position = position, .initialAttachments = std::move(attachments)};
}

Spawns Surround(Ring ring, CampaignEnemyType2D type, CampaignEnemySize2D size) {
    Spawns spawns;
    for (const Vec2 point : RingOfEight) {
        // A corner has both coordinates non-zero, so OfFour keeps points such as {5.45, 2.85} and
        // drops those on an axis, such as {0, 3.35}.
        const bool corner = point.x != 0 && point.y != 0;
        if (corner || ring == Ring::OfEight) spawns.push_back({type, size, point, (Centre - point).Angle()});
    }
    return spawns;
}

} // namespace Wexmoral::TwoD::LevelDesign
