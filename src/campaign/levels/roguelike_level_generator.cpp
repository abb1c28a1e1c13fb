/*
 * Generates the stages of a roguelike run from its seed. Enemies and maps draw from separate
 * random streams, each seeded from the run, the stage and a salt, so a change in one kind of draw
 * leaves the other alone. A stage's enemies are planned as types and sizes, shuffled, then paired
 * with fixed positions. Its map is found by replaying the map draws from stage 1.
 */
#include "campaign/levels/roguelike_level_generator.h"

#include <array>

#include <fmt/core.h>

#include "engine/math/random.h"

namespace Wexmoral::TwoD::RoguelikeLevelGenerator2D {
namespace {

using Type = CampaignEnemyType2D;
using Size = CampaignEnemySize2D;
using enum CampaignEnemyType2D;
using enum CampaignEnemySize2D;

struct EnemySpec {
    Type type;
    Size size;
};
using Plan = std::vector<EnemySpec>;

// These three feed every seed, so changing one changes the stages that existing run seeds produce.
constexpr int Multiplier = 397;
constexpr int StageSalt = 0x51A7;
constexpr int MapSalt = 0x2B61;

constexpr float BaseDifficulty = 0.84f;
constexpr float DifficultyPerStage = 0.042f;
constexpr float MaxDifficulty = 1.22f;
constexpr float EnemyRotation = 180;

// The map manager's templates.
constexpr int PinballLanes = 0;
constexpr int Clockwork = 1;
constexpr int LayerStack = 2;
constexpr int CentralDivide = 3;
constexpr int OpenField = 7;

constexpr std::array<Type, 2> BasicEnemies{TinyPistol, Dagger};
constexpr std::array<Type, 3> EarlySpecialists{Shotgun, Laser, Repulsor};
constexpr std::array<Type, 4> Specialists{Shotgun, Laser, Repulsor, HeavyCore};
constexpr std::array<Type, 3> LargeAnchorSpecialists{Shotgun, Repulsor, HeavyCore};

constexpr std::array<Vec2, 1> SingleSpawn{{{5.45f, -0.18f}}};
constexpr std::array<Vec2, 2> DoubleSpawns{{{5.75f, -2.05f}, {5.45f, 2.15f}}};
// Positions are matched by index after the shuffle, so their order here sets no fixed place for an
// enemy type.
constexpr std::array<Vec2, 3> TripleSpawns{{{3.65f, 2.65f}, {4.8f, -2.6f}, {6.05f, 1.35f}}};
constexpr std::array<Vec2, 4> QuadSpawns{{{6.15f, -0.85f}, {3.65f, 2.65f}, {4.8f, -2.6f}, {6.05f, 1.35f}}};

constexpr std::array<int, 1> OpenStart{OpenField};
constexpr std::array<int, 2> PinballOrDivide{PinballLanes, CentralDivide};
constexpr std::array<int, 3> LowerThree{PinballLanes, Clockwork, LayerStack};
constexpr std::array<int, 3> UpperThree{Clockwork, LayerStack, CentralDivide};
/// From stage 1.
constexpr std::array<std::span<const int>, MaxStage> StageMaps{OpenStart,  PinballOrDivide, LowerThree, UpperThree,
                                                               LowerThree, UpperThree,      LowerThree, UpperThree,
                                                               LowerThree, LowerThree};

struct Hint {
    std::string_view english, chinese;
};
/// From stage 1; the last stands for any number outside 1..9.
constexpr std::array<Hint, MaxStage> StageHints{{
    {"Choose a module, then use recoil to control the open field.", "先选择模块，再用后坐控制空场位置。"},
    {"Thin the pair before their firing lines overlap.", "在两条火线重叠前尽快减员。"},
    {"Read the specialist's weapon shape before committing to a shot.", "先辨认专属武器轮廓，再决定出枪时机。"},
    {"Your new magazine faces two overlapping weapon geometries.", "用新弹匣应对两种重叠的武器威胁。"},
    {"The first elite wave mixes durability, a blast, and ranged pressure.",
     "首轮精英战同时考验耐久、爆点与远程压力。"},
    {"Heavy rounds punish exposed attachments. Keep changing your line.", "重芯会惩罚暴露的配件，持续改变所在火线。"},
    {"Use your new underbarrel against a large anchor and two fast threats.", "用新下挂应对大型锚点与两名快攻敌人。"},
    {"Your build should now answer several weapon geometries at once.", "成型构筑需要同时处理多种武器几何。"},
    {"Four enemies leave little idle space. Use your strongest interaction.",
     "四名敌人几乎不给空档，主动发挥构筑最强组合。"},
    {"Final arsenal: four large specialists test the completed build.", "最终武库：四种大型专属武器检验完整构筑。"},
}};

/// Seeds 0 and 1 share it.
std::uint32_t SeedBase(int runSeed) {
    // The product is taken as unsigned, so a large or negative run seed wraps around in a defined
    // way instead of overflowing.
    return runSeed == 0 ? Multiplier : static_cast<std::uint32_t>(runSeed) * Multiplier;
}

template <std::size_t N>
Type Pick(RandomStream& random, const std::array<Type, N>& pool) {
    // Relies on the upper bound being left out: N itself would index past the end.
    return pool[random.Int(0, N)];
}

/// The first member at or after a random one that is not excluded; the random one when all are.
template <std::size_t N>
Type PickDifferent(RandomStream& random, const std::array<Type, N>& pool, std::initializer_list<Type> excluded) {
    // One draw is made however many members are excluded, so the stream advances by the same
    // amount either way. Neighbours after an excluded member become likelier: with HeavyCore
    // excluded from the large anchors, a start of 2 wraps to 0, so Shotgun answers for two of the
    // three starts.
    const int start = random.Int(0, N);
    for (std::size_t step = 0; step < N; ++step) {
        const Type candidate = pool[(start + step) % N];
        if (std::ranges::find(excluded, candidate) == excluded.end()) return candidate;
    }
    return pool[start];
}

/// The draws happen in the order written, which is not always the order of the plan.
Plan PlanEnemies(int stage, RandomStream& random) {
    // Each case must keep the number and order of its draws, because the shuffle goes on with the
    // same stream and would give another result for the same seed.
    switch (stage) {
        case 1: return {{TinyPistol, Small}};
        case 2: return {{TinyPistol, Small}, {Dagger, Small}};
        case 3: {
            const Type specialist = Pick(random, EarlySpecialists);
            // Elements of a braced list are evaluated from left to right, so a draw inside the
            // list comes after the named ones above it.
            return {{specialist, Medium}, {Pick(random, BasicEnemies), Small}};
        }
        case 4: {
            const Type first = Pick(random, EarlySpecialists);
            return {{first, Medium}, {PickDifferent(random, EarlySpecialists, {first}), Medium}};
        }
        case 5: {
            const Type anchor = Pick(random, BasicEnemies);
            return {{anchor, Large}, {Grenade, Medium}, {Pick(random, EarlySpecialists), Medium}};
        }
        case 6: {
            // The excluded HeavyCore is already in the plan, so the partner is one of the other
            // three specialists.
            const Type partner = PickDifferent(random, Specialists, {HeavyCore});
            return {{HeavyCore, Medium}, {partner, Medium}, {Pick(random, BasicEnemies), Small}};
        }
        case 7: {
            const Type anchor = Pick(random, LargeAnchorSpecialists);
            const Type partner = PickDifferent(random, Specialists, {anchor});
            return {{anchor, Large}, {partner, Medium}, {Pick(random, BasicEnemies), Small}};
        }
        case 8: {
            const Type anchor = Pick(random, LargeAnchorSpecialists);
            // HeavyCore is not in the early pool, so excluding the anchor is enough to make all
            // three types differ.
            const Type flanker = PickDifferent(random, EarlySpecialists, {anchor});
            return {{anchor, Large}, {HeavyCore, Medium}, {flanker, Medium}};
        }
        case 9: {
            const Type anchor = PickDifferent(random, LargeAnchorSpecialists, {HeavyCore});
            // Both large enemies are excluded, which leaves two specialists to choose from and
            // makes the first three types differ.
            const Type partner = PickDifferent(random, Specialists, {HeavyCore, anchor});
            return {{HeavyCore, Large}, {anchor, Large}, {partner, Medium}, {Pick(random, BasicEnemies), Small}};
        }
        default: return {{HeavyCore, Large}, {Laser, Large}, {Shotgun, Large}, {Repulsor, Large}};
    }
}

void Shuffle(Plan& plan, RandomStream& random) {
    // Walks down from the last slot and swaps each with a random one at or below it. The bound is
    // i + 1 so that a slot may also keep its own enemy. A plan of one makes no draw.
    for (int i = static_cast<int>(plan.size()) - 1; i > 0; --i) std::swap(plan[i], plan[random.Int(0, i + 1)]);
}

std::vector<CampaignEnemySpawn2D> BuildEnemies(int stage, RandomStream& random) {
    Plan plan = PlanEnemies(stage, random);
    Shuffle(plan, random);
    // There are at most four positions, so a plan must not grow past four without a new set.
    const std::span<const Vec2> positions = PositionsForCount(plan.size());
    std::vector<CampaignEnemySpawn2D> enemies;
    for (std::size_t i = 0; i < plan.size(); ++i) {
        enemies.push_back(
            {.type = plan[i].type, .size = plan[i].size, .position = positions[i], .rotation = EnemyRotation});
    }
    return enemies;
}

} // namespace

std::uint32_t StableSeed(int runSeed, int stage, int salt) {
    // Run seed 1 at stage 1 gives 1 ^ 397 = 396, then 396 * 397 = 157212, and the salt is folded
    // in last. Two salts therefore always give two different seeds for the same run and stage.
    return static_cast<std::uint32_t>(salt) ^ ((static_cast<std::uint32_t>(stage) ^ SeedBase(runSeed)) * Multiplier);
}

// The clamped stage is used for the seed, the number and the title alike, so an out-of-range
// request yields the same level as the nearest valid stage. Difficulty runs from 0.84 at stage 1
// to 1.218 at stage 10, just under its cap.
CampaignLevel2D GetLevel(int stageNumber, int runSeed) {
    const int stage = ClampStage(stageNumber);
    RandomStream random(StableSeed(runSeed, stage, StageSalt));
    const std::string title = fmt::format("RUN {:02}", stage);
    return {
        .number = stage,
        .mapIndex = MapForStage(stage, runSeed),
        .difficulty = std::min(BaseDifficulty + DifficultyPerStage * static_cast<float>(stage - 1), MaxDifficulty),
        .enemies = BuildEnemies(stage, random),
        .introTitle = title,
        .introHint = std::string(StageHint(stage, false)),
        .englishIntroTitle = title,
        .englishIntroHint = std::string(StageHint(stage, true)),
    };
}

// The loop starts at stage 1 because whether a draw is replaced depends on the map before it,
// which may itself have been replaced. No state is kept between calls, so stages can be asked for
// in any order.
int MapForStage(int stage, int runSeed) {
    int previous = -1;
    for (int s = 1; s <= ClampStage(stage); ++s) {
        const std::span<const int> candidates = MapCandidates(s);
        const int count = static_cast<int>(candidates.size());
        // A new stream for each stage keeps its draw independent of how many stages are replayed.
        RandomStream random(StableSeed(runSeed, s, MapSalt));
        const int drawn = random.Int(0, count);
        int map = candidates[drawn];
        // Stepping to the next candidate avoids a repeat without a second draw. If stage 9 had
        // Clockwork and stage 10 draws it again at index 1, stage 10 gets LayerStack at index 2.
        // This relies on each list holding distinct maps.
        if (count >= 2 && map == previous) map = candidates[(drawn + 1) % count];
        previous = map;
    }
    return previous;
}

std::span<const int> MapCandidates(int stage) {
    return StageMaps[ClampStage(stage) - 1];
}

// Any count but 1, 2 or 3 gets the four positions, even 0, so the caller must keep its index
// within the plan and the plan within four.
std::span<const Vec2> PositionsForCount(std::size_t count) {
    switch (count) {
        case 1: return SingleSpawn;
        case 2: return DoubleSpawns;
        case 3: return TripleSpawns;
        default: return QuadSpawns;
    }
}

std::string_view StageHint(int stage, bool english) {
    // Unlike the maps, hints are not clamped: stage 0 gets the final hint, not the first.
    const bool picked = stage >= 1 && stage < MaxStage;
    const Hint& hint = StageHints[picked ? stage - 1 : MaxStage - 1];
    return english ? hint.english : hint.chinese;
}

// An empty enemy list gives 0. The level's difficulty is not applied to the sum.
int TotalEnemyHealth(const CampaignLevel2D& level) {
    int total = 0;
    for (const CampaignEnemySpawn2D& enemy : level.enemies)
        total += CampaignEnemyVariants2D::MaxHealth(enemy.type, enemy.size);
    return total;
}

} // namespace Wexmoral::TwoD::RoguelikeLevelGenerator2D
