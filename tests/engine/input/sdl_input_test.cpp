/*
 * Feeds events to an SdlInput and checks what the engine's Input reports once frames have run. Pad
 * events come from a virtual joystick through SDL's own queue, which Pump drains. Key and mouse
 * events are built by hand and go straight to the handler through Send.
 */
#include "engine/platform/sdl/sdl_input.h"

#include "engine/input/input.h"
#include "engine/platform/window.h"
#include "support/engine_test.h"

namespace Wexmoral {
namespace {

/// Real SDL events, from a window of half the screen's size, as on a dense display.
class SdlInputTest : public EngineTest {
protected:
    SdlInputTest() {
        Window::EnsureOffscreenContext();
        // The window is hidden and has no focus, and without this hint SDL drops joystick input
        // then.
        SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
        window = SDL_CreateWindow("", 0, 0, Screen::Width() / 2, Screen::Height() / 2, SDL_WINDOW_HIDDEN);
        input.emplace(*window);
    }
    ~SdlInputTest() override {
        // The input was built on the window, so it goes first; as a member it would otherwise
        // outlive it.
        input.reset();
        SDL_DestroyWindow(window);
    }

    void Pump() {
        for (SDL_Event event; SDL_PollEvent(&event);) input->Handle(event);
        RunFrames();
    }
    void Send(const SDL_Event& event) {
        input->Handle(event);
        RunFrames();
    }
    int AttachPad() {
        const int index = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                                    SDL_CONTROLLER_BUTTON_MAX, 0);
        Pump();
        return index;
    }

    SDL_Window* window;
    std::optional<SdlInput> input;
};

TEST_F(SdlInputTest, APadWorksOncePluggedInAndComesBackAsItself) {
    const int index = AttachPad();
    ASSERT_FALSE(Input::Gamepads().empty());
    // The same reference is read after unplugging and plugging in again, so the pad must come back
    // in the same object.
    const Gamepad& pad = *Input::Gamepads().back();
    SDL_Joystick* joystick = SDL_JoystickFromInstanceID(SDL_JoystickGetDeviceInstanceID(index));
    SDL_JoystickSetVirtualButton(joystick, SDL_CONTROLLER_BUTTON_A, SDL_PRESSED);
    SDL_JoystickSetVirtualAxis(joystick, SDL_CONTROLLER_AXIS_LEFTY, SDL_JOYSTICK_AXIS_MIN);
    Pump();
    EXPECT_TRUE(pad[PadButton::South].pressed);
    // SDL's stick axes point down, so the minimum of the Y axis is fully up, which is +1 here.
    EXPECT_EQ(pad.LeftStick(), (Vec2{0, 1}));

    SDL_JoystickDetachVirtual(index);
    Pump();
    EXPECT_FALSE(pad.connected);
    EXPECT_FALSE(pad.AnyHeld());

    AttachPad();
    EXPECT_TRUE(pad.connected);
}

TEST_F(SdlInputTest, KeysDoNotRepeatAndBackIsEscape) {
    const auto key = [](SDL_Scancode code, Uint8 repeat) {
        return SDL_Event{.key = {.type = SDL_KEYDOWN, .state = SDL_PRESSED, .repeat = repeat, .keysym = {code}}};
    };
    Send(key(SDL_SCANCODE_SPACE, 1));
    EXPECT_FALSE(Input::Pressed(Key::Space));
    Send(key(SDL_SCANCODE_AC_BACK, 0));
    EXPECT_TRUE(Input::Pressed(Key::Escape));
}

TEST_F(SdlInputTest, TheMouseArrivesInScreenPixelsAndIsAFingerOnThePhone) {
    const SDL_Event click{
        .button = {.type = SDL_MOUSEBUTTONDOWN, .button = SDL_BUTTON_LEFT, .state = SDL_PRESSED, .x = 100, .y = 40}};
    // The window has half the screen's size, so the centre of its pixel (100, 40) is at (100.5 *
    // 2, 40.5 * 2) = (201, 81), counted from the top; the engine counts y from the bottom.
    const Vec2 point{201, 1080 - 81};
    Send(click);
    EXPECT_TRUE(Input::Pointer()[MouseButton::Left].pressed);
    EXPECT_VEC_NEAR(Input::Pointer().position, point, 0.01f);

    options.phone = true;
    RestartEngine();
    Send(click);
    EXPECT_FALSE(Input::Pointer().AnyHeld());
    EXPECT_TRUE(Input::Fingers().touches[0].press->pressed);
    EXPECT_VEC_NEAR(Input::Fingers().touches[0].position, point, 0.01f);
}

} // namespace
} // namespace Wexmoral
