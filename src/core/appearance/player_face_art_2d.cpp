/*
 * Paints each pairing of face style and expression into its own small texture and serves the
 * results as sprites. The first request builds the whole sheet through the content cache, and
 * later ones only index into it. For each picture a painter lays down cheeks, eyes and mouth,
 * choosing shapes from the style and expression together. Cream goes under ink where a line needs
 * a rim, so the drawing order matters.
 */
#include "core/appearance/player_face_art_2d.h"

#include <array>

#include <fmt/core.h>

#include "engine/content/content.h"
#include "engine/render/painter.h"

namespace Wexmoral::Core::PlayerFaceArt2D {
namespace {

using enum PlayerFaceStyle;
using enum PlayerFaceExpression;

constexpr Color Ink{0.15f, 0.085f, 0.17f};
constexpr Color Cream{1, 0.975f, 0.925f};
constexpr Color Blush{1, 0.48f, 0.6f, 0.65f};

// The order follows the enum from Happy on. None has no entry, which is why style indexes here are
// one less than the enum's values.
constexpr std::string_view StyleNames[StyleCount] = {"Happy", "Focused", "Wink", "Sleepy", "Surprised"};
constexpr std::string_view StateNames[StateCount] = {"Rest", "Blink", "Firing", "Proud", "Hurt", "Clash"};

// All lengths are pixels from the lower left.
struct Eye {
    float x;
    float inward; ///< the direction of the face's middle
};

constexpr Eye LeftEye{60, 1};
constexpr Eye RightEye{116, -1};
constexpr Vec2 Cheeks[] = {{35, 20}, {143, 20}};

struct OpenEye {
    float whiteHeight;
    float gaze; ///< how far forward the pupil sits
    Vec2 pupilRadii;
    float browPeak;
    float frown = 0; ///< how far the brow's inner end drops
};

constexpr OpenEye Calm{13.5f, 3, {7.3f, 10.1f}, 58};
constexpr OpenEye Narrow{10.5f, 3, {7.3f, 7.6f}, 53, 2};
constexpr OpenEye Straining{9, 4, {7.3f, 7.6f}, 50, 2};
constexpr OpenEye Wide{15, 1.5f, {5.2f, 7.1f}, 62};
// The negative gaze sets the small pupils behind the middle of the eye, where the other shapes set
// them ahead.
constexpr OpenEye Shocked{15, -1.5f, {3.8f, 7.1f}, 61};

// The closed eye's ends lie at 34, so a middle point of 43 bends the lid upwards like a smiling
// eye and 27 makes it droop.
constexpr float ArchedLid = 43;
constexpr float SaggingLid = 27;

class FacePainter {
public:
    FacePainter(Texture& texture, PlayerFaceStyle faceStyle, PlayerFaceExpression expression)
        : painter(texture), style(faceStyle), state(expression) {}

    void Draw() {
        for (const Vec2 cheek : Cheeks) painter.Ellipse(cheek, {8, 3.5f}, Blush);
        DrawEye(LeftEye);
        DrawEye(RightEye);
        DrawMouth();
    }

private:
    // These two styles meet a hurt with wide eyes and an open mouth; the others squint.
    bool IsStartled() const { return state == Hurt && (style == Sleepy || style == Surprised); }

    bool IsClosed(Eye eye) const {
        // Wink shuts its left eye alone, even in a blink, and both eyes are open at rest.
        if (style == Wink) return eye.x == LeftEye.x && (state == Blink || state == Firing || state == Proud);
        if (state == Proud) return style == Happy || style == Sleepy;
        return state == Blink || (state == Firing && style == Happy);
    }

    // The checks run from the most particular state to the style. DrawEye has already handled
    // squints, closed eyes and the sleepy resting eye, so Hurt gets here only for the startled
    // styles.
    OpenEye OpenShape() const {
        if (state == Hurt) return Shocked;
        if (state == Clash) return style == Surprised ? Wide : Straining;
        if (state == Firing) return style == Sleepy ? Wide : Narrow;
        if (style == Focused) return Narrow;
        return style == Surprised && state == Rest ? Wide : Calm;
    }

    void DrawEye(Eye eye) {
        if (state == Hurt && !IsStartled()) return DrawSquint(eye);
        // Only a true blink droops. Happy's eyes while firing, and Wink's shut eye in any state,
        // arch upwards instead.
        if (IsClosed(eye)) return DrawClosedEye(eye.x, state == Blink && style != Wink ? SaggingLid : ArchedLid);
        if (style == Sleepy && state == Rest) return DrawHalfOpenEye(eye.x);
        DrawOpenEye(eye, OpenShape());
    }

    // The inward sign mirrors the shape. The left eye runs from 51 to a tip at 65 and the right
    // from 125 to a tip at 111, so the two chevrons point at each other.
    void DrawSquint(Eye eye) {
        const float outer = eye.x - 9 * eye.inward;
        const Vec2 tip{eye.x + 5 * eye.inward, 35};
        const auto chevron = [&](float radius, Color color) {
            painter.Capsule({outer, 43}, tip, radius, color);
            painter.Capsule(tip, {outer, 28}, radius, color);
        };
        // The wider cream stroke must come first; the ink over it leaves a rim of 1.35 pixels on
        // each side.
        chevron(3, Cream);
        chevron(1.65f, Ink);
        painter.Curve({eye.x - 9, 53}, {eye.x, 57}, {eye.x + 9, 53}, 1.3f, Ink);
    }

    void DrawClosedEye(float x, float lidPeak) {
        painter.Curve({x - 11, 34}, {x, lidPeak}, {x + 11, 34}, 2.8f, Cream);
        painter.Curve({x - 11, 34}, {x, lidPeak}, {x + 11, 34}, 1.55f, Ink);
    }

    void DrawHalfOpenEye(float x) {
        painter.Ellipse({x, 35}, {12.5f, 7.5f}, Cream);
        painter.Ellipse({x + Calm.gaze, 34}, {Calm.pupilRadii.x, 4.7f}, Ink);
        painter.Curve({x - 10, 48}, {x, 47}, {x + 10, 48}, 1.25f, Ink);
    }

    void DrawOpenEye(Eye eye, const OpenEye& shape) {
        const float x = eye.x;
        // The sign lowers the inner end of either brow. With a frown of 2 the left brow runs from
        // 56 down to 52 and the right one from 52 up to 56.
        const float tilt = shape.frown * eye.inward;
        painter.Ellipse({x, 35}, {12.5f, shape.whiteHeight}, Cream);
        // Gaze is added without the inward sign, so both pupils shift the same way and the face
        // looks to one side instead of going cross-eyed.
        painter.Ellipse({x + shape.gaze, 34.5f}, shape.pupilRadii, Ink);
        painter.Ellipse({x + shape.gaze - 2.3f, 39}, {2, 2.3f}, Cream);
        painter.Curve({x - 10, 54 + tilt}, {x, shape.browPeak}, {x + 10, 54 - tilt}, 1.25f, Ink);
    }

    void DrawMouth() {
        switch (state) {
            case Proud: return DrawProudMouth();
            case Hurt: return DrawHurtMouth();
            case Clash: return DrawClashMouth();
            default: return DrawUsualMouth(state == Firing);
        }
    }

    void DrawProudMouth() {
        if (style == Wink) return Lips({77, 22}, {90, 4}, {108, 26}, 2.2f);
        if (style == Focused) return Lips({82, 19}, {94, 12}, {106, 23}, 1.9f);
        Smile(23, 4);
    }

    void DrawHurtMouth() {
        if (IsStartled()) return OpenMouth({5.5f, 6.2f});
        // The middle point at 25 lies above the corners at 13, which turns the mouth down.
        Lips({79, 13}, {91, 25}, {104, 13}, 2);
        // Wink's hurt mouth gets a cream patch, which has to be painted after the ink to show.
        if (style == Wink) painter.Ellipse({101, 18}, {3, 2}, Cream);
    }

    void DrawClashMouth() {
        if (style == Surprised) return OpenMouth({3.2f, 4.2f});
        Lips({81, 19}, {91, style == Wink ? 12.0f : 20.0f}, {103, 18}, 2);
    }

    void DrawUsualMouth(bool firing) {
        switch (style) {
            // Firing moves the middle from 17, just under the corners, to 21, just above them, so
            // a faint smile becomes a slight frown.
            case Focused: return Lips({80, 18}, {91, firing ? 21.0f : 17.0f}, {103, 18}, 1.75f);
            case Wink: return Lips({77, 20}, {90, firing ? 8.0f : 9.0f}, {108, 23}, 1.9f);
            case Sleepy: return firing ? OpenMouth({4.4f, 5.2f}) : Lips({83, 18}, {92, 15}, {101, 18}, 1.65f);
            case Surprised: return firing ? Smile(20, 10) : OpenMouth({6, 7.5f});
            default: return Smile(21, firing ? 5 : 7);
        }
    }

    void Lips(Vec2 start, Vec2 control, Vec2 end, float radius) { painter.Curve(start, control, end, radius, Ink); }
    // A lower middle point gives a deeper smile: Happy's drop from corner to middle point grows
    // from 14 to 16 while firing.
    void Smile(float cornersY, float controlY) { Lips({77, cornersY}, {91, controlY}, {106, cornersY}, 1.9f); }

    void OpenMouth(Vec2 radii) {
        painter.Ellipse({92, 17}, radii, Ink);
        painter.Ellipse({92, 18}, radii * 0.48f, Cream);
    }

    Painter painter;
    PlayerFaceStyle style;
    PlayerFaceExpression state;
};

using Sheet = std::array<std::array<SpritePtr, StateCount>, StyleCount>;

SpritePtr Draw(int styleIndex, int stateIndex) {
    const std::string name = fmt::format("PlayerFace_{}_{}_Runtime", StyleNames[styleIndex], StateNames[stateIndex]);
    const auto texture = std::make_shared<Texture>(name, Width, Height);
    texture->filter = TextureFilter::Bilinear;
    // Index 0 is Happy, whose enum value is 1, hence the step of one.
    FacePainter(*texture, PlayerFaceStyle{styleIndex + 1}, PlayerFaceExpression{stateIndex}).Draw();
    return Sprite::Create(name, texture, PixelsPerUnit);
}

// The callback fills the sheet completely before handing it over, so no reader of the result meets
// an empty slot. The reference is good only while something still holds the sheet.
const Sheet& Sprites() {
    return *Content::Get().Cached<Sheet>("PlayerFaces", [] {
        const auto sheet = std::make_shared<Sheet>();
        for (int style = 0; style < StyleCount; ++style) {
            for (int state = 0; state < StateCount; ++state) (*sheet)[style][state] = Draw(style, state);
        }
        return sheet;
    });
}

} // namespace

void Prewarm() {
    Sprites();
}

SpritePtr Get(PlayerFaceStyle style, PlayerFaceExpression expression) {
    // This check must come before the subtraction below, where None would give row -1. Wink, with
    // value 3, reads row 2.
    if (style < Happy || style > Surprised) return nullptr;
    return Sprites()[static_cast<int>(style) - 1][Clamp(static_cast<int>(expression), 0, StateCount - 1)];
}

SpritePtr Get(PlayerFaceStyle style, bool blink, bool firing) {
    // Firing wins when both flags are set.
    return Get(style, firing ? Firing : blink ? Blink : Rest);
}

} // namespace Wexmoral::Core::PlayerFaceArt2D
