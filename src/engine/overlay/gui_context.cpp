/*
 * Runs Dear ImGui frames on the engine's input and turns their output into engine meshes. RunFrame
 * feeds in size, time and pointer, lets the caller add widgets inside one window, and finishes the
 * frame; Draw then replays the stored result. Dear ImGui counts y from the top, so positions are
 * flipped on the way in and again on the way out. Marks travel through the draw data as callback
 * commands, which keeps them in order with the widgets. Each entry point that uses the context
 * makes it current first, as Dear ImGui works on a global one.
 */
#include "engine/overlay/gui_context.h"

#include <imgui.h>

#include "engine/base/log.h"
#include "engine/input/input.h"
#include "engine/overlay/gui_overlay.h"
#include "engine/platform/screen.h"
#include "engine/render/draw_list.h"
#include "engine/scene/time.h"

namespace Wexmoral {
namespace {

constexpr float ShortestFrame = 1e-4f; // Dear ImGui insists that time passes
constexpr float CornerRadius = 8;

constexpr std::pair<ImGuiCol, Color> Theme[] = {
    {ImGuiCol_Border, {0.2f, 0.3f, 0.38f}},          {ImGuiCol_Button, {0.07f, 0.16f, 0.24f}},
    {ImGuiCol_ButtonHovered, {0.09f, 0.27f, 0.37f}}, {ImGuiCol_ButtonActive, {0.08f, 0.45f, 0.55f}},
    {ImGuiCol_FrameBg, {0.06f, 0.1f, 0.16f}},        {ImGuiCol_FrameBgHovered, {0.08f, 0.16f, 0.24f}},
    {ImGuiCol_FrameBgActive, {0.09f, 0.2f, 0.3f}},   {ImGuiCol_CheckMark, {0.5f, 0.94f, 1}},
    {ImGuiCol_SliderGrab, {0.08f, 0.78f, 0.88f}},    {ImGuiCol_SliderGrabActive, {0.5f, 0.94f, 1}},
};

// Colours that the table does not name keep Dear ImGui's defaults.
void ApplyTheme(ImGuiStyle& style) {
    style.WindowPadding = {};
    style.WindowBorderSize = 0;
    style.FrameBorderSize = 1;
    style.FrameRounding = style.GrabRounding = CornerRadius;
    for (const auto& [role, color] : Theme) style.Colors[role] = {color.r, color.g, color.b, color.a};
}

/// Its rows stay in Dear ImGui's order, which is the one that the texture coordinates assume.
TexturePtr BuildAtlas(ImFontAtlas& fonts) {
    unsigned char* coverage = nullptr;
    int width = 0, height = 0;
    fonts.GetTexDataAsAlpha8(&coverage, &width, &height);
    const auto texture = std::make_shared<Texture>("Gui", width, height);
    texture->filter = TextureFilter::Bilinear;
    for (int y = 0; y < height; ++y) {
        // The coverage goes into the fourth channel over plain white. The source is read straight
        // through, so the rows must be visited in order and be exactly `width` pixels long.
        for (Pixel& pixel : texture->EditRow(y)) pixel = {255, 255, 255, *coverage++};
    }
    return texture;
}

void FeedPointer(ImGuiIO& io) {
    const InputButton* button = &Input::Pointer()[MouseButton::Left];
    Vec2 position = Input::Pointer().position;
    const auto& touches = Input::Fingers().touches;
    // The first touch in use takes the place of the mouse, both for the button and for the
    // position.
    if (const auto touch = std::ranges::find_if(touches, &Touch::IsInUse); touch != touches.end()) {
        button = touch->press;
        position = touch->position;
    }
    // A tap within one frame reads as a press then and as a release now, at the same place.
    const bool endsTap = io.MouseDown[0] && !button->held && !button->released;
    position = GuiOverlay::Flipped(position);
    // At the end of a tap the touch may be gone and the position come from the mouse instead, so
    // the old place is kept; a release elsewhere would not count as a click.
    if (!endsTap) io.MousePos = {position.x, position.y};
    // A press and release inside one frame leave `held` false, so `pressed` has to count too.
    // `endsTap` needs the value of the frame before and must be worked out above this line.
    io.MouseDown[0] = button->held || button->pressed;
}

// Writes one vertex for each index, so a quad of 4 vertices and 6 indices becomes 6 vertices. The
// new indices count from 0, so `mesh` must come in empty.
void AddTriangles(Mesh& mesh, const ImDrawList& source, const ImDrawCmd& command) {
    for (unsigned i = 0; i < command.ElemCount; ++i) {
        const ImDrawVert& vertex = source.VtxBuffer[command.VtxOffset + source.IdxBuffer[command.IdxOffset + i]];
        const ImVec4 color = ImGui::ColorConvertU32ToFloat4(vertex.col);
        mesh.vertices.push_back({GuiOverlay::Flipped({vertex.pos.x, vertex.pos.y}),
                                 {vertex.uv.x, vertex.uv.y},
                                 {color.x, color.y, color.z, color.w}});
        mesh.indices.push_back(i);
    }
}

} // namespace

GuiContext::GuiContext() : context(ImGui::CreateContext()) {
    // Creating a context does not make it current when another one already is.
    ImGui::SetCurrentContext(context);
    ImGuiIO& io = ImGui::GetIO();
    // Stops Dear ImGui from keeping its window settings in a file.
    io.IniFilename = nullptr;
    // Lets one draw list outgrow 16-bit indices; AddTriangles keeps the promise by adding
    // VtxOffset.
    io.BackendFlags |= ImGuiBackendFlags_RendererHasVtxOffset;
    atlas = BuildAtlas(*io.Fonts);
    ApplyTheme(ImGui::GetStyle());
}

GuiContext::~GuiContext() {
    ImGui::DestroyContext(context);
}

void GuiContext::RunFrame(const std::function<void()>& addWidgets) {
    ImGui::SetCurrentContext(context);
    ImGuiIO& io = ImGui::GetIO();
    io.DisplaySize = {Screen::Size().x, Screen::Size().y};
    io.DeltaTime = std::max(Time::UnscaledDelta(), ShortestFrame);
    FeedPointer(io);

    ImGui::NewFrame();
    ImGui::SetNextWindowPos({});
    ImGui::SetNextWindowSize(io.DisplaySize);
    ImGui::Begin("Overlay", nullptr,
                 ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoBackground | ImGuiWindowFlags_NoMove |
                     ImGuiWindowFlags_NoNav | ImGuiWindowFlags_NoScrollWithMouse);
    Guarded(addWidgets);
    // Begin and End must stay paired, and Render has to close the frame before Draw can read it.
    ImGui::End();
    ImGui::Render();
}

void GuiContext::AddMark() {
    // The function is never run by Draw, which just checks that the pointer is set. Adding it also
    // ends the current draw command, so later widgets start a new one behind the mark.
    ImGui::GetWindowDrawList()->AddCallback([](const ImDrawList*, const ImDrawCmd*) {}, nullptr);
}

void GuiContext::Draw(DrawList& list, const std::function<void(const Rect& clip)>& drawMark) const {
    ImGui::SetCurrentContext(context);
    // Valid from Render until the next NewFrame, so RunFrame must have run at least once.
    const ImDrawData& drawn = *ImGui::GetDrawData();
    for (const ImDrawList* source : std::span(drawn.CmdLists, drawn.CmdListsCount)) {
        for (const ImDrawCmd& command : source->CmdBuffer) {
            const auto [left, top, right, bottom] = command.ClipRect;
            // Flipping swaps the roles of top and bottom: on a screen 600 high, a clip from 100 to
            // 150 becomes 450 to 500.
            const Rect clip = Rect::FromCorners(GuiOverlay::Flipped({left, bottom}), GuiOverlay::Flipped({right, top}));
            if (command.UserCallback) {
                drawMark(clip);
            } else {
                Mesh& mesh = list.Scratch();
                AddTriangles(mesh, *source, command);
                list.Add(mesh, {}, {.texture = atlas.get(), .clip = clip});
            }
        }
    }
}

} // namespace Wexmoral
