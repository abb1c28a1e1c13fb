/*
 * Builds the levels of the third chapter. The level number is clamped and mapped to a source
 * first, and the enemies, the player's start, the map and the boss flags then all follow from that
 * source. Difficulty stays at 1 throughout.
 */
#include "campaign/levels/campaign_level_generator.h"
#include "campaign/levels/level_design.h"

namespace Wexmoral::TwoD::ChapterThreeLevelGenerator2D {
namespace {

using namespace LevelDesign;

constexpr int Chapter = 3;
constexpr Vec2 RightBottom{5.45f, -2.7f};
constexpr Vec2 RightTop{5.45f, 2.7f};

struct Stage {
    Spawns enemies;
    Vec2 player = Left;
};

// Only the two rings name a start, the centre they surround; the other stages keep the default on
// the left.
Stage StageOf(int source) {
    switch (source) {
        case 1: return {{Enemy(TinyPistol, Large)}};
        case 2: return {{Enemy(TinyPistol, Medium, RightBottom), Enemy(TinyPistol, Large, RightTop)}};
        case 3: return {{Enemy(TinyPistol, Large, RightBottom), Enemy(TinyPistol, Large, RightTop)}};
        case 5: return {{Duelist({Attachment::HeavyCore})}};
        case 8: return {{Enemy(Shotgun, Large)}};
        case 10: return {{Enemy(Shotgun, ExtraLarge, Right, {Attachment::HeavyCore})}};
        case 11: return {{Enemy(TinyPistol, Small)}};
        case 12: return {Twins(TinyPistol, Small)};
        case 13: return {Surround(Ring::OfFour, TinyPistol, Small), Centre};
        case 14: return {Surround(Ring::OfEight, TinyPistol, Small), Centre};
        default: return {{Duelist({Attachment::RapidFire})}};
    }
}

// The later act is tested first because its sources would pass the second test too: 5 gives
// OpenField, 6 to 10 Clockwork, 11 and up RicochetChamber.
Map MapOf(int source) {
    if (source >= ThirdActSource) return RicochetChamber;
    return source >= SecondActSource ? Clockwork : OpenField;
}

} // namespace

CampaignLevel2D GetLevel(int number) {
    const auto [released, source] = NumbersOf(Chapter, number);
    Stage stage = StageOf(source);
    const Map map = MapOf(source);
    // The opening shot covers sources 11 to 14; source 15 gets the boss override instead.
    return {.number = released,
            .mapIndex = map,
            .difficulty = 1,
            .enemies = std::move(stage.enemies),
            .playerSpawnPosition = stage.player,
            .mechanicVariant = map == Clockwork ? 0 : CampaignLevel2D::MapsOwnVariant,
            .bossOverride = source == BossSource,
            .immediateEnemyOpeningShot = source >= ThirdActSource && source < BossSource};
}

} // namespace Wexmoral::TwoD::ChapterThreeLevelGenerator2D
