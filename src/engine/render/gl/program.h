#pragma once

#include <vector>

#include "engine/render/shader.h"

namespace Wexmoral::Gl {

/// What the driver holds of the shaders: linked programs, and the stages compiled for them that it still keeps.
struct ShaderCensus {
    int programs = 0;
    int stages = 0;
};

/// A compiled shader, with the locations of its uniforms.
class Program {
public:
    /// A shader that does not compile is logged, and gives a program that is not usable. Bit i of `zeros` makes the
    /// shader's i-th specialised property the constant 0.
    explicit Program(ShaderPtr source, unsigned zeros = 0);
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;
    ~Program();

    bool IsUsable() const { return name != 0; }

    const ShaderPtr shader;
    unsigned name = 0;
    /// The highest name that the driver gave it or its stages, for a census of what the driver still holds.
    unsigned highestName = 0;
    int view = -1, time = -1, unscaledTime = -1, targetSize = -1;
    std::vector<int> properties; ///< in the shader's order
};

} // namespace Wexmoral::Gl
