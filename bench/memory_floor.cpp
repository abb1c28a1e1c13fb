// The least memory that a drawn quality-2 fight can take on this rasteriser: the same OpenGL context as the driver's,
// the render targets that such a frame needs at the screen's size, as many programs as the fight draws with, and one
// frame drawn through them. What it reads is what no change to the game can go below while each quality keeps its
// samples, its colours above 1 and its render scale. See docs/benchmarks.md.
//
//     bench_memory_floor [WIDTH HEIGHT [SAMPLES [PROGRAMS]]]
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include <SDL.h>
#include <epoxy/gl.h>

#include "core_context.h"

namespace {

// As the fight at quality 2 draws them: its programs, the bloom's levels down to this side.
constexpr int FightPrograms = 26;
constexpr int SmallestBloomLevel = 12;

/// The kernel's figure for the process, in the driver's megabytes (2^20 bytes).
double StatusMegabytes(const std::string& field) {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.starts_with(field)) return std::atof(line.c_str() + field.size()) / 1024;
    }
    return 0;
}

struct Target {
    GLuint framebuffer = 0, texture = 0;
    int width = 0, height = 0;
};

Target MakeTarget(int width, int height, GLenum storage, int samples = 1) {
    Target target{.width = width, .height = height};
    glGenFramebuffers(1, &target.framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, target.framebuffer);
    glGenTextures(1, &target.texture);
    const GLenum kind = samples > 1 ? GL_TEXTURE_2D_MULTISAMPLE : GL_TEXTURE_2D;
    glBindTexture(kind, target.texture);
    if (samples > 1) {
        glTexImage2DMultisample(kind, samples, storage, width, height, GL_TRUE);
    } else {
        const bool isFloat = storage == GL_RGBA16F;
        glTexImage2D(kind, 0, storage, width, height, 0, GL_RGBA, isFloat ? GL_HALF_FLOAT : GL_UNSIGNED_BYTE, nullptr);
        glTexParameteri(kind, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(kind, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    }
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, kind, target.texture, 0);
    return target;
}

GLuint Compile(GLenum stage, const std::string& source) {
    const GLuint shader = glCreateShader(stage);
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    return shader;
}

/// A textured quad's program, each with a constant of its own so that the rasteriser compiles each apart.
GLuint MakeProgram(int index) {
    const GLuint program = glCreateProgram();
    glAttachShader(program, Compile(GL_VERTEX_SHADER,
                                    "#version 330 core\n"
                                    "layout(location = 0) in vec2 corner;\n"
                                    "out vec2 uv;\n"
                                    "void main() { uv = corner * 0.5 + 0.5;"
                                    " gl_Position = vec4(corner, 0, 1); }\n"));
    glAttachShader(program, Compile(GL_FRAGMENT_SHADER,
                                    "#version 330 core\n"
                                    "uniform sampler2D picture;\n"
                                    "in vec2 uv;\n"
                                    "out vec4 colour;\n"
                                    "void main() { colour = texture(picture, uv) * " +
                                        std::to_string(1 + index * 0.001) + "; }\n"));
    glLinkProgram(program);
    GLint linked = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &linked);
    if (!linked) {
        std::fprintf(stderr, "A program did not link.\n");
        std::exit(EXIT_FAILURE);
    }
    return program;
}

void Pass(GLuint program, GLuint sourceTexture, GLenum sourceKind, const Target& target) {
    glBindFramebuffer(GL_FRAMEBUFFER, target.framebuffer);
    glViewport(0, 0, target.width, target.height);
    glUseProgram(program);
    glBindTexture(sourceKind, sourceTexture);
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
}

} // namespace

int main(int argc, char** argv) {
    const int width = argc > 2 ? std::atoi(argv[1]) : 1920, height = argc > 2 ? std::atoi(argv[2]) : 1080;
    const int samples = argc > 3 ? std::atoi(argv[3]) : 4;
    const int programCount = argc > 4 ? std::atoi(argv[4]) : FightPrograms;

    // The driver's context: a small hidden window off screen, drawn into pictures of the screen's size.
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    SDL_Window* window = nullptr;
    SDL_GLContext context = OpenCoreContext(window, "", 0, 0, 16, 16, SDL_WINDOW_HIDDEN);
    if (!context) return EXIT_FAILURE;
    const double contextMB = StatusMegabytes("VmRSS:");

    // The frame (the window's stand-in), the samples, their resolved picture and the bloom's levels.
    const Target frame = MakeTarget(width, height, GL_RGBA8);
    const Target multisampled = MakeTarget(width, height, GL_RGBA16F, samples);
    const Target resolved = MakeTarget(width, height, GL_RGBA16F);
    std::vector<Target> bloom;
    for (int w = width / 2, h = height / 2; bloom.empty() || std::min(w, h) >= SmallestBloomLevel; w /= 2, h /= 2) {
        bloom.push_back(MakeTarget(w, h, GL_RGBA16F));
    }
    GLuint quad = 0, corners = 0;
    glGenVertexArrays(1, &quad);
    glBindVertexArray(quad);
    glGenBuffers(1, &corners);
    glBindBuffer(GL_ARRAY_BUFFER, corners);
    const float cornerData[] = {-1, -1, 1, -1, -1, 1, 1, 1};
    glBufferData(GL_ARRAY_BUFFER, sizeof cornerData, cornerData, GL_STATIC_DRAW);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
    glEnableVertexAttribArray(0);

    // One frame: each program draws into the samples, which are resolved, spread down and up the bloom's levels and
    // drawn into the frame.
    std::vector<GLuint> programs;
    for (int index = 0; index < programCount; ++index) programs.push_back(MakeProgram(index));
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    for (std::size_t index = 2; index < programs.size(); ++index) {
        Pass(programs[index], bloom.back().texture, GL_TEXTURE_2D, multisampled);
    }
    glDisable(GL_BLEND);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, multisampled.framebuffer);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, resolved.framebuffer);
    glBlitFramebuffer(0, 0, width, height, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    const Target* larger = &resolved;
    for (const Target& level : bloom) Pass(programs[0], std::exchange(larger, &level)->texture, GL_TEXTURE_2D, level);
    for (std::size_t level = bloom.size() - 1; level > 0; --level) {
        Pass(programs[0], bloom[level].texture, GL_TEXTURE_2D, bloom[level - 1]);
    }
    Pass(programs.size() > 1 ? programs[1] : programs[0], resolved.texture, GL_TEXTURE_2D, frame);
    glFinish();

    std::printf("{\"contextMB\":%.1f,\"residentMB\":%.1f,\"peakResidentMB\":%.1f,\"programs\":%d,\"samples\":%d}\n",
                contextMB, StatusMegabytes("VmRSS:"), StatusMegabytes("VmHWM:"), programCount, samples);
    SDL_GL_DeleteContext(context);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return EXIT_SUCCESS;
}
