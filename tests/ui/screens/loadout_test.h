/*
 * Builds the loadout screen for a test and offers short ways to open it, press its parts and read
 * them back by name. Start comes first, since it creates the canvas and menu and finds the root
 * that the lookups search; Open then shows the menu. Press and Touch aim at the centre of the
 * named part and wait for motion to end, while closing the menu adds a word to reports.
 */
#pragma once

#include "../../engine/ui/ui_test.h"
#include "combat/attachments/attachment_kinds.h"
#include "combat/attachments/powerup_inventory.h"
#include "combat/fighter/fighter_template.h"
#include "core/progress/campaign_loadout_config.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/time.h"
#include "ui/foundation/game_localization.h"
#include "ui/foundation/text_font_fallback_runtime.h"
#include "ui/foundation/widgets.h"
#include "ui/screens/loadout/campaign_loadout_menu.h"

namespace Wexmoral::UI {

/// The loadout screen as the campaign hosts it: over a paused game, with the fighter's own sprites.
class LoadoutTest : public UiTest {
protected:
    using Slot = Core::CampaignAttachmentSlot;
    using Type = Core::CampaignAttachmentType;

    // May be called again within a test to begin a new run. It replaces canvas, menu and root but
    // does not clear reports. The options are set before the restart so that the engine comes up
    // with them.
    void Start(int completedChapters, Resolution screen = {1920, 1080}, bool phone = false) {
        options.screenSize = screen;
        options.phone = phone;
        RestartEngine();
        GameLocalization::ResetForRuntime();
        TextFontFallbackRuntime::InitializeBeforeSceneLoad();
        // With game time stopped, as in a pause, the menu's motions have to run on real time or
        // Settle would never see them end.
        Time::SetScale(0);
        // Chapters are completed in order from 1, before the menu exists; 0 completes none.
        for (int chapter = 1; chapter <= completedChapters; ++chapter) {
            Core::CampaignLoadoutConfig::CompleteChapter(chapter);
        }

        canvas = Widgets::CreateScreenCanvas("Host", 0);
        menu = canvas->Object().Add<CampaignLoadoutMenu>();
        const auto onClose = [this](bool changed) { reports += changed ? "changed " : "same "; };
        menu->Initialize({}, onClose, false);
        root = phone ? World::Find("CampaignLoadoutOverlay", Search::IncludeInactive)
                     : canvas->Object().FindChild("CampaignLoadoutOverlay");
        HandOverSprites();
    }

    void Open(bool completionContinue = false, Slot slot = Slot::Underbarrel) {
        menu->Show(completionContinue, slot);
        Settle();
    }
    void Settle() { RunSeconds(0.5); }

    // The part must exist below root, even if hidden, because the result is dereferenced. Use
    // root->FindDescendant to check that something is gone.
    SceneObject& Find(std::string_view name) const { return *Ref(root->FindDescendant(name)); }
    bool Shows(std::string_view name) const { return Find(name).ActiveInHierarchy(); }
    Rect AreaOf(std::string_view name) const { return Find(name).Get<UiRect>()->ScreenRect(); }
    Image& ImageOf(std::string_view name) const { return *Find(name).Get<Image>(); }
    std::string TextOf(std::string_view name) const { return Find(name).GetInChildren<Label>()->text; }
    void Press(std::string_view name) {
        Click(AreaOf(name).Center());
        Settle();
    }
    void Touch(std::string_view name) {
        UiTest::Touch(AreaOf(name).Center());
        Settle();
    }

    Ref<CampaignLoadoutMenu> menu;
    Ref<SceneObject> root;
    std::string reports;

private:
    void HandOverSprites() {
        const auto& inventory = *TwoD::BuildFighter().Get<TwoD::PowerupInventory2D>();
        menu->SetWeaponPreview(inventory.bodyRenderer->sprite, inventory.baseGripSprite);
        for (const auto& [kind, sprite] : inventory.attachmentSprites) {
            // Kinds without a campaign counterpart convert to nothing and are skipped.
            const auto type = TwoD::AttachmentKinds::TryConvertPowerupToCampaignAttachment(kind);
            if (type) menu->SetAttachmentPreviewSprite(*type, sprite);
        }
    }
};

} // namespace Wexmoral::UI
