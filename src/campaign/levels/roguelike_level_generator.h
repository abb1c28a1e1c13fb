#pragma once

#include <span>
#include <string_view>

#include "campaign/levels/campaign_level.h"
#include "core/progress/roguelike_run_config.h"

/// The ten stages of a roguelike run, each drawn from the run's seed: the same seed always gives the same stages.
namespace Wexmoral::TwoD::RoguelikeLevelGenerator2D {

using Core::RoguelikeRunConfig::ClampStage;
using Core::RoguelikeRunConfig::MaxStage;

/// A fresh record each call. The stage is clamped to 1..10.
CampaignLevel2D GetLevel(int stageNumber, int runSeed);

/// The map of that stage, which never repeats the one before.
int MapForStage(int stage, int runSeed);
/// The maps that a stage draws from.
std::span<const int> MapCandidates(int stage);
/// Where the enemies of a stage with that many stand, in the landscape arena.
std::span<const Vec2> PositionsForCount(std::size_t count);

/// The last stage's hint for any number outside 1..9.
std::string_view StageHint(int stage, bool english);
int TotalEnemyHealth(const CampaignLevel2D& level);

/// Folds a stage into the run's seed; the salt tells apart the draws made from it.
std::uint32_t StableSeed(int runSeed, int stage, int salt);

} // namespace Wexmoral::TwoD::RoguelikeLevelGenerator2D
