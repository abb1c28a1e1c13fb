/*
 * Draws labels into pictures to check that glyph edges stay sharp at different sizes and scales,
 * and that text looks the same after the glyph atlas has been flooded and its old page released.
 */
#include <ranges>

#include "engine/text/typography.h"
#include "engine/ui/canvas.h"
#include "engine/ui/label.h"
#include "support/engine_test.h"
#include "support/pictures.h"

namespace Wexmoral {
namespace {

class TextDrawingTest : public EngineTest {
protected:
    TextDrawingTest() {
        options.screenSize = {400, 300};
        RestartEngine();
    }

    static Label& AddLabel(std::string text, float size) {
        UiRect& rect = Canvas::Create("Canvas", 0).Layout().CreateChild("Label");
        return rect.Place(Align::Center, {}, Screen::Size()).Add<Label>(std::move(text), size);
    }

    /// The pixels of the middle row that are neither ink nor paper.
    static int BlurredPixels() {
        const auto picture = DrawPicture();
        const auto row = picture->Row(picture->Height() / 2);
        // Without some full white ink in the row, an empty picture would count as perfectly sharp.
        EXPECT_TRUE(std::ranges::any_of(row, [](Pixel pixel) { return pixel.r == 255; }));
        return static_cast<int>(std::ranges::count_if(row, [](Pixel pixel) { return pixel.r > 16 && pixel.r < 240; }));
    }
};

TEST_F(TextDrawingTest, StaysSharpAtAnySizeAndScale) {
    constexpr int PixelsPerEdge = 2;
    Label& label = AddLabel("I", 0);
    for (const auto& [size, scale] : {std::pair(30.0f, 1.0f), {200, 1}, {20, 8}, {200, 0.2f}}) {
        label.style.size = size;
        label.Object().SetLocalScale(Vec2::Splat(scale));
        // The row crosses the letter's stem at two edges, so at most 4 pixels may be in between.
        EXPECT_LE(BlurredPixels(), 2 * PixelsPerEdge) << size << " at " << scale;
    }
}

TEST_F(TextDrawingTest, SurvivesAFrameThatOverfillsTheAtlas) {
    Label& label = AddLabel("Quenbrisk", 40);
    const auto before = DrawPicture();

    const FontFace& face = Font::Find("NotoSansCJK")->Face(false);
    GlyphAtlas& atlas = Typography::Get().atlas;
    // A weak pointer watches the page without keeping it alive.
    const auto firstPage = atlas.Find(face, label.Lines().glyphs[0].id, 40).page->weak_from_this();
    for (std::uint32_t glyph = 1; glyph < 600; ++glyph) atlas.Find(face, glyph, 320);
    // The label's page must outlast the flood within the frame and may go once a frame has run.
    EXPECT_FALSE(firstPage.expired());

    RunFrames();
    EXPECT_TRUE(firstPage.expired());
    // The label's glyphs have to be drawn into the atlas anew, and the picture must come out the
    // same to the byte.
    EXPECT_EQ(DrawPicture()->EncodePng(), before->EncodePng());
}

} // namespace
} // namespace Wexmoral
