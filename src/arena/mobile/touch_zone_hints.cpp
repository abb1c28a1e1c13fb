/*
 * Draws up to four tinted screen zones with a label each, telling players where to hold. Create
 * builds a hidden graphic and label per player; the caller then passes the zones to Show each
 * frame, which clears all views and relights the playable ones. Time adds up only in those calls,
 * and after two seconds the component destroys its own object.
 */
#include "arena/mobile/touch_zone_hints.h"

#include "engine/platform/screen.h"
#include "engine/scene/time.h"
#include "engine/ui/canvas.h"
#include "engine/ui/label.h"
#include "ui/foundation/game_localization.h"
#include "ui/foundation/post_processed_canvas_utility.h"

namespace Wexmoral::TwoD {
namespace {

constexpr int SortingOrder = -80;
/// The zones tint the ground, but no map piece may hide their words.
constexpr int LabelSortingOrder = 20;
constexpr float HintSeconds = 2;
constexpr float HintFadeSeconds = 0.6f;
constexpr float HeldZoneAlpha = 0.72f;
constexpr float HeldLabelAlpha = 0.92f;
constexpr float FillAlpha = 0.085f;
constexpr float OutlineAlpha = 0.24f;
constexpr float OutlineWidth = 2.5f;
constexpr float LabelSafeMargin = 0.08f;

Vec2 PolygonCenter(const Path& polygon) {
    Vec2 sum;
    for (const Vec2 point : polygon) sum += point;
    return polygon.empty() ? Vec2::Half : sum / static_cast<float>(polygon.size());
}

Vec2 LabelAnchor(const Path& polygon) {
    // The safe area is turned into fractions of the screen and shrunk by 0.08 a side. If the whole
    // screen is safe, a centre at x 0.05 moves to 0.08, while one at 0.25 stays.
    const Rect safe =
        Rect::FromCorners(Screen::SafeArea().Min() / Screen::Size(), Screen::SafeArea().Max() / Screen::Size());
    return safe.Expanded(Vec2::Splat(-LabelSafeMargin)).ClosestPoint(PolygonCenter(polygon));
}

} // namespace

void MobileTouchZoneGraphic2D::BuildMesh(Mesh& mesh) const {
    if (polygon.size() < 3) return;
    std::vector<StrokePoint> outline;
    for (const Vec2 point : polygon) {
        const Vec2 position = Layout().LocalRect().At(point);
        mesh.vertices.push_back({.position = position, .color = color.Faded(FillAlpha)});
        outline.push_back({position, OutlineWidth, color.Faded(OutlineAlpha)});
    }
    // A fan from corner 0 fills the zone, which works because the zones are convex: four corners
    // give (0, 1, 2) and (0, 2, 3). The indices count from 0, so the corners have to be the first
    // vertices in the mesh, ahead of the stroke.
    for (std::uint32_t i = 2; i < polygon.size(); ++i) mesh.AddTriangle(0, i - 1, i);
    mesh.AddStroke(outline, true, 0);
}

TouchZoneHints& TouchZoneHints::Create(SceneObject& parent) {
    Canvas& canvas = Canvas::Create("TouchZoneHints", SortingOrder, &parent);
    canvas.SetScaler(CanvasScaler{});
    canvas.receivesPointers = false;
    UI::PostProcessedCanvasUtility::Configure(canvas);

    TouchZoneHints& hints = canvas.Object().Add<TouchZoneHints>();
    for (int number = 1; View & view : hints.views) {
        view.graphic = canvas.Layout()
                           .CreateChild(fmt::format("TouchZoneHint_P{}", number))
                           .Stretch()
                           .Add<MobileTouchZoneGraphic2D>();
        view.label = canvas.Layout()
                         .CreateChild(fmt::format("TouchZoneLabel_P{}", number++))
                         .Place({}, {420, 92})
                         .Add<Label>("", 24);
        view.label->style.bold = true;
        Canvas& labelCanvas = view.label->Object().Add<Canvas>();
        labelCanvas.sortingOrder = LabelSortingOrder;
        labelCanvas.receivesPointers = false;
    }
    hints.Hide();
    return hints;
}

void TouchZoneHints::Hide() {
    for (const View& view : views) view.graphic->color.a = view.label->color.a = 0;
}

void TouchZoneHints::Show(std::span<const Zone> zones) {
    // Clearing first keeps unplayable players, and views beyond the number of zones, dark without
    // a case of their own.
    Hide();
    localJoinHintElapsed += Time::UnscaledDelta();
    if (localJoinHintElapsed >= HintSeconds) return Object().Destroy();

    // Full until 1.4 seconds, half at 1.7, gone at 2. A held zone stays at 0.72 or more through
    // the fade, and its label at 0.92.
    const float hintVisibility = Clamp01((HintSeconds - localJoinHintElapsed) / HintFadeSeconds);
    for (std::size_t i = 0; i < zones.size(); ++i) {
        const Zone& zone = zones[i];
        if (!zone.playable) continue;
        views[i].graphic->polygon = zone.polygon;
        views[i].graphic->color = zone.color.WithAlpha(std::max(hintVisibility, zone.held ? HeldZoneAlpha : 0));

        const char* holdKey = zones.size() < 2 ? "mobile.holdRelease" : "mobile.playerHoldRelease";
        Label& label = *views[i].label;
        label.text = UI::GameLocalization::Format(zone.held ? "mobile.charging" : holdKey, i + 1);
        label.color = zone.color.WithAlpha(zone.held ? HeldLabelAlpha : hintVisibility);
        label.Layout().SetAnchor(LabelAnchor(zone.polygon));
    }
}

} // namespace Wexmoral::TwoD
