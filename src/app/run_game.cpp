#include <random>

#include <CLI/CLI.hpp>

#include "app/game.h"
#include "app/scenes/scenes.h"
#include "engine/content/content.h"
#include "engine/engine.h"
#include "engine/platform/application.h"
#include "engine/platform/screen.h"
#include "engine/platform/system.h"
#include "engine/platform/window.h"
#include "engine/render/sprite.h"

namespace Wexmoral::App {
namespace {

constexpr Resolution DefaultWindowSize{1600, 900};
/// How many copies of the game on one data folder keep a log each there; any more log only to standard error.
constexpr int LogFilesPerFolder = 4;

/// A desktop cannot vibrate, so with --phone the log tells what a phone would play.
class LoggedHaptics final : public HapticsBridge {
public:
    static constexpr int ModernApiLevel = 30;

    int ApiLevel() override { return ModernApiLevel; }
    void Perform(int effect) override { Log::Info("[Haptics] Effect {}.", effect); }
};

void SetWindowIcon(Window& window) {
    try {
        window.SetIcon(*Sprite::Load(WindowIcon)->texture);
    } catch (const ContentError&) {
        // The start-up reports damaged content; the window does without its icon.
    }
}

/// In the data folder, where a player who was told of a failure can find it.
void KeepLog(const std::string& dataFolder) {
    if (dataFolder.empty()) return;
    std::error_code ignored;
    std::filesystem::create_directories(ToPath(dataFolder), ignored);
    // Another copy of the game on this folder keeps its log in the first name; this one takes the next.
    for (int copy = 1; copy <= LogFilesPerFolder; ++copy) {
        const std::string name =
            copy == 1 ? fmt::format("{}.log", ProductName) : fmt::format("{}-{}.log", ProductName, copy);
        const std::string file = ToUtf8(ToPath(dataFolder) / ToPath(name));
        switch (Log::KeepInFile(file)) {
            case Log::FileKept::Yes: return;
            case Log::FileKept::HeldElsewhere: continue;
            case Log::FileKept::Unwritable:
                Log::Warning("[Log] Cannot write {}; the log goes only to the standard error output.", file);
                return;
        }
    }
    Log::Warning("[Log] Other copies of the game keep their logs in {}; this one logs only to the standard error.",
                 dataFolder);
}

void Play(std::optional<Resolution> phoneSize, std::string dataFolder, const Core::BuildSwitches& switches) {
    if (dataFolder.empty()) dataFolder = System::UserDataFolder(CompanyName, ProductName);
    if (dataFolder.empty())
        Log::Warning("[Preferences] There is no data folder; settings and progress will not be kept.");
    KeepLog(dataFolder);

    // The engine comes first, so that the splash's pictures are read while the window opens. The window outlives it
    // all the same, as drawing needs.
    std::optional<Window> window;
    const Resolution size = phoneSize.value_or(DefaultWindowSize);
    Engine engine({.contentFolder = ContentFolder(),
                   .dataFolder = dataFolder,
                   .screenSize = size,
                   .phone = phoneSize.has_value(),
                   .locale = System::Locale(),
                   .seed = std::random_device{}(),
                   .virtualClock = false});
    ReadSplashAhead();
    window.emplace(ProductName, size);
    Screen::Get().size = window->PixelSize();
    if (phoneSize) Application::Get().haptics = std::make_unique<LoggedHaptics>();
    SetWindowIcon(*window);
    StartGame(switches);
    window->Run(engine);
}

} // namespace

int RunGame(int argc, char** argv, const Core::BuildSwitches& switches) {
    CLI::App command("Quenbrisk: a neon arena shooter in which every fighter is a gun that moves by its own recoil.");
    command.set_version_flag("--version", fmt::format("{} {}", ProductName, Application::Version()));
    command.failure_message(CLI::FailureMessage::help);

    std::string dataFolder, phoneSize;
    command.add_option("--data-dir", dataFolder, "Keep settings and progress in this folder")->type_name("DIR");
    const CLI::Option* phone =
        command
            .add_option("--phone", phoneSize, "Play the phone game in a portrait window, with the mouse as a finger")
            ->type_name("[WxH]")
            ->expected(0, 1)
            ->check([](const std::string& size) {
                return size.empty() || ParseSize(size) ? "" : "not a size such as 390x844";
            });
    CLI11_PARSE(command, argc, argv);

    try {
        Play(*phone ? std::optional(ParseSize(phoneSize).value_or(DefaultPhoneSize)) : std::nullopt, dataFolder,
             switches);
        return EXIT_SUCCESS;
    } catch (const std::exception& error) {
        Window::ShowFatalError(ProductName, error.what());
        return EXIT_FAILURE;
    }
}

} // namespace Wexmoral::App
