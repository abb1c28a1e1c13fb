/*
 * Plays a short reward animation over a veil and then calls back. `Build` makes the views,
 * inactive; `Play` fills them and starts both an animation and a deadline, and whichever finishes
 * first reaches `End`. `End` clears up through `Stop` and then runs the callback, while a direct
 * `Stop` drops it. The sparks are made anew for each run beside this object, not under it, so
 * `Stop` has to destroy them itself.
 */
#include "campaign/screens/unlock_showcase.h"

#include <fmt/format.h>

#include "engine/platform/screen.h"
#include "engine/scene/time.h"
#include "feel/art/attachment_icon_art_2d.h"
#include "ui/foundation/game_localization.h"

namespace Wexmoral::TwoD {
namespace {

using namespace UI;

constexpr Color Veil{0.004f, 0.01f, 0.02f, 0.78f};
constexpr Color Gold{1, 0.72f, 0.18f, 1};
constexpr float SideMargin = 24;
constexpr float IconSide = 190;
constexpr float PanelStartScale = 0.72f;
constexpr float LongestShowcase = 3;
constexpr int SparkCount = 18;

// A 1920 by 1080 screen would give 1498 by 778, which is cut to 720 by 560. At 600 by 500 the
// width is 468 and the height rises from 360 to 400.
Vec2 PanelSizeFor(Vec2 screen) {
    return {std::clamp(0.78f * screen.x, 460.0f, 720.0f), std::clamp(0.72f * screen.y, 400.0f, 560.0f)};
}

} // namespace

void UnlockShowcase::Build() {
    // Stays inactive until `Play`, so `OnUpdate` does not run before a deadline is set.
    Object().SetActive(false);
    Object().Add<Image>(Veil);
    group = Object().Add<CanvasGroup>();
    group->interactable = false;

    const Vec2 size = PanelSizeFor(Screen::Size());
    const float width = size.x - 2 * SideMargin;
    panel = Widgets::CreatePanel(*this, "ShowcasePanel", {.size = size}).Layout();
    Widgets::CreateImage(*panel, "TopLine", {Align::Top, {width, 4}, {0, -18}}, Palette::Accent);
    icon = Widgets::CreateIcon(*panel, "AttachmentIcon", {}, nullptr);
    title = Widgets::CreateText(*panel, "Title", "", {Align::Top, {width, 58}, {0, -86}}, 38, {.bold = true});
    subtitle = Widgets::CreateText(*panel, "Subtitle", "", {Align::Bottom, {width, 60}, {0, 54}}, 19,
                                   {.color = Palette::PaperMuted});
}

void UnlockShowcase::Play(Core::CampaignAttachmentType reward, std::string_view rewardTextKey, SpritePtr appearance,
                          std::function<void()> onEnd) {
    Object().SetActive(true);
    PlaceIcon(reward);
    icon->sprite = appearance
                       ? std::move(appearance)
                       : AttachmentIconArt2D::CreateSprite(reward, fmt::format("CampaignUnlock{}", NameOf(reward)));
    title->text = GameLocalization::Get("campaign.clear");
    subtitle->text = GameLocalization::Get(rewardTextKey);

    pendingEnd = std::move(onEnd);
    // Both the deadline and the animation use unscaled time, so the showcase also ends while game
    // time stands still.
    deadline = Time::UnscaledNow() + LongestShowcase;
    sequence = Animate().Unscaled().OwnedBy(this).OnComplete([this] { End(); });
}

void UnlockShowcase::PlaceIcon(Core::CampaignAttachmentType reward) {
    // This icon is tall, and would run into the title.
    const bool tall = reward == Core::CampaignAttachmentType::RapidFire;
    // The panel is 400 to 560 high, so the tall icon gets between 152 and 190. It also sits 55
    // lower than the others, away from the title.
    const float side = tall ? std::clamp(0.38f * panel->Size().y, 150.0f, IconSide) : IconSide;
    icon->Layout().Place({0, tall ? -15.0f : 40.0f}, Vec2::Splat(side));
}

Tween UnlockShowcase::Animate() {
    // The views are reused, and the last run may have been stopped halfway, so the starting values
    // are set each time.
    group->alpha = 0;
    panel->Object().SetLocalScale(PanelStartScale);
    icon->Object().SetLocalRotation(0);
    // The joined tweens last 0.9 seconds, set by the rotation; the burst ends earlier, at 0.1 +
    // 0.62. Settling from 1.06 to 1 adds 0.18 and the pause 1, about 2.08 in all. Keep this below
    // `LongestShowcase`, or the deadline cuts it off.
    return Tween::Sequence()
        .Join(TweenAlpha(*group, 1, 0.3f))
        .Join(TweenScale(panel->Object(), 1.06f, 0.42f).Eased(Ease::OutBack))
        .Join(TweenLocalRotation(icon->Object(), 360, 0.9f).Eased(Ease::OutCubic))
        .Insert(0.1f, PlayCompletionBurst(Gold))
        .Append(TweenScale(panel->Object(), 1, 0.18f))
        .AppendInterval(1);
}

Tween UnlockShowcase::PlayCompletionBurst(Color color) {
    const Tween burst = Tween::Sequence();
    for (int i = 0; i < SparkCount; ++i) {
        // Eighteen sparks stand 20 degrees apart and fly 150, 184 or 218 far in turn.
        const float angle = 360.0f * i / SparkCount;
        const float reach = 150 + 34 * (i % 3);
        Image& spark = Widgets::CreateImage(*Object().Parent(), fmt::format("UnlockSpark_{}", i),
                                            {.size = Vec2::Splat(i % 2 == 0 ? 5 : 9)}, color.WithAlpha(0));
        spark.Object().SetLocalRotation(angle);
        sparks.emplace_back(spark.Object());
        burst.Insert(0, TweenAlpha(spark, 1, 0.08f))
            .Insert(0,
                    TweenAnchoredPosition(spark.Layout(), Vec2::FromAngle(angle) * reach, 0.62f).Eased(Ease::OutCubic))
            .Insert(0.28f, TweenAlpha(spark, 0, 0.34f));
    }
    return burst;
}

void UnlockShowcase::OnUpdate() {
    if (Time::UnscaledNow() >= deadline) End();
}

void UnlockShowcase::End() {
    // Moved out first, because `Stop` clears `pendingEnd`. The callback runs last, so it may call
    // `Stop` or start a new showcase without this call undoing it.
    const auto onEnd = std::move(pendingEnd);
    Stop();
    if (onEnd) onEnd();
}

void UnlockShowcase::Stop() {
    // The animation is killed before the sparks it moves are destroyed. A repeated call finds an
    // empty list and no callback.
    sequence.Kill();
    pendingEnd = nullptr;
    for (const Ref<SceneObject>& spark : std::exchange(sparks, {})) {
        if (spark) spark->Destroy();
    }
    Object().SetActive(false);
}

} // namespace Wexmoral::TwoD
