#include "engine/render/gl/program.h"

#include <algorithm>
#include <utility>

#include <epoxy/gl.h>

#include "engine/base/log.h"
#include "engine/platform/device_info.h"

namespace Wexmoral::Gl {
namespace {

constexpr const char* VertexSource = R"(
layout(location = 0) in vec4 aPositionUv;
layout(location = 1) in vec4 aColor;
layout(location = 2) in vec4 aShapeSize;
uniform vec4 uView;
out vec2 vWorld, vUv, vShape, vSize;
out vec4 vColor;
void main() {
    vWorld = aPositionUv.xy;
    vUv = aPositionUv.zw;
    vColor = aColor;
    vShape = aShapeSize.xy;
    vSize = aShapeSize.zw;
    gl_Position = vec4((vWorld - uView.xy) / uView.zw * 2.0 - 1.0, 0.0, 1.0);
})";

// Textures are stored premultiplied, so that filtering leaves no dark fringes.
constexpr const char* FragmentPrologue = R"(
in vec2 vWorld, vUv, vShape, vSize;
in vec4 vColor;
out vec4 fragment;
uniform sampler2D _MainTex;
uniform float uTime, uUnscaledTime;
uniform vec2 uTargetSize;
vec4 Straight(vec4 texel) { return vec4(texel.rgb / max(texel.a, 1e-4), texel.a); }
vec4 MainTexture(vec2 uv) { return Straight(texture(_MainTex, uv, -0.5)); }
#line 1
)";

// Every mode ends premultiplied, so that one blend function serves them all.
const char* FragmentEpilogue(Blend blend) {
    switch (blend) {
        case Blend::Alpha:
            return "void main() { vec4 c = Shade(); c.a = clamp(c.a, 0.0, 1.0); "
                   "fragment = vec4(max(c.rgb, 0.0) * c.a, c.a); }";
        case Blend::Additive:
            return "void main() { vec4 c = Shade(); fragment = vec4(max(c.rgb, 0.0) * clamp(c.a, 0.0, 1.0), 0.0); }";
        case Blend::Premultiplied:
        case Blend::Mix: return "void main() { fragment = Shade(); }";
        case Blend::Opaque: break;
    }
    return "void main() { fragment = vec4(Shade().rgb, 1.0); }";
}

/// Compiles a stage and attaches it to the program, adding the compiler's messages to `messages`. The stage is the
/// caller's to detach and delete once the program is linked.
GLuint AddStage(GLuint program, GLenum kind, const std::string& source, std::string& messages) {
    const char* version = epoxy_is_desktop_gl() ? "#version 330 core\n" : "#version 300 es\nprecision highp float;\n";
    const char* parts[] = {version, source.c_str()};
    const GLuint stage = glCreateShader(kind);
    glShaderSource(stage, 2, parts, nullptr);
    glCompileShader(stage);
    char compiled[2048] = {};
    glGetShaderInfoLog(stage, sizeof compiled, nullptr, compiled);
    messages += compiled;
    glAttachShader(program, stage);
    return stage;
}

/// The body with each specialised property that `zeros` names declared as the constant 0, and `NAME_IS_ZERO` defined
/// for what the constant alone does not drop.
std::string SpecialisedBody(const Shader& shader, unsigned zeros) {
    std::string body = shader.body;
    std::string defines;
    for (std::size_t i = 0; i < shader.specialised.size(); ++i) {
        if ((zeros & (1u << i)) == 0) continue;
        const auto property = std::ranges::find(shader.properties, shader.specialised[i], &Shader::Property::id);
        const std::string uniform = "uniform float " + property->name + ";";
        if (const std::size_t at = body.find(uniform); at != std::string::npos) {
            body.replace(at, uniform.size(), "const float " + property->name + " = 0.0;");
        }
        defines += "#define " + property->name + "_IS_ZERO\n";
    }
    // The body's lines keep their numbers in the compiler's messages.
    return defines.empty() ? body : defines + "#line 1\n" + body;
}

} // namespace

Program::Program(ShaderPtr source, unsigned zeros, const LinkOptions& options)
    : shader(std::move(source)), zeros(zeros), options(options) {
    LinkFromSources();
}

Program::~Program() {
    glDeleteProgram(name);
}

void Program::LinkFromSources() {
    name = glCreateProgram();
    if (options.retrievable) glProgramParameteri(name, GL_PROGRAM_BINARY_RETRIEVABLE_HINT, GL_TRUE);
    std::string messages;
    const double compiling = options.clock();
    const GLuint stages[] = {
        AddStage(name, GL_VERTEX_SHADER, VertexSource, messages),
        AddStage(name, GL_FRAGMENT_SHADER,
                 FragmentPrologue + SpecialisedBody(*shader, zeros) + FragmentEpilogue(shader->blend), messages),
    };
    stageSeconds = options.clock() - compiling;
    highestName = std::max({highestName, name, stages[0], stages[1]});
    glLinkProgram(name);
    // The linked program keeps what it needs of them. A stage deleted while still attached lives as long as the
    // program, with its source and the compiler's whole tree of it.
    for (const GLuint stage : stages) {
        glDetachShader(name, stage);
        glDeleteShader(stage);
    }
    if (!Linked()) return Log::Error("[Renderer] The shader '{}' does not compile.\n{}", shader->name, messages);
    ReadLocations();
}

bool Program::Linked() {
    GLint linked = GL_FALSE;
    glGetProgramiv(name, GL_LINK_STATUS, &linked);
    if (!linked) glDeleteProgram(std::exchange(name, 0));
    return linked;
}

void Program::ReadLocations() {
    view = glGetUniformLocation(name, "uView");
    time = glGetUniformLocation(name, "uTime");
    unscaledTime = glGetUniformLocation(name, "uUnscaledTime");
    targetSize = glGetUniformLocation(name, "uTargetSize");
    properties.clear();
    for (const Shader::Property& property : shader->properties) {
        properties.push_back(glGetUniformLocation(name, property.name.c_str()));
    }
}

std::optional<ProgramBinary> Program::Binary() const {
    GLint length = 0;
    if (IsUsable()) glGetProgramiv(name, GL_PROGRAM_BINARY_LENGTH, &length);
    if (length <= 0) return std::nullopt;
    ProgramBinary binary{.bytes = std::vector<std::byte>(static_cast<std::size_t>(length))};
    GLenum format = 0;
    glGetProgramBinary(name, length, &length, &format, binary.bytes.data());
    if (length <= 0) return std::nullopt;
    binary.bytes.resize(static_cast<std::size_t>(length));
    binary.format = format;
    return binary;
}

bool Program::RemakeFrom(const ProgramBinary& binary) {
    // Gone first, and its pages given back, or the new one's heap is laid among the old one's free blocks, which
    // stay resident.
    glDeleteProgram(std::exchange(name, 0));
    ReturnFreeMemoryToTheSystem();
    name = glCreateProgram();
    highestName = std::max(highestName, name);
    glProgramBinary(name, binary.format, binary.bytes.data(), static_cast<GLsizei>(binary.bytes.size()));
    if (!Linked()) {
        LinkFromSources();
        return false;
    }
    ReadLocations();
    return true;
}

} // namespace Wexmoral::Gl
