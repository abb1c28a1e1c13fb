/*
 * Checks that the loadout screen keeps its controls apart, on screen and readable. The fixture
 * adds checks that measure whatever the menu shows at that moment; the first test runs them over a
 * table of displays and the supported languages, and the other two pin exact sizes and positions
 * after a live window change and on a short phone. The checks read the live scene, so a test has
 * to start the engine, open the menu and let it settle first.
 */
#include <cstdlib>

#include <fmt/format.h>

#include "core/appearance/player_cosmetic_config.h"
#include "engine/platform/screen.h"
#include "engine/ui/scroll_view.h"
#include "loadout_test.h"
#include "support/pictures.h"

namespace Wexmoral::UI {
namespace {

class LoadoutLayoutTest : public LoadoutTest {
protected:
    // Each visible control is compared only with those placed before it, so a pair is tested once.
    // Hidden names are skipped, but they must still exist, because Shows dereferences what it
    // finds.
    void ExpectControlsApartAndOnScreen() const {
        std::vector<const char*> placed;
        for (const char* name : {"BackButton", "StartButton", "FaceMenuButton", "AttachmentActionButton", "Slot_Module",
                                 "Slot_Magazine", "Slot_Underbarrel", "SelectionPanel"}) {
            if (!Shows(name)) continue;
            const Rect area = AreaOf(name);
            EXPECT_TRUE(Screen::SafeArea().Contains(area.Min()) && Screen::SafeArea().Contains(area.Max())) << name;
            for (const char* other : placed) EXPECT_FALSE(area.Overlaps(AreaOf(other))) << name << " on " << other;
            placed.push_back(name);
        }
    }

    void ExpectTextsFit() const {
        for (const Label* label : root->GetAllInChildren<Label>()) {
            EXPECT_TRUE(label->text.empty() || label->Lines().fits) << label->text;
            // A text that starts this way is the lookup key itself, such as attachment.rapidFire,
            // shown where a translation belongs.
            EXPECT_FALSE(label->text.starts_with("attachment.")) << label->text;
        }
    }

    /// Reads every attachment of every slot.
    void ExpectAllTextsFit() {
        for (const Slot slot : {Slot::Module, Slot::Magazine, Slot::Underbarrel}) {
            Open(true, slot);
            for (SceneObject* tile : Find("Options").Children()) {
                // Emits the click directly rather than through the pointer, so a tile scrolled out
                // of reach on a short phone is read as well.
                tile->Get<Button>()->clicked.Emit();
                ExpectTextsFit();
            }
        }
    }
};

struct Display {
    Resolution size;
    bool phone;
};
constexpr Display Displays[] = {{{1920, 1080}, false}, {{1280, 1024}, false}, {{2560, 1080}, false},
                                {{1080, 1920}, false}, {{390, 844}, true},    {{390, 640}, true}};

TEST_F(LoadoutLayoutTest, NothingOverlapsOrIsClippedOnAnyScreenInAnyLanguage) {
    for (const auto& [size, phone] : Displays) {
        // Four completed chapters are needed for the face button to show and take part in the
        // overlap check.
        Start(4, size, phone);
        Core::PlayerCosmeticConfig::SelectFace(static_cast<Core::PlayerFaceStyle>(1));
        for (const GameLanguage language : GameLocalization::SupportedLanguages()) {
            const std::string name =
                fmt::format("loadout_{}x{}_{}", size.width, size.height, GameLocalization::GetLanguageCode(language));
            SCOPED_TRACE(name);
            GameLocalization::SetLanguage(language);
            const auto check = [&](const char* state) {
                ExpectControlsApartAndOnScreen();
                ExpectTextsFit();
                if (std::getenv("QUENBRISK_PICTURES")) DrawPicture(name + state);
            };
            Open();
            Press("Slot_Magazine");
            check("_browse");
            Open(true, Slot::Module);
            check("_continue");
            ExpectAllTextsFit();
        }
    }
}

TEST_F(LoadoutLayoutTest, FollowsTheWindowAndTheLanguageWhileOpen) {
    Start(4);
    Open(true, Slot::Magazine);
    Screen::SetResolution({1080, 1920}, DisplayMode::Windowed);
    Settle();
    EXPECT_VEC_NEAR(AreaOf("SelectionPanel").Center(), Vec2(540, 570), 0.01f);
    EXPECT_VEC_NEAR(AreaOf("OptionIcon_Ricochet").Size(), Vec2(118, 118), 0.01f);

    GameLocalization::SetLanguage(GameLanguage::Japanese);
    EXPECT_EQ(TextOf("AttachmentDescriptionTitle"), GameLocalization::Get("attachment.rapidFire"));
    EXPECT_EQ(TextOf("StartButton"), GameLocalization::Get("campaign.continue"));
}

TEST_F(LoadoutLayoutTest, OnAShortPhoneTheGridScrollsAndSlotsStayEasyToHit) {
    Start(4);
    // The engine was started as a desktop, so only the menu's own layout turns mobile here. The
    // panel's 342 leaves 48 of the 390 width free.
    menu->ApplyMobileLayoutForValidation({390, 640});
    Open();
    EXPECT_VEC_NEAR(AreaOf("Slot_Magazine").Size(), Vec2(48, 48), 0.01f);
    Press("Slot_Magazine");
    EXPECT_VEC_NEAR(AreaOf("SelectionPanel").Size(), Vec2(342, 264), 0.01f);

    ScrollView& scroll = *Find("MobileOptionViewport").Get<ScrollView>();
    scroll.SetOffset(scroll.MaxOffset());
    // Press clicks a screen position, so the tile has to be scrolled into view before it can be
    // hit.
    Press("OptionIcon_Ricochet");
    EXPECT_EQ(TextOf("AttachmentDescriptionTitle"), "RICOCHET");
    Press("Slot_Module");
    // Choosing another slot must bring the grid back to its top, or the new options would open at
    // the old offset.
    EXPECT_EQ(scroll.Offset(), 0);
}

} // namespace
} // namespace Wexmoral::UI
