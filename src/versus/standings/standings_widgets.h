#pragma once

#include "ui/foundation/widgets.h"

/// What the standings' card and its rows are built and laid out with.
namespace Wexmoral::TwoD::StandingsWidgets {

inline void SetFontSize(Label& label, float size) {
    label.style.size = size;
    label.style.FitBetween(std::max(std::floor(0.6f * size), 10.0f), size);
}

inline Label& CreateText(UI::Widgets::Parent parent, std::string name, float size, const UI::TextOptions& options) {
    Label& label = UI::Widgets::CreateText(parent, std::move(name), {}, {}, size, options);
    label.margin = {.left = 4, .right = 4};
    SetFontSize(label, size);
    return label;
}

/// `corner` is measured from the parent's top-left corner, downwards.
inline void Put(const Component& widget, Vec2 corner, Vec2 size) {
    widget.Object().Get<UiRect>()->Place(Align::TopLeft, {corner.x, -corner.y}, size);
}

} // namespace Wexmoral::TwoD::StandingsWidgets
