#pragma once

#include <string>
#include <unordered_set>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/render/shader_uses.h"
#include "engine/scene/scene_object.h"

namespace Wexmoral {
class FieldReader;
} // namespace Wexmoral

namespace Wexmoral::TwoD {

/// What the pieces of one map may build in all. Each piece is bounded on its own, by the ranges of its fields; this
/// bounds how many a file may ask for, however they are nested. Every scene object counts as a part. A piece that
/// builds objects only once it wakes, as a barrier builds each dash of its outline, reserves them when it is read.
class PieceBudget {
public:
    /// Some eighty times what the busiest map that the game ships builds.
    static constexpr std::size_t MapParts = 10000;

    explicit PieceBudget(std::size_t parts = MapParts) : limit(parts) {}

    /// Counts the parts that a piece will build when it first wakes.
    void Reserve(std::size_t parts) { spent += parts; }
    /// Counts the objects at and under `piece`, but not those of the pieces inside it that were charged before. Past
    /// the budget, throws std::invalid_argument that names the piece by the path of its fields.
    void Charge(const SceneObject& piece, const FieldReader& fields);

    std::size_t Spent() const { return spent; }

private:
    std::size_t CountUncharged(const SceneObject& object) const;

    std::size_t limit;
    std::size_t spent = 0;
    std::unordered_set<const SceneObject*> charged;
};

/// Builds the map piece that a JSON object describes (docs/map_pieces.md), art included, as a child of `parent`.
/// Its mechanic sleeps until `SetMapActive`.
///
/// A missing, unknown or malformed field throws std::invalid_argument and leaves nothing behind. The message names the
/// field, after `path`: "pieces[2].radius must be a number above 0". So does a piece that takes the map past its
/// budget, which the pieces of one map share.
SceneObject& BuildPiece(const nlohmann::json& description, SceneObject& parent, PieceBudget& budget,
                        const std::string& path = "piece");
/// A piece on a budget of its own, as if it were all of a map.
SceneObject& BuildPiece(const nlohmann::json& description, SceneObject& parent, const std::string& path = "piece");

/// Adds the shaders that the piece that a JSON object describes draws with, those inside it included, wherever it
/// is, asleep or awake, in any of its variants. A piece that would not build adds what it can tell.
void AddShadersOfPiece(const nlohmann::json& description, ShaderUses& uses);
/// Of each piece that the list `pieces` of this object holds.
void AddShadersOfPieces(const nlohmann::json& holder, ShaderUses& uses);
/// Adds, each once, the addresses of the pictures of art/mechanics that the piece that a JSON object describes shows,
/// as `AddShadersOfPiece` adds its shaders.
void AddPicturesOfPiece(const nlohmann::json& description, std::vector<std::string>& addresses);
/// Of each piece that the list `pieces` of this object holds.
void AddPicturesOfPieces(const nlohmann::json& holder, std::vector<std::string>& addresses);

} // namespace Wexmoral::TwoD
