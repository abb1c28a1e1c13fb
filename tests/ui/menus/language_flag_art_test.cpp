/*
 * Checks the registry that hands out a flag sprite for a language. The registry is shared, so each
 * test first registers its own list, which replaces the one before and lets missing flags be
 * reported afresh. Content keeps the sprites alive, not the registry.
 */
#include "ui/menus/language/language_flag_art.h"

#include "engine/content/content.h"
#include "support/engine_test.h"

namespace Wexmoral::UI {
namespace {

using LanguageFlagArtTest = EngineTest;

TEST_F(LanguageFlagArtTest, AMissingFlagIsReportedOnceBetweenRegistrations) {
    const SpritePtr english = Sprite::TryLoad("art/flags/En");
    ASSERT_TRUE(english);
    // A language's value is its index here: simplified Chinese has the empty slot 0 and English
    // has slot 1.
    const SpritePtr flags[] = {nullptr, english};
    LanguageFlagArt::RegisterSprites(flags);

    EXPECT_EQ(LanguageFlagArt::GetSprite(GameLanguage::English), english);
    EXPECT_EQ(LanguageFlagArt::GetSprite(GameLanguage::SimplifiedChinese), nullptr);
    EXPECT_EQ(LanguageFlagArt::GetSprite(GameLanguage::SimplifiedChinese), nullptr);
    // The slots past the end of a short list are empty too.
    EXPECT_EQ(LanguageFlagArt::GetSprite(GameLanguage::Korean), nullptr);
    // Two lookups failed, but the message may appear once.
    EXPECT_EQ(TakeLogged("[LanguageFlagArt] Missing real flag sprite for 'SimplifiedChinese'. Run Wexmoral > UI > "
                         "Configure Language Flag Assets."),
              1);
    EXPECT_EQ(TakeLogged("'Korean'"), 1);

    LanguageFlagArt::RegisterSprites(flags);
    LanguageFlagArt::GetSprite(GameLanguage::SimplifiedChinese);
    // The list is the same, yet registering it again makes the gap count as new.
    EXPECT_EQ(TakeLogged("'SimplifiedChinese'"), 1);

    LanguageFlagArt::RegisterSprites({});
    EXPECT_EQ(LanguageFlagArt::GetSprite(GameLanguage::English), nullptr);
    EXPECT_EQ(TakeLogged("'English'"), 1);
}

// The inner scope drops the test's own references, so that only other holders can keep the sprite
// alive.
TEST_F(LanguageFlagArtTest, AFlagGoesWithTheMenusPictures) {
    {
        const SpritePtr flags[] = {nullptr, Sprite::TryLoad("art/flags/En")};
        LanguageFlagArt::RegisterSprites(flags);
    }
    EXPECT_TRUE(LanguageFlagArt::GetSprite(GameLanguage::English)) << "the menu's pictures still hold it";

    Content::Get().ReleaseIfUnused<const Sprite>("art/flags/En");
    EXPECT_FALSE(Content::Get().IsCached<const Sprite>("art/flags/En")) << "the registry does not hold it";
    EXPECT_EQ(LanguageFlagArt::GetSprite(GameLanguage::English), nullptr);
    EXPECT_EQ(TakeLogged("'English'"), 1);
}

TEST_F(LanguageFlagArtTest, AValueOutsideTheLanguagesHasNoFlagAndIsReportedByNumber) {
    // The slot past the last language holds a real sprite, so the range must be judged by the
    // languages and not by the list's length.
    std::vector<SpritePtr> flags(LanguageFlagArt::LanguageCount + 1, Sprite::TryLoad("art/flags/ZhHans"));
    LanguageFlagArt::RegisterSprites(flags);

    for (const int value : {-1, 9}) {
        EXPECT_EQ(LanguageFlagArt::GetSprite(static_cast<GameLanguage>(value)), nullptr) << value;
        LanguageFlagArt::GetSprite(static_cast<GameLanguage>(value));
        EXPECT_EQ(TakeLogged(fmt::format("for '{}'.", value)), 1) << value;
    }
}

} // namespace
} // namespace Wexmoral::UI
