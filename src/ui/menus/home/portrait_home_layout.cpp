/*
 * Moves the home page's own title and buttons into a safe-area rectangle and lays them out in
 * units scaled to the screen. OnCreate does the reparenting and adds the decoration once;
 * ApplyPortraitHomeLayout then works out all positions afresh from the safe area's size and from
 * which buttons are active. It runs at creation, on each resize and when the announcement button
 * is adopted, which needs the content rectangle to exist already.
 */
#include "ui/menus/home/portrait_home_layout.h"

#include "ui/foundation/portrait_menu_layout.h"

namespace Wexmoral::UI {
namespace {

// Places and sizes are in the motif's own frame, before its tilt and scale.
struct MotifPart {
    const char* name;
    Vec2 position, size;
    Color color;
};

// A pistol pointing right, with two strokes of recoil behind it.
constexpr MotifPart MotifParts[] = {
    {"Slide", {10, 30}, {156, 15}, Palette::Paper},     {"Barrel", {16, 15}, {148, 11}, Palette::PaperMuted},
    {"Grip", {-42, -20}, {28, 64}, Palette::Paper},     {"Trigger", {-8, -5}, {36, 8}, Palette::PaperMuted},
    {"RecoilOne", {-89, 33}, {22, 3}, Palette::Accent}, {"RecoilTwo", {-98, 20}, {12, 3}, Palette::Accent},
};
constexpr float MotifTilt = -24;
constexpr float Margin = 24;
// With a margin on both sides this spans 390 units.
constexpr float ContentWidth = 342;
// Two halves fill a row with a gap of 8: 342 - 2 * 167.
constexpr Vec2 HalfRowSize{167, 48};
constexpr float HighestStackTop = 360;
constexpr float RuleTop = 176, RuleHeight = 3;
/// Below this the gun would be a speck, and it is left out.
constexpr float SmallestMotifScale = 0.25f;

} // namespace

void PortraitHomeLayout::OnCreate() {
    Object().Get<Canvas>()->cameraSpace = false;
    portraitHomeSafeArea = Widgets::CreateSafeArea(Object(), "PortraitHomeSafeArea");
    portraitHomeContent = Widgets::CreateStretched(*portraitHomeSafeArea, "PortraitHomeContent");
    UiRect& content = *portraitHomeContent;
    page->homeTitle->Object().SetParent(&content.Object());
    page->homeTitle->style.alignment = Align::Left;
    for (Button* button :
         {page->campaignButton, page->roguelikeButton, page->versus2PButton, page->settingsButton, page->quitButton}) {
        button->Object().SetParent(&content.Object());
        Widgets::LabelOf(*button).margin = {};
    }
    page->quitButton->Object().SetActive(false);
    UiMotion::ApplyButtonTheme(*page->campaignButton, true);
    portraitBrandRule = Widgets::CreateImage(content, "BrandRule", {}, Palette::Accent).Layout();
    BuildPortraitHomeMotif(content);

    portraitHomeSafeArea->resized.Connect(*this, [this] { ApplyPortraitHomeLayout(); });
    // Applied once directly, so the first layout does not depend on a resize.
    ApplyPortraitHomeLayout();
}

void PortraitHomeLayout::AdoptAnnouncementButton(Button& button) {
    // Set before the layout runs, since that places the button only if this Ref is filled.
    announcementButton = button;
    button.Object().SetParent(&portraitHomeContent->Object());
    Widgets::LabelOf(button).margin = {};
    ApplyPortraitHomeLayout();
}

void PortraitHomeLayout::BuildPortraitHomeMotif(UiRect& content) {
    portraitHomeMotif = Widgets::CreateRect(content, "PortraitRecoilMotif", {Align::Top, {200, 160}});
    portraitHomeMotif->Object().SetLocalRotation(MotifTilt);
    for (const MotifPart& part : MotifParts) {
        Widgets::CreateImage(*portraitHomeMotif, part.name, {.size = part.size, .position = part.position}, part.color);
    }
}

void PortraitHomeLayout::ApplyPortraitHomeLayout() {
    namespace Phone = PortraitMenuLayout;
    const Vec2 safeSize = portraitHomeSafeArea->Size();
    // Without a size there is no usable unit to divide by, so the earlier layout stays until the
    // next pass.
    if (safeSize.x <= 0 || safeSize.y <= 0) return;
    const float unit = Phone::Unit(safeSize);
    const float height = safeSize.y / unit;

    Phone::Place(page->homeTitle->Layout(), Align::TopLeft, {Margin, -104}, {ContentWidth, 60}, unit);
    Phone::Font(*page->homeTitle, 38, unit, true);
    Phone::Place(*portraitBrandRule, Align::TopLeft, {Margin, -RuleTop}, {40, RuleHeight}, unit);

    // Each secondary row below the campaign's takes 56 units; the versus row also keeps the stack clear of the
    // language button.
    constexpr float RowStep = 56;
    constexpr float VersusReserve = 80;
    // Read on each pass: a row switched on or off moves the others only when the layout next runs.
    const bool roguelike = page->roguelikeButton->Object().ActiveSelf();
    const bool versus = page->versus2PButton->Object().ActiveSelf();
    // When the stack is fitted to the foot, its last row ends 72 units above it, or 96 with the
    // versus row.
    const float reserve = (roguelike ? RowStep : 0) + (versus ? VersusReserve : 0);
    // A height of 844 with both rows gives min(590.8, 844 - 332) = 512. The 360 applies only where
    // 0.7 of the height is less, so the fit to the foot can still go above it: a height of 520
    // gives min(364, 188) = 188.
    const float top =
        0.7f * height < HighestStackTop ? HighestStackTop : std::min(0.7f * height, height - (196 + reserve));
    // The tilted gun reaches this far below the motif's top, which rises with a tall stack to keep clear of it. On a
    // short, wide screen the stack leaves less room than that under the title, and the gun shrinks into the gap.
    constexpr float MotifReach = 134;
    constexpr float MotifClearance = 16;
    constexpr float RuleBottom = RuleTop + RuleHeight;
    // Full size needs a top of at least 179 + 32 + 134 = 345. A top of 250 gives 39 / 134, about
    // 0.29, which still shows; a top of 188 gives a negative scale, and the motif is switched off
    // below.
    const float motifScale = std::min((top - RuleBottom - 2 * MotifClearance) / MotifReach, 1.0f);
    const float motifDepth =
        motifScale < 1 ? RuleBottom + MotifClearance : std::min(Clamp(0.43f * height, 250, 380), top - MotifReach);
    portraitHomeMotif->Object().SetActive(motifScale >= SmallestMotifScale);
    // The unit goes into the scale here, so the parts inside need no placing of their own when the
    // screen changes.
    portraitHomeMotif->SetAnchoredPosition({0, -motifDepth * unit}).Object().SetLocalScale(unit * motifScale);
    const auto place = [&](Button& button, float x, float drop, Vec2 size, float fontSize, bool bold) {
        // Drops count downwards from the campaign button's top, while y grows upwards, hence the
        // minus signs.
        Phone::Button(button, Align::TopLeft, {x, -top - drop}, size, unit);
        Phone::Font(Widgets::LabelOf(button), fontSize, unit, bold);
    };
    place(*page->campaignButton, Margin, 0, {ContentWidth, 60}, 18, true);
    float drop = 72;
    const Vec2 fullRow{ContentWidth, 48};
    // The exchange hands over the current drop and moves it on for the next row. With both rows
    // they lie at 72 and 128 and the settings at 188; a missing row leaves no gap.
    if (roguelike) place(*page->roguelikeButton, Margin, std::exchange(drop, drop + RowStep), fullRow, 16, false);
    if (versus) place(*page->versus2PButton, Margin, std::exchange(drop, drop + RowStep), fullRow, 16, false);
    place(*page->settingsButton, Margin, drop + 4, HalfRowSize, 16, false);
    if (announcementButton) {
        // Its right edge meets that of the full rows: 199 + 167 = 366.
        place(*announcementButton, ContentWidth + Margin - HalfRowSize.x, drop + 4, HalfRowSize, 16, false);
    }
}

} // namespace Wexmoral::UI
