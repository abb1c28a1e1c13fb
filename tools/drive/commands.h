/*
 * Declares the script's commands, all of one shape: each gets the driver that runs the game and
 * the rest of its line. A command takes its words from the front of Arguments, which throws
 * CommandError for a missing or malformed one. What must outlast a command, such as glow ratios or
 * plugged pads, is kept in the Driver.
 */
#pragma once

#include "driver.h"

/// The words of a script. docs/driver.md describes them, and main.cpp lists them.
namespace Wexmoral::Drive::Commands {

// Waiting and checking
void Wait(Driver& driver, Arguments& arguments);
void Until(Driver& driver, Arguments& arguments);
void UntilGone(Driver& driver, Arguments& arguments);
void UntilText(Driver& driver, Arguments& arguments);
void UntilScene(Driver& driver, Arguments& arguments);
void Pref(Driver& driver, Arguments& arguments);
void ExpectPref(Driver& driver, Arguments& arguments);
void AllowError(Driver& driver, Arguments& arguments);
void ExpectLog(Driver& driver, Arguments& arguments);
void Restart(Driver& driver, Arguments& arguments);

// Input
void PressKey(Driver& driver, Arguments& arguments);
void Click(Driver& driver, Arguments& arguments);
void Pad(Driver& driver, Arguments& arguments);
void TouchScreen(Driver& driver, Arguments& arguments);
void Focus(Driver& driver, Arguments& arguments);
void Resize(Driver& driver, Arguments& arguments);
void Monkey(Driver& driver, Arguments& arguments);
void Home(Driver& driver, Arguments& arguments);
// Takes the longest time in seconds, then optionally the number of levels to win and the tries
// allowed for each. The tries can only be given after a level count.
void Autoplay(Driver& driver, Arguments& arguments);

// Matches
void Versus(Driver& driver, Arguments& arguments);
void VersusMixed(Driver& driver, Arguments& arguments);
void VersusDefaults(Driver& driver, Arguments& arguments);
void Brawl(Driver& driver, Arguments& arguments);

// The campaign
void Level(Driver& driver, Arguments& arguments);
// Takes "player" or "enemies", and throws unless a level is being played.
void Defeat(Driver& driver, Arguments& arguments);
// Takes how many levels to win in a row, each begun from its start gate.
void Win(Driver& driver, Arguments& arguments);

// Looking and listening
void Record(Driver& driver, Arguments& arguments);
void Screenshot(Driver& driver, Arguments& arguments);
void Look(Driver& driver, Arguments& arguments);
void Tree(Driver& driver, Arguments& arguments);
void Texts(Driver& driver, Arguments& arguments);
void Stats(Driver& driver, Arguments& arguments);
// Takes no words. It needs a campaign player in the arena and adds to the ratios that ExpectGlow
// checks.
void Glow(Driver& driver, Arguments& arguments);
// Takes the least allowed ratio, then the least allowed median.
void ExpectGlow(Driver& driver, Arguments& arguments);

// The platform
void PretendWindows(Driver& driver, Arguments& arguments);

// Measuring
void Profile(Driver& driver, Arguments& arguments);
void Memory(Driver& driver, Arguments& arguments);

} // namespace Wexmoral::Drive::Commands
