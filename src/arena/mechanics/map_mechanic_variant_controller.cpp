/*
 * Shows one of several variant roots and wakes only the mechanisms beneath it. The index is picked
 * on first use from a table shared by key, then kept by the instance unless DebugSelectVariant
 * replaces it. The first activation moves the table on, so a later instance with the same key gets
 * the following variant.
 */
#include "arena/mechanics/map_mechanic_variant_controller.h"

#include <unordered_map>

#include "arena/mechanics/map_playtest_mechanism.h"
#include "engine/base/strings.h"

namespace Wexmoral::TwoD {

namespace {

/// Outlives scenes: a map's variants take turns for as long as the game runs.
std::unordered_map<std::string, int> nextVariantByKey;

} // namespace

void MapMechanicVariantController2D::ResetVisitRotation() {
    nextVariantByKey.clear();
}

int MapMechanicVariantController2D::ActiveVariantIndex() {
    // A new key starts at 0. The remainder keeps the index in range when a controller sharing the
    // key has fewer variants: a stored 2 becomes 0 with two variants.
    if (selectedVariantIndex < 0 && !variants.empty())
        selectedVariantIndex = nextVariantByKey[RotationKey()] % VariantCount();
    return selectedVariantIndex;
}

std::string MapMechanicVariantController2D::ActiveVariantDisplayName() {
    return variants.empty() ? "" : variants[ActiveVariantIndex()].displayName;
}

void MapMechanicVariantController2D::SetMapActive(bool active) {
    ApplySelection(active);
    if (!active || visitRegistered || variants.empty()) return;
    visitRegistered = true;
    nextVariantByKey[RotationKey()] = (selectedVariantIndex + 1) % VariantCount();
}

void MapMechanicVariantController2D::DebugSelectVariant(int index) {
    if (variants.empty()) return;
    // The remainder keeps the sign of index, so with three variants -4 gives -1 and then 1.
    selectedVariantIndex = std::abs(index % VariantCount());
    visitRegistered = true;
    ApplySelection(false);
}

void MapMechanicVariantController2D::ApplySelection(bool mapActive) {
    for (int i = 0; i < VariantCount(); ++i) {
        SceneObject* root = variants[i].root;
        if (!root) continue;
        const bool selected = i == ActiveVariantIndex();
        root->SetActive(selected);
        // Inactive objects are included so that mechanisms under the roots just hidden are told to
        // sleep too.
        for (auto* mechanic : root->GetAllInChildren<MapPlaytestMechanism2D>(Search::IncludeInactive))
            mechanic->SetMapActive(mapActive && selected);
    }
}

std::string MapMechanicVariantController2D::RotationKey() const {
    return IsBlank(rotationKey) ? Object().Name() : std::string(Trim(rotationKey));
}

} // namespace Wexmoral::TwoD
