/*
 * Builds the levels of the second chapter. The level number is clamped and mapped to a source,
 * which picks the map, the title and the enemies and sets the difficulty. The same title, with its
 * Chinese stage name, goes into both the Chinese and the English field.
 */
#include <fmt/format.h>

#include "campaign/levels/campaign_level_generator.h"
#include "campaign/levels/level_design.h"

namespace Wexmoral::TwoD::ChapterTwoLevelGenerator2D {
namespace {

using namespace LevelDesign;

constexpr int Chapter = 2;
constexpr float BaseDifficulty = 0.9f;
constexpr float DifficultyStep = 0.018f;

struct Stage {
    Map map;
    const char* title;
    Spawns enemies;
};

// The default is the boss duel, and it also answers for any source without a case.
Stage StageOf(int source) {
    switch (source) {
        case 1: return {LayerStack, "小匕首", {Enemy(Dagger, Small)}};
        case 2: return {LayerStack, "双小匕首", Twins(Dagger, Small)};
        case 3: return {LayerStack, "中匕首", {Enemy(Dagger, Medium)}};
        case 4: return {LayerStack, "双中匕首", Twins(Dagger, Medium)};
        case 6: return {CentralDivide, "中冲击喇叭", {Enemy(Repulsor, Medium)}};
        case 8: return {CentralDivide, "双中冲击喇叭", Twins(Repulsor, Medium)};
        case 9: return {CentralDivide, "大冲击喇叭", {Enemy(Repulsor, Large)}};
        case 10: return {CentralDivide, "重芯冲击精英", {Enemy(Repulsor, Large, Right, {Attachment::HeavyCore})}};
        case 14: return {OpenField, "双大霰弹枪", Twins(Shotgun, Large)};
        default: return {OpenField, "牵引刺刀决斗", {Duelist({Attachment::Bayonet, Attachment::Traction})}};
    }
}

} // namespace

CampaignLevel2D GetLevel(int number) {
    const auto [released, source] = NumbersOf(Chapter, number);
    Stage stage = StageOf(source);
    const std::string title = fmt::format("CHAPTER II  LEVEL {:02}  {}", released, stage.title);
    // Difficulty counts from the source, not from source minus one, and has no cap: source 1 gives
    // 0.918 and source 15 gives 1.17.
    return {.number = released,
            .mapIndex = stage.map,
            .difficulty = BaseDifficulty + DifficultyStep * source,
            .enemies = std::move(stage.enemies),
            .introTitle = title,
            .englishIntroTitle = title};
}

} // namespace Wexmoral::TwoD::ChapterTwoLevelGenerator2D
