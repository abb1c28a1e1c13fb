/*
 * Plays at random, either for a set time to shake the game or until it is back at the home page.
 * RandomPlayer posts presses at once and queues their releases by frame number in a multimap; Tick
 * moves its frame counter on and runs the releases that are due. Both commands must end with
 * ReleaseUpTo at the largest int and one more step, or keys and fingers would stay down for the
 * commands that follow.
 */
#include "commands.h"
#include "core/startup/scene_router.h"
#include "engine/input/input.h"
#include "engine/scene/world.h"
#include "engine/ui/graphic.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_events.h"
#include "hands.h"

namespace Wexmoral::Drive::Commands {
namespace {

constexpr float ActionsPerFrame = 0.2f;
constexpr int MaxHoldFrames = 50;
constexpr int PadCount = 3;
constexpr int FingerCount = 5;
/// Random keys alone would hardly ever get through a menu.
constexpr Key UsefulKeys[] = {Key::Enter,     Key::Space,      Key::Escape, Key::UpArrow, Key::DownArrow,
                              Key::LeftArrow, Key::RightArrow, Key::A,      Key::S,       Key::D};

class RandomPlayer {
public:
    // The stream is the driver's own, held by reference, so the player and Home's coin toss draw
    // from one sequence.
    explicit RandomPlayer(Driver& owner) : driver(owner), random(owner.random) {}

    void Act() {
        Tick();
        // Releases have been run by now, so even the four frames in five that start nothing new
        // let go of what is due.
        if (random.Value() >= ActionsPerFrame) return;
        // The upper bound is exclusive, as Pick's indexing relies on, so this draws 0 to 7. Cases
        // 0 to 4 get an eighth each and pressing a control gets the other three eighths.
        switch (random.Int(0, 8)) {
            case 0: return Hold(Pick(Input::Keys().buttons));
            case 1: return Hold(Input::Keys()[Pick(UsefulKeys)]);
            case 2: return WorkPad();
            case 3: return WorkMouse();
            case 4: return Swipe();
            default: return PressAControl();
        }
    }

    /// Lets go of what is due.
    int Tick() {
        ReleaseUpTo(++frame);
        return frame;
    }

    void ReleaseUpTo(int lastFrame) {
        while (!releases.empty() && releases.begin()->first <= lastFrame) releases.extract(releases.begin()).mapped()();
    }

private:
    // The decltype keeps this a reference. Plain auto would return a copy, and Hold's lambda,
    // which captures the button by reference, would then point at a temporary. The items must not
    // be empty.
    template <class Items>
    auto Pick(const Items& items) -> decltype(items[0]) {
        return items[random.Int(0, static_cast<int>(std::size(items)))];
    }
    Vec2 AnyPoint() { return Vec2{random.Value(), random.Value()} * Screen::Size(); }
    void Later(int maxFrames, std::function<void()> release) {
        // With a limit of 50 the release comes 1 to 49 frames from now.
        releases.emplace(frame + random.Int(1, maxFrames), std::move(release));
    }

    void Hold(const InputButton& button) {
        SetButton(button, true);
        Later(MaxHoldFrames, [&button] { SetButton(button, false); });
    }

    void WorkPad() {
        const int number = random.Int(0, PadCount);
        if (random.Value() < 0.05f) return UnplugPad(driver, number);
        // PlugPad connects the pad if it is missing, so one pulled out above comes back the next
        // time its number is drawn.
        Hold(Pick(PlugPad(driver, number).buttons));
    }

    void WorkMouse() {
        Input::Get().PostMousePosition(AnyPoint());
        Input::Get().PostScroll({0, random.Range(-2, 2)});
        Hold(Pick(Input::Pointer().buttons));
    }

    void Swipe() {
        const int finger = random.Int(0, FingerCount);
        Input::Get().PostTouchBegin(finger, AnyPoint());
        // Both points are drawn here, when the lambdas are made, and not when they run, so the
        // order of random draws does not depend on when releases fall due.
        Later(MaxHoldFrames, [finger, to = AnyPoint()] { Input::Get().PostTouchMove(finger, to); });
        Later(MaxHoldFrames, [finger, at = AnyPoint()] { Input::Get().PostTouchEnd(finger, at); });
    }

public:
    void PressAControl() {
        const auto controls = World::FindAll<Selectable>();
        // With no control in the scene any point on the screen will do, which also spares Pick an
        // empty list.
        const Vec2 point = controls.empty() ? AnyPoint() : ScreenCenterOf(Pick(controls)->Object());
        SetPointer(point, true);
        // Lets go where it pressed, even if the control has moved since.
        Later(4, [point] { SetPointer(point, false); });
    }

    void TapKey(Key key) {
        const InputButton& button = Input::Keys()[key];
        SetButton(button, true);
        Later(1, [&button] { SetButton(button, false); });
    }

private:
    Driver& driver;
    RandomStream& random;
    int frame = 0;
    std::multimap<int, std::function<void()>> releases;
};

/// The main menu's home page, with its first button the topmost thing under the pointer.
bool AtHome() {
    if (Core::SceneRouter::IsLoading() || World::Find("Bootstrap")) return false;
    const SceneObject* campaign = World::Find("BtnCampaign");
    const Selectable* button = campaign ? campaign->Get<Selectable>() : nullptr;
    if (!button || !button->IsInteractable()) return false;
    const std::vector<Graphic*> hits = UiEvents::RaycastAll(ScreenCenterOf(*campaign));
    // A dialog or a fade lying over the button would be hit first, and the page would not count as
    // reached. The hit may be a child of the button, such as its caption.
    return !hits.empty() && hits.front()->Object().IsUnder(*campaign);
}

} // namespace

void Home(Driver& driver, Arguments& arguments) {
    constexpr int FramesBetweenTries = 12;
    RandomPlayer player(driver);
    const auto tryToLeave = [&] {
        // Acts on every twelfth call only and otherwise just looks, which gives the menu time to
        // answer the last try. Tick has to run on each call, or nothing would be released.
        if (player.Tick() % FramesBetweenTries != 0) return AtHome();
        // Backing out is what a lost player tries first; any control on screen may be the way on.
        if (driver.random.Value() < 0.5f) {
            player.TapKey(Key::Escape);
        } else {
            player.PressAControl();
        }
        return AtHome();
    };
    driver.WaitUntil(tryToLeave, arguments.Seconds(), "the way back to the home page");
    player.ReleaseUpTo(std::numeric_limits<int>::max());
    driver.Step();
}

void Monkey(Driver& driver, Arguments& arguments) {
    RandomPlayer player(driver);
    driver.Repeat(arguments.Seconds(), [&] { player.Act(); });
    player.ReleaseUpTo(std::numeric_limits<int>::max());
    driver.Step();
}

} // namespace Wexmoral::Drive::Commands
