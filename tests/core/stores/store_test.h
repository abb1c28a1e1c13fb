#pragma once

#include "core/build_switches.h"
#include "core/session/game_config.h"
#include "core/settings/audio_volume_settings.h"
#include "core/settings/mobile_haptics.h"
#include "engine/platform/files.h"
#include "engine/platform/preferences.h"
#include "support/engine_test.h"

namespace Wexmoral::Core {

/// An engine whose preferences live on disk.
class StoreTest : public EngineTest {
protected:
    StoreTest() {
        options.dataFolder = folder.Path();
        Restart();
    }
    ~StoreTest() override { engine.reset(); }

    void Restart() {
        RestartEngine();
        buildSwitches = {};
        GameConfig::ResetTransientState();
        AudioVolumeSettings::ResetForRuntime();
        MobileHaptics::ResetRuntime();
    }

    /// Restarts with only what had been saved: a clean exit would save the rest too.
    void Crash() {
        const auto path = ToPath(Preferences::FilePath());
        const std::optional<std::string> saved = ReadWholeFile(path, LargestTestFile);
        engine.reset();
        std::filesystem::remove(path);
        EXPECT_TRUE(!saved || WriteFileAtomically(path, *saved));
        Restart();
    }

private:
    TemporaryFolder folder;
};

} // namespace Wexmoral::Core
