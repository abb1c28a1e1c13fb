#include "engine/overlay/gui_overlay.h"

#include <imgui.h>

#include "engine/base/log.h"
#include "engine/content/content.h"
#include "engine/input/input.h"
#include "engine/platform/screen.h"
#include "engine/render/draw_list.h"
#include "engine/scene/time.h"
#include "engine/text/font.h"
#include "engine/text/typography.h"

namespace Wexmoral {
namespace {

constexpr float BakedFontSize = 40;
/// ImGui sizes a font by its line, the game by its em.
constexpr float LinePerEm = 1.21f;
constexpr float CornerRadius = 8;
constexpr Color BoxColor{0.03f, 0.045f, 0.07f, 0.94f};
constexpr Color BoxEdgeColor{0.2f, 0.3f, 0.38f, 1};

ImVec2 ToGui(Vec2 point) {
    return {point.x, point.y};
}
ImU32 ToGui(Color color) {
    return ImGui::ColorConvertFloat4ToU32({color.r, color.g, color.b, color.a});
}

void FeedInput(ImGuiIO& io) {
    const InputButton* button = &Input::Pointer()[MouseButton::Left];
    Vec2 position = Input::Pointer().position;
    if (const Touch& touch = Input::Fingers().touches.front(); touch.id != 0 && (touch.IsInUse() || position.x < 0)) {
        button = touch.press;
        position = touch.position;
    }
    io.DisplaySize = ToGui(Screen::Size());
    io.DeltaTime = std::max(Time::UnscaledDelta(), 1e-4f);
    io.MousePos = {position.x, Screen::Size().y - position.y};
    io.MouseDown[0] = button->held || button->pressed;
}

void CopyTriangles(const ImDrawList& source, Mesh& mesh) {
    const auto first = static_cast<std::uint32_t>(mesh.vertices.size());
    for (const ImDrawVert& vertex : source.VtxBuffer) {
        const ImVec4 color = ImGui::ColorConvertU32ToFloat4(vertex.col);
        mesh.vertices.push_back({{vertex.pos.x, Screen::Size().y - vertex.pos.y},
                                 {vertex.uv.x, vertex.uv.y},
                                 {color.x, color.y, color.z, color.w}});
    }
    for (const ImDrawIdx index : source.IdxBuffer) mesh.indices.push_back(first + index);
}

} // namespace

struct GuiOverlay::Fonts {
    Fonts() : regular(Add(false)), bold(Add(true)) {
        unsigned char* coverage = nullptr;
        int width = 0, height = 0;
        atlas.GetTexDataAsAlpha8(&coverage, &width, &height);
        texture = std::make_shared<Texture>("GuiFonts", width, height);
        for (int y = 0; y < height; ++y) {
            for (Pixel& pixel : texture->EditRow(y)) pixel = {255, 255, 255, *coverage++};
        }
    }

    /// The game's fonts where they are whole, else the one built into ImGui.
    ImFont* Add(bool isBold) {
        static constexpr ImWchar Everything[] = {0x20, 0xFFFF, 0};
        ImFontConfig config;
        config.SizePixels = BakedFontSize;
        config.OversampleH = 1;
        config.FontDataOwnedByAtlas = false;
        std::vector chain{Font::Find(Typography::DefaultFamily)};
        if (!chain.front()) return atlas.AddFontDefault();
        if (!isBold) std::ranges::copy(Typography::Get().Fallbacks(), std::back_inserter(chain));

        ImFont* added = nullptr;
        for (const FontPtr& font : chain) {
            const std::string& bytes = font->Face(isBold).Bytes();
            added = atlas.AddFontFromMemoryTTF(const_cast<char*>(bytes.data()), static_cast<int>(bytes.size()),
                                               BakedFontSize, &config, Everything);
            config.MergeMode = true;
        }
        return added;
    }

    ImFontAtlas atlas;
    ImFont* regular;
    ImFont* bold;
    std::shared_ptr<Texture> texture;
};

GuiOverlay::GuiOverlay() : Renderable(AfterGameExecutionOrder) {
    sortingOrder = std::numeric_limits<int>::max();
}

GuiOverlay::~GuiOverlay() {
    if (context) ImGui::DestroyContext(context);
}

void GuiOverlay::EnsureContext() {
    if (!context) {
        fonts = Content::Get().Cached<Fonts>("gui", [] { return std::make_shared<Fonts>(); });
        context = ImGui::CreateContext(&fonts->atlas);
    }
    ImGui::SetCurrentContext(context);
    ImGui::GetIO().IniFilename = nullptr;
    ImGui::GetStyle().FrameRounding = CornerRadius;
    ImGui::GetStyle().AntiAliasedLinesUseTex = false; // that texture does not survive mipmapping
}

void GuiOverlay::OnLateUpdate() {
    EnsureContext();
    FeedInput(ImGui::GetIO());
    texts.clear();

    ImGui::NewFrame();
    ImGui::SetNextWindowPos({0, 0});
    ImGui::SetNextWindowSize(ImGui::GetIO().DisplaySize);
    ImGui::Begin("Overlay", nullptr,
                 ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoBackground | ImGuiWindowFlags_NoMove);
    Guarded([this] { OnGui(); });
    ImGui::End();
    ImGui::Render();

    mesh.Clear();
    const ImDrawData& drawn = *ImGui::GetDrawData();
    for (const ImDrawList* source : std::span(drawn.CmdLists, drawn.CmdListsCount)) CopyTriangles(*source, mesh);
}

void GuiOverlay::Draw(DrawList& list) {
    if (fonts) list.Add(mesh, {}, {.texture = fonts->texture.get()});
}

void GuiOverlay::Box(const Rect& rect) {
    ImDrawList& canvas = *ImGui::GetWindowDrawList();
    canvas.AddRectFilled(ToGui(rect.Min()), ToGui(rect.Max()), ToGui(BoxColor), CornerRadius);
    canvas.AddRect(ToGui(rect.Min()), ToGui(rect.Max()), ToGui(BoxEdgeColor), CornerRadius);
}

void GuiOverlay::Fill(const Rect& rect, Color color) {
    ImGui::GetWindowDrawList()->AddRectFilled(ToGui(rect.Min()), ToGui(rect.Max()), ToGui(color));
}

void GuiOverlay::Text(const Rect& rect, const std::string& text, const GuiStyle& style) {
    const ImFont* font = style.bold ? fonts->bold : fonts->regular;
    const float size = style.fontSize * LinePerEm;
    const ImVec2 extent = font->CalcTextSizeA(size, FLT_MAX, rect.width, text.c_str());
    const Vec2 corner = rect.Min() + (rect.Size() - Vec2{extent.x, extent.y}) * style.alignment;
    ImGui::GetWindowDrawList()->AddText(font, size, ToGui(corner), ToGui(style.color), text.c_str(), nullptr,
                                        rect.width);
    texts.push_back(text);
}

bool GuiOverlay::PushButton(const Rect& rect, const std::string& text, const GuiStyle& style) {
    ImGui::SetCursorScreenPos(ToGui(rect.Min()));
    const bool clicked = ImGui::Button(("##" + text).c_str(), ToGui(rect.Size()));
    Text(rect, text, {style.fontSize, style.bold, style.color, Vec2::Half});
    return clicked;
}

} // namespace Wexmoral
