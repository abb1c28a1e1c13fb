#pragma once

#include <vector>

#include "engine/render/renderable.h"

namespace Wexmoral {
class SpriteRenderer;
} // namespace Wexmoral

namespace Wexmoral::TwoD {

/// Keeps every sprite under its object out of sight, whatever else switches them on, for as long as it is enabled.
class SpriteVeil final : public Component {
public:
    SpriteVeil() : Component(AfterGameExecutionOrder) {}

    static void SetHidden(SceneObject& object, bool hidden);

private:
    void OnEnable() override { Hide(); }
    void OnLateUpdate() override { Hide(); }
    void OnDisable() override;

    void Hide();

    std::vector<Ref<SpriteRenderer>> hidden;
};

} // namespace Wexmoral::TwoD
