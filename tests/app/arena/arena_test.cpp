/*
 * Runs the arena stage in a headless-style game harness and checks its maps, slides, framing,
 * frame drawing, closing walls and touch controls by what they leave in the world, the log and the
 * drawn picture. The fixture restarts the engine and rebuilds the stage on request, so a test
 * calls one of its build helpers before it touches the map manager or the spawns. Tests then
 * change state directly (library, screen size, time scale, posted touches) and run frames or
 * seconds so that the game can react before they look. Refused maps are checked twice over: by the
 * returned false and by the logged text. The touch zone division needs no stage, and its tests at
 * the end run without the fixture.
 */
#include <fmt/core.h>

#include "arena/arena_stage.h"
#include "arena/bounds/arena_shrink.h"
#include "arena/maps/arena_frame_flow.h"
#include "arena/maps/arena_map_manager.h"
#include "arena/maps/map_template.h"
#include "arena/mobile/mobile_arena_layout.h"
#include "arena/mobile/mobile_touch_controls.h"
#include "arena/mobile/touch_zones.h"
#include "combat/fighter/combat_team.h"
#include "combat/fighter/fighter_template.h"
#include "combat/fighter/gun_player.h"
#include "core/appearance/local_player_appearance.h"
#include "core/build_switches.h"
#include "core/session/game_config.h"
#include "engine/content/content.h"
#include "engine/input/input.h"
#include "engine/physics/physics.h"
#include "engine/platform/application.h"
#include "engine/platform/screen.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/time.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/selectable.h"
#include "support/game_test.h"
#include "support/pictures.h"
#include "ui/foundation/mobile_debug_menu.h"

namespace Wexmoral::TwoD {
namespace {

class Arena : public GameTest {
protected:
    // The build switches are global and outlive a test. Without this reset, the debug switch that
    // one test turns on would still be on for tests run later in the same process.
    ~Arena() override { Core::buildSwitches = {}; }

    // May be called several times in one test: each call restarts the engine and overwrites the
    // manager and the four spawns, so references into the previous stage must be fetched again.
    // The options are set before the restart and the camera is created before the stage, which
    // adjusts its view to the window.
    void BuildStage(bool phone = false, Resolution size = {1920, 1080}) {
        options.phone = phone;
        options.screenSize = size;
        RestartEngine();
        App::InstallGame();
        SceneObject::Create("Camera").Add<Camera>().orthographicSize = 5.6f;
        maps = BuildArenaStage();
        // Four spawns are made whatever the player count, and building a map moves them. Their
        // positions mean nothing until a map has been built.
        for (Ref<SceneObject>& spawn : spawns) spawn = SceneObject::Create("Spawn");
    }
    void BuildPhoneStage() { BuildStage(true, App::DefaultPhoneSize); }

    /// Puts a map with these pieces in Open Field's slot.
    void ReplaceOpenField(const std::string& pieces) {
        // Edits a copy of the loaded library, so the loaded one stays as it was. Pieces are
        // spliced into a JSON array as text, so they must be comma separated with no trailing
        // comma. A faulty piece gets through here and is refused when the map is built, under the
        // name test.json. Needs a stage, because the manager is written to at the end.
        const auto library = std::make_shared<MapLibrary>(*MapLibrary::Load());
        library->mapTemplates[MapRotation::OpenFieldMapIndex] = MapTemplate(
            MapFile("test.json", R"({"name": "Open Field", "spawns": [{"position": [-5, -2]}, {"position": [5, -2]},
                             {"position": [-5, 2]}, {"position": [5, 2]}], "pieces": [)" +
                                     pieces + "]}"));
        maps->library = library;
    }

    // The gun belongs to the scene object just created, so the returned reference lasts only as
    // long as that object. The index chooses the versus team as well as the player.
    static GunPlayer2D& AddGun(int index, Vec2 position) {
        GunPlayer2D& gun = *Instantiate(BuildFighter, position).Get<GunPlayer2D>();
        gun.Initialize(index, Color::White, CombatTeam2D::VersusTeamId(index));
        return gun;
    }
    // Looks the collider up anew at each call, so moving pieces can be followed from frame to
    // frame. The name must exist in the world, since the result of the search is dereferenced
    // unchecked.
    static Rect BoundsOfPiece(std::string_view name) { return World::Find(name)->GetInChildren<Collider>()->Bounds(); }

    Ref<ArenaMapManager2D> maps;
    std::array<Ref<SceneObject>, 4> spawns;
};

TEST_F(Arena, SlidesFollowTheRotationAndOnlyFourPlayersReachTheTournament) {
    for (const bool phone : {false, true}) {
        // The slots expected after the starting map, in order. Slot 8 appears with four players
        // and is passed over with three, while 7, 9 and 11 appear in neither list. Both lists end
        // on slot 0, which closes the lap.
        for (const auto& [players, expected] : {std::pair{3, std::vector{1, 2, 3, 4, 5, 6, 10, 12, 13, 14, 0}},
                                                {4, std::vector{1, 2, 3, 4, 5, 6, 8, 10, 12, 13, 14, 0}}}) {
            phone ? BuildPhoneStage() : BuildStage();
            ASSERT_TRUE(maps->BuildCurrentMap(spawns, players));
            const Vec2 firstSpawn = spawns[0]->Position();
            for (const int slot : expected) {
                ASSERT_TRUE(maps->PrepareNextMapForSlide(spawns, players));
                // Halfway through the slide the old map is 15 units to the left and the incoming
                // frame 15 to the right, so the two stay 30 units apart.
                maps->SetSlideProgress(0.5f);
                EXPECT_EQ(maps->CurrentMapRoot()->Position().x, -15);
                EXPECT_EQ(maps->IncomingSlideFrameRenderer()->Object().Position().x, 15);
                maps->CompleteSlideMap(spawns);
                RunFrames();
                EXPECT_EQ(maps->CurrentMapIndex(), slot);
                EXPECT_TRUE(World::Find("ArenaFrameGlow")->Get<SpriteRenderer>()->Enabled());
            }
            // After a full lap the first map is back, and its spawn must be where the first build
            // put it. An offset left behind by any of the slides would show here.
            EXPECT_VEC_NEAR(spawns[0]->Position(), firstSpawn, 1e-4);
        }
    }
}

TEST_F(Arena, LevelsOfOneChapterShareAStillBackdropAndACancelledSlideLeavesNoTrace) {
    BuildStage();
    maps->SetCampaignBackgroundContext(2, 1);
    ASSERT_TRUE(maps->BuildMapByIndex(MapRotation::RicochetChamberMapIndex, spawns, 2));
    // Counts the colliders of the live map before the slide, to be compared after the cancel. A
    // piece left over from the preloaded map would raise the number.
    const std::size_t solids = Physics::OverlapBox({}, {17, 9.6f}).size();
    const SceneObject& backdrop = *maps->CurrentMapRoot()->FindDescendant("ChapterBackground");
    // The map's own picture, which the chapter's replaces, is never decoded.
    EXPECT_EQ(backdrop.Get<SpriteRenderer>()->sprite->name, "MapBackground_ChapterTwo");
    EXPECT_FALSE(Content::Get().IsCached<const Sprite>("art/backdrops/MapBackground_RicochetChamber"));

    // With the chapter's backdrop shared by both levels, the preload brings no frame visuals of
    // its own, and the backdrop stays at the centre while the slide is at 0.3.
    ASSERT_TRUE(maps->PreloadMapForSlideByIndex(0, spawns, 2));
    EXPECT_FALSE(maps->HasSlideFrameVisuals());
    maps->SetSlideProgress(0.3f);
    EXPECT_VEC_NEAR(backdrop.Position(), Vec2::Zero, 1e-4);

    maps->CancelPreloadedMapForSlide();
    RunFrames();
    EXPECT_EQ(backdrop.Position(), Vec2::Zero);
    EXPECT_EQ(Physics::OverlapBox({}, {17, 9.6f}).size(), solids);
    // Inactive objects are searched too, so a next map that was merely hidden rather than removed
    // would fail the test.
    EXPECT_FALSE(World::Find("ArenaMapNext", Search::IncludeInactive));
}

TEST_F(Arena, APhoneSlideSurvivesAScreenTooWideForItsBridge) {
    BuildStage(true, {1600, 700});
    ASSERT_TRUE(maps->BuildMapByIndex(2, spawns, 2));
    // A backdrop overlap that cannot be found is logged once but does not stop the slide from
    // being prepared.
    EXPECT_TRUE(maps->PrepareMapForSlideByIndex(2, spawns, 2));
    EXPECT_EQ(TakeLogged("no valid backdrop overlap"), 1);
}

TEST_F(Arena, ARefusedMapIsNamedWithItsFaultAndTheLiveOneStays) {
    BuildStage();
    ReplaceOpenField(R"({"type": "bumper", "radius": -1})");
    // Index -1 comes out as slot 14, as the check further down shows. It serves as the live map
    // that both refused builds must leave in place.
    ASSERT_TRUE(maps->BuildMapByIndex(-1, spawns, 2));
    EXPECT_FALSE(maps->BuildMapByIndex(MapRotation::OpenFieldMapIndex, spawns, 2));
    EXPECT_EQ(TakeLogged("test.json: pieces[0].radius"), 1);
    EXPECT_FALSE(maps->BuildMapByIndex(MapRotation::TournamentGateMapIndex, spawns, 2));
    EXPECT_EQ(TakeLogged("requires 4 participants"), 1);
    EXPECT_EQ(maps->CurrentMapIndex(), 14);

    const auto swapped = std::make_shared<MapLibrary>(*maps->library);
    // Slot 14 is the current map and is not touched by the swap, yet the build fails over slot 0.
    // The order of the library is therefore checked beyond the slot being built.
    std::swap(swapped->mapTemplates[0], swapped->mapTemplates[1]);
    maps->library = swapped;
    EXPECT_FALSE(maps->BuildCurrentMap(spawns, 2));
    EXPECT_EQ(TakeLogged("slot 0 must hold 'Pinball Lanes'"), 1);
}

TEST_F(Arena, AMapOfTheLargestBarriersByTheThousandIsRefusedAfterAFew) {
    BuildStage();
    std::string pieces;
    // The first piece gets no comma before it. Positions run from -20 to 19 and then repeat: piece
    // 39 is at 19 and piece 40 at -20 again, so forty pieces lie on each spot.
    for (int i = 0; i < 1600; ++i)
        pieces += fmt::format(R"({}{{"type": "phaseBarrier", "position": [{}, 0], "size": [100, 100]}})", i ? ", " : "",
                              i % 40 - 20);
    ReplaceOpenField(pieces);
    ASSERT_TRUE(maps->BuildMapByIndex(-1, spawns, 2));
    EXPECT_FALSE(maps->BuildMapByIndex(MapRotation::OpenFieldMapIndex, spawns, 2));
    // Five barriers and their outlines fit the budget, and the sixth is where building stopped.
    EXPECT_EQ(TakeLogged("test.json: pieces[5] takes the map past the 10000 parts"), 1);
}

TEST_F(Arena, TheMapIndexNamesOnlyMapsBesideIt) {
    // Parses an index with a single map entry. The name goes into the JSON as it is, so it must
    // not hold characters that need escaping.
    const auto read = [](const std::string& file) {
        return MapLibrary::Parse(
            MapFile("index.json", R"({"chapterOneMaps": [], "maps": [{"file": ")" + file + R"("}]})"));
    };
    EXPECT_EQ(read("open_field.json")->mapTemplates.at(0).facts.mapName, "Open Field");
    // Being in the right folder is not enough: "./open_field.json" is refused although the bare
    // name is accepted above.
    for (const char* outside :
         {"../maps/open_field.json", "./open_field.json", "/etc/hostname", "", "sub/open_field.json"}) {
        try {
            read(outside);
            // Reached only if nothing was thrown. An exception of another type is not caught here
            // and fails the test by itself.
            ADD_FAILURE() << outside << " was read";
        } catch (const ContentError& error) {
            EXPECT_NE(std::string(error.what()).find("names no map beside the index"), std::string::npos) << outside;
        }
    }
}

TEST_F(Arena, ThePhoneRemapStretchesBarsShrinksBlocksAndOnlyMovesCircles) {
    BuildPhoneStage();
    // One piece for each way the remap treats a shape. X positions shrink by about 0.565 (the disc
    // goes from 4.25 to 2.4) and Y positions grow (the bar goes from 3 to 5).
    ReplaceOpenField(R"({"type": "wall", "name": "Bar", "position": [0, 3], "size": [8, 0.4]},
                        {"type": "wall", "name": "Block", "size": [0.4, 0.4]},
                        {"type": "bumper", "name": "Disc", "position": [4.25, 0], "radius": 0.5},
                        {"type": "bunker", "name": "Fort", "position": [7.5, 0], "rotation": 180},
                        {"type": "shutter", "name": "Door", "position": [-6, -3], "to": [6, -3], "size": [2, 0.4]})");
    ASSERT_TRUE(maps->BuildMapByIndex(MapRotation::OpenFieldMapIndex, spawns, 2));
    // The bar's long side is scaled, 8 to 4.518, while its thickness stays 0.4. The block is
    // square and shrinks on both sides, 0.4 to 0.226.
    EXPECT_VEC_NEAR(BoundsOfPiece("Bar").Size(), (Vec2{4.518f, 0.4f}), 1e-3);
    EXPECT_VEC_NEAR(BoundsOfPiece("Bar").Center(), (Vec2{0, 5}), 1e-3);
    EXPECT_VEC_NEAR(BoundsOfPiece("Block").Size(), Vec2::Splat(0.226f), 1e-3);
    // The disc's centre at 2.4 plus its unchanged radius of 0.5 gives 2.9.
    EXPECT_VEC_NEAR(BoundsOfPiece("Disc").Max(), (Vec2{2.9f, 0.5f}), 1e-3);
    // Scaling alone would put the bunker at about 4.24, so it is held further in than its position
    // scale asks.
    EXPECT_NEAR(World::Find("Fort")->Position().x, 3.8f, 1e-3);

    float reach = 0;
    // The door moves to and fro, so its farthest point is taken over 360 frames rather than at one
    // moment. That point must be the scaled end of its path, which shows that the path is remapped
    // along with the start.
    for (int frame = 0; frame < 360; ++frame, RunFrames()) reach = std::max(reach, BoundsOfPiece("Door").Center().x);
    EXPECT_NEAR(reach, 6 * MobileArenaLayout2D::PositionScale.x, 0.01);
}

TEST_F(Arena, ANarrowWindowKeepsTheWidthOfTheWideView) {
    // At 16:9 a half height of 5.6 shows a half width of 9.956. Narrower windows keep that width
    // by growing taller: 9.956 / 1.6 = 6.222 and 9.956 / 1.25 = 7.964. The wider 2560x1080 window
    // keeps 5.6 and simply sees more at the sides.
    for (const auto& [size, halfHeight] : {std::pair{Resolution{1920, 1080}, 5.6f},
                                           {{2560, 1080}, 5.6f},
                                           {{1280, 800}, 6.222f},
                                           {{1280, 1024}, 7.964f}}) {
        BuildStage(false, size);
        EXPECT_NEAR(Camera::Main()->orthographicSize, halfHeight, 1e-3);
    }
    const Rect screen{0, 0, 1080, 2340};
    // The phone framing is called directly, with no stage. Cutting 234 pixels from the height of
    // the last rectangle makes the view larger, from 11.27 to 13, so that the arena fits what
    // remains.
    EXPECT_NEAR(MobileArenaFraming2D::CalculateOrthographicSize(1080 / 2340.0f, screen, screen), 11.27f, 0.01);
    EXPECT_NEAR(MobileArenaFraming2D::CalculateOrthographicSize(1080 / 2340.0f, screen, {0, 0, 1080, 2106}), 13, 0.01);
}

TEST_F(Arena, TheBackdropCoversTheViewWhenTheWindowChangesShape) {
    BuildStage();
    const SpriteRenderer& backdrop = *World::Find("ArenaBackdrop")->Get<SpriteRenderer>();
    for (const Resolution size : {Resolution{1920, 1080}, {1280, 1024}, {2560, 1080}}) {
        // Only the size changes and the stage is not rebuilt, so the same backdrop object has to
        // follow the window within the frames run next.
        Screen::Get().size = size;
        RunFrames();
        const Rect view = Camera::Main()->View();
        const Rect covered = backdrop.WorldBounds();
        EXPECT_TRUE(covered.Contains(view.Min()) && covered.Contains(view.Max())) << size.width << "x" << size.height;
        // Overscanned by 8% on the side that fits tightest, and no more.
        EXPECT_NEAR(std::min(covered.width / view.width, covered.height / view.height), 1.08f, 1e-3);
    }
}

TEST_F(Arena, AtOneSampleTheFramesStillPartIsKeptAndItsCometsAloneAreDrawnAnew) {
    // The most that the frame drawn in two parts is apart from it drawn whole, in colour steps, and how many more
    // layers are kept with it so.
    const auto splitFromWhole = [&](ArenaFrameFlow2D& flow) {
        // The first picture is thrown away so that the second is drawn with its layers already
        // kept. The braces evaluate from left to right, so the layers are counted after that
        // second drawing.
        const auto drawKept = [] {
            DrawPicture();
            return std::pair{DrawPicture(), Renderer::Get().KeptLayers()};
        };
        // Disabling the flow is what makes the frame be drawn whole. It is switched on again
        // before returning, so calls can follow one another and the caller finds it enabled.
        flow.SetEnabled(true);
        RunFrames();
        EXPECT_TRUE(flow.Split());
        const auto [split, keptSplit] = drawKept();
        flow.SetEnabled(false);
        const auto [whole, keptWhole] = drawKept();
        flow.SetEnabled(true);
        return std::pair{MostApart(*split, *whole), keptSplit - keptWhole};
    };

    // The two parts add up to the whole frame, to a colour step, on a phone's arena and the PC's, with the comets'
    // heads at the start of their lap, past corners and long into a run. Only the frame's clock moves them, and the
    // stage alone does not run it.
    for (const bool phone : {true, false}) {
        phone ? BuildPhoneStage() : BuildStage();
        Renderer::Get().antiAliasingSamples = 1;
        RunFrames();
        // Fetched inside the loop because each build makes a new stage, and with it a new flow.
        ArenaFrameFlow2D& flow = *World::FindFirst<ArenaFrameFlow2D>();
        // The intro, over, as the presentation leaves it.
        flow.Object().Get<SpriteRenderer>()->properties.SetFloat("_IntroReveal", 1);
        for (const float clock : {0.0f, 2.2f, 4.57f, 7.9f, 11.6f, 3671.9f}) {
            flow.Object().Get<SpriteRenderer>()->properties.SetFloat("_FrameVisualTime", clock);
            const auto [steps, keptMore] = splitFromWhole(flow);
            EXPECT_LE(steps, 1) << (phone ? "phone, clock " : "PC, clock ") << clock;
            EXPECT_EQ(keptMore, 1) << "the frame's still part, with the backdrop";
        }
    }

    // While the walls warn, or into several samples, the frame is drawn whole; once they have closed in, in two parts
    // again, that still add up to it.
    ArenaFrameFlow2D& flow = *World::FindFirst<ArenaFrameFlow2D>();
    // Looks at the split 0.2 seconds in, during the one second of warning, and again 3 seconds
    // later, when the walls have come to rest.
    World::FindFirst<ArenaShrink2D>()->RequestWidthScale(0.5f, 1, 1);
    RunSeconds(0.2);
    EXPECT_FALSE(flow.Split());
    RunSeconds(3);
    EXPECT_TRUE(flow.Split());
    EXPECT_LE(splitFromWhole(flow).first, 1) << "closed in";
    Renderer::Get().antiAliasingSamples = 4;
    RunFrames();
    EXPECT_FALSE(flow.Split());
    // A camera that draws into one sample whatever the settings keeps its edges.
    Camera::Main()->allowMsaa = false;
    RunFrames();
    EXPECT_TRUE(flow.Split());
}

TEST_F(Arena, TheWallsWarnThenCloseNoFasterThanTheirStepAndKeepGunsInside) {
    BuildStage();
    ArenaShrink2D& shrink = *World::FindFirst<ArenaShrink2D>();
    EXPECT_NEAR(BoundsOfPiece("ArenaWall_Right").Left(), 8.28f, 1e-4);
    // The first gun starts within the walls at 8.28 but beyond where they stop, so it has to be
    // pushed. The second starts outside the arena altogether and has to be brought back.
    GunPlayer2D& squeezed = AddGun(0, {7, 0});
    GunPlayer2D& escaped = AddGun(1, {-12, 9});

    // One second of warning, then a closing time of zero, which leaves the limit on each step as
    // the only thing that slows the walls.
    shrink.RequestWidthScale(0.3f, 1, 0);
    RunSeconds(1.5);
    // Half a second after the warning, 25 steps of 0.04 have moved the wall by 1 unit, from 8.28
    // to about 7.28.
    EXPECT_NEAR(BoundsOfPiece("ArenaWall_Right").Left(), 8.28f - 25 * 0.04f, 0.05);
    RunSeconds(2);
    EXPECT_FALSE(shrink.IsAnimating());
    // The wall travels 3.4 units in all, which takes 85 steps or 1.7 seconds, so it is done within
    // the 3.5 seconds run. It stops at 4.88, well short of 0.3 x 8.28 = 2.48.
    EXPECT_NEAR(BoundsOfPiece("ArenaWall_Right").Left(), 4.88f, 1e-3);
    for (const GunPlayer2D* gun : {&squeezed, &escaped})
        EXPECT_TRUE(shrink.CurrentBounds().Contains(gun->Object().Position()));

    // No frame is run between the reset and the check, so the walls must be back at once.
    shrink.ResetInstant();
    EXPECT_NEAR(BoundsOfPiece("ArenaWall_Right").Left(), 8.28f, 1e-4);
}

TEST_F(Arena, FourFingersDriveFourGunsAndLosingTheFocusFiresNone) {
    BuildPhoneStage();
    Core::GameConfig::SetMode(Core::GameMode::LocalVersus);
    Core::GameConfig::SetPlayerCount(4);
    MobileTouchControls2D::EnsureExists();
    const Vec2 corners[] = {{1, 1}, {-1, 1}, {1, -1}, {-1, -1}};
    // Gun, finger and corner share one index. The guns stand at 3 units towards their corners and
    // the fingers land at 0.2 or 0.8 of the screen, so finger i falls in the zone of player i.
    for (int i = 0; i < 4; ++i) MobileTouchControls2D::RegisterPlayerSpawn(AddGun(i, corners[i] * 3), corners[i] * 3);
    std::string fired;
    const Connection shots =
        GunPlayer2D::AnyPlayerShotFired.Connect([&](GunPlayer2D& gun) { fired += std::to_string(gun.PlayerIndex()); });

    const auto pressAll = [&] {
        for (int i = 0; i < 4; ++i) Input::Get().PostTouchBegin(i, Screen::Size() * (Vec2::Half + corners[i] * 0.3f));
        RunFrames(5);
    };
    pressAll();
    // Shots come on release, so the string of player numbers must repeat the order in which
    // fingers lift. Each release is posted at the same far corner, which shows that a finger keeps
    // the gun it started with.
    for (const int finger : {2, 0, 3, 1}) {
        Input::Get().PostTouchEnd(finger, {1, 1}); // wherever it has slid to
        RunFrames();
    }
    EXPECT_EQ(fired, "2031");

    RunSeconds(0.6);
    pressAll();
    // The fingers are down and none is lifted. Losing the focus must drop them without counting as
    // a release, so the string stays at four digits.
    Application::Get().SetFocus(false);
    RunFrames(5);
    EXPECT_EQ(fired, "2031");
}

TEST_F(Arena, AGunThatTakesOverASeatTakesItsZoneButNotTheFingerAlreadyDown) {
    BuildPhoneStage();
    Core::GameConfig::SetMode(Core::GameMode::LocalVersus);
    Core::GameConfig::SetPlayerCount(2);
    MobileTouchControls2D::EnsureExists();
    GunPlayer2D& first = AddGun(0, {-3, 0});
    MobileTouchControls2D::RegisterPlayerSpawn(first, first.Object().Position());
    MobileTouchControls2D::RegisterPlayerSpawn(AddGun(1, {3, 0}), {3, 0});
    // Keeps the guns themselves rather than their numbers, because the old and the new gun both
    // have index 0.
    std::vector<const GunPlayer2D*> fired;
    const Connection shots = GunPlayer2D::AnyPlayerShotFired.Connect([&](GunPlayer2D& gun) { fired.push_back(&gun); });
    const Vec2 leftHalf = Screen::Size() * Vec2{0.25f, 0.5f};
    Input::Get().PostTouchBegin(0, leftHalf);
    RunFrames(5);
    ASSERT_EQ(MobileTouchControls2D::ActiveGameplayTouchCountForPlayer(0), 1);

    // Nobody tells the controls: they see the fighters come and go.
    first.Object().Destroy();
    // Takes the same index and is deliberately not registered. The old gun's reference must not be
    // used from here on.
    const GunPlayer2D& second = AddGun(0, {-3, 0});
    RunFrames(2);
    EXPECT_EQ(MobileTouchControls2D::ActiveGameplayTouchCountForPlayer(0), 0);
    // The finger was pressed for the gun that is gone, so lifting it must not fire the new one.
    Input::Get().PostTouchEnd(0, leftHalf);
    RunFrames(2);
    EXPECT_TRUE(fired.empty());

    // A fresh touch in the same place does fire the new gun, so the zone has passed to it and the
    // silence before was due to the old finger alone.
    Input::Get().PostTouchBegin(1, leftHalf);
    RunFrames(5);
    Input::Get().PostTouchEnd(1, leftHalf);
    RunFrames(2);
    EXPECT_EQ(fired, std::vector<const GunPlayer2D*>{&second});
}

TEST_F(Arena, AFingerThatLandsOnAButtonOrIsHeldThroughAPauseNeverFires) {
    BuildPhoneStage();
    Core::GameConfig::SetMode(Core::GameMode::LocalVersus);
    Core::GameConfig::SetPlayerCount(2);
    MobileTouchControls2D::EnsureExists();
    for (const float x : {-3.0f, 3.0f}) {
        GunPlayer2D& gun = AddGun(x < 0 ? 0 : 1, {x, 0});
        MobileTouchControls2D::RegisterPlayerSpawn(gun, gun.Object().Position());
    }
    int shots = 0;
    const Connection fired = GunPlayer2D::AnyPlayerShotFired.Connect([&](GunPlayer2D&) { ++shots; });
    // The button spans 20 to 120 on both axes, so the touch at 60, 60 lands on it.
    UiRect& button = Canvas::Create("Buttons", 10).Layout().CreateChild("Button").Place({}, {20, 20}, {100, 100});
    button.Add<Image>();
    button.Add<Button>();
    const Vec2 leftHalf = Screen::Size() * Vec2{0.25f, 0.5f};
    const auto held = [] { return MobileTouchControls2D::ActiveGameplayTouchCountForPlayer(0); };

    Input::Get().PostTouchBegin(0, {60, 60});
    RunFrames(3);
    // Sliding off the button into the player's zone does not start play: where the finger came
    // down decides.
    Input::Get().PostTouchMove(0, leftHalf);
    RunFrames(5);
    EXPECT_EQ(held(), 0);
    Input::Get().PostTouchEnd(0, leftHalf);
    RunFrames(2);

    Input::Get().PostTouchBegin(1, leftHalf);
    RunFrames(5);
    // Makes sure that the finger is held before the pause. Otherwise the zero that follows would
    // prove nothing.
    ASSERT_EQ(held(), 1);
    Time::SetScale(0);
    RunFrames(2);
    EXPECT_EQ(held(), 0);
    Time::SetScale(1);
    RunFrames(5);
    EXPECT_EQ(held(), 0); // not taken up again
    Input::Get().PostTouchEnd(1, leftHalf);
    RunFrames(2);
    EXPECT_EQ(shots, 0);
}

TEST_F(Arena, AHandLaidDownToOpenTheDebugMenuIsNotPlay) {
    BuildPhoneStage();
    // Turned on for this test alone; the fixture's destructor clears it.
    Core::buildSwitches.debug = true;
    Core::GameConfig::SetMode(Core::GameMode::Campaign);
    MobileTouchControls2D::EnsureExists();
    GunPlayer2D& gun = *Instantiate(BuildFighter, Vec2{}).Get<GunPlayer2D>();
    gun.Initialize(0, Color::White, CombatTeam2D::CampaignPlayerTeamId);
    MobileTouchControls2D::RegisterPlayerSpawn(gun, {});
    SceneObject& panel = SceneObject::Create("Panel");
    UI::MobileDebugMenu2D::Register("map", "地图测试", panel, [] {});
    int shots = 0;
    const Connection fired = GunPlayer2D::AnyPlayerShotFired.Connect([&](GunPlayer2D&) { ++shots; });
    RunFrames(2);

    // Not one frame of it is a held fire control, nor two fingers that would parry.
    for (int finger = 0; finger < 5; ++finger)
        Input::Get().PostTouchBegin(finger, Screen::Size() * (0.2f + 0.1f * static_cast<float>(finger)));
    for (int frame = 0; frame < 100; ++frame) {
        RunFrames();
        ASSERT_EQ(MobileTouchControls2D::ActiveGameplayTouchCountForPlayer(0), 0) << "frame " << frame;
    }
    // The launcher's presence shows that the five fingers were received and understood, so the
    // zeros above are not the result of lost touches.
    EXPECT_TRUE(World::Find("DebugLauncher"));
    for (int finger = 0; finger < 5; ++finger) Input::Get().PostTouchEnd(finger, Screen::Size() * 0.5f);
    RunSeconds(0.5);
    EXPECT_EQ(shots, 0);
}

TEST_F(Arena, TouchZoneHintsShowOverTheMapsBackdropAndThenGo) {
    BuildPhoneStage();
    Core::GameConfig::SetMode(Core::GameMode::LocalVersus);
    Core::GameConfig::SetPlayerCount(2);
    Core::LocalPlayerAppearance::SetShowJoinRegionHints(true);
    ASSERT_TRUE(maps->BuildMapByIndex(MapRotation::OpenFieldMapIndex, spawns, 2));
    MobileTouchControls2D::EnsureExists();
    // The guns are placed at the spawns, so the map has to be built first.
    for (int i = 0; i < 2; ++i) AddGun(i, spawns[i]->Position());
    RunSeconds(1);

    const Ref zone = World::Find("TouchZoneHint_P1");
    const auto shown = DrawPicture();
    // Hiding the hint must change the picture. If it lay behind the backdrop, both pictures would
    // be the same.
    zone->SetActive(false);
    EXPECT_FALSE(SamePicture(*shown, *DrawPicture()));
    RunSeconds(1.1);
    // The reference turns false once the object is destroyed, so the hint is gone and not just
    // inactive as it was left above.
    EXPECT_FALSE(zone);
}

TEST(TouchZones, CoverTheScreenAndHoldTheirOwnAnchors) {
    const std::vector<Path> layouts{
        {{0.2f, 0.5f}}, {{0.8f, 0.3f}, {0.2f, 0.3f}}, {{0.2f, 0.2f}, {0.8f, 0.2f}, {0.3f, 0.8f}}};
    for (const Path& anchors : layouts) {
        const std::vector<Path> zones = DivideIntoTouchZones(anchors);
        float area = 0;
        for (std::size_t i = 0; i < anchors.size(); ++i) {
            EXPECT_TRUE(PointInPolygon(anchors[i], zones.at(i)));
            area += SignedArea(zones[i]);
        }
        // Zones are in fractions of the screen, whose whole area is 1. Gaps would bring the sum
        // below 1 and overlaps above it. The areas are signed, so a zone wound the other way would
        // also spoil the sum.
        EXPECT_NEAR(area, 1, 1e-5);
    }
}

TEST(TouchZones, GiveTiesToTheLowerPlayer) {
    // The parentheses make two equal anchors at the centre. With nobody else on the screen they do
    // not share a cell: the left half goes to player 0 and the right half to player 1.
    const std::vector<Path> halves = DivideIntoTouchZones(std::vector<Vec2>(2, Vec2::Half));
    EXPECT_TRUE(PointInPolygon({0.1f, 0.5f}, halves.at(0)));
    EXPECT_TRUE(PointInPolygon({0.9f, 0.5f}, halves.at(1)));

    // Two who spawned on one spot share a cell; a touch there goes to the first of them.
    const std::vector<Path> cells = DivideIntoTouchZones(std::vector<Vec2>{{0.3f, 0.3f}, {0.3f, 0.3f}, {0.7f, 0.7f}});
    EXPECT_EQ(cells.at(0), cells.at(1));
    // Cell 1 is left out because it is the same polygon as cell 0, and counting it twice would
    // take the sum past 1.
    EXPECT_NEAR(SignedArea(cells[0]) + SignedArea(cells[2]), 1, 1e-5);
}

} // namespace
} // namespace Wexmoral::TwoD
