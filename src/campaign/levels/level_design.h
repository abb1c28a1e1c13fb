#pragma once

#include "campaign/levels/campaign_level.h"

/// The words that the chapters are written in.
namespace Wexmoral::TwoD::LevelDesign {

using Spawn = CampaignEnemySpawn2D;
using Spawns = std::vector<Spawn>;
using Attachment = PowerupType2D;
using Attachments = std::vector<Attachment>;
using enum CampaignEnemyType2D;
using enum CampaignEnemySize2D;

/// The map manager's indexes of the maps that the campaign visits.
enum Map : int {
    Clockwork = 1,
    LayerStack = 2,
    CentralDivide = 3,
    OpenField = 7,
    TournamentGate = 8,
    ClosingGrounds = 10,
    RicochetChamber = 12,
};

constexpr Vec2 Centre{0, 0};
constexpr Vec2 Left{-5.45f, 0};
constexpr Vec2 Right{5.45f, 0};
constexpr Vec2 RightLow{5.45f, -2.15f};
constexpr Vec2 RightHigh{5.45f, 2.15f};

/// Each chapter was designed as fifteen source levels, in three acts, and closes with its boss.
constexpr int SecondActSource = 6;
constexpr int ThirdActSource = 11;
constexpr int BossSource = 15;

struct LevelNumbers {
    int released;
    int source;
};

/// For a released number, clamped to the chapter.
LevelNumbers NumbersOf(int chapter, int number);

/// It faces left.
Spawn Enemy(CampaignEnemyType2D type, CampaignEnemySize2D size, Vec2 position = Right, Attachments attachments = {});
/// Two of a kind on the right, the lower one first.
Spawns Twins(CampaignEnemyType2D type, CampaignEnemySize2D size);
Spawn Duelist(Attachments attachments, Vec2 position = Right);

enum class Ring { OfFour, OfEight };
/// Round the arena's centre, facing it.
Spawns Surround(Ring ring, CampaignEnemyType2D type, CampaignEnemySize2D size);

} // namespace Wexmoral::TwoD::LevelDesign
