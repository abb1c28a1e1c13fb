/*
 * Checks what the diagnostic recorder says is being played, in the menu, a versus match, a paused
 * match and the campaign. The fixture starts the game with diagnostics on, enters a scene, lets
 * time run and reads the gameplay part of the newest sample. Where it can, it compares that with
 * the live match or campaign director, not with fixed values. The recorder is static state shared
 * between tests, so it is reset before and after each one.
 */
#include "campaign/director/campaign_flow_state.h"
#include "campaign/director/campaign_manager.h"
#include "core/diagnostics/game_diagnostic_recorder.h"
#include "core/progress/campaign_loadout_config.h"
#include "core/session/game_config.h"
#include "core/startup/scene_names.h"
#include "engine/content/content.h"
#include "engine/scene/time.h"
#include "support/game_test.h"
#include "versus/game_diagnostics_context_2d.h"
#include "versus/round_manager.h"

namespace Wexmoral::TwoD {
namespace {

using Core::DiagnosticGameplayContext;
using Core::GameDiagnostics;

class DiagnosticsContextTest : public GameTest {
protected:
    void SetUp() override {
        GameDiagnostics::Reset();
        StartGame({.diagnostics = true, .diagnosticsHost = "127.0.0.1:9"});
    }
    // The engine is torn down first, so no scene is still running when the switches and the
    // recorder are reset.
    ~DiagnosticsContextTest() override {
        engine.reset();
        Core::buildSwitches = {};
        GameDiagnostics::Reset();
    }

    /// What a report would say is being played now.
    DiagnosticGameplayContext Latest() {
        // The wait gives the recorder time to sample the present state, since the last sample
        // could otherwise describe the scene before. The list must not be empty when back() is
        // called.
        RunSeconds(1.1);
        return GameDiagnostics::Recorder()->Capture().samples.back().gameplay;
    }
    void EnterArena(Core::GameMode mode, int players) {
        // Mode and player count are set before the load, so they are in place when the arena
        // starts up.
        Core::GameConfig::SetMode(mode);
        Core::GameConfig::SetPlayerCount(players);
        LoadScene(Core::ArenaSceneName);
        RunFrames(2);
    }
};

TEST_F(DiagnosticsContextTest, ReportsWhatTheArenaPlaysAndTheMenuAfterIt) {
    ASSERT_NE(GameDiagnostics::Recorder(), nullptr) << "the main menu starts the recorder";
    // A default context is how the menu looks in a report: no mode, flow or map.
    EXPECT_EQ(Latest(), DiagnosticGameplayContext{});

    EnterArena(Core::GameMode::LocalVersus, 2);
    const RoundManager2D& match = *Ref(World::FindFirst<RoundManager2D>());
    EXPECT_EQ(match.Object().GetAll<GameDiagnosticsContext2D>().size(), 1u);
    DiagnosticGameplayContext versus = Latest();
    EXPECT_EQ(versus.mode, "LocalVersus");
    EXPECT_EQ(versus.flow, "Versus");
    EXPECT_EQ(versus.mapIndex, match.DebugCurrentMapIndex());
    EXPECT_EQ(versus.map, match.DebugCurrentMapName());
    EXPECT_FALSE(versus.map.empty());
    // Latest still has to get a fresh sample at scale 0, so sampling must not depend on scaled
    // time.
    Time::SetScale(0);
    EXPECT_EQ(Latest().flow, "Paused");
    Time::SetScale(1);

    LoadScene(Core::MainMenuSceneName);
    EXPECT_EQ(Latest(), DiagnosticGameplayContext{});

    // Progress is set before the campaign arena is loaded, and the assertion stops the test if the
    // values are refused.
    ASSERT_TRUE(Core::CampaignLoadoutConfig::SetProgressForDebug(2, 3));
    EnterArena(Core::GameMode::Campaign, 1);
    const DiagnosticGameplayContext campaign = Latest();
    const CampaignManager2D& director = *Ref(World::FindFirst<CampaignManager2D>(Search::IncludeInactive));
    EXPECT_EQ(campaign.mode, "Campaign");
    EXPECT_EQ(campaign.chapter, director.DiagnosticChapter());
    EXPECT_EQ(campaign.level, director.CurrentLevel());
    // Rules out a match in which both the report and the director merely hold zero.
    EXPECT_GT(campaign.level, 0);
    EXPECT_EQ(campaign.remainingEnemies, director.RemainingEnemies());
    EXPECT_EQ(campaign.flow, NameOf(director.FlowState()));
}

TEST_F(DiagnosticsContextTest, AMatchThatCannotBeSetUpReportsNothing) {
    Core::GameConfig::SetMode(Core::GameMode::LocalVersus);
    Core::GameConfig::SetPlayerCount(2);
    // Connected before the load, so the throwing template is in place by the time the match builds
    // its fighters.
    const Connection loaded = World::Get().sceneLoaded.Connect([](const std::string& scene) {
        if (scene != Core::ArenaSceneName) return;
        Ref(World::FindFirst<RoundManager2D>())->playerTemplate = []() -> SceneObject& {
            throw ContentError("A sprite is missing.");
        };
    });
    LoadScene(Core::ArenaSceneName);
    RunFrames(2);
    EXPECT_EQ(TakeLogged("A sprite is missing."), 1);
    // A failed set-up must leave no context object behind, and the report must look the same as in
    // the menu.
    EXPECT_FALSE(World::FindFirst<GameDiagnosticsContext2D>());
    EXPECT_EQ(Latest(), DiagnosticGameplayContext{});
}

} // namespace
} // namespace Wexmoral::TwoD
