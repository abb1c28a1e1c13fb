/*
 * Turns a level number of the first chapter into a finished level record. The number is clamped
 * and mapped to a source level; the source then picks the map, the two titles and the enemies from
 * a switch, and feeds the difficulty formula. The titles print the released number, not the
 * source.
 */
#include <fmt/format.h>

#include "campaign/levels/campaign_level_generator.h"
#include "campaign/levels/level_design.h"

namespace Wexmoral::TwoD::CampaignLevelGenerator2D {
namespace {

using namespace LevelDesign;

constexpr int Chapter = 1;

struct Stage {
    Map map;
    const char* chineseTitle;
    const char* englishTitle;
    Spawns enemies;
};

// Source 15, the boss, and any other source without a case of its own get the default duel.
Stage StageOf(int source) {
    switch (source) {
        case 1: return {OpenField, "小型手枪", "SMALL PISTOL", {Enemy(TinyPistol, Small)}};
        case 2: return {OpenField, "中型手枪", "MEDIUM PISTOL", {Enemy(TinyPistol, Medium)}};
        case 4: return {OpenField, "小型匕首", "SMALL DAGGER", {Enemy(Dagger, Small)}};
        case 5: return {OpenField, "中型匕首", "MEDIUM DAGGER", {Enemy(Dagger, Medium)}};
        case 6: return {OpenField, "大型匕首", "LARGE DAGGER", {Enemy(Dagger, Large)}};
        case 8: return {OpenField, "双手雷", "TWIN GRENADES", Twins(Grenade, Medium)};
        case 9: return {OpenField, "中型霰弹枪", "MEDIUM SHOTGUN", {Enemy(Shotgun, Medium)}};
        case 10: return {OpenField, "大型霰弹枪", "LARGE SHOTGUN", {Enemy(Shotgun, Large)}};
        default: return {LayerStack, "黑洞决斗", "GRAVITY DUEL", {Duelist({Attachment::Bayonet})}};
    }
}

// Source 10 gives 0.82 + 0.036 + 0.025 = 0.881, and source 11 falls back to 0.86, because the
// bonus belongs to that one source and does not carry over.
float DifficultyOf(int source) {
    constexpr float First = 0.82f, Step = 0.004f, EveryTenthBonus = 0.025f, Hardest = 1.25f;
    return std::min(First + Step * (source - 1) + (source % 10 == 0 ? EveryTenthBonus : 0), Hardest);
}

} // namespace

CampaignLevel2D GetLevel(int levelNumber) {
    const auto [number, source] = NumbersOf(Chapter, levelNumber);
    Stage stage = StageOf(source);
    return {.number = number,
            .mapIndex = stage.map,
            .difficulty = DifficultyOf(source),
            .enemies = std::move(stage.enemies),
            .introTitle = fmt::format("LEVEL {:03}  {}", number, stage.chineseTitle),
            .englishIntroTitle = fmt::format("LEVEL {:03}  {}", number, stage.englishTitle)};
}

} // namespace Wexmoral::TwoD::CampaignLevelGenerator2D
