/*
 * Builds the overlay's widgets from Dear ImGui controls, but draws their text with the engine's
 * own typography. OnLateUpdate runs OnGui inside a GuiContext frame, where shapes and controls go
 * to Dear ImGui while Text stores a caption and leaves a mark in the draw order. Draw later walks
 * through the marks and puts one caption at each. The two must therefore match in number and
 * order. Widget positions are relative to `origin`, which an Area shifts while it lives.
 */
#include "engine/overlay/gui_overlay.h"

#include <imgui.h>

#include "engine/overlay/gui_context.h"
#include "engine/platform/screen.h"
#include "engine/render/draw_list.h"
#include "engine/text/text_mesh.h"
#include "engine/text/typography.h"

namespace Wexmoral {
namespace {

constexpr float ToggleTextGap = 8;

ImVec2 ToGui(Vec2 point) {
    return {point.x, point.y};
}
ImU32 ToGui(Color color) {
    return ImGui::ColorConvertFloat4ToU32({color.r, color.g, color.b, color.a});
}

/// While it lives, the next widget has that place and height, and an identity that comes from them.
class Placement {
public:
    explicit Placement(const Rect& rect) {
        const auto* bytes = reinterpret_cast<const char*>(&rect);
        // The identity is a hash of the rectangle's bytes on the screen, so a control that moves
        // or changes size becomes a new one, and two of the same kind in the same place would
        // share one.
        ImGui::PushID(bytes, bytes + sizeof rect);
        // Frame height is font size plus twice the padding, so the spare height is split in two: a
        // 40 pixel rectangle with a 14 pixel font gets 13 above and below. The padding stops at 0
        // for lower rectangles.
        ImGui::PushStyleVar(ImGuiStyleVar_FramePadding, {0, std::max(0.0f, rect.height - ImGui::GetFontSize()) / 2});
        ImGui::SetCursorScreenPos(ToGui(rect.Min()));
    }
    ~Placement() {
        ImGui::PopStyleVar();
        ImGui::PopID();
    }
};

/// For when the game's fonts are missing. Dear ImGui's own is a pixel font, so it grows only by whole steps.
void AddInBuiltInFont(const Rect& rect, const std::string& text, const GuiStyle& style) {
    const ImFont* font = ImGui::GetFont();
    // With a FontSize of 13, a wanted size of 20 rounds to 2 steps and gives 26, while 16 gives
    // 13; it never goes below one step.
    const float size = font->FontSize * std::max(1.0f, std::round(style.fontSize / font->FontSize));
    const ImVec2 extent = font->CalcTextSizeA(size, FLT_MAX, rect.width, text.c_str());
    // The alignment is the share of the spare room that goes before the text: 0 puts it at the
    // left or top, 0.5 centres it. The text is measured with the same wrap width as it is drawn
    // with.
    const Vec2 corner = rect.Min() + (rect.Size() - Vec2{extent.x, extent.y}) * style.alignment;
    ImGui::GetWindowDrawList()->AddText(font, size, ToGui(corner), ToGui(style.color), text.c_str(), nullptr,
                                        rect.width);
}

void DrawCaption(DrawList& list, const GuiOverlay::Caption& caption, const Rect& clip) {
    const GuiStyle& look = caption.style;
    TextStyle style{.size = look.fontSize,
                    .bold = look.bold,
                    .alignment = {look.alignment.x, 1 - look.alignment.y},
                    .richText = false};
    if (look.smallestFontSize > 0) style.FitBetween(look.smallestFontSize, look.fontSize);
    const TextLayout layout = LayOutText(caption.text, style, caption.screenRect.Size());
    BuildTextMeshes(layout, {caption.screenRect.Min(), look.color}, list.Scratch(),
                    [&](Mesh& mesh, const Texture& glyphs) { list.Add(mesh, {}, {.texture = &glyphs, .clip = clip}); });
}

} // namespace

GuiOverlay::GuiOverlay() : Renderable(AfterGameExecutionOrder) {
    sortingOrder = std::numeric_limits<int>::max();
}

// Destroying the unique_ptr needs the complete GuiContext, which is included here.
GuiOverlay::~GuiOverlay() = default;

// Its own inverse, so it serves both directions: with a height of 600, 100 becomes 500 and 500
// becomes 100.
Vec2 GuiOverlay::Flipped(Vec2 point) {
    return {point.x, Screen::Size().y - point.y};
}

void GuiOverlay::OnLateUpdate() {
    if (!context) context = std::make_unique<GuiContext>();
    // The new frame brings new marks, so captions left from the last one would shift all pairs.
    captions.clear();
    context->RunFrame([this] { OnGui(); });
}

void GuiOverlay::Draw(DrawList& list) {
    auto caption = captions.begin();
    // Before the first update there is no context and nothing to draw. The iterator moves once per
    // mark and is not checked against the end, so whatever adds a mark must add a caption too.
    if (context) context->Draw(list, [&](const Rect& clip) { DrawCaption(list, *caption++, clip); });
}

void GuiOverlay::Box(const Rect& rect, Color color) {
    const ImVec2 min = ToGui(origin + rect.Min()), max = ToGui(origin + rect.Max());
    const float radius = ImGui::GetStyle().FrameRounding;
    ImGui::GetWindowDrawList()->AddRectFilled(min, max, ToGui(color), radius);
    ImGui::GetWindowDrawList()->AddRect(min, max, ImGui::GetColorU32(ImGuiCol_Border), radius);
}

void GuiOverlay::Fill(const Rect& rect, Color color) {
    ImGui::GetWindowDrawList()->AddRectFilled(ToGui(origin + rect.Min()), ToGui(origin + rect.Max()), ToGui(color));
}

void GuiOverlay::Polyline(std::span<const Vec2> points, Color color, float width, bool closed) {
    ImDrawList& canvas = *ImGui::GetWindowDrawList();
    for (const Vec2 point : points) canvas.PathLineTo(ToGui(origin + point));
    // PathStroke also empties the path, so the next line starts afresh.
    canvas.PathStroke(ToGui(color), closed ? ImDrawFlags_Closed : ImDrawFlags_None, width);
}

void GuiOverlay::Text(const Rect& rect, const std::string& text, const GuiStyle& style) {
    const Rect placed = rect.Moved(origin);
    // Flipping the centre keeps the size positive. On a screen 600 high, a 100 by 40 rectangle at
    // (10, 20) has its centre at (60, 40), which becomes (60, 560), and so its lower-left corner
    // is (10, 540).
    captions.push_back({text, Rect::FromCenter(Flipped(placed.Center()), placed.Size()), style});
    GuiContext::AddMark();
    // The caption and its mark are added even when the built-in font steps in, which keeps the two
    // in step.
    if (!Font::Find(Typography::DefaultFamily) && Typography::Get().Fallbacks().empty())
        AddInBuiltInFont(placed, text, style);
}

bool GuiOverlay::PushButton(const Rect& rect, const std::string& text, const GuiStyle& style) {
    const Placement placement(rect.Moved(origin));
    const bool clicked = ImGui::Button("##button", ToGui(rect.Size()));
    // Comes after the button so that the caption lies on top of it. Text adds `origin` itself and
    // so takes the unmoved rectangle.
    Text(rect, text, {style.fontSize, style.bold, style.color, Align::Center});
    return clicked;
}

bool GuiOverlay::Toggle(const Rect& rect, const std::string& text, bool& value, const GuiStyle& style) {
    const Placement placement(rect.Moved(origin));
    // Both the box and the caption can flip the value, so the change is found by comparing at the
    // end.
    const bool before = value;
    ImGui::Checkbox("##box", &value);

    // The box is a square as high as the rectangle: at 200 by 30 the caption starts 38 pixels in
    // and is 162 wide.
    const Rect caption = Rect::FromCorners({rect.x + rect.height + ToggleTextGap, rect.y}, rect.Max());
    ImGui::SetCursorScreenPos(ToGui(origin + caption.Min()));
    // Dear ImGui does not accept an invisible button of zero size, so where no room is left for a
    // caption just the box can be pressed.
    if (!caption.IsEmpty() && ImGui::InvisibleButton("##caption", ToGui(caption.Size()))) value = !value;
    Text(caption, text, style);
    return value != before;
}

bool GuiOverlay::SliderBar(const Rect& rect, float& value, float min, float max) {
    const Placement placement(rect.Moved(origin));
    ImGui::SetNextItemWidth(rect.width);
    // The flags keep the value from being typed in and from being rounded to the precision of the
    // displayed format.
    return ImGui::SliderFloat("##slider", &value, min, max, "",
                              ImGuiSliderFlags_NoInput | ImGuiSliderFlags_NoRoundToFormat);
}

GuiOverlay::Area::Area(GuiOverlay& owner, const Rect& rect) : overlay(owner), outerOrigin(owner.origin) {
    // Areas nest: the corner is added to the outer origin, which is already saved, and the clip is
    // cut to the one in force.
    overlay.origin += rect.Min();
    ImGui::PushClipRect(ToGui(overlay.origin), ToGui(overlay.origin + rect.Size()), true);
}

GuiOverlay::Area::~Area() {
    ImGui::PopClipRect();
    // Puts back the saved value instead of subtracting, which leaves no rounding error. Nested
    // areas must end in reverse order, or origin and clip would no longer belong together.
    overlay.origin = outerOrigin;
}

} // namespace Wexmoral
