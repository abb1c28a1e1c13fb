/*
 * Lays out the levels of chapter four. The number asked for is turned into a released number,
 * which the player sees, and a source number, which picks the enemies, the player's place and the
 * map. Early sources are daggers, single duelists and an elite shotgun; the rest are tournaments,
 * where corners and teams come from fixed seats. Only one tournament changes with the portrait
 * layout.
 */
#include "arena/mobile/mobile_arena_layout.h"
#include "campaign/levels/campaign_level_generator.h"
#include "campaign/levels/level_design.h"
#include "combat/fighter/combat_team.h"
#include "combat/visuals/sage_identity_visual.h"

namespace Wexmoral::TwoD::ChapterFourLevelGenerator2D {
namespace {

using namespace LevelDesign;

constexpr int Chapter = 4;

/// A duelist's place, side and colour.
struct Seat {
    Vec2 position;
    int teamId;
    Color color;
};

constexpr Color VersusRed{1, 0.15f, 0.12f, 1};
constexpr Color VersusYellow{1, 0.9f, 0.1f, 1};
constexpr Color VersusGreen{0.45f, 1, 0.25f, 1};

constexpr Seat Challenger{Right, CombatTeam2D::CampaignEnemyTeamId, VersusRed};

// In the tournament everyone has a corner, and a team of their own.
constexpr Vec2 TournamentPlayer{-5.25f, 2.2f};
// Each seat has its own team id, so the three opponents are not allies of each other.
constexpr Seat Red{{-5.25f, -2.2f}, CombatTeam2D::VersusTeamId(1), VersusRed};
constexpr Seat Yellow{{5.25f, 2.2f}, CombatTeam2D::VersusTeamId(2), VersusYellow};
constexpr Seat Green{{5.25f, -2.2f}, CombatTeam2D::VersusTeamId(3), VersusGreen};

Spawn Mirror(const Seat& seat, Attachments attachments, CampaignDuelistRole2D role = CampaignDuelistRole2D::None) {
    // The values follow the field order of `CampaignEnemySpawn2D`, with 0 as the rotation, so
    // reordering those fields would break this line.
    return {MirrorBoss, Medium, seat.position, 0, std::move(attachments), seat.teamId, seat.color, role};
}

Spawn Sage(Attachments attachments) {
    // Takes Green's corner and team but its own colour, so a line-up may hold either this or
    // `Mirror(Green, ...)`, not both.
    return Mirror({Green.position, Green.teamId, SageIdentityVisual2D::SageColor}, std::move(attachments),
                  CampaignDuelistRole2D::Sage);
}

Spawn Clone(const Seat& seat) {
    // Needs no attachments of its own, as the role marks it as copying the player's loadout.
    return Mirror(seat, {}, CampaignDuelistRole2D::PlayerLoadoutClone);
}

Spawns DaggersAndSage(bool portrait) {
    Spawn large{.type = Dagger, .size = Large, .position = Red.position, .teamId = Red.teamId};
    Spawn small{.type = Dagger, .size = Small, .position = Yellow.position, .teamId = Yellow.teamId};
    // Only the places trade: in portrait the large dagger stands at (5.25, 2.2) and the small one
    // at (-5.25, -2.2), while each keeps its team.
    if (portrait) std::swap(large.position, small.position);
    return {large, small, Sage({})};
}

Spawns TournamentOf(int source, bool portrait) {
    using A = Attachment;
    // Sources without a case get the last line-up, the one with an armed Sage.
    switch (source) {
        case 11: return {Mirror(Red, {A::Bayonet}), Mirror(Yellow, {A::Repulsor}), Mirror(Green, {A::Shotgun})};
        case 12: return DaggersAndSage(portrait);
        case 13: return {Mirror(Red, {A::Shotgun}), Mirror(Yellow, {A::Laser}), Mirror(Green, {A::Ricochet})};
        case 14: return {Clone(Red), Clone(Yellow), Clone(Green)};
        default: return {Mirror(Red, {A::Bayonet}), Mirror(Yellow, {A::Afterburn}), Sage({A::Bayonet})};
    }
}

struct Stage {
    Spawns enemies;
    // Stands for the stages that name no place; those with enemies all around put the player in
    // the centre instead.
    Vec2 player = Left;
};

Stage StageOf(int source, bool portrait) {
    switch (source) {
        case 1: return {Twins(Dagger, Small)};
        case 2: return {Surround(Ring::OfFour, Dagger, Small), Centre};
        case 3: return {Surround(Ring::OfFour, Dagger, Medium), Centre};
        case 4: return {Twins(Dagger, Large)};
        case 5: return {Surround(Ring::OfEight, Dagger, Small), Centre};
        case 6: return {{Mirror(Challenger, {Attachment::AdvancedShield})}};
        case 7: return {{Mirror(Challenger, {Attachment::AdvancedShield, Attachment::Bayonet})}};
        case 10: return {{Enemy(EliteShotgun, Large, Right, {Attachment::Shotgun})}};
        // Any source not listed above is a tournament, so a new ordinary stage needs its own case
        // here.
        default: return {TournamentOf(source, portrait), TournamentPlayer};
    }
}

Map MapOf(int source) {
    // The later act is tested first, since its sources would also pass the test for the second.
    if (source >= ThirdActSource) return TournamentGate;
    return source >= SecondActSource ? ClosingGrounds : Clockwork;
}

} // namespace

CampaignLevel2D GetLevel(int number) {
    return GetLevelForLayout(number, MobileArenaLayout2D::Active());
}

CampaignLevel2D GetLevelForLayout(int number, bool portraitTournament) {
    // From here on `released` is only for show; enemies, map and boss flag all go by `source`.
    const auto [released, source] = NumbersOf(Chapter, number);
    Stage stage = StageOf(source, portraitTournament);
    const Map map = MapOf(source);
    // The boss flag is set either way, so counting enemies never decides it: a lone duelist, as in
    // source 6, makes a boss level only if its source is `BossSource`. Clockwork is pinned to
    // variant 0, and the other maps keep their own rotation.
    return {.number = released,
            .mapIndex = map,
            .difficulty = 1,
            .enemies = std::move(stage.enemies),
            .playerSpawnPosition = stage.player,
            .mechanicVariant = map == Clockwork ? 0 : CampaignLevel2D::MapsOwnVariant,
            .bossOverride = source == BossSource};
}

} // namespace Wexmoral::TwoD::ChapterFourLevelGenerator2D
