#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/service.h"
#include "engine/overlay/gui.h"
#include "engine/scene/component.h"

namespace Wexmoral {

class DrawList;

/// Gives its object a turn in the immediate-mode overlay, once a frame after the late updates, while it is enabled:
/// `Object().Add<OverlayPanel>([this](Gui& gui) { DrawErrorBox(gui); })`.
class OverlayPanel final : public Component {
public:
    /// Panels of a higher order lie on top.
    explicit OverlayPanel(std::function<void(Gui&)> onGui, int panelOrder = 0)
        : handler(std::move(onGui)), order(panelOrder) {}

private:
    friend class Overlay;

    void OnCreate() override;

    std::function<void(Gui&)> handler;
    int order;
};

/// The immediate-mode layer above everything else, for the start-up error box and the debug aids. It works with no
/// graphics context, takes its pointer from Input, and costs nothing while there is no panel.
class Overlay : public Service<Overlay> {
public:
    struct Caption {
        std::string text;
        Rect screenRect; ///< in the engine's screen pixels
        GuiStyle style;
    };

    Overlay();
    ~Overlay();

    /// The texts of this frame's labels and controls, by which a script can find them.
    static const std::vector<Caption>& Captions() { return Get().captions; }

    void Update();
    /// Adds what the last update made to a list that is in screen pixels.
    void Draw(DrawList& list) const;

private:
    friend class Gui;
    friend class OverlayPanel;
    class Context;

    void AddCaption(std::string_view text, const Rect& guiRect, const GuiStyle& style);

    std::vector<Ref<OverlayPanel>> panels;
    std::vector<Caption> captions;
    std::unique_ptr<Context> context; ///< only while a panel is enabled
};

} // namespace Wexmoral
