#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/render/mesh.h"
#include "engine/render/renderable.h"

struct ImGuiContext;

namespace Wexmoral {

struct GuiStyle {
    float fontSize = 16;
    bool bold = false;
    Color color = Color::White;
    Vec2 alignment{0, 0.5f}; ///< as fractions of the spare room, from the upper left
};

/// Immediate-mode widgets, in front of everything else. They work even when the content is missing, so they can show
/// why. Unlike everywhere else, rectangles here are screen pixels from the upper-left corner.
class GuiOverlay : public Renderable {
public:
    GuiOverlay();
    ~GuiOverlay() override;

    /// What its labels and buttons said in this frame.
    const std::vector<std::string>& Texts() const { return texts; }

    bool IsOverlay() const final { return true; }
    void Draw(DrawList& list) final;

protected:
    /// Every frame while it is enabled, after the updates.
    virtual void OnGui() = 0;

    void Box(const Rect& rect);
    void Fill(const Rect& rect, Color color);
    /// Wraps at the rectangle's width.
    void Text(const Rect& rect, const std::string& text, const GuiStyle& style);
    /// True in the frame in which it is clicked or tapped.
    bool PushButton(const Rect& rect, const std::string& text, const GuiStyle& style);

private:
    struct Fonts;

    void OnLateUpdate() final;
    void EnsureContext();

    std::shared_ptr<Fonts> fonts;
    ImGuiContext* context = nullptr;
    std::vector<std::string> texts;
    Mesh mesh;
};

} // namespace Wexmoral
