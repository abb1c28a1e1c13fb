/*
 * Carries out the script commands that stand for a player's input, and those that change the
 * window's focus or size. Each reads its arguments, posts the event or sets the state, and then
 * steps the driver, directly or through Work or ClickAt, so that the next command finds the game
 * already reacting. Whatever cannot be resolved, such as a control, an object or a pad that is not
 * there, throws CommandError.
 */
#include "app/game.h"
#include "commands.h"
#include "engine/base/strings.h"
#include "engine/input/input.h"
#include "engine/overlay/gui_overlay.h"
#include "engine/platform/application.h"
#include "engine/scene/world.h"
#include "hands.h"

namespace Wexmoral::Drive::Commands {
namespace {

constexpr int MaxDeviceNumber = 99;

/// By its name ("buttonSouth", "dpad/up"), a short form of it ("south", "up") or its label ("cross").
const InputButton& FindControl(const InputDevice& device, const std::string& name) {
    // For "up" it tries "up", "buttonup", "dpad/up" and "upArrow" in that order, so one short word
    // serves a pad and a keyboard. Printed labels come last, and yield to any spelling found here.
    for (const std::string& spelling : {name, "button" + name, "dpad/" + name, name + "Arrow"}) {
        if (const InputButton* button = device.Find(spelling)) return *button;
    }
    for (const InputButton& button : device.buttons) {
        if (EqualsIgnoreCase(button.displayName, name)) return button;
    }
    throw CommandError("there is no control named '" + name + "'");
}

GamepadLabels PrintedLabels(Arguments& arguments) {
    const std::string family = arguments.OneOf({"xbox", "playstation", "nintendo"});
    if (family == "playstation") return GamepadLabels::PlayStation;
    return family == "nintendo" ? GamepadLabels::Nintendo : GamepadLabels::Xbox;
}

void Work(Driver& driver, const InputButton& button, std::string_view action) {
    // Tap steps the driver itself, once down and once up, so it must not reach the step below.
    if (action == "tap") return Tap(driver, button);
    SetButton(button, action == "down");
    driver.Step();
}

} // namespace

void PressKey(Driver& driver, Arguments& arguments) {
    const std::string action = arguments.OneOf({"down", "up", "tap"});
    Work(driver, FindControl(Input::Keys(), arguments.Word()), action);
}

void Click(Driver& driver, Arguments& arguments) {
    // Two arguments left are read as a point, so a name has to be a single argument.
    if (arguments.Remaining() == 2) return ClickAt(driver, arguments.Point());
    const std::string name = arguments.Word();
    // Only the first slash splits: "Menu/Row/Icon" asks Menu for its child "Row/Icon". Without a
    // slash, substr takes the whole name.
    const std::size_t slash = name.find('/');
    const SceneObject* object = World::Find(name.substr(0, slash));
    if (object && slash != std::string::npos) object = object->FindChild(name.substr(slash + 1));
    // An inactive object is not clicked, but its name still gets a chance among the captions
    // below.
    if (object && object->ActiveInHierarchy()) return ClickAt(driver, ScreenCenterOf(*object));

    // The overlay's widgets are no objects, and go by their captions.
    for (const GuiOverlay* overlay : World::FindAll<GuiOverlay>()) {
        for (const GuiOverlay::Caption& caption : overlay->Captions()) {
            if (caption.text == name) return ClickAt(driver, caption.screenRect.Center());
        }
    }
    throw CommandError("no active object is named '" + name + "'");
}

void Pad(Driver& driver, Arguments& arguments) {
    const int number = arguments.Integer(0, MaxDeviceNumber);
    const std::string action = arguments.OneOf({"plug", "unplug", "down", "up", "tap"});
    if (action == "plug") {
        // The labels count only for a pad not yet plugged in; PlugPad leaves a connected one as it
        // is.
        PlugPad(driver, number, arguments.Remaining() > 0 ? PrintedLabels(arguments) : GamepadLabels::Xbox);
    } else if (!driver.pads.contains(number)) {
        throw CommandError("that pad is not plugged in");
    } else if (action == "unplug") {
        UnplugPad(driver, number);
    } else {
        // The pad is known to be there, so PlugPad merely looks it up. Work does the stepping,
        // hence the return.
        return Work(driver, FindControl(PlugPad(driver, number), arguments.Word()), action);
    }
    driver.Step();
}

void TouchScreen(Driver& driver, Arguments& arguments) {
    const int finger = arguments.Integer(0, MaxDeviceNumber);
    const std::string action = arguments.OneOf({"down", "move", "up"});
    // Read for every action, so that "up" needs a point as well.
    const Vec2 position = arguments.Point();
    if (action == "down") Input::Get().PostTouchBegin(finger, position);
    if (action == "move") Input::Get().PostTouchMove(finger, position);
    if (action == "up") Input::Get().PostTouchEnd(finger, position);
    driver.Step();
}

void Focus(Driver& driver, Arguments& arguments) {
    Application::Get().SetFocus(arguments.OneOf({"on", "off"}) == "on");
    driver.Step();
}

void Resize(Driver& driver, Arguments& arguments) {
    const std::optional<Resolution> size = App::ParseSize(arguments.Word());
    if (!size) throw CommandError("expected a size such as 1280x720");
    Screen::Get().size = *size;
    driver.Step();
}

} // namespace Wexmoral::Drive::Commands
