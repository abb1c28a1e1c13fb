#include "engine/platform/application.h"
#include "engine/platform/frame_pacer.h"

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

TEST(FramePacer, NeverRunsFasterThanItsRate) {
    constexpr int Frames = 12;
    constexpr double Rate = 120;
    FramePacer pacer;
    double seconds = 0;
    for (int i = 0; i < Frames; ++i) seconds += pacer.AwaitFrame(Rate);
    EXPECT_GE(seconds, Frames / Rate - 1e-6);
}

} // namespace
} // namespace Wexmoral
