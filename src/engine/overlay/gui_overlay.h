#pragma once

#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/math/color.h"
#include "engine/math/rect.h"
#include "engine/render/renderable.h"

namespace Wexmoral {

class GuiContext;

struct GuiStyle {
    float fontSize = 16;
    bool bold = false;
    Color color = Color::White;
    Vec2 alignment{0, 0.5f}; ///< as fractions of the spare room, from the upper left
    /// Above 0, a text too large for its rectangle shrinks, down to this size.
    float smallestFontSize = 0;
};

/// Immediate-mode widgets, in front of everything else. They work even when the content is missing, so they can show
/// why. Unlike everywhere else, rectangles here are pixels from the upper-left corner of the screen or of the area.
class GuiOverlay : public Renderable {
public:
    struct Caption {
        std::string text;
        Rect screenRect; ///< from the lower left, as in the rest of the engine
        GuiStyle style;
    };

    static constexpr Color BoxColor{0.03f, 0.045f, 0.07f, 0.94f};

    GuiOverlay();
    ~GuiOverlay() override;

    /// Turns a point of the engine's screen into one of the overlay, and back.
    static Vec2 Flipped(Vec2 point);

    /// What its labels and controls said in this frame.
    const std::vector<Caption>& Captions() const { return captions; }

    bool IsOverlay() const final { return true; }
    void Draw(DrawList& list) final;

protected:
    /// While it lives, positions count from its corner, and nothing shows or can be pressed outside it.
    class [[nodiscard]] Area {
    public:
        Area(GuiOverlay& owner, const Rect& rect);
        ~Area();
        Area(const Area&) = delete;
        Area& operator=(const Area&) = delete;

    private:
        GuiOverlay& overlay;
        Vec2 outerOrigin;
    };

    /// Every frame while it is enabled, after the updates.
    virtual void OnGui() = 0;

    void Box(const Rect& rect, Color color = BoxColor);
    void Fill(const Rect& rect, Color color);
    void Polyline(std::span<const Vec2> points, Color color, float width, bool closed = false);
    /// Wraps at the rectangle's width.
    void Text(const Rect& rect, const std::string& text, const GuiStyle& style);

    // A control is told from the others by where it is. Each returns true in the frame in which it is used.
    bool PushButton(const Rect& rect, const std::string& text, const GuiStyle& style);
    bool Toggle(const Rect& rect, const std::string& text, bool& value, const GuiStyle& style);
    bool SliderBar(const Rect& rect, float& value, float min, float max);

private:
    void OnLateUpdate() final;

    std::unique_ptr<GuiContext> context; ///< made in its first frame
    std::vector<Caption> captions;
    Vec2 origin;
};

} // namespace Wexmoral
