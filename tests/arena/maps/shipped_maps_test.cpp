/*
 * Builds the maps of the rotation and of chapter one in the arena scene, and holds each to the
 * same rules: clear and mirrored spawns, a way in for pickups, no gun lost or stuck, decorations
 * within the frame, and no shader or piece art that the map's file leaves out. The fixture's two
 * loops build a map, which fills the shared spawns, let frames run and then call the test's check.
 * Campaign level and background must be set before a build, and they stay set afterwards, so the
 * tests that use both loops run the rotation first.
 */
#include <optional>
#include <set>

#include <fmt/core.h>

#include "arena/bounds/arena_bounds.h"
#include "arena/bounds/arena_shrink.h"
#include "arena/maps/arena_map_manager.h"
#include "arena/maps/map_template.h"
#include "arena/mechanics/map_mechanic_variant_controller.h"
#include "arena/mechanics/piece_art.h"
#include "combat/fighter/combat_team.h"
#include "combat/fighter/fighter_template.h"
#include "combat/fighter/gun_player.h"
#include "combat/fighter/health.h"
#include "combat/projectiles/bullet.h"
#include "engine/content/content.h"
#include "engine/math/random.h"
#include "engine/physics/physics.h"
#include "engine/render/shader_uses.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/texture.h"
#include "support/arena_stage_test.h"
#include "support/pictures.h"

namespace Wexmoral::TwoD {
namespace {

constexpr int Seats = 4;
constexpr int ChapterOneMapCount = 8;
constexpr float SpawnClearance = 0.8f;

/// The arena scene with the maps that the game ships.
class ShippedMaps : public ArenaStageTest {
protected:
    /// Builds every variant of every map in turn, and gives `check` a name for each.
    void ForEachMap(const std::function<void(const std::string&)>& check) {
        for (int slot = 0; slot < MapRotation::MapCount; ++slot) {
            // The number of variants is known only once a map stands, so the count starts at 1 and
            // is read from the controller after each build. A map without a controller keeps the 1
            // and is built once.
            for (int variant = 0, variants = 1; variant < variants; ++variant) {
                ASSERT_TRUE(manager->DebugBuildMapByIndex(slot, variant, spawns, Seats));
                RunFrames(2);
                if (auto* controller = manager->CurrentMapRoot()->GetInChildren<MapMechanicVariantController2D>())
                    variants = controller->VariantCount();
                SCOPED_TRACE(manager->CurrentMapName());
                check(fmt::format("map_{:02}_{}", slot, variant));
            }
        }
    }

    void ForEachChapterOneMap(const std::function<void(const std::string&)>& check) {
        for (int level = 1; level <= ChapterOneMapCount; ++level) {
            // Chapter one has no slots of its own here: each level is built through the open
            // field's slot, and the level set beforehand decides which map appears. The loop ends
            // with level 8 still set.
            manager->SetCampaignPresentationLevel(level);
            manager->SetCampaignBackgroundContext(1, level);
            ASSERT_TRUE(manager->BuildMapByIndex(MapRotation::OpenFieldMapIndex, spawns, Seats));
            RunFrames(2);
            SCOPED_TRACE(manager->CurrentMapName());
            check(fmt::format("chapter_1_{}", level));
        }
    }

    // Needs a built map, since the position comes from its spawns. The index also picks the colour
    // and the team, so each seat fights for itself, and it must stay below the four colours.
    GunPlayer2D& Seat(int index) {
        constexpr Color colors[] = {{0.1f, 0.6f, 1}, {1, 0.2f, 0.2f}, {1, 0.9f, 0.1f}, {0.2f, 1, 0.3f}};
        SceneObject& object = Instantiate(BuildFighter, spawns[index]->Position());
        GunPlayer2D& gun = *object.Get<GunPlayer2D>();
        gun.Initialize(index, colors[index], CombatTeam2D::VersusTeamId(index));
        return gun;
    }

    void Draw(const std::string& name) { DrawPicture((options.phone ? "phone_" : "pc_") + name); }
};

/// Counts triggers and barriers that are out of phase too, so that nothing can close on a spawn a moment later.
bool IsClear(const SceneObject& map, Vec2 point, float radius) {
    // Asks the box colliders under the map directly, whereas the physics query beside it in the
    // spawn test leaves triggers out.
    return std::ranges::none_of(map.GetAllInChildren<BoxCollider>(), [&](const Collider* collider) {
        return collider->Overlaps(ConvexShape::Circle(point, radius));
    });
}

TEST_P(ShippedMaps, SpawnsAreClearAndMirrorEachOther) {
    const auto check = [&](const std::string&) {
        for (const Ref<SceneObject>& spawn : spawns) {
            EXPECT_TRUE(Physics::OverlapCircle(spawn->Position(), SpawnClearance, {.triggers = false}).empty());
            EXPECT_TRUE(IsClear(*manager->CurrentMapRoot(), spawn->Position(), SpawnClearance));
        }
        // Spawns come in pairs, 0 with 1 and 2 with 3, the left one first. A left spawn at (-5, 2)
        // needs its partner at (5, 2), and that partner must face left, towards the middle.
        for (const int left : {0, 2}) {
            EXPECT_LT(spawns[left]->Position().x, 0);
            EXPECT_VEC_NEAR(spawns[left + 1]->Position(), (spawns[left]->Position() * Vec2{-1, 1}), 1e-3f);
            EXPECT_LT(spawns[left + 1]->Right().x, 0);
        }
    };
    ForEachMap(check);
    ForEachChapterOneMap(check);
}

TEST_P(ShippedMaps, PickupsHaveAWayIn) {
    constexpr int Samples = 20;
    constexpr float PickupClearance = 0.5f;
    const float entryHeight = options.phone ? 7.22f : 4.02f;
    ForEachMap([&](const std::string&) {
        const Rect area = manager->PowerupSpawnArea();
        int clear = 0;
        for (int i = 0; i < Samples; ++i) {
            // Samples the middle of twenty equal strips, at 0.025, 0.075 and so on to 0.975 of the
            // width, so no sample sits on the very edge of the area.
            const Vec2 entry{Lerp(area.Left(), area.Right(), (static_cast<float>(i) + 0.5f) / Samples), entryHeight};
            // An empty result adds one. Half of the entries may be blocked, but no more.
            clear += Physics::OverlapCircle(entry, PickupClearance, {.triggers = false}).empty();
        }
        EXPECT_GE(clear, Samples / 2);
    });
}

// Each map sees eight spells of sixty quarter-second ticks, two minutes of fighting in all. Being
// outside is checked after every tick, being stuck once a spell.
TEST_P(ShippedMaps, RandomFightingLeavesNoGunOutsideOrStuck) {
    constexpr int Spells = 8;
    constexpr int TicksInASpell = 60;
    constexpr double TickSeconds = 0.25;
    ArenaShrink2D& shrink = *World::FindFirst<ArenaShrink2D>();
    const auto fight = [&](const std::string&) {
        std::array<Ref<GunPlayer2D>, Seats> guns;
        for (int i = 0; i < Seats; ++i) {
            guns[i] = Seat(i);
            // Far more health than usual keeps the guns in play, since a dead one would no longer
            // show whether the map can trap it.
            guns[i]->Health().ConfigureMaxHealth(10000, true);
        }
        manager->BeginVersusRound(&shrink, Seats);
        for (int spell = 0; spell < Spells; ++spell) {
            std::array<float, Seats> travelled{};
            for (int tick = 0; tick < TicksInASpell; ++tick) {
                std::array<Vec2, Seats> before;
                for (int i = 0; i < Seats; ++i) {
                    before[i] = guns[i]->Object().Position();
                    if (Random::Range(0.0f, 1.0f) < 0.4f) guns[i]->FireForAI(Random::Range(0.0f, 1.0f));
                }
                RunSeconds(TickSeconds);
                // Read again after every tick, because the round is given the shrink and the arena
                // may have become narrower. Half the size serves as the limit on both sides, which
                // relies on the arena being centred on the origin.
                const Vec2 inside = shrink.CurrentBounds().Size() / 2;
                for (int i = 0; i < Seats; ++i) {
                    const Vec2 now = guns[i]->Object().Position();
                    ASSERT_TRUE(std::abs(now.x) < inside.x && std::abs(now.y) < inside.y) << now.x << ", " << now.y;
                    // Adds up the distance of each tick rather than comparing the ends of the
                    // spell, so a gun that returns to where it began still counts as moving.
                    travelled[i] += Distance(before[i], now);
                }
            }
            // A bunker sets its occupant's health, so some do die.
            for (int i = 0; i < Seats; ++i) EXPECT_TRUE(travelled[i] > 1 || guns[i]->Health().IsDead()) << "seat " << i;
        }
        // The round is closed and its guns destroyed before the next map is built, so that no
        // fighter from this one stands in the next.
        manager->EndVersusRound(Seats);
        for (const Ref<GunPlayer2D>& gun : guns) gun->Object().Destroy();
    };
    ForEachMap(fight);
    ForEachChapterOneMap(fight);
}

/// Where the visible pixels of a decoration lie in the world now; none for a picture with nothing to see.
std::optional<Rect> VisibleBounds(const SpriteRenderer& renderer) {
    // Alpha of 8 or less out of 255 counts as nothing to see, so a soft, almost transparent rim
    // does not widen the bounds.
    constexpr std::uint8_t Faint = 8;
    const TexturePtr readable = Readable(renderer.sprite->texture);
    const Texture& picture = *readable;
    const Rect local = renderer.sprite->BoundsAt(renderer.LocalSize());
    // World units have not entered yet: this is the size of a pixel in the sprite's own space, so
    // a picture 100 pixels wide drawn 2 units wide gives 0.02.
    const Vec2 pixel = local.Size() / Vec2(picture.Width(), picture.Height());
    const Affine& world = renderer.Object().LocalToWorld();
    std::optional<Rect> seen;
    for (int y = 0; y < picture.Height(); ++y) {
        for (int x = 0; x < picture.Width(); ++x) {
            if (picture.At(x, y).a <= Faint) continue;
            const Vec2 corner = local.Min() + Vec2(x, y) * pixel;
            // All four corners of a pixel are taken through the transform, as a turned sprite may
            // reach furthest with any of them. The first offset is zero, so the empty rectangle
            // that starts the bounds already lies on the first corner.
            for (const Vec2 offset : {Vec2::Zero, Vec2{pixel.x, 0}, Vec2{0, pixel.y}, pixel})
                seen = seen ? seen->Including(world.Point(corner + offset)) : Rect::FromCenter(world.Point(corner), {});
        }
    }
    return seen;
}

TEST_P(ShippedMaps, DecorationsStayInsideTheFrameAsTheyMove) {
    // Long enough for the slowest turn to go round half-way, sampled at times that share no period.
    constexpr int Samples = 9;
    constexpr double SampleSeconds = 6.7;
    constexpr float Tolerance = 0.05f;
    const ArenaShrink2D& shrink = *World::FindFirst<ArenaShrink2D>();
    // The amount is negative when the walls are thicker than the tolerance, which draws the
    // rectangle in to the walls' inner faces, give or take 0.05.
    const Rect inside = shrink.CurrentBounds().Expanded(Vec2::Splat(Tolerance - shrink.wallThickness));
    ForEachChapterOneMap([&](const std::string&) {
        std::vector<SpriteRenderer*> decorations;
        for (SpriteRenderer* renderer : manager->CurrentMapRoot()->GetAllInChildren<SpriteRenderer>()) {
            // Only direct children of an object with this name are taken, so a renamed group would
            // leave the list empty and fail the assertion below instead of passing unchecked.
            if (renderer->Object().Parent()->Name() == "Decorations") decorations.push_back(renderer);
        }
        ASSERT_FALSE(decorations.empty());
        for (int sample = 0; sample < Samples; ++sample) {
            for (const SpriteRenderer* renderer : decorations) {
                const std::optional<Rect> seen = VisibleBounds(*renderer);
                ASSERT_TRUE(seen) << renderer->sprite->name << " shows nothing";
                // Two opposite corners are enough, since both rectangles are aligned to the axes.
                EXPECT_TRUE(inside.Contains(seen->Min()) && inside.Contains(seen->Max()))
                    << renderer->sprite->name << " at " << renderer->Object().Position().x << ", "
                    << renderer->Object().Position().y << " reaches " << seen->Min().x << ", " << seen->Min().y
                    << " to " << seen->Max().x << ", " << seen->Max().y;
            }
            // The first sample is taken before any wait, so the nine fall at 0, 6.7 and on to 53.6
            // seconds.
            RunSeconds(SampleSeconds);
        }
    });
}

TEST_P(ShippedMaps, EveryMapDrawsAndSlidesToTheNext) {
    const auto drawAndSlide = [&](const std::string& name) {
        RunSeconds(0.5);
        Draw(name);
        // The next map is prepared beside the current one and drawn half-way through the slide.
        // Cancelling it afterwards leaves the current map in place, so each turn of the loop
        // starts without a preloaded map.
        ASSERT_TRUE(manager->PrepareNextMapForSlide(spawns, Seats));
        manager->SetSlideProgress(0.5f);
        RunFrames();
        Draw("slide_" + name);
        manager->CancelPreloadedMapForSlide();
    };
    ForEachMap(drawAndSlide);
    ForEachChapterOneMap(drawAndSlide);
    // Clears the level that the chapter one loop left behind, so that the open field below is
    // built for the chapter's background and not for level 8.
    manager->SetCampaignPresentationLevel(0);
    for (const int chapter : {2, 3, 4}) {
        manager->SetCampaignBackgroundContext(chapter, 1);
        ASSERT_TRUE(manager->BuildMapByIndex(MapRotation::OpenFieldMapIndex, spawns, Seats));
        drawAndSlide(fmt::format("chapter_{}", chapter));
    }
}

/// What the arena compiles ahead of a map is read from its file: every shader that its renderers hold, in each of its
/// variants, awake, its bridge's among them, must be one that the file and every fight's arena name.
TEST_P(ShippedMaps, EveryMapDrawsWithNoShaderButThoseThatItsFileAndTheArenaName) {
    const auto check = [&](int chapter, int level) {
        RunSeconds(0.5);
        // Joins the shaders that every fight's arena uses with those named for this map. Chapter
        // and level are both 0 for a map of the rotation.
        const ShaderUses named =
            ShaderUses(ArenaStageShaders())
                .Add(ArenaMapManager2D::CampaignMapShaders(manager->CurrentMapIndex(), chapter, level));
        const std::string defaultShader = Shader::Default()->name;
        for (const MaterialRenderer* renderer :
             manager->CurrentMapRoot()->GetAllInChildren<MaterialRenderer>(Search::IncludeInactive)) {
            // A renderer without a material is counted under the default shader, which is allowed
            // everywhere and need not be named.
            const std::string& shader = renderer->material ? renderer->material->shader->name : defaultShader;
            EXPECT_TRUE(shader == defaultShader || named.Names(shader))
                << shader << " on " << renderer->Object().Name();
        }
    };
    ForEachMap([&](const std::string&) { check(0, 0); });
    // Written out instead of using the fixture's loop, because the check needs the level and that
    // loop hands over only a name.
    for (int level = 1; level <= ChapterOneMapCount; ++level) {
        manager->SetCampaignPresentationLevel(level);
        manager->SetCampaignBackgroundContext(1, level);
        ASSERT_TRUE(manager->BuildMapByIndex(MapRotation::OpenFieldMapIndex, spawns, Seats));
        check(1, level);
    }
}

/// A match reads the art of each map's pieces from its file, ahead of the map: every picture of art/mechanics that its
/// renderers show, in each of its variants, asleep or awake, must be one that its file names.
TEST_P(ShippedMaps, EveryMapShowsNoPieceArtButWhatItsFileNames) {
    std::set<std::string> mechanics;
    for (const std::string& file : Content::Get().List("art/mechanics")) {
        // The last four characters are the ending, so what is left is turned into the name that a
        // loaded sprite carries and can be compared with it below.
        if (file.ends_with(".png")) mechanics.insert(Sprite::NameOf(file.substr(0, file.size() - 4)));
    }
    // Guards against an empty or wrongly named set, with which every renderer would be skipped and
    // the test would pass without checking anything.
    ASSERT_TRUE(mechanics.contains(std::string(PieceArt::BunkerDomeSprite)));
    const auto check = [&](const MapTemplate& map) {
        const std::vector<std::string>& named = map.PieceArt();
        for (const SpriteRenderer* renderer :
             manager->CurrentMapRoot()->GetAllInChildren<SpriteRenderer>(Search::IncludeInactive)) {
            // Renderers with no sprite, or with a picture from another folder, are outside this
            // rule.
            if (!renderer->sprite || !mechanics.contains(renderer->sprite->name)) continue;
            EXPECT_TRUE(std::ranges::count(named, PieceArt::SpriteAddress(renderer->sprite->name)))
                << renderer->sprite->name << " on " << renderer->Object().Name();
        }
    };
    ForEachMap([&](const std::string&) { check(manager->library->mapTemplates[manager->CurrentMapIndex()]); });
    for (int level = 1; level <= ChapterOneMapCount; ++level) {
        manager->SetCampaignPresentationLevel(level);
        manager->SetCampaignBackgroundContext(1, level);
        ASSERT_TRUE(manager->BuildMapByIndex(MapRotation::OpenFieldMapIndex, spawns, Seats));
        // Levels count from 1 and the library's list from 0, so level 1 is checked against entry
        // 0.
        check(manager->library->chapterOneMaps[level - 1]);
    }
}

// Runs every test above twice, once for each layout; the parameter's false is named Desktop and
// its true Phone.
INSTANTIATE_TEST_SUITE_P(Layouts, ShippedMaps, ::testing::Bool(),
                         [](const auto& layout) { return layout.param ? "Phone" : "Desktop"; });

} // namespace
} // namespace Wexmoral::TwoD
