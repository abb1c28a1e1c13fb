#pragma once

#include <functional>

#include "engine/math/rect.h"
#include "engine/render/texture.h"

struct ImGuiContext;

namespace Wexmoral {

class DrawList;

/// One Dear ImGui context with one bare window over the whole screen, joined to the engine's input and drawing.
class GuiContext {
public:
    GuiContext();
    ~GuiContext();
    GuiContext(const GuiContext&) = delete;
    GuiContext& operator=(const GuiContext&) = delete;

    void RunFrame(const std::function<void()>& addWidgets);

    /// Within a frame: keeps a place, between the widgets before and after it, for something that the engine draws.
    static void AddMark();

    /// Draws the last frame, and calls `drawMark` with the clip in force at each of its marks.
    void Draw(DrawList& list, const std::function<void(const Rect& clip)>& drawMark) const;

private:
    ImGuiContext* context;
    TexturePtr atlas;
};

} // namespace Wexmoral
