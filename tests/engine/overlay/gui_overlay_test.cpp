/*
 * Draws one panel of controls and drives it through posted mouse and touch input, then checks the
 * panel's fields and the pixels it leaves in a picture. Controls are laid out from the top down,
 * while input and captions use screen coordinates, which run from the bottom up. Start makes the
 * panel anew after each restart of the engine.
 */
#include "engine/overlay/gui_overlay.h"

#include <ranges>

#include "engine/input/input.h"
#include "engine/text/typography.h"
#include "support/engine_test.h"
#include "support/pictures.h"

namespace Wexmoral {
namespace {

class Panel final : public GuiOverlay {
public:
    int presses = 0;
    bool on = false;
    float level = 0;

private:
    void OnGui() override {
        Box({20, 20, 260, 200});
        const Area area(*this, {40, 40, 220, 150});
        Text({0, 0, 220, 30}, "Quenbrisk 简体中文", {.fontSize = 20, .bold = true});
        Toggle({0, 40, 200, 24}, "Bloom", on, {});
        SliderBar({0, 80, 200, 20}, level, 0, 10);
        presses += PushButton({100, 110, 160, 36}, "Retry", {});
    }
};

class GuiOverlayTest : public EngineTest {
protected:
    GuiOverlayTest() {
        options.screenSize = {300, 240};
        Start();
    }

    void Start() {
        RestartEngine();
        panel = SceneObject::Create("Panel").Add<Panel>();
        RunFrames();
    }

    /// Down and up within one frame.
    void Click(Vec2 guiPoint) {
        // Callers give points as OnGui lays them out, so they are flipped before they are posted.
        Input::Get().PostMousePosition(GuiOverlay::Flipped(guiPoint));
        for (const bool down : {true, false}) {
            Input::Get().PostButton(Input::Pointer().id, static_cast<int>(MouseButton::Left), down);
        }
        RunFrames(2);
    }

    bool TitleShows(std::string_view pictureName, int fromX) const {
        const auto picture = DrawPicture(pictureName);
        const auto row =
            picture->Row(static_cast<int>(panel->Captions()[0].screenRect.Center().y)) | std::views::drop(fromX);
        return std::ranges::any_of(row, [](Pixel pixel) { return pixel.r > 200; });
    }

    Ref<Panel> panel;
};

TEST_F(GuiOverlayTest, ControlsTakeClicksAndTapsInsideTheirArea) {
    Click({200, 170});
    EXPECT_EQ(panel->presses, 1);
    // The button spans x 140 to 300 but its area ends at 260, so 280 hits only the part cut off.
    Click({280, 170});
    EXPECT_EQ(panel->presses, 1);

    // The button is drawn last, so its caption is last too, and already in screen coordinates.
    const Vec2 retry = panel->Captions().back().screenRect.Center();
    Input::Get().PostTouchBegin(1, retry);
    Input::Get().PostTouchEnd(1, retry);
    RunFrames(2);
    EXPECT_EQ(panel->presses, 2);

    Click({150, 90});
    EXPECT_TRUE(panel->on);
    Click({50, 90});
    EXPECT_FALSE(panel->on);
    // The slider spans x 40 to 240, so 140 is halfway: 5 of 10.
    Click({140, 130});
    EXPECT_NEAR(panel->level, 5, 0.1f);
}

TEST_F(GuiOverlayTest, ShowsTextWithTheGamesFontsAndWithout) {
    Typography::Get().AddFallback(Font::Find("NotoSansCJK"));
    // From column 210 on only the tail of the title counts, which is Chinese and needs the
    // fallback font.
    EXPECT_TRUE(TitleShows("overlay", 210));

    const TemporaryFolder empty;
    options.contentFolder = empty.Path();
    Start();
    EXPECT_TRUE(TitleShows("overlay_without_fonts", 0));
}

} // namespace
} // namespace Wexmoral
