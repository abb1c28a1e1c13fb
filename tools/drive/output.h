#pragma once

#include <memory>

#include <nlohmann/json.hpp>

#include "engine/render/texture.h"

/// What the commands that look at the game hand back.
namespace Wexmoral::Drive {

using Json = nlohmann::ordered_json;

/// Draws the current frame.
std::shared_ptr<Texture> DrawFrame();
/// Prints the JSON on one line of standard output.
void PrintLine(const Json& json);

} // namespace Wexmoral::Drive
