/*
 * Points SDL at an ALSA configuration without cards, then checks that opening the device fails and
 * that stderr gets one plain message, with none of ALSA's own.
 */
#include "engine/audio/sound_device.h"

#include <cstdlib>
#include <fstream>
#include <optional>

#include "engine/audio/mixer.h"
#include "engine/platform/temporary_folder.h"
#include "support/environment_variable.h"

namespace Wexmoral {
namespace {

std::size_t Count(std::string_view text, std::string_view part) {
    std::size_t count = 0;
    // Resuming one character on counts overlapping matches too: "aa" is found twice in "aaa".
    for (std::size_t at = text.find(part); at != std::string_view::npos; at = text.find(part, at + 1)) ++count;
    return count;
}

TEST(SoundDevice, WithoutACardSaysSoOnceInAPlainLine) {
    // An ALSA configuration that names no device stands for a machine without a sound card, on any machine.
    const TemporaryFolder folder;
    const std::string configuration = folder.Path() + "/asound.conf";
    // The unnamed stream closes at the end of this statement, so the file is complete before the
    // device opens.
    std::ofstream(configuration) << "# No cards here.\n";
    const EnvironmentVariable driver("SDL_AUDIODRIVER", "alsa");
    const EnvironmentVariable alsa("ALSA_CONFIG_PATH", configuration);

    Mixer mixer;
    std::optional<SoundDevice> device(mixer);
    testing::internal::CaptureStderr();
    const bool opened = device->Open(512);
    // Destroyed while stderr is still captured, so that anything printed on closing is counted
    // too.
    device.reset();
    const std::string said = testing::internal::GetCapturedStderr();
    if (said.find("not available") != std::string::npos) GTEST_SKIP() << "this SDL has no ALSA driver: " << said;

    EXPECT_FALSE(opened);
    EXPECT_EQ(Count(said, "[Audio] No sound device; playing on in silence."), 1u) << said;
    EXPECT_EQ(Count(said, "ALSA lib"), 0u) << said;
    // A second line from any source would fail here, whatever its wording.
    EXPECT_EQ(Count(said, "\n"), 1u) << said;
}

} // namespace
} // namespace Wexmoral
