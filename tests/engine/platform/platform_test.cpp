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

TEST(FramePacer, ShowsTheFirstFrameAtOnceAndThenKeepsItsRateWithoutMakingUpForALateOne) {
    using namespace std::chrono_literals;
    const FramePacer::SteadyClock::time_point start{1000s};
    FramePacer pacer;
    // The first is due when it is asked for, however slow the rate.
    EXPECT_EQ(pacer.NextDue(start, 2), start);
    // Then a period after the last was due, even when asked for early or a little late.
    EXPECT_EQ(pacer.NextDue(start + 1ms, 100), start + 10ms);
    EXPECT_EQ(pacer.NextDue(start + 15ms, 100), start + 20ms);
    // One asked for after it was due is due at once, and the next counts from it.
    EXPECT_EQ(pacer.NextDue(start + 95ms, 100), start + 95ms);
    EXPECT_EQ(pacer.NextDue(start + 95ms, 100), start + 105ms);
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
