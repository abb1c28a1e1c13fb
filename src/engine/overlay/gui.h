#pragma once

#include <span>
#include <string_view>

#include "engine/math/color.h"
#include "engine/math/rect.h"
#include "engine/text/text_style.h"

namespace Wexmoral {

class Overlay;

struct GuiStyle {
    float fontSize = 16; ///< pixels
    bool bold = false;
    TextAlignment alignment = TextAlignment::Left;
    Color color = Color::White;
    bool wrap = true;
};

/// The widgets of the immediate-mode overlay, handed to each OverlayPanel once a frame.
///
/// As on a printed page, and unlike the rest of the engine, positions are pixels from the **top-left** corner of the
/// screen or of the enclosing area, and a Rect's `y` is its top edge.
class Gui {
public:
    static constexpr Color BoxColor{0.035f, 0.05f, 0.09f, 0.96f};
    static constexpr GuiStyle ButtonStyle{.alignment = TextAlignment::Center};

    /// From the engine's screen pixels.
    static Vec2 FromScreen(Vec2 pixel);

    /// A rounded, framed panel.
    void Box(const Rect& rect, Color color = BoxColor);
    void Fill(const Rect& rect, Color color);
    void Polyline(std::span<const Vec2> points, Color color, float width, bool closed = false);
    void Label(const Rect& rect, std::string_view text, const GuiStyle& style = {});

    // A control is told from the others by where it is. Each returns true in the frame in which it was used.
    bool Button(const Rect& rect, std::string_view text, const GuiStyle& style = ButtonStyle);
    bool Toggle(const Rect& rect, std::string_view text, bool& value, const GuiStyle& style = {});
    bool Slider(const Rect& rect, float& value, float min, float max);

    /// While it lives, positions count from its corner, and nothing shows or can be pressed outside it.
    class [[nodiscard]] Area {
    public:
        Area(Gui& owner, const Rect& rect);
        ~Area();
        Area(const Area&) = delete;
        Area& operator=(const Area&) = delete;

    private:
        Gui& gui;
        Vec2 outerOrigin;
    };

private:
    friend class Overlay;

    explicit Gui(Overlay& owner) : overlay(owner) {}

    Overlay& overlay;
    Vec2 origin;
};

} // namespace Wexmoral
