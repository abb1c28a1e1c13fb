/*
 * Measures how strongly each fighter lights the screen, compared with the player. Glow draws the
 * scene once, then once more per fighter with that fighter hidden, and counts the pixels that lose
 * light. The bright share of those pixels, divided by the player's share, is the fighter's ratio,
 * and the lowest per kind of enemy is kept in the driver. ExpectGlow later checks these ratios
 * against two limits, so it needs at least one Glow that saw an ordinary enemy.
 */
#include <algorithm>

#include "campaign/director/campaign_manager.h"
#include "campaign/enemies/campaign_enemy_ai.h"
#include "campaign/enemies/campaign_mirror_boss_ai.h"
#include "combat/fighter/gun_player.h"
#include "combat/visuals/sage_identity_visual.h"
#include "commands.h"
#include "engine/render/camera.h"
#include "engine/render/renderable.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/world.h"
#include "output.h"

namespace Wexmoral::Drive::Commands {
namespace {

using TwoD::CampaignEnemyType2D;

/// A pixel that the fighter raises by this much luminance is one of its lit pixels.
constexpr float LitGain = 0.1f;
/// A lit pixel above this luminance is bright.
constexpr float BrightLuminance = 0.6f;
/// World units around a fighter's sprites that its glow may reach.
constexpr float GlowReach = 0.35f;

// The names are also the keys of the driver's ratios, so all types that fall to the default share
// one entry.
std::string_view KindName(CampaignEnemyType2D type) {
    using enum CampaignEnemyType2D;
    switch (type) {
        case TinyPistol: return "TinyPistol";
        case Shotgun: return "Shotgun";
        case Dagger: return "Dagger";
        case Grenade: return "Grenade";
        case Laser: return "Laser";
        case Repulsor: return "Repulsor";
        case HeavyCore: return "HeavyCore";
        default: return "Other";
    }
}

/// Who a fighter is, and whether it is one of the ordinary enemies, which the ratios are kept for.
struct Fighter {
    std::string name;
    bool ordinaryEnemy = false;
};

// The player is recognised by address, the others by the component they carry. Only the
// CampaignEnemyAI2D branch sets the flag, so bosses are printed but do not enter the kept ratios.
Fighter Identify(const TwoD::GunPlayer2D& gun, const TwoD::GunPlayer2D* player) {
    if (&gun == player) return {"Player"};
    if (const auto* enemy = gun.Object().Get<TwoD::CampaignEnemyAI2D>())
        return {std::string(KindName(enemy->EnemyType())), true};
    if (gun.Object().Get<TwoD::CampaignMirrorBossAI2D>())
        return {gun.Object().Get<TwoD::SageIdentityVisual2D>() ? "Sage" : "MirrorBoss"};
    return {"Fighter"};
}

struct Lighting {
    int lit = 0;
    int bright = 0;

    // A fighter that lights nothing has a share of 0 instead of a division by zero.
    double Share() const { return lit > 0 ? static_cast<double>(bright) / lit : 0; }
};

/// The screen pixels, clipped to the picture, that the fighter's sprites and their glow can reach.
PixelRect ReachOf(const TwoD::GunPlayer2D& gun, const Texture& picture) {
    Rect world;
    bool any = false;
    for (const SpriteRenderer* sprite : gun.Object().GetAllInChildren<SpriteRenderer>()) {
        if (!sprite->Enabled() || !sprite->sprite) continue;
        // The first sprite's bounds replace the default rectangle, which would otherwise be part
        // of the union.
        world = any ? world.Including(sprite->WorldBounds()) : sprite->WorldBounds();
        any = true;
    }
    if (!any) return {};
    const Camera& camera = *Camera::Main();
    const Rect reach = world.Expanded(Vec2::Splat(GlowReach));
    const Vec2 low = camera.WorldToScreen(reach.Min()), high = camera.WorldToScreen(reach.Max());
    // Clamping both edges keeps the pixel loops inside the picture. On one 100 pixels wide, a
    // reach from -20 to 30 becomes 0 to 30, and a fighter wholly off screen gets a width of 0.
    const auto clipped = [](float value, int size) { return std::clamp(RoundToInt(value), 0, size); };
    const int left = clipped(low.x, picture.Width()), right = clipped(high.x, picture.Width());
    const int bottom = clipped(low.y, picture.Height()), top = clipped(high.y, picture.Height());
    return {left, bottom, right - left, top - bottom};
}

/// Compares the picture with one drawn without the fighter: what it lights, and how much of that is bright.
Lighting MeasureGlow(TwoD::GunPlayer2D& gun, const Texture& picture) {
    const PixelRect reach = ReachOf(gun, picture);
    std::vector<Renderable*> hidden;
    for (Renderable* renderable : gun.Object().GetAllInChildren<Renderable>()) {
        // Only what was enabled is remembered, so that restoring does not switch on parts that the
        // game had hidden.
        if (!renderable->Enabled()) continue;
        renderable->SetEnabled(false);
        hidden.push_back(renderable);
    }
    const auto without = DrawFrame();
    for (Renderable* renderable : hidden) renderable->SetEnabled(true);

    Lighting glow;
    for (int y = reach.y; y < reach.y + reach.height; ++y) {
        for (int x = reach.x; x < reach.x + reach.width; ++x) {
            const float shown = picture.At(x, y).ToColor().Luminance();
            // The gain decides first: a pixel of 0.7 that is still 0.65 without the fighter is
            // bright background and is not counted, while one that falls to 0.2 counts as lit and
            // bright.
            if (shown - without->At(x, y).ToColor().Luminance() < LitGain) continue;
            ++glow.lit;
            if (shown > BrightLuminance) ++glow.bright;
        }
    }
    return glow;
}

double Rounded(double value) {
    return std::round(value * 1000) / 1000;
}

} // namespace

void Glow(Driver& driver, Arguments&) {
    const auto* director = World::FindFirst<TwoD::CampaignManager2D>();
    const TwoD::GunPlayer2D* player = director ? director->CurrentPlayer() : nullptr;
    if (!player) throw CommandError("no campaign player is in the arena");

    // All fighters are compared with this one picture, and no driver step runs in between, so the
    // game does not move on between measurements.
    const auto picture = DrawFrame();
    std::vector<std::pair<Fighter, Lighting>> measured;
    for (TwoD::GunPlayer2D* gun : TwoD::GunPlayer2D::ActiveInstances())
        measured.emplace_back(Identify(*gun, player), MeasureGlow(*gun, *picture));
    // Brings the player to the front, whose share the ratios need, and keeps the others in order.
    // The check below then covers both an empty list and a player who is not among the active
    // guns.
    std::ranges::stable_partition(measured, [](const auto& entry) { return entry.first.name == "Player"; });
    if (measured.empty() || measured.front().first.name != "Player") throw CommandError("the player is not in play");

    const double playerShare = measured.front().second.Share();
    Json fighters = Json::array();
    for (const auto& [fighter, glow] : measured) {
        // With a share of 0.3 against the player's 0.6 the ratio is 0.5. If the player has no
        // bright pixels, all ratios are 0.
        const double ratio = playerShare > 0 ? glow.Share() / playerShare : 0;
        fighters.push_back({{"fighter", fighter.name},
                            {"lit", glow.lit},
                            {"bright", glow.bright},
                            {"share", Rounded(glow.Share())},
                            {"ratio", Rounded(ratio)}});
        if (!fighter.ordinaryEnemy) continue;
        // Keeps the lowest ratio over several enemies of a kind and over repeated measurements:
        // 0.8, then 0.5, then 0.7 leaves 0.5. Driver::Restart does not clear it.
        const auto [entry, added] = driver.glowRatios.try_emplace(fighter.name, ratio);
        if (!added) entry->second = std::min(entry->second, ratio);
    }
    PrintLine({{"glow", fighters}});
}

void ExpectGlow(Driver& driver, Arguments& arguments) {
    const double lowest = arguments.Number(), median = arguments.Number();
    if (driver.glowRatios.empty()) throw CommandError("no enemy's glow was measured");

    std::vector<double> ratios;
    Json kinds = Json::object();
    // Each kind gives one ratio, however many of its enemies were seen, so the median is taken
    // over kinds.
    for (const auto& [name, ratio] : driver.glowRatios) {
        kinds[name] = Rounded(ratio);
        ratios.push_back(ratio);
    }
    std::ranges::sort(ratios);
    const std::size_t middle = ratios.size() / 2;
    // Averages the two middle values of an even count: 0.4 and 0.6 give 0.5, while 0.4, 0.6 and
    // 0.9 give 0.6.
    const double found = ratios.size() % 2 ? ratios[middle] : (ratios[middle - 1] + ratios[middle]) / 2;
    // Printed before the checks, so a failing run still shows the figures. The checks use the
    // unrounded values: 0.4996 is printed as 0.5 but fails a limit of 0.5.
    PrintLine({{"lowestRatio", Rounded(ratios.front())}, {"medianRatio", Rounded(found)}, {"kinds", kinds}});
    if (ratios.front() < lowest) throw CommandError(fmt::format("an enemy's glow ratio is {:.3f}", ratios.front()));
    if (found < median) throw CommandError(fmt::format("the median glow ratio is {:.3f}", found));
}

} // namespace Wexmoral::Drive::Commands
