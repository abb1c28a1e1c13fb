#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <vector>

#include "engine/base/stopwatch.h"
#include "engine/render/shader.h"

namespace Wexmoral::Gl {

/// What the driver holds of the shaders: linked programs, and the stages compiled for them that it still keeps.
struct ShaderCensus {
    int programs = 0;
    int stages = 0;
};

/// A linked program in the driver's own form, which only the driver that gave it can read.
struct ProgramBinary {
    unsigned format = 0;
    std::vector<std::byte> bytes;
};

/// How a program is linked.
struct LinkOptions {
    /// Tells the driver that the program's binary will be asked for.
    bool retrievable = false;
    /// Reads seconds, to time the compiling of its stages.
    std::function<double()> clock = SteadySeconds;
};

/// A compiled shader, with the locations of its uniforms.
class Program {
public:
    /// A shader that does not compile is logged, and gives a program that is not usable. Bit i of `zeros` makes the
    /// shader's i-th specialised property the constant 0.
    explicit Program(ShaderPtr source, unsigned zeros = 0, const LinkOptions& options = {});
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;
    ~Program();

    bool IsUsable() const { return name != 0; }
    /// None where it is not usable or the driver gives none.
    std::optional<ProgramBinary> Binary() const;
    /// Makes it anew from its own binary, with the allocator's free pages given back in between, so that it holds
    /// what it needs packed together and not among what its compiler left. Where the driver refuses the binary, it is
    /// linked again from its sources, and this is false.
    bool RemakeFrom(const ProgramBinary& binary);

    const ShaderPtr shader;
    unsigned name = 0;
    /// The highest name that the driver gave it or its stages, for a census of what the driver still holds.
    unsigned highestName = 0;
    /// Spent compiling its stages when it was linked from them: next to nothing where the driver found them in its
    /// cache of earlier compiles, as it then skips compiling them.
    double stageSeconds = 0;
    int view = -1, time = -1, unscaledTime = -1, targetSize = -1;
    std::vector<int> properties; ///< in the shader's order

private:
    void LinkFromSources();
    /// False, with the program deleted, where the driver did not link it.
    bool Linked();
    void ReadLocations();

    const unsigned zeros;
    const LinkOptions options;
};

} // namespace Wexmoral::Gl
