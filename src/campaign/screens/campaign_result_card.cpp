/*
 * Shows the outcome of a level or run on one card whose texts, buttons and sizes depend on the
 * result kind. SetResult stores kind and level, Configure turns them into captions and decides
 * which buttons are active, and ApplyLayout reads those active states to place what is left; Show
 * comes last. DemoComplete is the closing card, with a message for a subtitle and a single button.
 * ShowOverlayAlone keeps the dimmed screen without the card until HideImmediate puts the panel
 * back.
 */
#include "campaign/screens/campaign_result_card.h"

#include "campaign/screens/campaign_hud.h"
#include "core/settings/scopes.h"
#include "ui/foundation/game_localization.h"

namespace Wexmoral::TwoD {
namespace {

using namespace UI;
using enum CampaignResultKind;

constexpr float TitleFontSize = 40;
constexpr float SubtitleFontSize = 17;
/// A phone's card is drawn larger, and its subtitle, the whole message of the closing card, would be too small to read.
constexpr float PortraitSubtitleFontSize = 24;
constexpr float PrimaryFontSize = 23;
constexpr float SecondaryFontSize = 19;

/// Text keys. A button without one is hidden.
struct Wording {
    std::string_view title;
    std::string_view primary;
    std::string_view select{};
    std::string_view loadout{};
};

// The select button is captioned as the main menu for CampaignClear and the roguelike kinds, and
// the primary one as the level list for CampaignClear. The callbacks given to Build stay the same,
// so whoever supplies them has to act on the kind. DemoComplete leaves the switch and gets the
// closing texts, with a primary button alone.
Wording WordingOf(CampaignResultKind kind) {
    switch (kind) {
        case Success: return {"campaign.cleared", "campaign.nextLevel", "campaign.levels", "campaign.loadout"};
        case BossSuccess: return {"campaign.bossDefeated", "campaign.nextLevel", "campaign.levels", "campaign.loadout"};
        case Failure: return {"campaign.defeated", "campaign.tryAgain", "campaign.levels", "campaign.loadout"};
        case CampaignClear: return {"campaign.clear", "campaign.levels", "common.mainMenu"};
        case RoguelikeSuccess: return {"rogue.stageClear", "rogue.chooseUpgrade", "common.mainMenu"};
        case RoguelikeFailure: return {"rogue.runFailed", "rogue.restartRun", "common.mainMenu"};
        case RoguelikeClear: return {"rogue.runClear", "rogue.newRun", "common.mainMenu"};
        case DemoComplete: break;
    }
    return {"campaign.demoCompleteTitle", "campaign.returnMainMenu"};
}

// Holds for a win at or beyond the preview's last stage. A defeat there does not count, so the
// player can still try again.
bool EndsPortraitPreview(CampaignResultKind kind, int level) {
    return Core::PortraitPreviewScope::Active() && level >= Core::PortraitPreviewScope::MaxCampaignStage &&
           (kind == Success || kind == BossSuccess);
}

// An empty key hides the button and leaves its old text; any other key shows it again, so a button
// hidden for one result returns for the next.
void Caption(Button& button, std::string_view key) {
    button.Object().SetActive(!key.empty());
    if (!key.empty()) Widgets::LabelOf(button).text = GameLocalization::Get(key);
}

/// Centred, that far below the card's top.
struct Box {
    Vec2 size;
    float drop;

    Vec2 Position(float x = 0) const { return {x, -drop}; }
};

// `secondary` is shared by the loadout and select buttons. The closing layouts leave it at zero
// size, which does no harm because both buttons are hidden on that card.
struct CardLayout {
    Vec2 card;
    Box title, subtitle, primary;
    Box secondary{};
    float secondaryOffset = 0; ///< to either side, when there are two
};

// With two secondary buttons the centres lie at -96 and 96. Each is 178 wide, so 192 - 178 = 14
// remain between them; in portrait it is 284 - 250 = 34.
constexpr CardLayout Landscape{{590, 390}, {{500, 68}, 62}, {{480, 34}, 114}, {{370, 60}, 194}, {{178, 52}, 272}, 96};
constexpr CardLayout Portrait{{740, 620}, {{650, 94}, 72}, {{650, 64}, 158}, {{530, 106}, 276}, {{250, 100}, 434}, 142};
constexpr CardLayout ClosingLandscape{{590, 340}, Landscape.title, {{480, 82}, 132}, {{370, 60}, 246}};
constexpr CardLayout ClosingPortrait{{740, 540}, Portrait.title, {{650, 108}, 158}, {{530, 106}, 352}};

} // namespace

void CampaignResultCard::Build(Actions actions) {
    BuildCard("ResultCard");
    title = Widgets::CreateText(*panel, "Title", "", {}, TitleFontSize, {.bold = true});
    subtitle = Widgets::CreateText(*panel, "Subtitle", "", {}, SubtitleFontSize, {.color = Palette::PaperMuted});
    primaryButton = AddButton("Primary", std::move(actions.primary), ButtonTheme::Primary);
    loadoutButton = AddButton("Loadout", std::move(actions.loadout));
    selectButton = AddButton("LevelSelect", std::move(actions.select));
    CloseImmediately();
}

// Changes nothing on screen until Configure and ApplyLayout are called. A level below 1 counts as
// 1.
void CampaignResultCard::SetResult(CampaignResultKind resultKind, int resultLevel) {
    kind = resultKind;
    level = std::max(resultLevel, 1);
}

void CampaignResultCard::Configure(bool roguelike, bool loadoutAvailable) {
    Wording wording = WordingOf(kind);
    // Keeps the title but offers only the way back to the level list. The select and loadout keys
    // stay empty, so those buttons disappear along with the next level.
    if (!roguelike && EndsPortraitPreview(kind, level)) wording = {wording.title, "campaign.levels"};

    title->text = GameLocalization::Get(wording.title);
    subtitle->text =
        IsClosingCard() ? GameLocalization::Get("campaign.demoCompleteBody") : LevelCaption(level, roguelike);
    Caption(*primaryButton, wording.primary);
    // Shown only if the caller allows it and the kind has a text for it: RoguelikeSuccess has
    // none, so its loadout button stays hidden even when a loadout is available.
    Caption(*loadoutButton, loadoutAvailable ? wording.loadout : "");
    Caption(*selectButton, wording.select);
    // The closing card has one button, so there is nowhere to navigate to.
    primaryButton->navigation.mode = IsClosingCard() ? Navigation::Mode::None : Navigation::Mode::ByGeometry;
}

void CampaignResultCard::ApplyLayout(bool portrait) {
    const CardLayout& layout =
        IsClosingCard() ? (portrait ? ClosingPortrait : ClosingLandscape) : (portrait ? Portrait : Landscape);
    // Needs the active state set by Configure. When the loadout button is hidden the offset is 0
    // and the select button moves to the middle.
    const float offset = loadoutButton->Object().ActiveSelf() ? layout.secondaryOffset : 0;
    Resize(layout.card);
    PlaceText(*title, {Align::Top, layout.title.size, layout.title.Position()}, TitleFontSize);
    PlaceText(*subtitle, {Align::Top, layout.subtitle.size, layout.subtitle.Position()},
              portrait ? PortraitSubtitleFontSize : SubtitleFontSize);
    Place(*primaryButton, {layout.primary.size, layout.primary.Position(), PrimaryFontSize});
    Place(*loadoutButton, {layout.secondary.size, layout.secondary.Position(-offset), SecondaryFontSize});
    Place(*selectButton, {layout.secondary.size, layout.secondary.Position(offset), SecondaryFontSize});
}

void CampaignResultCard::Show() {
    // On the closing card the sole button gets the selection from the callback handed to Open, not
    // directly from here.
    Open({.offset{0, -26}, .duration = 0.22f, .scale = 0.965f}, 0.24f, [this] {
        if (IsClosingCard()) primaryButton->Select();
    });
    UiMotion::Reveal(title->Layout(), 0.025f, {0, -14}, 0.19f);
    UiMotion::Reveal(subtitle->Layout(), 0.055f, {0, -10}, 0.16f);
    UiMotion::PlayButtonIntro(*primaryButton, 0.055f, {0, -16}, 0.17f);
    // The two secondary buttons start together and come from opposite sides, 12 to the left and 12
    // to the right.
    UiMotion::PlayButtonIntro(*loadoutButton, 0.085f, {-12, 0}, 0.15f);
    UiMotion::PlayButtonIntro(*selectButton, 0.085f, {12, 0}, 0.15f);
}

void CampaignResultCard::Hide() {
    Close({.offset{0, -20}, .duration = 0.14f, .scale = 0.98f});
}

// Switches the panel back on in case ShowOverlayAlone had turned it off. Hide does not do this
// itself, so an overlay shown alone should be ended here before the card is shown again.
void CampaignResultCard::HideImmediate() {
    CloseImmediately();
    panel->Object().SetActive(true);
}

// The order matters: closing comes first, and the object, its alpha and its raycast blocking are
// then set to show the empty overlay. Visible() is true meanwhile, although no card can be seen.
void CampaignResultCard::ShowOverlayAlone() {
    CloseImmediately();
    panel->Object().SetActive(false);
    Object().SetActive(true);
    group->alpha = 1;
    group->blocksRaycasts = true;
}

} // namespace Wexmoral::TwoD
