/*
 * Opens the face chooser with the faces unlocked and checks what is stored, how it closes and
 * whether it fits the screen. Picks are stored as they are made, so closing merely ends the visit
 * and calls back once the menu is hidden. The reward variant has stricter rules: it waits for held
 * keys and closes by its button alone.
 */
#include "ui/menus/faces/player_face_menu.h"

#include "../../modal_screen_test.h"
#include "core/appearance/player_cosmetic_config.h"
#include "core/appearance/player_face_art_2d.h"
#include "core/progress/campaign_loadout_config.h"
#include "engine/platform/preferences.h"

namespace Wexmoral::UI {
namespace {

namespace Cosmetics = Core::PlayerCosmeticConfig;
using Core::PlayerFaceExpression;
using Core::PlayerFaceStyle;

class PlayerFaceMenuTest : public ModalScreenTest {
protected:
    PlayerFaceMenuTest() { LaunchUnlocked(Desktop); }

    // A launch brings a new canvas, so the menu has to be added again each time.
    void LaunchUnlocked(Resolution size) {
        Launch(size);
        for (int chapter = 1; chapter <= 4; ++chapter) Core::CampaignLoadoutConfig::CompleteChapter(chapter);
        menu = canvas->Object().Add<PlayerFaceMenu>();
    }
    void Show(bool reward = false) {
        const auto onClosed = [this] {
            EXPECT_FALSE(menu->IsVisible());
            ++closes;
        };
        menu->Show(onClosed, Sprite::Load("art/fighter/GunFull2D"), Sprite::Load("art/fighter/GunGrip_Base"), reward);
        Settle();
    }

    Ref<PlayerFaceMenu> menu;
    int closes = 0;
};

TEST_F(PlayerFaceMenuTest, APickIsStoredAtOnceAndEscapeConfirms) {
    AddButton("Opener", {0, 0, 10, 10}).Select();
    Show();
    EXPECT_EQ(SelectedName(), "Face_None");
    Tap(Key::RightArrow);
    Tap(Key::UpArrow);
    Tap(Key::Enter);
    EXPECT_EQ(Cosmetics::SelectedFace(), PlayerFaceStyle::Happy);
    ClickOn("Face_Wink");
    EXPECT_EQ(TextOf("FacePreviewLabel"), "Playful");

    Tap(Key::Escape);
    EXPECT_TRUE(menu->IsVisible()) << "still closing";
    Settle();
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(SelectedName(), "Opener");

    // Launching again shows that the pick outlives the menu that made it.
    LaunchUnlocked(Desktop);
    Show();
    EXPECT_EQ(SelectedName(), "Face_Wink");
}

TEST_F(PlayerFaceMenuTest, TheRewardWaitsForTheHeldKeyAndOnlyItsButtonClosesIt) {
    PostKey(Key::Space, true);
    RunFrames();
    Show(true);
    // Space has been down since before the menu opened, so even a click on the button is ignored
    // until the key is released.
    ClickOn("FaceConfirm");
    EXPECT_FALSE(Cosmetics::HasChosenFace());

    PostKey(Key::Space, false);
    RunFrames();
    Tap(Key::Escape);
    Settle();
    EXPECT_EQ(closes, 0);
    EXPECT_EQ(TextOf("FaceTitle"), "Personalities Unlocked");

    ClickOn("FaceConfirm");
    Settle();
    EXPECT_EQ(closes, 1);
    // Nothing was picked, so confirming the reward stores the face it was previewing.
    EXPECT_EQ(Cosmetics::SelectedFace(), PlayerFaceStyle::Happy);
}

TEST_F(PlayerFaceMenuTest, OnlyAConfirmedCloseCallsBack) {
    Show();
    Tap(Key::Escape);
    Show();
    EXPECT_TRUE(menu->IsVisible()) << "the earlier close was called off";

    // Wiping the preferences takes the unlocked chapters away. The open menu then hides without
    // calling back, and showing it again has no effect.
    Preferences::DeleteAll();
    RunFrames();
    EXPECT_FALSE(menu->IsVisible());
    Show();
    EXPECT_FALSE(menu->IsVisible());
    EXPECT_EQ(closes, 0);
}

TEST_F(PlayerFaceMenuTest, ThePreviewGoesThroughItsReactionsOverAndOver) {
    using enum PlayerFaceExpression;
    Show(true);
    const Image& face = *Named("FaceGunExpression").Get<Image>();
    std::vector<PlayerFaceExpression> seen;
    for (int frame = 0; frame < 9 * 60; ++frame) {
        RunFrames();
        for (const PlayerFaceExpression expression : {Firing, Proud, Hurt, Clash}) {
            const bool shows = face.sprite == Core::PlayerFaceArt2D::Get(PlayerFaceStyle::Happy, expression);
            // Only changes among these four are noted, so a reaction held for many frames counts
            // once and other expressions between them are passed over. Firing at both ends of the
            // list shows the loop.
            if (shows && (seen.empty() || seen.back() != expression)) seen.push_back(expression);
        }
    }
    EXPECT_EQ(seen, (std::vector{Firing, Proud, Clash, Hurt, Firing}));
}

TEST_F(PlayerFaceMenuTest, FitsEveryScreenInEveryLanguage) {
    for (const Resolution size : AllScreens) {
        LaunchUnlocked(size);
        Show(true);
        ExpectOnScreen("FaceContent");
        EXPECT_FALSE(AreaOf("FaceGunBody").Overlaps(AreaOf("FaceCards")));
        ExpectTextsToFit(menu->Object(), "faces");
    }
}

} // namespace
} // namespace Wexmoral::UI
