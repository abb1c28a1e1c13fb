#include "engine/platform/window.h"

#include <cstdio>

#include <epoxy/gl.h>

#include "engine/engine.h"
#include "engine/platform/application.h"
#include "engine/platform/frame_pacer.h"
#include "engine/platform/sdl/sdl_input.h"
#include "engine/render/renderer.h"

namespace Wexmoral {
namespace {

/// A new window leaves room for its title bar.
constexpr float MaxDesktopShare = 0.92f;
constexpr int MinWindowSide = 240;
constexpr double MinimizedFrameRate = 30;
/// The display's sync paces the default rate. This much above it, the pacer acts only where that sync does not work.
constexpr double SyncHeadroom = 1.05;

struct GlVersion {
    SDL_GLprofile profile;
    int major, minor;
};
constexpr GlVersion GlVersions[] = {{SDL_GL_CONTEXT_PROFILE_CORE, 3, 3}, {SDL_GL_CONTEXT_PROFILE_ES, 3, 0}};

void StartVideo() {
    SDL_SetHint(SDL_HINT_WINDOWS_DPI_SCALING, "1");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
        throw WindowError(std::string("There is no display: ") + SDL_GetError());
}

/// SDL falls back to drivers that show nothing, which would leave a player staring at a silent terminal.
bool FellBackToNoDisplay() {
    const std::string_view driver = SDL_GetCurrentVideoDriver();
    return (driver == "offscreen" || driver == "dummy") && !SDL_GetHint(SDL_HINT_VIDEODRIVER);
}

Resolution FitDesktop(Resolution size) {
    SDL_Rect desktop;
    if (SDL_GetDisplayUsableBounds(0, &desktop) != 0) return size;
    const float scale =
        std::min({1.0f, MaxDesktopShare * desktop.w / size.width, MaxDesktopShare * desktop.h / size.height});
    return {RoundToInt(size.width * scale), RoundToInt(size.height * scale)};
}

} // namespace

void Window::Closer::operator()(SDL_Window* closing) const {
    SDL_DestroyWindow(closing);
}

Window::Window(const std::string& title, Resolution size) {
    StartVideo();
    if (FellBackToNoDisplay()) throw WindowError("There is no display to open a window on.");
    Open(title, FitDesktop(size), SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    SDL_SetWindowMinimumSize(window.get(), MinWindowSide, MinWindowSide);
}

Window::Window(Offscreen) {
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    StartVideo();
    Open({}, {16, 16}, SDL_WINDOW_HIDDEN);
}

Window::~Window() {
    SDL_GL_DeleteContext(context);
    window.reset();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void Window::Open(const std::string& title, Resolution size, unsigned flags) {
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    for (const GlVersion& version : GlVersions) {
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, version.profile);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, version.major);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, version.minor);
        window.reset(SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.width,
                                      size.height, flags | SDL_WINDOW_OPENGL));
        context = window ? SDL_GL_CreateContext(window.get()) : nullptr;
        if (context) return;
    }
    throw WindowError(std::string("The game needs OpenGL 3.3 or OpenGL ES 3.0: ") + SDL_GetError());
}

void Window::EnsureOffscreenContext() {
    // Never destroyed: an engine in another static may still need it while the process winds down.
    [[maybe_unused]] static const Window* volatile const offscreen = new Window(Offscreen{});
}

void Window::ShowFatalError(const std::string& title, const std::string& message) {
    std::fprintf(stderr, "%s: %s\n", title.c_str(), message.c_str());
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title.c_str(), message.c_str(), nullptr);
}

void Window::SetIcon(const Texture& icon) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, icon.Width(), icon.Height(), 32, SDL_PIXELFORMAT_RGBA32);
    if (!surface) return;
    // Pixel by pixel, as a white icon keeps its coverage alone.
    auto* out = static_cast<Pixel*>(surface->pixels);
    for (int y = icon.Height() - 1; y >= 0; --y) {
        for (int x = 0; x < icon.Width(); ++x) *out++ = icon.At(x, y);
    }
    SDL_SetWindowIcon(window.get(), surface);
    SDL_FreeSurface(surface);
}

Resolution Window::PixelSize() const {
    Resolution size;
    SDL_GL_GetDrawableSize(window.get(), &size.width, &size.height);
    return {std::max(size.width, 1), std::max(size.height, 1)};
}

void Window::ReadDisplay() const {
    Screen::Display& display = Screen::Get().display;
    const int index = std::max(0, SDL_GetWindowDisplayIndex(window.get()));
    SDL_DisplayMode mode;
    if (SDL_GetDesktopDisplayMode(index, &mode) == 0) display.native = {mode.w, mode.h};
    if (SDL_GetCurrentDisplayMode(index, &mode) == 0 && mode.refresh_rate > 0) display.refreshRate = mode.refresh_rate;
    display.resolutions.clear();
    for (int i = 0; SDL_GetDisplayMode(index, i, &mode) == 0; ++i) display.resolutions.push_back({mode.w, mode.h});
}

void Window::ChangeMode(Resolution size, DisplayMode mode) {
    SDL_SetWindowFullscreen(window.get(), 0);
    if (mode == DisplayMode::Windowed) {
        int width = 1;
        SDL_GetWindowSize(window.get(), &width, nullptr);
        const float pointsPerPixel = static_cast<float>(width) / PixelSize().width;
        const int centered = SDL_WINDOWPOS_CENTERED_DISPLAY(std::max(0, SDL_GetWindowDisplayIndex(window.get())));
        SDL_RestoreWindow(window.get());
        SDL_SetWindowSize(window.get(), RoundToInt(size.width * pointsPerPixel),
                          RoundToInt(size.height * pointsPerPixel));
        SDL_SetWindowPosition(window.get(), centered, centered);
    } else {
        const SDL_DisplayMode wanted{.w = size.width, .h = size.height};
        const bool exclusive = mode == DisplayMode::ExclusiveFullScreen &&
                               SDL_SetWindowDisplayMode(window.get(), &wanted) == 0 &&
                               SDL_SetWindowFullscreen(window.get(), SDL_WINDOW_FULLSCREEN) == 0;
        if (!exclusive) SDL_SetWindowFullscreen(window.get(), SDL_WINDOW_FULLSCREEN_DESKTOP);
    }
    ReadDisplay();
}

void Window::HandleWindowEvent(int event) {
    Application& application = Application::Get();
    switch (event) {
        case SDL_WINDOWEVENT_FOCUS_GAINED: return application.SetFocus(true);
        case SDL_WINDOWEVENT_FOCUS_LOST: return application.SetFocus(false);
        case SDL_WINDOWEVENT_DISPLAY_CHANGED: return ReadDisplay();
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED: {
            const bool hidden = event == SDL_WINDOWEVENT_MINIMIZED;
            if (std::exchange(minimized, hidden) != hidden) application.pauseChanged.Emit(hidden);
            return;
        }
        default: return;
    }
}

void Window::PumpEvents(SdlInput& input) {
    for (SDL_Event event; SDL_PollEvent(&event);) {
        switch (event.type) {
            case SDL_QUIT: Application::Quit(); break;
            case SDL_APP_LOWMEMORY: Application::Get().lowMemory.Emit(); break;
            case SDL_DISPLAYEVENT: ReadDisplay(); break;
            case SDL_WINDOWEVENT: HandleWindowEvent(event.window.event); break;
            default: input.Handle(event);
        }
    }
    // A full-screen picture keeps the size that the player chose, and is stretched to the display.
    if (Screen::Mode() == DisplayMode::Windowed) Screen::Get().size = PixelSize();
}

void Window::Run(Engine& engine) {
    SdlInput input(*window);
    FramePacer pacer;
    std::optional<bool> synced;
    bool shownPicture = false;
    ReadDisplay();
    Screen::Get().changeWindow = [this](Resolution size, DisplayMode mode) { ChangeMode(size, mode); };

    while (!Application::Get().quitRequested) {
        const bool followsDisplay = Screen::TargetFrameRate() <= 0;
        if (std::exchange(synced, followsDisplay) != followsDisplay) SDL_GL_SetSwapInterval(followsDisplay);
        const double rate =
            followsDisplay ? Screen::CurrentDisplay().refreshRate * SyncHeadroom : Screen::TargetFrameRate();
        const double seconds = pacer.AwaitFrame(minimized ? MinimizedFrameRate : rate);

        PumpEvents(input);
        engine.Frame(seconds);
        if (minimized) continue;
        Renderer::Get().DrawToWindow(PixelSize());
        SDL_GL_SwapWindow(window.get());
        if (!std::exchange(shownPicture, true)) Log::Info("[Window] The first picture is shown.");
    }
    Screen::Get().changeWindow = {};
}

} // namespace Wexmoral
