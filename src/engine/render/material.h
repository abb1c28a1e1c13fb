#pragma once

#include <memory>
#include <string_view>

#include "engine/render/shader.h"

namespace Wexmoral {

class Material;
using MaterialPtr = std::shared_ptr<Material>;

/// A shader with values for its properties, starting from its defaults. Shared and mutable: a change shows on
/// everything that is drawn with it.
class Material : public PropertyBlock {
public:
    explicit Material(ShaderPtr source) : PropertyBlock(source->defaults), shader(std::move(source)) {}

    /// A new material of that shader, or of the default shader when the content has none of that name.
    static MaterialPtr Create(std::string_view shaderName) {
        const ShaderPtr found = Shader::Find(shaderName);
        return std::make_shared<Material>(found ? found : Shader::Default());
    }

    MaterialPtr Clone() const { return std::make_shared<Material>(*this); }
    bool HasProperty(PropertyId id) const { return shader->HasProperty(id); }

    ShaderPtr shader;
};

} // namespace Wexmoral
