/*
 * Runs a script of game commands, one a line, and reports success or the first failure through the
 * exit code. Main turns the command line into engine options and build switches, makes the Driver
 * from them, and hands it to RunScript with a file or standard input. RunScript feeds each line to
 * RunLine, which looks the first word up in CommandTable and calls the function with the words
 * that remain. An exception from any command ends the run.
 */
#include <fstream>
#include <iostream>

#include <CLI/CLI.hpp>

#include "app/game.h"
#include "app/internal_switches.h"
#include "commands.h"
#include "core/startup/product_identity.h"
#include "engine/platform/files.h"
#include "engine/platform/temporary_folder.h"

namespace Wexmoral::Drive {
namespace {

// The script's vocabulary. A function takes its own arguments off the line and throws when they do
// not suit; words it leaves over are an error in RunLine.
const std::map<std::string, void (*)(Driver&, Arguments&)> CommandTable = {
    {"brawl", Commands::Brawl},
    {"allow-error", Commands::AllowError},
    {"autoplay", Commands::Autoplay},
    {"click", Commands::Click},
    {"defeat", Commands::Defeat},
    {"expect-glow", Commands::ExpectGlow},
    {"expect-log", Commands::ExpectLog},
    {"expect-pref", Commands::ExpectPref},
    {"focus", Commands::Focus},
    {"glow", Commands::Glow},
    {"home", Commands::Home},
    {"key", Commands::PressKey},
    {"level", Commands::Level},
    {"look", Commands::Look},
    {"memory", Commands::Memory},
    {"monkey", Commands::Monkey},
    {"pad", Commands::Pad},
    {"pref", Commands::Pref},
    {"profile", Commands::Profile},
    {"record", Commands::Record},
    {"resize", Commands::Resize},
    {"restart", Commands::Restart},
    {"screenshot", Commands::Screenshot},
    {"stats", Commands::Stats},
    {"texts", Commands::Texts},
    {"touch", Commands::TouchScreen},
    {"tree", Commands::Tree},
    {"until", Commands::Until},
    {"until-gone", Commands::UntilGone},
    {"until-scene", Commands::UntilScene},
    {"until-text", Commands::UntilText},
    {"versus", Commands::Versus},
    {"versus-defaults", Commands::VersusDefaults},
    {"versus-mixed", Commands::VersusMixed},
    {"wait", Commands::Wait},
    {"windows", Commands::PretendWindows},
    {"win", Commands::Win},
};

void RunLine(Driver& driver, const std::string& line) {
    Arguments arguments(line);
    // A line without words does nothing and does not start the game, though it still counts
    // towards the line number.
    if (arguments.Remaining() == 0) return;
    const auto command = CommandTable.find(arguments.Word());
    if (command == CommandTable.end()) throw CommandError("there is no such command");
    // These two leave the game unstarted, so a script that opens with them has them done before
    // the game comes up. The first other command starts it.
    if (command->first != "pref" && command->first != "allow-error") driver.EnsureStarted();
    command->second(driver, arguments);
    // Checked after the command has run, since only the command knows how many words it takes. Its
    // effects have happened by the time this throws.
    if (arguments.Remaining() > 0) throw CommandError("there are too many arguments");
}

int RunScript(Driver& driver, std::istream& script) {
    std::string line;
    int number = 0;
    try {
        for (++number; std::getline(script, line); ++number) RunLine(driver, line);
        driver.Finish();
        return EXIT_SUCCESS;
    } catch (const std::exception& error) {
        fmt::print(stderr, "line {}: {}: {}\n", number, line, error.what());
        return EXIT_FAILURE;
    }
}

int Main(int argc, char** argv) {
    EngineOptions options{.contentFolder = App::ContentFolder()};
    std::string size, scriptPath, looksFolder;
    bool internal = false, recordLooks = false;
    // Filled by the options below and copied over the chosen switches later, because only after
    // parsing is it known whether --internal was given.
    Core::BuildSwitches servers;

    CLI::App command("Plays Quenbrisk from a script, with no window. See docs/driver.md.");
    command.failure_message(CLI::FailureMessage::help);
    command.add_flag("--phone", options.phone, "Play the phone game");
    // The check turns a malformed size away during parsing, so the fallback further down never
    // hides a typing mistake.
    command.add_option("--size", size, "The screen's size in pixels")
        ->type_name("WxH")
        ->check([](const std::string& text) { return App::ParseSize(text) ? "" : "not a size such as 1280x720"; });
    command.add_flag("--internal", internal, "Use the switches of quenbrisk-internal");
    command.add_option("--diagnostics-host", servers.diagnosticsHost, "The diagnostics server, as host[:port]");
    command.add_option("--update-host", servers.updateHost, "The update channel's server, as host[:port]");
    command.add_option("--trusted-certificates", servers.trustedCertificatesFile,
                       "A PEM file of the certificates to trust instead of the system's");
    command.add_option("--update-key", servers.updatePublicKey, "The key releases are signed under, in hexadecimal");
    command.add_option("--seed", options.seed, "The seed of all randomness");
    command.add_option("--data-dir", options.dataFolder, "Keep the preferences here, not in a temporary folder");
    command.add_option("--package-dir", options.packageFolder, "Where the files shipped with the game lie")
        ->check(CLI::ExistingDirectory);
    command.add_option("--looks", looksFolder, "The folder of the reference pictures that `look` compares with");
    command.add_flag("--record-looks", recordLooks, "Have `look` write its reference pictures instead");
    command.add_option("script", scriptPath, "One command a line; standard input without it")->check(CLI::ExistingFile);
    // The macro returns from Main by itself on a bad option or a request for help. Until it has
    // run, the variables bound above hold only their defaults.
    CLI11_PARSE(command, argc, argv);

    // Declared ahead of the driver and so destroyed after it: the folder object lasts for as long
    // as the driver may use the data in it.
    std::optional<TemporaryFolder> temporary;
    if (options.dataFolder.empty()) {
        // Laid out as on Windows, below the company's and the product's folders, for the fresh start's checks.
        const std::filesystem::path data = ToPath(temporary.emplace().Path()) / Core::CompanyName / Core::ProductName;
        std::filesystem::create_directories(data);
        options.dataFolder = ToUtf8(data);
    }
    // A size given on the command line wins, then the phone's default under --phone, then the one
    // EngineOptions came with.
    options.screenSize = App::ParseSize(size).value_or(options.phone ? App::DefaultPhoneSize : options.screenSize);
    Log::SetConsoleLevel(LogLevel::Warning);

    Core::BuildSwitches switches = internal ? App::InternalSwitches : Core::BuildSwitches{};
    // All four are copied whether given or not, so with --internal they still come from the
    // command line or their defaults, never from InternalSwitches.
    switches.diagnosticsHost = servers.diagnosticsHost;
    switches.updateHost = servers.updateHost;
    switches.trustedCertificatesFile = servers.trustedCertificatesFile;
    switches.updatePublicKey = servers.updatePublicKey;
    Driver driver(options, switches);
    driver.looksFolder = ToPath(looksFolder);
    driver.recordingLooks = recordLooks;
    // With no path the file simply fails to open, and standard input is read in its place.
    std::ifstream file(scriptPath);
    return RunScript(driver, scriptPath.empty() ? std::cin : file);
}

} // namespace
} // namespace Wexmoral::Drive

int main(int argc, char** argv) {
    return Wexmoral::Drive::Main(argc, argv);
}
