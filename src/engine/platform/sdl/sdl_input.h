#pragma once

#include <map>

#include <SDL.h>

#include "engine/math/vec2.h"

namespace Wexmoral {

/// Hands SDL's input events to the engine. On the phone stand-in the mouse is a finger.
class SdlInput {
public:
    explicit SdlInput(SDL_Window& source);
    ~SdlInput();

    void Handle(const SDL_Event& event);

private:
    struct OpenPad {
        SDL_GameController* controller;
        int deviceId;
    };

    Vec2 ToScreen(int windowX, int windowY) const;
    void HandleMouseButton(const SDL_MouseButtonEvent& event);
    void HandleFinger(const SDL_TouchFingerEvent& event);
    void Plug(int deviceIndex);
    void Unplug(SDL_JoystickID instance);
    int DeviceIdOf(SDL_JoystickID instance) const;

    SDL_Window& window;
    std::map<SDL_JoystickID, OpenPad> pads;
};

} // namespace Wexmoral
