#pragma once

#include <memory>
#include <stdexcept>
#include <string>

#include "engine/platform/screen.h"

struct SDL_Window;

namespace Wexmoral {

class Engine;
class Texture;

/// There is no display, or no OpenGL that the game can use. The message is meant for the player.
struct WindowError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

/// The game's window and its OpenGL context. Make it before the engine, which must go first.
class Window {
public:
    /// Shrinks `size` to fit the desktop. Throws WindowError.
    Window(const std::string& title, Resolution size);
    ~Window();

    /// Makes an OpenGL context that needs no display, once, for the rest of the process. Throws WindowError.
    static void EnsureOffscreenContext();
    /// Tells the player on standard error and, where there is a display, in a box.
    static void ShowFatalError(const std::string& title, const std::string& message);

    void SetIcon(const Texture& icon);
    Resolution PixelSize() const;

    /// Runs and draws frames until the game quits.
    void Run(Engine& engine);

private:
    struct Offscreen {};
    struct Closer {
        void operator()(SDL_Window* closing) const;
    };

    explicit Window(Offscreen);
    void Open(const std::string& title, Resolution size, unsigned flags);
    void ReadDisplay() const;
    void ChangeMode(Resolution size, DisplayMode mode);
    void PumpEvents(class SdlInput& input);
    void HandleWindowEvent(int event);

    std::unique_ptr<SDL_Window, Closer> window;
    void* context = nullptr;
    bool minimized = false;
};

} // namespace Wexmoral
