/*
 * Lays out short texts and checks the placed glyphs: widths, line breaks, fallback fonts,
 * alignment, fitted sizes, tags, pages and cuts. The tests change the fixture's style between
 * calls, and each call to Set lays out with the style as it stands then. Expected values are
 * mostly derived from other layouts, such as the width of a word, so they do not depend on the
 * font's exact measures.
 */
#include "engine/text/text_layout.h"

#include <set>

#include "engine/text/typography.h"
#include "support/engine_test.h"

namespace Wexmoral {
namespace {

constexpr Vec2 Roomy{2000, 2000};

class TextLayoutTest : public EngineTest {
protected:
    // The base class has started the engine and the member below has found the font by the time
    // this body runs.
    TextLayoutTest() { Typography::Get().AddFallback(cjk); }

    TextLayout Set(std::string_view text, Vec2 box = Roomy) const { return LayOutText(text, style, box); }
    float Width(std::string_view text) const { return Set(text).extent.x; }
    std::uint32_t GlyphOf(std::string_view character) const { return Set(character).glyphs.at(0).id; }

    /// How many glyphs with ink each line has.
    std::vector<int> LineLengths(std::string_view text, Vec2 box) const {
        // Y grows upwards, so sorting from the greatest baseline down puts the first line first.
        // Blanks leave no glyph and are not counted.
        std::map<float, int, std::greater<>> byBaseline;
        for (const PlacedGlyph& glyph : Set(text, box).glyphs) ++byBaseline[glyph.pen.y];
        std::vector<int> lengths;
        for (const auto& [baseline, length] : byBaseline) lengths.push_back(length);
        return lengths;
    }

    const FontPtr cjk = Font::Find("NotoSansCJK");
    TextStyle style{.size = 20, .alignment = Align::TopLeft};
};

TEST_F(TextLayoutTest, KernsAndSpaces) {
    const float kerned = Width("AV");
    EXPECT_LT(kerned, Width("A") + Width("V") - 0.5f);
    const float height = Set("a\nb").extent.y;

    style.characterSpacing = 10;
    style.lineSpacing = 20;
    style.paragraphSpacing = 30;
    // Spacing is in hundredths of the font size: 10 at size 20 adds 2 between the two letters.
    // Likewise the line spacing of 20 adds 4 and the paragraph spacing of 30 adds 6, as a newline
    // ends a paragraph too.
    EXPECT_NEAR(Width("AV"), kerned + 2, 0.01f);
    EXPECT_NEAR(Set("a\nb").extent.y, height + 4 + 6, 0.01f);
}

TEST_F(TextLayoutTest, FallsBackFontByFontInTheLanguagesOwnForms) {
    const TextLayout mixed = Set("A简");
    EXPECT_NE(mixed.glyphs[0].face, &cjk->Face(false));
    EXPECT_EQ(mixed.glyphs[1].face, &cjk->Face(false));

    // With no font set the character is reached through the fallback, otherwise directly; the
    // language must choose its form either way.
    for (const FontPtr& font : {FontPtr(), cjk}) {
        style.font = font;
        std::set<std::uint32_t> forms;
        for (const char* language : {"zh-CN", "zh-HK", "ja"}) {
            Typography::Get().SetLanguage(language);
            forms.insert(Set("P1 選").glyphs.back().id);
        }
        // Three different glyphs for one character, one for each language.
        EXPECT_EQ(forms.size(), 3u);
    }
}

TEST_F(TextLayoutTest, LatinPunctuationStaysNarrowInTheCjkFont) {
    style.font = cjk;
    Typography::Get().SetLanguage("fr");
    // The difference is the room the mark itself takes. A full-width mark would take about the
    // whole size, 20, and the limit is 14.
    for (const std::string mark : {"’", "·"})
        EXPECT_LT(Width("l" + mark + "a") - Width("la"), 0.7f * style.size) << mark;
}

TEST_F(TextLayoutTest, WrapsWhereEachScriptAllows) {
    using Lengths = std::vector<int>;
    EXPECT_EQ(LineLengths("one two three", {Width("one two"), 500}), (Lengths{6, 5}));
    // A word wider than the box is split between letters.
    EXPECT_EQ(LineLengths("mmmmm", {Width("mm") + 1, 500}), (Lengths{2, 2, 1}));
    // Even a box of no width takes one letter on each line, so nothing is lost.
    EXPECT_EQ(LineLengths("ab", {0, 0}), (Lengths{1, 1}));
    // No line begins with a full stop, and Korean words stay whole.
    EXPECT_EQ(LineLengths("简体中文", {61, 500}), (Lengths{3, 1}));
    // Three characters of size 20 fit into 61, but then the full stop would begin the second line,
    // so it takes the character before it along.
    EXPECT_EQ(LineLengths("简体中。", {61, 500}), (Lengths{2, 2}));
    EXPECT_EQ(LineLengths("한국 한국어", {Width("한국 한국") + 1, 500}), (Lengths{2, 3}));

    style.wrap = false;
    // With wrapping off the box's width of 5 is ignored and the newline alone breaks the text.
    EXPECT_EQ(LineLengths("one two\nthree", {5, 500}), (Lengths{6, 5}));
}

TEST_F(TextLayoutTest, AlignsWithoutItsTrailingBlanks) {
    const Vec2 size = Set("Hi").extent;
    const Vec2 topLeft = Set("Hi", {200, 100}).glyphs[0].pen;
    style.alignment = Align::BottomRight;
    // The two blanks must not push the text left of where "Hi" alone would end. The y offset is
    // negative because down is negative.
    EXPECT_VEC_NEAR(Set("Hi  ", {200, 100}).glyphs[0].pen, topLeft + Vec2(200 - size.x, size.y - 100), 0.01f);
}

TEST_F(TextLayoutTest, AutoSizeTakesTheLargestSizeThatSplitsNoWord) {
    const float widthAtTwenty = Width("CAMPAIGN");
    style.FitBetween(10, 40);
    EXPECT_EQ(Set("CAMPAIGN").fittedSize, 40);
    // The box is exactly as wide as the word at size 20, so that is the size to be found.
    EXPECT_NEAR(Set("CAMPAIGN", {widthAtTwenty, 500}).fittedSize, 20, 0.15f);
    // Here the height decides: a line is 1.2 times its size high, and 36 / 1.2 is 30.
    EXPECT_NEAR(Set("CAMPAIGN", {2000, 36}).fittedSize, 30, 0.15f);

    const TextLayout cramped = Set("CAMPAIGN", {5, 5});
    // The lower limit holds even where the text does not fit, and the layout reports that it does
    // not.
    EXPECT_EQ(cramped.fittedSize, 10);
    EXPECT_FALSE(cramped.fits);
}

TEST_F(TextLayoutTest, ReadsNestedTagsAndShowsAnythingElse) {
    const auto glyphs = Set("<color=#FF000080><size=50%>a<b>b</b></size>c</color>d").glyphs;
    // The tags leave no glyphs, so indices 0 to 3 are the letters a to d.
    ASSERT_EQ(glyphs.size(), 4u);
    EXPECT_EQ(glyphs[1].size, 10);
    // Closing the size tag brings back 20, while the colour around it still applies to c.
    EXPECT_EQ(glyphs[2].size, 20);
    EXPECT_NE(glyphs[1].face, glyphs[0].face);
    EXPECT_EQ(glyphs[2].color, Color::FromBytes(255, 0, 0, 128));
    EXPECT_FALSE(glyphs[3].color);

    for (const std::string_view text : {"<", "1<2>0", "<Keyboard>/a", "<size=x>", "<color=#12>", "<b"}) {
        // A tag that cannot be read is shown letter by letter. These texts are ASCII without
        // blanks, so bytes and glyphs are equal in number.
        EXPECT_EQ(Set(text).glyphs.size(), text.size()) << text;
    }
    style.richText = false;
    EXPECT_EQ(Set("<b>a</b>").glyphs.size(), 8u);
}

TEST_F(TextLayoutTest, PagesLoseNothingAndNoneIsEmpty) {
    style.overflow = TextOverflow::Page;
    // Lines are 24 high at size 20, so a page of 50 holds two: a and b, then c and d, then e.
    const TextLayout layout = Set("a\nb\n\n\nc\nd\ne\n\n\n", {100, 50});
    EXPECT_EQ(layout.pageCount, 3);
    ASSERT_EQ(layout.glyphs.size(), 5u);
    EXPECT_EQ(layout.glyphs[2].page, 1);
    // The blank lines before c are dropped at the page's top, so c stands where a stood, and those
    // at the end add no fourth page.
    EXPECT_EQ(layout.glyphs[2].pen, layout.glyphs[0].pen);
    EXPECT_EQ(layout.glyphs[4].page, 2);
}

TEST_F(TextLayoutTest, AHeadingTurnsThePageWithItsText) {
    style.overflow = TextOverflow::Page;
    const Vec2 threeLines{100, Set("a\nb\nc").extent.y + 1};
    // Cut after three lines, the page would end with H and leave its text behind. The blank line
    // before H marks it as a heading, so both move on.
    const TextLayout heading = Set("x\n\nH\nt", threeLines);
    EXPECT_EQ(heading.pageCount, 2);
    ASSERT_EQ(heading.glyphs.size(), 3u);
    EXPECT_EQ(heading.glyphs[1].page, 1);
    EXPECT_EQ(heading.glyphs[1].pen, heading.glyphs[0].pen);

    // Short lines that fill a page on their own are cut where the page ends.
    const TextLayout list = Set("a\nb\nc\nd\ne", threeLines);
    EXPECT_EQ(list.pageCount, 2);
    ASSERT_EQ(list.glyphs.size(), 5u);
    EXPECT_EQ(list.glyphs[2].page, 0);
    EXPECT_EQ(list.glyphs[3].page, 1);
}

TEST_F(TextLayoutTest, CutsAtTheBoxWithOrWithoutAnEllipsis) {
    // Wide enough for the first two words with the ellipsis, but not for the third word.
    const Vec2 oneLine{Width("one two…") + 1, 30};
    for (const bool wrap : {true, false}) {
        style.wrap = wrap;
        style.overflow = TextOverflow::Ellipsis;
        const TextLayout cut = Set("one two three", oneLine);
        // Six letters and the ellipsis; the blank has no glyph.
        ASSERT_EQ(cut.glyphs.size(), 7u);
        EXPECT_EQ(cut.glyphs.back().id, GlyphOf("…"));
        EXPECT_EQ(Set("one two", oneLine).glyphs.size(), 6u);

        style.overflow = TextOverflow::Truncate;
        EXPECT_EQ(Set("one two more", oneLine).glyphs.size(), 6u);
    }
}

} // namespace
} // namespace Wexmoral
