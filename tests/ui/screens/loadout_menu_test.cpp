/*
 * Drives the loadout screen with simulated clicks and touches, then compares what it draws with
 * what it stores and reports. A test starts the engine with some number of completed chapters,
 * opens the menu, presses parts by name and reads the scene, the stored loadout or the text the
 * close callback appends. The loadout and that text carry over from one step to the next, so the
 * order of presses matters. Press waits for motion to end, while a bare Click does not, and
 * several tests depend on that difference.
 */
#include "combat/attachments/attachment_instance.h"
#include "core/appearance/player_cosmetic_config.h"
#include "core/session/gameplay_audio_requests.h"
#include "engine/platform/preferences.h"
#include "loadout_test.h"
#include "ui/menus/faces/player_face_menu.h"

namespace Wexmoral::UI {
namespace {

namespace Loadout = Core::CampaignLoadoutConfig;

/// Whether a fighter that takes the stored loadout into the arena shows that sprite.
bool ArenaGunShows(const SpritePtr& sprite) {
    // A new fighter is built for each call, so nothing it shows can be left over from an earlier
    // fitting. The renderer must be enabled too, since a hidden one may still hold the sprite.
    SceneObject& gun = Instantiate(TwoD::BuildFighter);
    gun.Get<TwoD::PowerupInventory2D>()->ApplyCampaignLoadout();
    const bool shows = std::ranges::any_of(gun.GetAllInChildren<SpriteRenderer>(), [&](const SpriteRenderer* renderer) {
        return renderer->Enabled() && renderer->sprite == sprite;
    });
    // Removed before returning, so the gun does not stay in the scene that the menu checks go on
    // using.
    gun.DestroyImmediately();
    return shows;
}

TEST_F(LoadoutTest, WhatIsFittedOrRemovedIsStoredAndShowsOnTheGunInTheArena) {
    struct Case {
        Slot slot;
        Type type;
        const char *preview, *sprite;
    };
    Start(4);
    int fittingSounds = 0;
    const Connection heard = Core::GameplayAudioRequests::LoadoutAttachRequested.Connect([&] { ++fittingSounds; });
    // The last member is bound as address because it is the path to load; the name sprite is then
    // free for the loaded picture.
    for (const auto& [slot, type, preview, address] : {
             Case{Slot::Underbarrel, Type::Bayonet, "CurrentUnderbarrelSprite", "art/fighter/Mount_Bayonet"},
             Case{Slot::Module, Type::Traction, "CurrentModuleSprite", "art/fighter/Mount_Traction"},
             Case{Slot::Magazine, Type::RapidFire, "CurrentGripSprite", "art/fighter/GunGrip_RapidFire"},
         }) {
        SCOPED_TRACE(address);
        const SpritePtr sprite = Sprite::Load(address);
        const std::string tile = "OptionIcon_" + std::string(NameOf(type));
        // Completed chapters can leave a slot already fitted. Emptying it first makes the action
        // button appear only after a tile is chosen, and makes its first press an installation.
        Loadout::Clear(slot);
        Open();
        Press("Slot_" + std::string(NameOf(slot)));
        EXPECT_FALSE(Shows("AttachmentActionButton"));
        Press(tile);
        EXPECT_EQ(TextOf("AttachmentActionButton"), "INSTALL");

        Press("AttachmentActionButton");
        // Reads the raw preference instead of asking the loadout config, with -1 as the default so
        // that a key never written cannot pass for a stored type.
        EXPECT_EQ(Preferences::GetInt(Loadout::SlotKey(slot), -1), static_cast<int>(type));
        EXPECT_EQ(ImageOf(preview).sprite, sprite);
        EXPECT_TRUE(Find(tile).FindChild("EquippedMarker")->ActiveSelf());
        EXPECT_TRUE(ArenaGunShows(sprite));
        EXPECT_EQ(TextOf("AttachmentActionButton"), "REMOVE");

        Press("AttachmentActionButton");
        EXPECT_EQ(Loadout::StoredAttachment(slot), Type::None);
        EXPECT_NE(ImageOf(preview).sprite, sprite);
        EXPECT_FALSE(ArenaGunShows(sprite));
        // Installing and removing together may request the sound only once. The exchange also sets
        // the count back to zero for the next slot.
        EXPECT_EQ(std::exchange(fittingSounds, 0), 1);
    }
}

TEST_F(LoadoutTest, ReportsWhetherTheLoadoutDiffersOnceItHasClosed) {
    Start(1);
    // The bayonet is already fitted after chapter 1. No press leaves it, two presses remove it and
    // put it back, and one press removes it for good, so the reports run same, same, changed: the
    // state at closing is compared with the one at opening, not the number of presses.
    for (const int presses : {0, 2, 1}) {
        Open();
        Press("Slot_Underbarrel");
        for (int i = 0; i < presses; ++i) Press("AttachmentActionButton");
        const std::string before = reports;
        Click(AreaOf("BackButton").Center());
        // Click does not wait, so the menu is still on its way out here and must not have reported
        // yet.
        EXPECT_EQ(reports, before);
        Settle();
        EXPECT_FALSE(root->ActiveSelf());
    }
    Open();
    // Hide closes without a report, which is why the final text holds three entries for four
    // openings.
    menu->Hide();
    Settle();
    EXPECT_EQ(reports, "same same changed ");
}

TEST_F(LoadoutTest, AfterAChapterItOpensOnTheRewardAndOnlyContinueLeaves) {
    Start(3);
    Open(true, Slot::Magazine);
    EXPECT_EQ(TextOf("AttachmentDescriptionTitle"), "RAPID");
    EXPECT_EQ(TextOf("StartButton"), "CONTINUE");
    EXPECT_FALSE(Shows("BackButton"));
    // After a chapter the back action is ignored: nothing is reported, and the start button is
    // still there to be pressed.
    menu->CloseByBackButton();
    Settle();
    EXPECT_EQ(reports, "");
    Press("StartButton");
    EXPECT_EQ(reports, "same ");

    // The completion state must not stick to the next opening. With false, the slot passed in is
    // not preselected and no panel shows.
    Open(false, Slot::Magazine);
    EXPECT_TRUE(Shows("BackButton"));
    EXPECT_FALSE(Shows("SelectionPanel") || Shows("StartButton"));
}

TEST_F(LoadoutTest, LockedAttachmentsCanBeReadButNotInstalled) {
    Start(0);
    Open();
    Press("Slot_Underbarrel");
    EXPECT_EQ(TextOf("OptionIcon_Bayonet"), "BAYONET\nCLEAR CH. 1");
    EXPECT_EQ(TextOf("OptionIcon_Shotgun"), "SHOTGUN\nCOMING LATER");
    Press("OptionIcon_Bayonet");
    EXPECT_TRUE(TextOf("AttachmentDescriptionBody").starts_with("4 durability"));
    EXPECT_FALSE(Find("AttachmentActionButton").Get<Button>()->interactable);
    // Emitting the signal reaches the handler even though the button is not interactable, so the
    // handler has to refuse a locked attachment by itself.
    Find("AttachmentActionButton").Get<Button>()->clicked.Emit();
    EXPECT_EQ(Loadout::StoredAttachment(Slot::Underbarrel), Type::None);
}

TEST_F(LoadoutTest, ThePanelTakesNoInputWhileItEntersAndClosesOnItsSlotOrTheBareBackdrop) {
    Start(1);
    Open();
    Click(AreaOf("Slot_Underbarrel").Center());
    // The slot was clicked without waiting, so this press arrives while the panel is still
    // entering. Had it counted, the bayonet fitted since chapter 1 would have been removed.
    Press("AttachmentActionButton");
    EXPECT_EQ(Loadout::GetEquipped(Slot::Underbarrel), Type::Bayonet);
    // The open panel pushes the preview aside, from (960, 540) to (630, 534); once the panel
    // closes it has to return exactly.
    EXPECT_VEC_NEAR(AreaOf("WeaponPreview").Center(), Vec2(630, 534), 0.01f);

    // A press on the panel's own text must not count as one on the backdrop behind it.
    Press("AttachmentDescriptionBody");
    EXPECT_TRUE(Shows("SelectionPanel"));
    Click({960, 1000});
    Settle();
    EXPECT_FALSE(Shows("SelectionPanel") || Shows("AttachmentActionButton"));
    EXPECT_VEC_NEAR(AreaOf("WeaponPreview").Center(), Vec2(960, 540), 0.01f);

    Press("Slot_Module");
    EXPECT_TRUE(Shows("OptionIcon_Traction"));
    Press("Slot_Module");
    EXPECT_FALSE(Shows("SelectionPanel"));
}

TEST_F(LoadoutTest, SwapsInQuickSuccessionLeaveThePartAtItsMount) {
    Start(4);
    Open(true, Slot::Module);
    Press("OptionIcon_Traction");
    // Read once while everything is at rest, so that the three clicks can follow without a wait
    // between them. They swap the shield for traction, remove traction and fit it again, each
    // before the motion of the last has been given time to end.
    const Vec2 action = AreaOf("AttachmentActionButton").Center();
    Click(action);
    EXPECT_EQ(ImageOf("DetachedAttachmentFeedback").sprite->name, "Mount_AdvancedShield");
    Click(action);
    Click(action);
    Settle();
    // Uses FindDescendant because Find dereferences its result, and here nothing should be found.
    EXPECT_FALSE(root->FindDescendant("DetachedAttachmentFeedback"));
    const Rect part = AreaOf("CurrentModuleSprite");
    EXPECT_VEC_NEAR(part.Center() - AreaOf("CurrentGunSprite").Center(), Vec2(25, 90), 0.01f);
    EXPECT_VEC_NEAR(part.Size(), Vec2(260, 130), 0.01f);
}

TEST_F(LoadoutTest, CalloutsJoinEachSlotToItsMountAndLightOnlyTheSelectedOne) {
    struct Case {
        Slot slot;
        Vec2 leaderFrom, bend, mount;
    };
    Start(4);
    Open();
    // Taken while no panel is open. Selecting a slot moves the preview, so each case presses its
    // slot a second time to close the panel before the next case measures against this centre.
    const Vec2 center = AreaOf("WeaponPreview").Center();
    const auto at = [&](const std::string& name) { return AreaOf(name).Center() - center; };
    const auto core = [&](Slot slot) { return ImageOf(std::string(NameOf(slot)) + "_CalloutHorizontalCore").color; };
    const Color resting{0.48f, 0.9f, 1, 0.62f}, lit{0.78f, 1, 1, 0.96f};
    // Points are offsets from the preview's centre. For the module the horizontal line runs from
    // (-261, 128) to (-142, 128), so its centre is (-201.5, 128) and its length 119; the diagonal
    // goes on to (-88, 40) with its centre at (-115, 84).
    for (const auto& [slot, leaderFrom, bend, mount] : {
             Case{Slot::Module, {-261, 128}, {-142, 128}, {-88, 40}},
             Case{Slot::Magazine, {-258, -146}, {-178, -146}, {-124, -72}},
             // Right of its mount, so its leader runs left.
             Case{Slot::Underbarrel, {210, -90}, {162, -90}, {108, 24}},
         }) {
        const std::string name(NameOf(slot));
        SCOPED_TRACE(name);
        EXPECT_VEC_NEAR(at(name + "_CalloutHorizontalCore"), (leaderFrom + bend) / 2, 0.01f);
        EXPECT_NEAR(AreaOf(name + "_CalloutHorizontalGlow").Size().x, Distance(leaderFrom, bend), 0.01f);
        EXPECT_VEC_NEAR(at(name + "_CalloutDiagonalGlow"), (bend + mount) / 2, 0.01f);
        EXPECT_VEC_NEAR(at(name + "_CalloutBendDot"), bend, 0.01f);
        EXPECT_VEC_NEAR(at(name + "_CalloutMountDot"), mount, 0.01f);
        EXPECT_EQ(core(slot), resting);

        Press("Slot_" + name);
        for (const Slot other : {Slot::Module, Slot::Magazine, Slot::Underbarrel}) {
            EXPECT_EQ(core(other), other == slot ? lit : resting);
        }
        Press("Slot_" + name);
        EXPECT_EQ(core(slot), resting);
    }
}

TEST_F(LoadoutTest, TheBodyFillsItsFrameAndSetsTheScaleOfWhatIsMountedOnIt) {
    struct Case {
        int width, height;
        float pixelsPerUnit, expectedScale;
    };
    Start(0);
    // With the magazine slot empty, CurrentGripSprite shows the plain grip handed over below,
    // whose size gives the scale away.
    Loadout::Clear(Slot::Magazine);
    const auto sprite = [](int width, int height, float pixelsPerUnit) {
        return Sprite::Create("PreviewProbe", std::make_shared<Texture>("PreviewProbe", width, height), pixelsPerUnit);
    };
    // A grip of one unit square is drawn as large as the scale.
    const SpritePtr grip = sprite(100, 100, 100);
    // The expected scales match a frame of 500 by 280, taking the smaller ratio. A 200 x 100 body
    // at 100 pixels per unit is 2 by 1 units, so min(500 / 2, 280 / 1) is 250; a 100 x 200 body at
    // 50 is 2 by 4 units, so min(250, 70) is 70.
    for (const auto& [width, height, pixelsPerUnit, expectedScale] : {
             Case{200, 100, 100, 250},
             Case{100, 100, 100, 280},
             Case{100, 200, 50, 70},
             // A body that cannot be measured leaves the scale at its fallback.
             Case{100, 100, 0, 500},
             Case{100, 100, -100, 500},
         }) {
        SCOPED_TRACE(testing::Message() << width << " x " << height << " at " << pixelsPerUnit);
        menu->SetWeaponPreview(sprite(width, height, pixelsPerUnit), grip);
        Open();
        const Rect body = AreaOf("CurrentGunSprite");
        EXPECT_VEC_NEAR(AreaOf("CurrentGripSprite").Size(), Vec2::Splat(expectedScale), 0.01f);
        // The grip's offset grows with the scale: at 250 it sits at (-42.5, -20) from the body's
        // centre.
        EXPECT_VEC_NEAR(AreaOf("CurrentGripSprite").Center() - body.Center(), Vec2(-0.17f, -0.08f) * expectedScale,
                        0.01f);
    }
}

TEST_F(LoadoutTest, APartWhoseSpriteIsTakenBackLeavesTheGunAndItsSlotShowsTheDrawnIcon) {
    Start(4);
    Loadout::Equip(Slot::Module, Type::Traction);
    Open();
    ASSERT_TRUE(ImageOf("CurrentModuleSprite").Enabled());
    EXPECT_EQ(Find("Slot_Module").FindChild("Icon")->Get<Image>()->sprite, ImageOf("CurrentModuleSprite").sprite);

    // A null sprite takes the picture back. The gun drops the part at once; the slot's icon is
    // checked after the menu has been opened again.
    menu->SetAttachmentPreviewSprite(Type::Traction, nullptr);
    EXPECT_FALSE(ImageOf("CurrentModuleSprite").Enabled());
    Open();
    EXPECT_EQ(Find("Slot_Module").FindChild("Icon")->Get<Image>()->sprite->name, "LoadoutIcon_Traction");
}

TEST_F(LoadoutTest, TheFaceChooserHoldsTheScreenUntilItIsGone) {
    Start(3);
    Open();
    EXPECT_FALSE(Shows("FaceMenuButton"));

    Start(4);
    Open();
    Press("FaceMenuButton");
    // The chooser is a component of the same host object as the loadout menu. Closing it has to
    // hand the focus back to the button that opened it.
    canvas->Object().Get<PlayerFaceMenu>()->HideImmediate();
    RunFrames();
    EXPECT_EQ(SelectedName(), "FaceMenuButton");

    Start(4, {390, 844}, true);
    Open();
    Touch("FaceMenuButton");
    // Taken after the restart, because Start replaces root and a reference from the previous run
    // would no longer belong to this screen.
    const CanvasGroup& group = *root->Get<CanvasGroup>();
    EXPECT_EQ(group.alpha, 0);
    // While the chooser is up, the back action must not close the loadout hidden behind it, so
    // nothing is reported.
    menu->CloseByBackButton();
    Settle();
    EXPECT_EQ(reports, "");

    EXPECT_FALSE(ImageOf("CurrentFaceSprite").Enabled());
    // The loadout is transparent at this point, yet it has to follow the change, so that the right
    // face is there when the chooser goes.
    Core::PlayerCosmeticConfig::SelectFace(static_cast<Core::PlayerFaceStyle>(1));
    EXPECT_TRUE(ImageOf("CurrentFaceSprite").Enabled());

    canvas->Object().Get<PlayerFaceMenu>()->HideImmediate();
    RunFrames();
    EXPECT_TRUE(group.interactable && group.alpha == 1);
    // A finger has no focus to give back.
    EXPECT_EQ(SelectedName(), "");

    Press("FaceMenuButton");
    // Destroys the host with the chooser open. The phone overlay is looked up in the world rather
    // than under the host, so its removal has to be checked separately.
    canvas->Object().Destroy();
    RunFrames(2);
    EXPECT_FALSE(root);
}

TEST_F(LoadoutTest, OnAPhoneAFingerLeavesNoLitFocusBehind) {
    Start(1, {390, 844}, true);
    Loadout::Clear(Slot::Underbarrel);
    Open();
    // The slot is touched twice: the first touch opens its panel and the last one closes it, after
    // the bayonet has been chosen and fitted in between.
    for (const char* name : {"Slot_Underbarrel", "OptionIcon_Bayonet", "AttachmentActionButton", "Slot_Underbarrel"}) {
        Touch(name);
        EXPECT_EQ(SelectedName(), "") << "after " << name;
    }
    EXPECT_FALSE(Shows("SelectionPanel"));
    EXPECT_EQ(Loadout::GetEquipped(Slot::Underbarrel), Type::Bayonet);
    EXPECT_FALSE(Find("Slot_Underbarrel").Get<UiButtonMotion>()->IsPersistentlySelected());
}

} // namespace
} // namespace Wexmoral::UI
