#include "engine/base/stopwatch.h"
#include "engine/platform/application.h"
#include "engine/platform/frame_pacer.h"
#include "engine/platform/temporary_folder.h"

namespace Wexmoral {
namespace {

TEST(Locale, MapsToALanguageAndItsScript) {
    using enum SystemLanguage;
    constexpr std::pair<const char*, SystemLanguage> Cases[] = {
        {"zh_CN", ChineseSimplified},
        {"zh_TW.UTF-8", ChineseTraditional},
        {"zh_HK", ChineseTraditional},
        {"zh-Hans-HK", ChineseSimplified},
        {"pt_BR", Portuguese},
        {"de_DE@euro", German},
        {"kok_IN", Other},
        {"C", Other},
        {"", Other},
    };
    for (const auto& [locale, language] : Cases) EXPECT_EQ(LanguageOfLocale(locale), language) << locale;
}

TEST(FramePacer, ShowsTheFirstFrameAtOnceAndThenNeverRunsFasterThanItsRate) {
    // So slow that only a wait for it could make the first frame this late, however busy the machine.
    constexpr double FirstRate = 2;
    constexpr int Frames = 12;
    constexpr double Rate = 120;
    FramePacer pacer;
    const Stopwatch first;
    pacer.AwaitFrame(FirstRate);
    EXPECT_LT(first.Seconds(), 0.5 / FirstRate);

    double seconds = 0;
    for (int i = 0; i < Frames; ++i) seconds += pacer.AwaitFrame(Rate);
    EXPECT_GE(seconds, Frames / Rate - 1e-6);
}

TEST(PrivateFolder, IsNewEachTimeAndOnlyItsUsersToEnter) {
    const TemporaryFolder first, second;
    EXPECT_NE(first.Path(), second.Path());
    for (const TemporaryFolder* folder : {&first, &second}) {
        const auto status = std::filesystem::status(folder->Path());
        EXPECT_TRUE(std::filesystem::is_directory(status));
        EXPECT_TRUE(std::filesystem::is_empty(folder->Path()));
#ifndef _WIN32
        EXPECT_EQ(status.permissions() & std::filesystem::perms::all, std::filesystem::perms::owner_all);
#endif
    }
}

} // namespace
} // namespace Wexmoral
