/*
 * Commands that hold a script back until something is true, and that store or check preferences
 * and log text. The waits for objects, text and scenes share WaitFor, which reads a name and an
 * optional time limit and polls a condition through the driver. The expect commands do not wait:
 * they look once and throw a CommandError on a mismatch.
 */
#include "commands.h"
#include "engine/overlay/gui_overlay.h"
#include "engine/platform/preferences.h"
#include "engine/scene/world.h"
#include "engine/ui/label.h"

namespace Wexmoral::Drive::Commands {
namespace {

bool IsTextShown(const std::string& part) {
    // Matches any part of the text, case included: "Play" is found in "Player 1" but not in
    // "PLAY".
    const auto contains = [&](const std::string& text) { return text.find(part) != std::string::npos; };
    return std::ranges::any_of(World::FindAll<Label>(),
                               [&](Label* it) { return contains(it->text) && it->IsVisible(); }) ||
           std::ranges::any_of(World::FindAll<GuiOverlay>(), [&](GuiOverlay* it) {
               return it->Enabled() && std::ranges::any_of(it->Captions(), contains, &GuiOverlay::Caption::text);
           });
}

void WaitFor(Driver& driver, Arguments& arguments, std::string_view what, bool (*holds)(const std::string&)) {
    // Taken in a statement of its own because C++ does not fix the order in which call arguments
    // are evaluated, and the name must be read before the time limit.
    const std::string name = arguments.Word();
    driver.WaitUntil([&] { return holds(name); }, arguments.SecondsOr(Driver::DefaultTimeout),
                     fmt::format("{} '{}'", what, name));
}

int AnyInteger(Arguments& arguments) {
    return arguments.Integer(std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
}

} // namespace

void Wait(Driver& driver, Arguments& arguments) {
    driver.Wait(arguments.Seconds());
}

void Until(Driver& driver, Arguments& arguments) {
    WaitFor(driver, arguments, "the object", [](const std::string& name) { return World::Find(name) != nullptr; });
}

void UntilGone(Driver& driver, Arguments& arguments) {
    // A name that never existed counts as gone too.
    WaitFor(driver, arguments, "the end of", [](const std::string& name) { return World::Find(name) == nullptr; });
}

void UntilText(Driver& driver, Arguments& arguments) {
    WaitFor(driver, arguments, "the text", IsTextShown);
}

void UntilScene(Driver& driver, Arguments& arguments) {
    // Unlike the text wait, this needs the whole scene name.
    WaitFor(driver, arguments, "the scene", [](const std::string& name) { return World::Get().SceneName() == name; });
}

void Pref(Driver&, Arguments& arguments) {
    const std::string key = arguments.Word();
    const std::string type = arguments.OneOf({"int", "float", "string"});
    // The type is one of three words, so exactly one branch runs and the value is read once, in
    // the form that type needs.
    if (type == "int") Preferences::SetInt(key, AnyInteger(arguments));
    if (type == "float") Preferences::SetFloat(key, static_cast<float>(arguments.Number()));
    if (type == "string") Preferences::SetString(key, arguments.Word());
    Preferences::Save();
}

void ExpectPref(Driver&, Arguments& arguments) {
    // Floats need only be close: with 0.5 stored, 0.504 passes and 0.51 fails. Integers and
    // strings must be equal.
    constexpr float Tolerance = 0.005f;
    const std::string key = arguments.Word();
    const std::string type = arguments.OneOf({"int", "float", "string"});
    // Tested first, so that a missing key is reported as such and not as a wrong value.
    if (!Preferences::Has(key)) throw CommandError("nothing is stored under " + key);
    const auto require = [&](bool matches, const auto& stored) {
        // The message gives the stored value, since the script already shows the expected one.
        if (!matches) throw CommandError(fmt::format("{} is {}", key, stored));
    };
    if (type == "int") require(Preferences::GetInt(key) == AnyInteger(arguments), Preferences::GetInt(key));
    if (type == "float")
        require(std::abs(Preferences::GetFloat(key) - arguments.Number()) < Tolerance, Preferences::GetFloat(key));
    if (type == "string") require(Preferences::GetString(key) == arguments.Word(), Preferences::GetString(key));
}

void Restart(Driver& driver, Arguments&) {
    driver.Restart();
}

void AllowError(Driver& driver, Arguments& arguments) {
    driver.AllowError(arguments.Word());
}

void ExpectLog(Driver& driver, Arguments& arguments) {
    const std::string text = arguments.Word();
    if (!driver.Logged(text)) throw CommandError("nothing logged since the start contains '" + text + "'");
}

} // namespace Wexmoral::Drive::Commands
