#pragma once

#include <string>

#include <nlohmann/json_fwd.hpp>

#include "engine/scene/scene_object.h"

namespace Wexmoral::TwoD {

/// Builds the map piece that a JSON object describes (docs/map_pieces.md), art included, as a child of `parent`.
/// Its mechanic sleeps until `SetMapActive`.
///
/// A missing, unknown or malformed field throws std::invalid_argument and leaves nothing behind. The message names the
/// field, after `path`: "pieces[2].radius must be a number above 0".
SceneObject& BuildPiece(const nlohmann::json& description, SceneObject& parent, const std::string& path = "piece");

} // namespace Wexmoral::TwoD
