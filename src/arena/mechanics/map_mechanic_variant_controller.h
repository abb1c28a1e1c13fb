#pragma once

#include <string>
#include <vector>

#include "engine/scene/component.h"

namespace Wexmoral::TwoD {

/// Shows one of a map's alternative arrangements, and the next one on the map's next visit.
class MapMechanicVariantController2D final : public Component {
public:
    struct Variant {
        std::string displayName;
        Ref<SceneObject> root;
    };

    std::string rotationKey; ///< controllers with one key share a rotation; blank means the object's name
    std::vector<Variant> variants;

    static void ResetVisitRotation();

    int VariantCount() const { return static_cast<int>(variants.size()); }
    /// -1 without variants.
    int ActiveVariantIndex();
    std::string ActiveVariantDisplayName();

    /// The first activation counts as this instance's visit.
    void SetMapActive(bool active);
    /// Forces a variant, with its mechanics asleep. This instance then leaves the rotation alone.
    void DebugSelectVariant(int index);

private:
    void OnCreate() override { ApplySelection(false); }

    void ApplySelection(bool mapActive);
    std::string RotationKey() const;

    int selectedVariantIndex = -1;
    bool visitRegistered = false;
};

} // namespace Wexmoral::TwoD
