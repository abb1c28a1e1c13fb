#pragma once

#include "app/game.h"
#include "core/startup/scene_router.h"
#include "support/engine_test.h"

namespace Wexmoral {

/// The assembled game: the engine, the start-up hooks and the scenes. For tests that link `app`. Set `options`,
/// restart the engine and store preferences before calling `StartGame`.
class GameTest : public EngineTest {
protected:
    /// Plays through the splash to the main menu.
    void StartGame(const Core::BuildSwitches& switches = {}) {
        App::StartGame(switches);
        ASSERT_TRUE(RunUntil([] { return !World::Find("Bootstrap"); }));
    }

    void LoadScene(const std::string& name) {
        Core::SceneRouter::Load(name);
        ASSERT_TRUE(RunUntil([] { return !Core::SceneRouter::IsLoading(); }));
        ASSERT_EQ(World::Get().SceneName(), name);
    }
};

} // namespace Wexmoral
