/*
 * Builds a dimming overlay with a panel and an accent rule, and moves it between open and closed.
 * BuildCard has to come first, because adding buttons, resizing, opening and closing all use the
 * references it fills. Open and Close animate, while CloseImmediately writes the closed state
 * directly.
 */
#include "ui/foundation/modal_card.h"

#include "ui/foundation/battle_hud_layout.h"
#include "ui/foundation/portrait_menu_layout.h"

namespace Wexmoral::TwoD {
namespace {

using namespace UI;

constexpr float RuleHeight = 5;

} // namespace

void ModalCard::BuildCard(std::string name) {
    Object().Add<Image>(Palette::Overlay);
    group = Object().Add<CanvasGroup>();
    panel = Widgets::CreatePanel(*this, std::move(name), {}).Layout();
    accent = Widgets::CreateImage(*panel, "Accent", {}, Palette::Accent);
}

Button& ModalCard::AddButton(std::string name, std::function<void()> action, ButtonTheme theme) {
    constexpr float FontSizeUntilPlaced = 20;
    // The button starts without caption or layout; Place later gives it its rectangle and font
    // size.
    Button& button = Widgets::CreateButton(*panel, std::move(name), "", {}, FontSizeUntilPlaced, theme);
    button.clicked.Connect(*this, std::move(action));
    return button;
}

void ModalCard::Resize(Vec2 size) {
    panel->SetSizeDelta(size);
    PortraitMenuLayout::Place(accent->Layout(), Align::Top, {}, {size.x, RuleHeight}, 1);
}

void ModalCard::Place(Button& button, const ButtonLayout& layout) {
    button.Layout().Place(Align::Top, layout.position, layout.size);
    // The motion must learn the same position, or its next return to rest would carry the button
    // back to the old one.
    UiMotion::EnhanceButton(button).SetRestingPosition(layout.position);
    PlaceText(Widgets::LabelOf(button), {.size = layout.size}, layout.fontSize);
}

void ModalCard::Open(const Motion& motion, float ruleDuration, Tween::Callback onOpen) {
    // The motion is owned by the card's object, which is the owner that CloseImmediately kills.
    UiMotion::ShowPanel(Object(), *group, *panel, {}, motion.offset, &Object(), std::move(onOpen), motion.duration,
                        motion.scale);
    UiMotion::DrawRule(accent->Layout(), 0, ruleDuration);
}

void ModalCard::Close(const Motion& motion) {
    ResetContentMotion();
    UiMotion::HidePanel(Object(), *group, *panel, {}, motion.offset, &Object(), {}, motion.duration, motion.scale);
}

void ModalCard::CloseImmediately() {
    // The kill comes first, so that no running tween writes over the closed values set below.
    UiMotion::Kill(&Object());
    ResetContentMotion();
    panel->SetAnchoredPosition({});
    panel->Object().SetLocalScale(1);
    group->alpha = 0;
    group->SetInput(false);
    Object().SetActive(false);
}

void ModalCard::ResetContentMotion() {
    for (UiRect* rect : panel->Object().GetAllInChildren<UiRect>(Search::IncludeInactive)) {
        UiMotion::CancelContentMotion(*rect);
        // A button's own tweens belong to its motion component and not to its rect, so they need a
        // kill of their own.
        if (auto* motion = rect->Object().Get<UiButtonMotion>()) UiMotion::Kill(motion, true);
    }
}

void PlaceText(Label& text, const Placement& placement, float fontSize) {
    PortraitMenuLayout::Place(text.Layout(), placement.anchor, placement.position, placement.size, 1);
    BattleHudLayout2D::RestoreDesktopFont(text, fontSize);
}

} // namespace Wexmoral::TwoD
