/*
 * Builds the motions for unlocking a button and for swapping a chapter's content. The unlock plays
 * a row of shakes, each a position swing joined with a rotation, then calls `reveal`, pops the
 * scale while the colours flash and settle, and calls `complete` after a hold. The swap runs an
 * exit, replaces the content, then runs an entrance.
 */
#include "ui/foundation/ui_motion.h"

namespace Wexmoral::UI::UiMotion {
namespace {

struct UnlockShake {
    // Counted from the end of the shake before, so the three rows below take 0.28 + 0.18 + 0.05 +
    // 0.2 + 0.04 + 0.24 = 0.99 in all.
    float waitBefore;
    float duration;
    Vec2 amplitude;
    float cycles;
    float degrees;
    int vibrato;
    float randomness;
};

constexpr UnlockShake UnlockShakes[] = {
    {0.28f, 0.18f, {4, 1.5f}, 8, 1.1f, 16, 24},
    {0.05f, 0.2f, {10, 3}, 11, 2.1f, 22, 30},
    {0.04f, 0.24f, {20, 5}, 17, 3.4f, 34, 38},
};

constexpr Color UnlockFlash{1, 0.84f, 0.3f, 1};

// The vertical swing is out of step with the horizontal one, so that the shake wanders.
constexpr float VerticalRate = 1.37f;
constexpr float VerticalPhase = 0.8f;

} // namespace

Tween CreateButtonUnlockSequence(UiRect& rect, Image& image, Label& label, Vec2 origin, Color restingColor,
                                 Tween::Callback reveal, Tween::Callback complete, float settledHold) {
    SceneObject& object = rect.Object();
    const Tween sequence = Tween::Sequence();
    for (const UnlockShake& shake : UnlockShakes) {
        sequence.AppendInterval(shake.waitBefore)
            .Append(CreateUnlockButtonShake(rect, origin, shake.duration, shake.amplitude, shake.cycles))
            .Join(ShakeRotation(object, shake.duration, shake.degrees, shake.vibrato, shake.randomness));
    }
    const auto joinColors = [&](Color background, float duration) {
        sequence.Join(TweenColor(image, background, duration))
            .Join(TweenColor(label, Palette::ContentFor(background), duration));
    };

    // Whatever `reveal` changes is in place before the pop and the flash begin.
    sequence.AppendCallback(std::move(reveal));
    sequence.Append(TweenScale(object, 1.18f, 0.09f).Eased(Ease::OutExpo));
    joinColors(UnlockFlash, 0.07f);
    sequence.Append(TweenScale(object, 0.97f, 0.1f).Eased(Ease::InQuad));
    joinColors(restingColor, 0.16f);
    sequence.Append(TweenScale(object, 1, 0.18f).Eased(Ease::OutBack));
    return sequence.AppendInterval(settledHold).AppendCallback(std::move(complete));
}

Tween CreateUnlockButtonShake(UiRect& target, Vec2 origin, float duration, Vec2 amplitude, float cycles) {
    // The tween outlives this call, so the lambda copies its numbers and holds the target by Ref,
    // which it tests at each step in case the rect has gone.
    const auto shake = [=, rect = Ref(target)](float progress) {
        const float phase = progress * Tau * cycles;
        const Vec2 swing{std::sin(phase), std::sin(VerticalRate * phase + VerticalPhase)};
        // The vertical sine does not end at zero. After 8 cycles with an amplitude of 1.5 it would
        // leave the rect about 0.8 too high, so the last step sets the origin itself.
        if (rect) rect->SetAnchoredPosition(progress < 1 ? origin + swing * amplitude : origin);
    };
    return Tween::Progress(duration, shake).Eased(Ease::Linear);
}

Tween CreateChapterContentTransition(std::function<void(float)> exitFrame, Tween::Callback replaceContent,
                                     std::function<void(float)> enterFrame, Tween::Callback complete,
                                     bool resumeIncoming) {
    const Tween sequence = Tween::Sequence();
    // To resume, the new content must already be in place: `exitFrame` and `replaceContent` are
    // not used at all, and only the entrance and `complete` run.
    if (!resumeIncoming) {
        sequence.Append(Tween::Progress(ChapterContentExitDuration, std::move(exitFrame)).Eased(Ease::InQuad))
            .AppendCallback(std::move(replaceContent));
    }
    return sequence.Append(Tween::Progress(ChapterContentEnterDuration, std::move(enterFrame)).Eased(Ease::OutCubic))
        .AppendCallback(std::move(complete));
}

} // namespace Wexmoral::UI::UiMotion
