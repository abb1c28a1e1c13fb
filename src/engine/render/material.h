#pragma once

#include <memory>
#include <string_view>

#include "engine/render/shader.h"

namespace Wexmoral {

class Material;
using MaterialPtr = std::shared_ptr<Material>;

/// What a draw reads for a property: its own value among `overrides`, else the one in `values`, else the shader's
/// default. One that none of them sets reads as zero, or as no texture.
inline const PropertyBlock::Value& ValueOf(PropertyId id, const PropertyBlock* overrides, const PropertyBlock& values,
                                           const Shader& shader) {
    static const PropertyBlock::Value unset;
    const PropertyBlock::Value* value = overrides ? overrides->Find(id) : nullptr;
    if (!value) value = values.Find(id);
    if (!value) value = shader.defaults.Find(id);
    return value ? *value : unset;
}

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
    /// What a draw with this material reads for a property, with a renderer's own values when it has any.
    const PropertyBlock::Value& ValueOf(PropertyId id, const PropertyBlock* overrides = nullptr) const {
        return Wexmoral::ValueOf(id, overrides, *this, *shader);
    }

    ShaderPtr shader;
};

} // namespace Wexmoral
