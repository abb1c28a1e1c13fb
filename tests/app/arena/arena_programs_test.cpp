#include <algorithm>
#include <array>
#include <functional>
#include <optional>
#include <set>
#include <span>

#include "arena/maps/arena_map_manager.h"
#include "arena/maps/map_background_catalog.h"
#include "arena/maps/map_rotation.h"
#include "arena/mechanics/map_transition_bridge.h"
#include "arena/mechanics/piece_art.h"
#include "campaign/enemies/campaign_enemy_ai.h"
#include "campaign/levels/campaign_level_generator.h"
#include "campaign/levels/roguelike_level_generator.h"
#include "combat/attachments/attachment_art.h"
#include "combat/attachments/attachment_collider_profiles.h"
#include "combat/attachments/attachment_kinds.h"
#include "combat/attachments/powerup_inventory.h"
#include "combat/attachments/powerup_pickup.h"
#include "combat/attachments/powerup_spawner.h"
#include "combat/weapon/laser/laser_look.h"
#include "combat/weapon/repulsor_particle_burst.h"
#include "core/progress/campaign_progress_service.h"
#include "core/progress/roguelike_run_config.h"
#include "core/settings/visual_settings.h"
#include "engine/content/content.h"
#include "engine/platform/device_info.h"
#include "engine/platform/window.h"
#include "engine/render/particle_system.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite_renderer.h"
#include "feel/effects/death_grenade_explosion_vfx.h"
#include "feel/effects/neon_materials.h"
#include "ui/menus/selection/player_silhouette.h"
#include "versus/versus_test.h"
#include "versus/winner_crown.h"

namespace Wexmoral::TwoD {
namespace {

std::string Piece(std::string_view shader) {
    return PieceArt::ShaderName(shader);
}

/// The arena drawn frame by frame as the window draws it, a queued program compiled after each frame, so that one that
/// was not compiled ahead is compiled where it is first drawn with, and counted.
class ArenaPrograms : public VersusTest {
protected:
    void SetUp() override {
        options.phone = phone;
        options.screenSize = phone ? Resolution{390, 844} : Resolution{480, 270};
        RestartEngine();
        StartGame();
        DrawFrames(1);
        Core::GameConfig::SetMode(Core::GameMode::LocalVersus);
        Core::GameConfig::SetPlayerCount(2);
        // Pinball Lanes, then Clockwork, then Layer Stack.
        ArenaMapManager2D::ResetRotation(0);
    }

    void DrawFrames(int count) {
        for (int i = 0; i < count; ++i) {
            RunFrames(1);
            Draw();
        }
    }
    static void Draw() {
        Window::EnsureOffscreenContext();
        Renderer::Get().DrawAndFinish();
    }

    /// Loads the scene, and counts the programs compiled where they were drawn from its first frame on.
    void Enter(const std::string& scene = Core::ArenaSceneName) {
        const Connection loaded = World::Get().sceneLoaded.Connect(
            [&](const std::string&) { stallsAtStart = Renderer::Get().ProgramsCompiledWhereDrawn(); });
        Core::SceneRouter::Load(scene);
        for (int frame = 0; frame < 600 && Core::SceneRouter::IsLoading(); ++frame) DrawFrames(1);
        ASSERT_EQ(World::Get().SceneName(), scene);
    }
    int Stalls() const { return Renderer::Get().ProgramsCompiledWhereDrawn() - stallsAtStart; }

    /// Each kind mounted on both guns in turn and fired three times over 30 frames, shots that hit; `eachFrame` runs
    /// after each of those frames is drawn.
    void Fire(std::span<const PowerupType2D> kinds, const std::function<void()>& eachFrame = {}) {
        for (const PowerupType2D kind : kinds) {
            for (const int player : {0, 1}) {
                Gun(player).Health().ConfigureMaxHealth(1000, true);
                Gun(player).Object().Get<PowerupInventory2D>()->Apply(kind);
            }
            for (int frame = 0; frame < 30; ++frame) {
                if (frame % 10 == 0) {
                    for (const int player : {0, 1}) Gun(player).FireForAI(1);
                }
                DrawFrames(1);
                if (eachFrame) eachFrame();
            }
        }
    }
    void FireEveryAttachment(const std::function<void()>& eachFrame = {}) {
        std::vector<PowerupType2D> kinds;
        for (const AttachmentColliderProfile2D& kind : AttachmentColliderProfiles2D::All()) kinds.push_back(kind.type);
        Fire(kinds, eachFrame);
    }
    static ShaderUses Linked() { return Renderer::Get().CompiledPrograms(); }

    bool phone = false;
    int stallsAtStart = 0;
};

/// On a desktop and on a phone, whose arena draws its backdrops and slides with shaders of their own.
class ArenaProgramsInEachLayout : public ArenaPrograms, public testing::WithParamInterface<bool> {
protected:
    ArenaProgramsInEachLayout() { phone = GetParam(); }
};

INSTANTIATE_TEST_SUITE_P(, ArenaProgramsInEachLayout, testing::Bool(),
                         [](const auto& it) { return it.param ? "Phone" : "Desktop"; });

TEST_F(ArenaPrograms, AMatchLinksWhatItsFirstTwoMapsDrawWithAndNoEnemysNorLaterMaps) {
    Enter();
    const ShaderUses linked = Linked();
    // Pinball Lanes' curtains; Clockwork's pulse, barriers and platform.
    for (const std::string_view own :
         {PieceArt::AreaShader, PieceArt::KineticPulseShader, PieceArt::PhaseBarrierShader, PieceArt::BlockShader})
        EXPECT_TRUE(linked.Names(Piece(own))) << own;
    for (const std::string_view later :
         {PieceArt::GravityWellShader, PieceArt::TimeLensShader, PieceArt::OverloadScreenShader})
        EXPECT_FALSE(linked.Names(Piece(later))) << later;
    EXPECT_FALSE(linked.Names(DeathGrenadeExplosionVfx2D::BlastShaderName)) << "an enemy's";
    // Only an enemy lights a gun's neon, and only a shrink's warning the frame.
    const ShaderUses unlit = ShaderUses().Add(NeonMaterials::PlayerShaderName, {{"_NeonAmount", true}});
    EXPECT_EQ(linked.Beyond(unlit).Ways(NeonMaterials::PlayerShaderName), 0u);
    EXPECT_NE(linked.Ways(NeonMaterials::PlayerShaderName), 0u);
    const ShaderUses calm = ShaderUses().Add(NeonMaterials::FrameShaderName, {{"_ShrinkWarning", true}});
    EXPECT_EQ(linked.Beyond(calm).Ways(NeonMaterials::FrameShaderName), 0u);
    EXPECT_EQ(Stalls(), 0);
}

TEST_P(ArenaProgramsInEachLayout, WhatAMatchDrawsInPlayAndAcrossASlideIsLinkedAheadAndWhatItLeavesIsGivenBack) {
    Enter();
    // Every attachment fired, shots that hit, deaths and the crown, the round's end and the slide to Clockwork.
    FireEveryAttachment();
    Win(0);
    for (int frame = 0; frame < 1200 && !Match().IsRoundLive(); ++frame) DrawFrames(1);
    ASSERT_TRUE(Match().IsRoundLive());
    EXPECT_EQ(Stalls(), 0);

    // Layer Stack comes after Clockwork: its well is linked during the round, one program a frame, and Pinball
    // Lanes' curtains are given back.
    DrawFrames(30);
    EXPECT_TRUE(Linked().Names(Piece(PieceArt::GravityWellShader)));
    EXPECT_FALSE(Linked().Names(Piece(PieceArt::AreaShader)));
    EXPECT_EQ(Stalls(), 0);
}

bool Cached(const std::string& address) {
    return Content::Get().IsCached<const Sprite>(address);
}

TEST_F(ArenaPrograms, AMatchReadsAnAttachmentsPicturesAsItsPickupIsAnnouncedAndGivesThemBackWithTheRound) {
    Enter();
    for (const std::string& address : AttachmentArtAddresses()) EXPECT_FALSE(Cached(address)) << address;

    // Each pickup's kind is in every gun's hands, and on the card, in the frame in which the pickup first falls.
    std::vector<std::string> announced;
    for (int frame = 0; frame < 1500 && announced.size() < 2; ++frame) {
        DrawFrames(1);
        for (const PowerupPickup2D* pickup : World::FindAll<PowerupPickup2D>()) {
            const PowerupType2D type = pickup->Type();
            const std::string address = AttachmentArtAddress(type);
            if (std::ranges::count(announced, address) > 0) continue;
            announced.push_back(address);
            for (const int player : {0, 1}) {
                const SpritePtr sprite =
                    Gun(player).Object().Get<PowerupInventory2D>()->GetAttachmentPreviewSprite(type);
                ASSERT_TRUE(sprite) << address;
                // A mount's picture is only drawn, and gives back its pixels once the card has all of it.
                if (AttachmentColliderProfiles2D::Get(type).ShowsMountRenderer()) {
                    EXPECT_FALSE(sprite->texture->HasPixels()) << address;
                }
            }
        }
    }
    ASSERT_FALSE(announced.empty());

    // The next round starts with bare guns and an empty field.
    Win(0);
    for (int frame = 0; frame < 1200 && !Match().IsRoundLive(); ++frame) DrawFrames(1);
    ASSERT_TRUE(Match().IsRoundLive());
    for (const std::string& address : announced) EXPECT_FALSE(Cached(address)) << address;
    EXPECT_EQ(Stalls(), 0);
}

// What shows a pickup's kind on the field, its warning and then the pickup, holds the kind's icon on the card and its
// attachment's pictures within the guns' reach. Once it has gone unclaimed, neither stays.
TEST_F(ArenaPrograms, APickupsIconIsOnTheCardOnlyWhileShownAndOneLeftUnclaimedTakesItsKindsPicturesWithIt) {
    Enter();
    for (const int player : {0, 1}) Gun(player).Object().Get<PowerupInventory2D>()->SetPowerupPickupEnabled(false);
    const PowerupSpawner2D& spawner = *World::FindFirst<PowerupSpawner2D>();
    const auto shownIcons = [&] {
        std::set<const Texture*> icons;
        for (const SpriteRenderer* icon : spawner.Object().GetAllInChildren<SpriteRenderer>()) {
            if (icon->Object().Name() == "Icon") icons.insert(icon->sprite->texture.get());
        }
        return icons;
    };

    std::set<const Texture*> shownBefore;
    std::set<PowerupType2D> everShown, gone;
    for (int frame = 0; frame < 1800 && gone.empty(); ++frame) {
        DrawFrames(1);
        const std::set<const Texture*> shown = shownIcons();
        for (const auto& [kind, icon] : spawner.pickups.powerupIconSprites) {
            const Texture* texture = icon->texture.get();
            if (shown.contains(texture)) {
                everShown.insert(kind);
                EXPECT_TRUE(Renderer::Get().IsOnTheCard(*texture)) << "frame " << frame;
                continue;
            }
            // Not on the card before its kind first shows, though the scene sent every icon with its pictures.
            if (!everShown.contains(kind)) {
                EXPECT_FALSE(Renderer::Get().IsOnTheCard(*texture))
                    << AttachmentKinds::NameOf(kind) << " frame " << frame;
                continue;
            }
            // Let go of in the frame after the one that last showed it.
            if (shownBefore.contains(texture)) continue;
            gone.insert(kind);
            EXPECT_FALSE(Renderer::Get().IsOnTheCard(*texture)) << AttachmentKinds::NameOf(kind) << " frame " << frame;
            EXPECT_FALSE(Cached(AttachmentArtAddress(kind))) << AttachmentKinds::NameOf(kind) << " frame " << frame;
        }
        shownBefore = shown;
    }
    ASSERT_FALSE(gone.empty()) << "no pickup expired";
    EXPECT_TRUE(Match().IsRoundLive());
}

// A kind's pictures stay within the guns' reach while a live gun holds it, and go with the last thing that shows them
// once none does: a mount that was knocked off, or pushed off by another, fades with its own; a gun that dies shows
// nothing more, and lets go of its own at once.
TEST_F(ArenaPrograms, AnAttachmentsPicturesGoOnceNoLiveGunHoldsItsKind) {
    Enter();
    // The kinds are given here, and no pickup announces one.
    World::FindFirst<PowerupSpawner2D>()->StopSpawning();
    const auto inventory = [](int player) { return Gun(player).Object().Get<PowerupInventory2D>(); };
    struct Case {
        const char* what;
        PowerupType2D kind;
        std::vector<int> holders;
        std::function<void()> lose;
        /// Within which the pictures go: none when another gun still holds them.
        std::optional<int> frames;
    };
    const Case cases[] = {
        {"knocked off",
         PowerupType2D::Shotgun,
         {1},
         [&] { inventory(1)->DetachAttachment(PowerupType2D::Shotgun, Vec2::Up, true); },
         100},
        {"pushed off by another of its slot",
         PowerupType2D::TripleShot,
         {1},
         [&] { inventory(1)->Apply(PowerupType2D::Bayonet); },
         100},
        {"lost by one gun while the other holds it",
         PowerupType2D::Laser,
         {0, 1},
         [&] { inventory(1)->DetachAttachment(PowerupType2D::Laser, Vec2::Up, true); },
         std::nullopt},
        {"on a gun that dies", PowerupType2D::RapidFire, {1}, [&] { Kill(1); }, 2},
    };
    for (const Case& lost : cases) {
        SCOPED_TRACE(lost.what);
        for (const int player : lost.holders) inventory(player)->Apply(lost.kind);
        DrawFrames(5);
        const std::weak_ptr<const Texture> picture = inventory(1)->GetAttachmentPreviewSprite(lost.kind)->texture;
        ASSERT_TRUE(inventory(1)->GetMountedAttachment(lost.kind));
        ASSERT_TRUE(Renderer::Get().IsOnTheCard(*picture.lock()));
        std::optional<std::string> surface;
        if (!AttachmentColliderProfiles2D::Get(lost.kind).ShowsMountRenderer()) {
            surface = Sprite::NameOf(AttachmentArtAddress(lost.kind)) + "_AmmoSurface";
            ASSERT_TRUE(Cached(*surface));
        }

        lost.lose();
        int frames = 0;
        for (; frames < 150 && !picture.expired(); ++frames) DrawFrames(1);
        if (!lost.frames) {
            EXPECT_FALSE(picture.expired());
            EXPECT_TRUE(inventory(1)->GetAttachmentPreviewSprite(lost.kind)) << "it may take the kind again";
            continue;
        }
        EXPECT_LE(frames, *lost.frames);
        EXPECT_FALSE(Cached(AttachmentArtAddress(lost.kind)));
        EXPECT_FALSE(inventory(0)->GetAttachmentPreviewSprite(lost.kind));
        if (surface) {
            EXPECT_FALSE(Cached(*surface)) << "the magazine's surface, cut from its grip";
        }
    }
}

std::weak_ptr<const Texture> PictureOf(const SpriteRenderer* renderer) {
    return renderer && renderer->sprite ? renderer->sprite->texture : nullptr;
}

std::weak_ptr<const Texture> LiveBackdrop() {
    return PictureOf(
        MapBackgroundCatalog2D::Load()->FindBackdrop(World::FindFirst<ArenaMapManager2D>()->CurrentMapRoot()));
}

// The map that has slid away lets go of its backdrop and its bridge, in memory and on the card, as soon as no frame
// draws it; and the winner's crown, read as the round was won, is all on the card before the frame that first draws it.
TEST_F(ArenaPrograms, TheMapThatSlidAwayLetsGoOfItsPicturesAndTheCrownIsOnTheCardBeforeItsFirstDraw) {
    Enter();
    const ArenaMapManager2D& maps = *World::FindFirst<ArenaMapManager2D>();
    const SceneObject* first = maps.CurrentMapRoot();
    const std::weak_ptr<const Texture> backdrop = PictureOf(MapBackgroundCatalog2D::Load()->FindBackdrop(first));
    const std::weak_ptr<const Texture> bridge =
        PictureOf(&first->GetInChildren<MapTransitionBridge2D>(Search::IncludeInactive)->TargetRenderer());
    ASSERT_FALSE(backdrop.expired());
    ASSERT_FALSE(bridge.expired());
    DrawFrames(5);

    Win(0);
    for (RunFrames(1); !World::FindFirst<WinnerCrown2D>(); RunFrames(1)) Draw();
    const SpriteRenderer* crown = World::FindFirst<WinnerCrown2D>()->Object().Get<SpriteRenderer>();
    ASSERT_TRUE(crown && crown->sprite);
    // Only drawn, it gives back its pixels once the card has all of them.
    EXPECT_FALSE(crown->sprite->texture->HasPixels());
    Draw();

    for (int frame = 0; frame < 1200 && !Match().IsRoundLive(); ++frame) DrawFrames(1);
    ASSERT_TRUE(Match().IsRoundLive());
    EXPECT_TRUE(backdrop.expired());
    EXPECT_TRUE(bridge.expired());
    EXPECT_EQ(Stalls(), 0);
}

bool PieceArtIsRead(std::string_view sprite) {
    return Content::Get().IsCached<const Sprite>(PieceArt::SpriteAddress(sprite));
}

// A match holds the art of its live map's pieces alone, and reads the next map's on other threads once a round is over,
// before that map is built for its slide; the pieces' art that only the map that slid away showed goes with it.
TEST_F(ArenaPrograms, AMatchHoldsItsLiveMapsPieceArtAloneAndReadsTheNextMapsAheadOfItsSlide) {
    Enter();
    // Pinball Lanes's bumpers, but not Clockwork's pulse and platform, Layer Stack's well, nor a bunker.
    EXPECT_TRUE(PieceArtIsRead(PieceArt::BumperSprite));
    for (const std::string_view unshown :
         {PieceArt::CoreSprite, PieceArt::PivotSprite, PieceArt::OrbitRingSprite, PieceArt::BunkerDomeSprite}) {
        EXPECT_FALSE(PieceArtIsRead(unshown)) << unshown;
    }
    const ArenaMapManager2D& maps = *World::FindFirst<ArenaMapManager2D>();
    DrawFrames(5);

    Win(0);
    bool readBeforeBuilt = false;
    for (int frame = 0; frame < 1200 && !maps.NextMapRoot(); ++frame) {
        readBeforeBuilt = PieceArtIsRead(PieceArt::CoreSprite) && PieceArtIsRead(PieceArt::PivotSprite);
        DrawFrames(1);
    }
    ASSERT_TRUE(maps.NextMapRoot());
    EXPECT_TRUE(readBeforeBuilt) << "Clockwork's pieces' art, read as its slide's map was built";
    for (int frame = 0; frame < 1200 && !Match().IsRoundLive(); ++frame) DrawFrames(1);
    ASSERT_TRUE(Match().IsRoundLive());
    DrawFrames(2);
    EXPECT_TRUE(PieceArtIsRead(PieceArt::CoreSprite));
    EXPECT_FALSE(PieceArtIsRead(PieceArt::BumperSprite)) << "the bumpers of the map that slid away";
    EXPECT_FALSE(PieceArtIsRead(PieceArt::OrbitRingSprite));
    EXPECT_EQ(Stalls(), 0);
}

/// The pictures that the fight's own code drew that the frame shows: the magazines' surfaces and bars, and the beams'
/// and the sprays' masks, read from the renderers that show them.
std::vector<std::weak_ptr<const Texture>> PicturesDrawnByTheFight() {
    std::vector<std::weak_ptr<const Texture>> pictures;
    for (const MaterialRenderer* renderer : World::FindAll<MaterialRenderer>(Search::IncludeInactive)) {
        const auto* sprite = dynamic_cast<const SpriteRenderer*>(renderer);
        const std::string& name = renderer->Object().Name();
        const bool magazine = sprite && (name == "MagazineSurface" || name == "MagazineRound1");
        const bool beam = renderer->material && renderer->material->shader->name == LaserLook::BeamShaderName;
        const bool spray =
            dynamic_cast<const ParticleSystem*>(renderer) && renderer->Object().Get<RepulsorParticleBurst2D>();
        if (!magazine && !beam && !spray) continue;
        if (sprite && sprite->sprite) pictures.push_back(sprite->sprite->texture);
        if (renderer->material && !magazine) pictures.push_back(renderer->material->GetTexture(MainTextureId));
    }
    std::erase_if(pictures, [](const auto& picture) { return picture.expired(); });
    return pictures;
}

// A fight left for the menu keeps none of the pictures that its code drew, nor those that its later maps read: the menu
// shows none of them. The pages before the next fight draw its ways ahead, and make again those that they draw.
TEST_F(ArenaPrograms, AFightLeftForTheMenuLetsGoOfThePicturesThatItDrewAndThatItsLaterMapsRead) {
    // Nor does the fight keep the players' figures that the pages before it showed.
    const std::weak_ptr<const Texture> figure = UI::PlayerSilhouetteSprite()->texture;
    Enter();
    EXPECT_TRUE(figure.expired()) << "the players' figure";
    std::set<std::weak_ptr<const Texture>, std::owner_less<>> drawn;
    const auto collect = [&] {
        for (std::weak_ptr<const Texture>& picture : PicturesDrawnByTheFight()) drawn.insert(std::move(picture));
    };
    FireEveryAttachment(collect);
    // Clockwork, which the round's end slid to, with a magazine's grip that shows its surface as the fight is left.
    Win(0);
    for (int frame = 0; frame < 1200 && !Match().IsRoundLive(); ++frame) DrawFrames(1);
    ASSERT_TRUE(Match().IsRoundLive());
    const std::weak_ptr<const Texture> backdrop = LiveBackdrop();
    ASSERT_FALSE(backdrop.expired());
    Fire(std::array{PowerupType2D::RapidFire}, collect);
    const auto surface = std::ranges::find_if(drawn, [](const std::weak_ptr<const Texture>& picture) {
        const TexturePtr held = picture.lock();
        return held && held->name.find("_AmmoSurface") != std::string::npos;
    });
    ASSERT_NE(surface, drawn.end()) << "a magazine's surface";
    // The laser's, the spray's and the magazines' own at the least.
    ASSERT_GE(drawn.size(), 3u);

    Enter(Core::MainMenuSceneName);
    DrawFrames(2);
    EXPECT_TRUE(backdrop.expired()) << "the second map's backdrop";
    for (const std::weak_ptr<const Texture>& picture : drawn) {
        const TexturePtr kept = picture.lock();
        EXPECT_FALSE(kept) << kept->name;
    }
    const std::size_t home = Renderer::Get().PicturesOnTheCard();

    // The pages before the next fight make the beams' again, and the fight, its beams and sprays fired, draws none of
    // its first ways unprepared.
    Core::SceneRouter::PrepareScenePrograms(Core::ArenaSceneName);
    EXPECT_TRUE(Content::Get().IsCached<const Sprite>("RuntimeLaserSolidStrip2D"));
    DrawFrames(60);
    Enter();
    Fire(std::array{PowerupType2D::Laser, PowerupType2D::Repulsor});
    EXPECT_EQ(Stalls(), 0);
    // Then a map that no read-ahead named, neither the live one's nor the next: the maps' panel jumps to it.
    const int next = MapRotation::FindNextEligibleVersusMap(Match().DebugCurrentMapIndex(), 2);
    Match().DebugLoadMapMechanic(MapRotation::FindNextEligibleVersusMap(next, 2), 0);
    for (int frame = 0; frame < 600 && !Match().IsRoundLive(); ++frame) DrawFrames(1);
    const std::weak_ptr<const Texture> jumpedTo = LiveBackdrop();
    ASSERT_FALSE(jumpedTo.expired());
    Enter(Core::MainMenuSceneName);
    DrawFrames(2);
    EXPECT_TRUE(jumpedTo.expired()) << "the backdrop of the map jumped to";
    EXPECT_EQ(Renderer::Get().PicturesOnTheCard(), home) << "a second fight left";
}

// From the round's end until the next map is live, the card never holds the live map's backdrop, the next map's and the
// picture that keeps the live one still, all three at once: the next map's is sent as the slide starts, which gives
// back the kept picture, whose map no longer stands still. Sent as the round ended, it stood beside both through the
// winner's moments and the slide's first second.
TEST_F(ArenaPrograms, NoFrameOfARoundsEndHoldsBothBackdropsBesideThePictureThatKeepsOne) {
    Enter();
    const ArenaMapManager2D& maps = *World::FindFirst<ArenaMapManager2D>();
    const std::shared_ptr<const MapBackgroundCatalog2D> catalog = MapBackgroundCatalog2D::Load();
    const SceneObject* first = maps.CurrentMapRoot();
    const std::weak_ptr<const Texture> live = PictureOf(catalog->FindBackdrop(first));
    DrawFrames(5);
    ASSERT_GT(Renderer::Get().KeptBackdropBytes(), 0u);

    // The next map's backdrop, once its decoding is in.
    const std::string nextAddress = catalog->AddressesOf({"MapBackground_Clockwork"}, false).front();
    Win(0);
    std::weak_ptr<const Texture> next;
    int framesKept = 0, framesWithBoth = 0;
    std::optional<std::int64_t> keptBytesGivenBack;
    for (int frame = 0; frame < 1200 && maps.CurrentMapRoot() == first; ++frame) {
        // The picture that kept the backdrop goes as the slide starts: the card's memory of it too, in the frame that
        // gives it back, whatever the rasteriser's threads have done of the frames before.
        const std::int64_t keptBefore = static_cast<std::int64_t>(Renderer::Get().KeptBackdropBytes());
        const std::int64_t heapBefore = ReadProcessMemory().allocatedBytes;
        DrawFrames(1);
        if (keptBefore > 0 && Renderer::Get().KeptBackdropBytes() == 0 && !keptBytesGivenBack) {
            keptBytesGivenBack = heapBefore - ReadProcessMemory().allocatedBytes;
            EXPECT_GE(*keptBytesGivenBack, keptBefore * 3 / 4) << "of " << keptBefore << " bytes, frame " << frame;
        }
        if (next.expired() && Content::Get().IsCached<const Sprite>(nextAddress))
            next = Content::Get().Cached<const Sprite>(nextAddress, [] { return SpritePtr(); })->texture;
        const auto onTheCard = [](const std::weak_ptr<const Texture>& picture) {
            const std::shared_ptr<const Texture> held = picture.lock();
            return held && Renderer::Get().IsOnTheCard(*held);
        };
        const bool kept = Renderer::Get().KeptBackdropBytes() > 0;
        framesKept += kept;
        const bool both = onTheCard(live) && onTheCard(next);
        framesWithBoth += both;
        EXPECT_FALSE(both && kept) << "frame " << frame << " of the round's end";
    }
    ASSERT_NE(maps.CurrentMapRoot(), first);
    EXPECT_GT(framesKept, 60) << "the winner is shown over the kept backdrop";
    EXPECT_GT(framesWithBoth, 60) << "both slide";
    EXPECT_TRUE(keptBytesGivenBack) << "the slide gives the kept backdrop back";
    EXPECT_EQ(Stalls(), 0);
}

// A map's bridge shows only in the slide that leaves it, and is on the card only then: not sent with the scene's
// pictures, nor with the next map's as the slide before begins, nor kept after a slide between two maps whose bridges
// are drawn alike (Clockwork's and Layer Stack's).
TEST_F(ArenaPrograms, TheLiveMapsBridgeIsOnTheCardOnlyWhileItsMapSlidesAway) {
    Enter();
    const ArenaMapManager2D& maps = *World::FindFirst<ArenaMapManager2D>();
    const auto bridgeOf = [](const SceneObject* root) {
        return root ? PictureOf(&root->GetInChildren<MapTransitionBridge2D>(Search::IncludeInactive)->TargetRenderer())
                          .lock()
                    : nullptr;
    };
    for (const std::string_view map : {"Pinball Lanes", "Clockwork", "Layer Stack"}) {
        SCOPED_TRACE(map);
        ASSERT_TRUE(maps.CurrentMapName().starts_with(map));
        const SceneObject* live = maps.CurrentMapRoot();
        int framesSliding = 0, framesSent = 0, framesSentStill = 0;
        for (int frame = 0; frame < 1500; ++frame) {
            if (frame == 60) Win(0);
            DrawFrames(1);
            if (maps.CurrentMapRoot() != live) break;
            const std::shared_ptr<const Texture> bridge = bridgeOf(live);
            ASSERT_TRUE(bridge);
            const bool sliding = maps.NextMapRoot() != nullptr;
            const bool sent = Renderer::Get().IsOnTheCard(*bridge);
            framesSliding += sliding;
            framesSent += sent;
            framesSentStill += sent && !sliding;
        }
        ASSERT_NE(maps.CurrentMapRoot(), live);
        EXPECT_EQ(framesSentStill, 0) << "of " << framesSent << " frames with it on the card";
        EXPECT_GT(framesSliding, 60);
        EXPECT_GT(framesSent, 60) << "it slides";
        for (int frame = 0; frame < 120 && !Match().IsRoundLive(); ++frame) DrawFrames(1);
    }
    EXPECT_EQ(Stalls(), 0);
}

// After a draw no crown is worn, and none shows until the next round is won, which reads it anew: the last winner's
// picture is given back at once, in memory and on the card, and stands neither through the slide nor in the next round.
TEST_F(ArenaPrograms, TheCrownIsGivenBackOnceADrawLeavesNobodyToWearIt) {
    Enter();
    Win(0);
    for (int frame = 0; frame < 1200 && !Match().IsRoundLive(); ++frame) DrawFrames(1);
    ASSERT_TRUE(Match().IsRoundLive());
    const SpriteRenderer* worn = World::FindFirst<WinnerCrown2D>()->Object().Get<SpriteRenderer>();
    ASSERT_TRUE(worn && worn->sprite) << "the winner wears it into the next round";
    const std::weak_ptr<const Texture> crown = worn->sprite->texture;
    ASSERT_TRUE(Renderer::Get().IsOnTheCard(*crown.lock()));
    DrawFrames(5);

    Kill(0);
    Kill(1);
    DrawFrames(3);
    ASSERT_FALSE(World::FindFirst<WinnerCrown2D>()) << "a draw";
    ASSERT_FALSE(Match().IsRoundLive());
    EXPECT_TRUE(crown.expired());
    EXPECT_FALSE(Content::Get().IsCached<const Sprite>(std::string(RoundManager2D::CrownPicture)));

    // The next win crowns its winner as the first did.
    for (int frame = 0; frame < 1200 && !Match().IsRoundLive(); ++frame) DrawFrames(1);
    ASSERT_TRUE(Match().IsRoundLive());
    Win(1);
    for (RunFrames(1); !World::FindFirst<WinnerCrown2D>(); RunFrames(1)) Draw();
    const SpriteRenderer* again = World::FindFirst<WinnerCrown2D>()->Object().Get<SpriteRenderer>();
    ASSERT_TRUE(again && again->sprite);
    EXPECT_TRUE(Renderer::Get().IsOnTheCard(*again->sprite->texture)) << "before its first draw";
    EXPECT_EQ(Stalls(), 0);
}

TEST_F(ArenaPrograms, ASettingChangedInAMatchFindsItsPrograms) {
    Enter();
    EXPECT_FALSE(Linked().Names(NeonMaterials::FrameStillShaderName)) << "the frame is split in one sample alone";
    for (const auto& change : std::initializer_list<std::function<void()>>{
             [] { Core::VisualSettings::SetQuality(0); }, [] { Core::VisualSettings::SetBloom(false); },
             [] { Core::VisualSettings::SetFilter(false); }, [] { Core::VisualSettings::SetBloom(true); },
             [] { Core::VisualSettings::SetQuality(2); }}) {
        change();
        Kill(1);
        DrawFrames(20);
    }
    EXPECT_EQ(Stalls(), 0);
}

/// Makes a change in a frame's update, as a click on the pause card does: after the scene loader's turn in that frame,
/// which then draws with it.
class ChangeInTheUpdate final : public Component {
public:
    std::function<void()> change;

    void OnUpdate() override {
        if (change) std::exchange(change, {})();
    }
};

TEST_F(ArenaPrograms, ASettingChangedInAFramesUpdateFindsItsProgramsBeforeThatFrameIsDrawn) {
    Enter();
    auto& changer = SceneObject::Create("SettingsChanger").Add<ChangeInTheUpdate>();
    for (const auto& change : std::initializer_list<std::function<void()>>{
             [] { Core::VisualSettings::SetQuality(0); }, [] { Core::VisualSettings::SetBloom(false); },
             [] { Core::VisualSettings::SetFilter(false); }, [] { Core::VisualSettings::SetBloom(true); },
             [] { Core::VisualSettings::SetFilter(true); }, [] { Core::VisualSettings::SetQuality(2); }}) {
        changer.change = change;
        DrawFrames(1);
        Kill(1);
        DrawFrames(20);
    }
    EXPECT_EQ(Stalls(), 0);
}

/// The first level of chapter one, in its order, whose record passes `test`.
int FirstLevel(const std::function<bool(const CampaignLevel2D&)>& test) {
    for (int level = 1; level <= Core::CampaignProgressService::MaxLevelForChapter(1); ++level) {
        if (test(CampaignLevelGenerator2D::GetLevel(1, level))) return level;
    }
    return 0;
}

bool HasGrenades(const CampaignLevel2D& level) {
    return std::ranges::any_of(
        level.enemies, [](const CampaignEnemySpawn2D& enemy) { return CampaignEnemyAI2D::IsGrenade(enemy.type); });
}

bool HasWell(const CampaignLevel2D& level) {
    return level.mapIndex == 2;
}

TEST_F(ArenaPrograms, ALevelLinksWhatItsMapAndEnemiesAndTheNextLevelsDrawWith) {
    const int grenades = FirstLevel(HasGrenades), well = FirstLevel(HasWell);
    ASSERT_GT(grenades, 2);
    ASSERT_GT(well, 2);
    Core::GameConfig::SetSelectedCampaignChapter(1);
    Core::CampaignProgressService::SetHighestLevelForDebug(1, Core::CampaignProgressService::MaxLevelForChapter(1));
    constexpr int Seed = 21;
    const auto levelOf = [&](int level) {
        return level > 0 ? CampaignLevelGenerator2D::GetLevel(1, level)
                         : RoguelikeLevelGenerator2D::GetLevel(-level, Seed);
    };

    // Levels by their number in chapter one, and the first stage of a roguelike run as minus one.
    for (const int level : {1, grenades, well - 1, -1}) {
        SCOPED_TRACE(level);
        if (level > 0) {
            Core::GameConfig::SetMode(Core::GameMode::Campaign);
            Core::GameConfig::SetSelectedCampaignLevel(level);
        } else {
            Core::RoguelikeRunConfig::ResetRuntimeState();
            Core::RoguelikeRunConfig::StartNewRun(Seed);
            Core::GameConfig::SetMode(Core::GameMode::Roguelike);
        }
        Enter();
        const CampaignLevel2D here = levelOf(level), next = levelOf(level > 0 ? level + 1 : level - 1);
        const ShaderUses linked = Linked();
        EXPECT_EQ(linked.Names(DeathGrenadeExplosionVfx2D::BlastShaderName), HasGrenades(here) || HasGrenades(next));
        EXPECT_EQ(linked.Names(Piece(PieceArt::GravityWellShader)), HasWell(here) || HasWell(next));
        // The guns' bodies lit, as an enemy's is, and not: one specialised property, two ways.
        EXPECT_EQ(linked.Ways(NeonMaterials::PlayerShaderName), 0b11u);
        DrawFrames(60);
        EXPECT_EQ(Stalls(), 0);
        Enter(Core::MainMenuSceneName);
    }
}

} // namespace
} // namespace Wexmoral::TwoD
