#include "engine/render/gl/device.h"

#include <limits>
#include <utility>

#include <epoxy/gl.h>

#include "engine/platform/device_info.h"
#include "engine/scene/time.h"

namespace Wexmoral::Gl {
namespace {

constexpr std::string_view CopySource = R"(#pragma name Copy
#pragma blend opaque
vec4 Shade() { return texture(_MainTex, vUv); }
)";

// Texel for texel, so that a picture of the target's size arrives as it is, with no filtering's rounding.
constexpr std::string_view ExactCopySource = R"(#pragma name ExactCopy
#pragma blend opaque
vec4 Shade() { return texelFetch(_MainTex, ivec2(gl_FragCoord.xy), 0); }
)";

// No colour and no coverage, written over what the target held: an opaque shader's coverage would be whole.
constexpr std::string_view TransparentSource = R"(#pragma name Transparent
#pragma blend premultiplied
vec4 Shade() { return vec4(0.0); }
)";

// Each pixel's samples averaged as a resolve averages them, and cut to a half float as a resolve into a picture of
// them cuts it, toward zero; then laid over the picture under them as `CopyUnder` lays it. The parser knows no
// multisampled texture, so the samples' sampler is declared apart.
constexpr std::string_view ResolveUnderSource = R"(#pragma name ResolveUnder
#pragma blend opaque
vec4 ToHalf(vec4 value) {
    // A half float keeps 10 bits below its leading one, and none below 2^-24: the bits of a float beyond those are
    // cleared, which costs the rasteriser less than scaling and rounding.
    ivec4 bits = floatBitsToInt(value);
    ivec4 cut = clamp(126 - ((bits >> 23) & 255), 13, 24);
    vec4 kept = intBitsToFloat(bits & ~((ivec4(1) << cut) - 1));
    return mix(kept, vec4(0.0), greaterThan(cut, ivec4(23)));
}
vec4 Shade() {
    ivec2 at = ivec2(gl_FragCoord.xy);
    vec4 sum = texelFetch(uSamples, at, 0);
    for (int i = 1; i < SAMPLES; ++i) sum += texelFetch(uSamples, at, i);
    vec4 drawn = ToHalf(sum / float(SAMPLES));
    return drawn + texelFetch(_MainTex, at, 0) * (1.0 - drawn.a);
}
)";

ShaderPtr ResolveUnderShader(int samples) {
    auto shader = std::make_shared<Shader>(*Shader::Parse(ResolveUnderSource));
    shader->body.insert(0, "uniform sampler2DMS uSamples;\n#define SAMPLES " + std::to_string(samples) + "\n");
    return shader;
}

/// Of the sample counts that a scene may be drawn in, the most whose resolve is compiled ahead: the renderer's own
/// most.
constexpr int MostSamplesResolvedAhead = 4;

/// Of a program's stages, the shortest compile that was not found in the driver's cache of earlier compiles, which
/// then skips compiling: on the software rasteriser those found took 0.04 to 0.16 ms for the two stages of one
/// program, those compiled 0.8 to 5.6 ms (and the first of all, which starts the compiler, 10 ms either way).
constexpr double CompiledStageSeconds = 0.0004;

/// Shader time starts over this often, before a float loses the precision to animate smoothly.
constexpr double TimeWrapSeconds = 3600;

// A vertex goes to the card as three vec4.
constexpr int VertexAttributes = 3;
/// Of the textures sent ahead, in a frame: a backdrop's million pixels take eight frames.
constexpr std::size_t PixelsAheadPerFrame = std::size_t{1} << 17;
static_assert(sizeof(Vertex) == VertexAttributes * sizeof(Vec4));

void Bind(const Surface& target) {
    glBindFramebuffer(GL_FRAMEBUFFER, target.framebuffer);
    glViewport(0, 0, target.width, target.height);
}

void SetClip(const std::optional<Rect>& clip, const Rect& view, const Surface& target) {
    if (!clip) return glDisable(GL_SCISSOR_TEST);
    const Vec2 scale = Vec2{static_cast<float>(target.width), static_cast<float>(target.height)} / view.Size();
    const Rect visible = clip->Intersection(view).Moved(-view.Min());
    const int left = RoundToInt(visible.Left() * scale.x), bottom = RoundToInt(visible.Bottom() * scale.y);
    glEnable(GL_SCISSOR_TEST);
    glScissor(left, bottom, RoundToInt(visible.Right() * scale.x) - left, RoundToInt(visible.Top() * scale.y) - bottom);
}

/// A target's channels in a draw way, past the pictures' `TexelFormat`s.
constexpr int FirstTargetChannels = static_cast<int>(TexelFormat::Colour) + 1;

constexpr bool IsPowerOfTwo(int side) {
    return side > 0 && (side & (side - 1)) == 0;
}

/// What tells a program's sources from others', as the driver's cache tells them: a hash of the shader's body, its
/// blend and its properties made constant.
std::size_t SourcesOf(const Shader& shader, unsigned zeros) {
    const std::string way = std::to_string(zeros) + ' ' + std::to_string(static_cast<int>(shader.blend)) + '\n';
    return std::hash<std::string>{}(way + shader.body);
}

/// Blending apart from every shader's own: the picture laid under what a target holds (`CopyUnder`).
constexpr std::uint8_t LaidUnder = 0xff;

void SetNumbers(int location, const Shader::Property& property, const PropertyBlock::Value& value) {
    if (property.arraySize > 0) {
        const int count = std::min(property.arraySize, static_cast<int>(value.array.size()));
        if (count > 0) glUniform4fv(location, count, &value.array[0].x);
        return;
    }
    const auto [x, y, z, w] = value.vector;
    switch (property.type) {
        case Shader::Type::Int: return glUniform1i(location, RoundToInt(x));
        case Shader::Type::Float: return glUniform1f(location, x);
        case Shader::Type::Vec2: return glUniform2f(location, x, y);
        case Shader::Type::Vec3: return glUniform3f(location, x, y, z);
        default: return glUniform4f(location, x, y, z, w);
    }
}

} // namespace

Device::Device(std::function<double()> clock)
    : copyMaterial(Shader::Parse(CopySource)),
      exactCopyMaterial(Shader::Parse(ExactCopySource)),
      transparentMaterial(Shader::Parse(TransparentSource)),
      clock(std::move(clock)) {
    glGenVertexArrays(1, &vertexArray);
    glBindVertexArray(vertexArray);
    glGenBuffers(2, buffers);
    glBindBuffer(GL_ARRAY_BUFFER, buffers[0]);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffers[1]);
    for (int i = 0; i < VertexAttributes; ++i) {
        glEnableVertexAttribArray(i);
        glVertexAttribPointer(i, 4, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(i * sizeof(Vec4)));
    }
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
    glGetIntegerv(GL_NUM_PROGRAM_BINARY_FORMATS, &binaryFormats);
    screenQuad.AddRect(UnitRect, Color::White);
}

Device::~Device() {
    glUseProgram(0);
    glDeleteBuffers(2, buffers);
    glDeleteVertexArrays(1, &vertexArray);
}

void Device::BeginFrame() {
    drawCalls = 0;
    flushes = 0;
    compileSeconds = 0;
    textures.DropExpired();
    textures.SendAhead(PixelsAheadPerFrame);
}

void Device::Finish() {
    glFinish();
}

void Device::Flush() {
    ++flushes;
    glFlush();
}

void Device::LetGoOfFinishedWork() {
    // The software rasteriser keeps each batch of work that it has done, with the targets that it drew into and the
    // pictures that it read, until it takes that batch again, and it takes the first that is idle: a light frame
    // reaches only the first one or two, and the batches beyond, which a fight's frame fills by changing its target
    // about twenty times (its samples, each pass, each level of the bloom down and up), kept a left arena's targets
    // until the next fight's frames reached them, after it had made its own. Its batches are done in turn, so behind
    // a clear that takes it a while each of these clears of a pixel finds those before it waiting and takes the next.
    // When they hold nothing, they cost about a fiftieth of a millisecond each and the long clear a millisecond.
    // The long clear's target is held so too, by the batch that cleared it: with every batch idle first, that is the
    // first, which the next frame takes again, where behind a frame's work it was one that the home page never
    // reached, and 4 MB stayed.
    constexpr int BatchesReached = 24;
    constexpr int LongClearSide = 1024;
    for (RenderTarget& one : pixels) one.Resize(1, 1, Format::Bytes);
    Finish();
    {
        RenderTarget longClear;
        longClear.Resize(LongClearSide, LongClearSide, Format::Bytes);
        Clear(longClear.AsSurface(), Color::Black);
    }
    // And it holds the last pictures drawn with until others are: this pass reads a pixel in their place.
    DrawPass(copyMaterial, {}, pixels[1], pixels[0].AsSurface(), &pixels[1]);
    const RenderTarget& pixel = pixels[0];
    for (int batch = 0; batch < BatchesReached; ++batch) {
        Clear(pixel.AsSurface(), Color::Black);
        glFlush();
    }
}

void Device::SetMeasuringUploads(bool measuring) {
    measuringUploads = measuring;
    textures.finishBeforeUploads = measuring;
}

const Program& Device::ProgramFor(const ShaderPtr& shader, unsigned zeros) {
    if (const auto known = programs.find({shader.get(), zeros}); known != programs.end()) return known->second;
    ++compiledWhereDrawn;
    return Compile(shader, zeros);
}

bool Device::RemakesPrograms() const {
    return traits.remakeCompiledProgramsFromBinary && binaryFormats > 0 && !binariesRefused;
}

const Program& Device::Compile(const ShaderPtr& shader, unsigned zeros) {
    if (measuringUploads) glFinish();
    const double start = clock();
    const bool remakes = RemakesPrograms();
    Program& program =
        programs.try_emplace({shader.get(), zeros}, shader, zeros, LinkOptions{.retrievable = remakes, .clock = clock})
            .first->second;
    // Made again before it is first drawn with, which has the rasteriser compile its machine code for it.
    if (remakes && program.stageSeconds >= CompiledStageSeconds) {
        if (const std::optional<ProgramBinary> binary = program.Binary()) {
            binariesRefused = !program.RemakeFrom(*binary);
            programsRemade += !binariesRefused;
        }
    }
    // Linked again from what the driver's cache kept of this device's own compile, it finds machine code there only
    // for the ways that it was drawn in since; compiled again, for none.
    const std::size_t sources = SourcesOf(*shader, zeros);
    if (program.stageSeconds >= CompiledStageSeconds) {
        stagesCompiledHere.insert(sources);
        std::erase_if(drawnWays, [&](const DrawWay& way) { return way.sources == sources; });
    }
    if (program.IsUsable() && stagesCompiledHere.contains(sources)) compiledStages[program.name] = sources;
    compileSeconds += clock() - start;
    ++programsCompiled;
    highestShaderName = std::max(highestShaderName, program.highestName);
    return program;
}

unsigned Device::ProgramsOfWays(const Shader& shader, unsigned ways) const {
    const std::size_t specialised = traits.specialiseZeroProperties ? shader.specialised.size() : 0;
    const unsigned compiled = (1u << specialised) - 1;
    unsigned programsOf = 0;
    for (unsigned zeros = 0; zeros < (1u << Shader::MostSpecialised); ++zeros) {
        if ((ways & (1u << zeros)) != 0) programsOf |= 1u << (zeros & compiled);
    }
    return programsOf;
}

bool Device::CompileAhead(const ShaderPtr& shader, unsigned ways) {
    const unsigned wanted = ProgramsOfWays(*shader, ways);
    for (unsigned zeros = 0; zeros < (1u << Shader::MostSpecialised); ++zeros) {
        if ((wanted & (1u << zeros)) == 0 || programs.contains({shader.get(), zeros})) continue;
        Compile(shader, zeros);
        return true;
    }
    return false;
}

unsigned Device::ResolvedAhead(unsigned named) {
    unsigned resolved = 0;
    for (int asked = 2; asked < std::numeric_limits<unsigned>::digits; ++asked) {
        if ((named & (1u << asked)) == 0) continue;
        const int drawn = std::min({asked, maxSamples, MostSamplesResolvedAhead});
        auto [kept, unknown] = samplesKept.try_emplace(drawn, 0);
        if (unknown) {
            RenderTarget picture;
            picture.Resize(1, 1, Format::Float, drawn);
            kept->second = picture.SamplesReadable() ? picture.Samples() : 0;
        }
        if (kept->second > 1) resolved |= 1u << kept->second;
    }
    return resolved;
}

bool Device::CompileOwnAhead(unsigned resolvedSamples) {
    for (const Material* own : {&copyMaterial, &exactCopyMaterial}) {
        if (CompileAhead(own->shader)) return true;
    }
    // A clear to no colour draws only over a part of a target, which only that trait clears so: a whole one is the
    // card's own clear.
    if (!traits.clearSamplesWhole && CompileAhead(transparentMaterial.shader)) return true;
    const unsigned resolved = ResolvedAhead(resolvedSamples);
    for (int samples = 2; samples < std::numeric_limits<unsigned>::digits; ++samples) {
        if ((resolved & (1u << samples)) != 0 && CompileAhead(ResolveUnderMaterial(samples).shader)) return true;
    }
    return false;
}

void Device::KeepOwnResolvesOf(unsigned resolvedSamples) {
    const unsigned resolved = ResolvedAhead(resolvedSamples);
    for (const auto& [samples, material] : resolveUnderMaterials) {
        if ((resolved & (1u << samples)) == 0) Release(*material.shader);
    }
}

void Device::Release(const Shader& shader, unsigned kept) {
    const unsigned keptPrograms = kept == 0 ? 0 : ProgramsOfWays(shader, kept);
    std::erase_if(programs, [&](const auto& program) {
        const bool released = program.first.first == &shader && (keptPrograms & (1u << program.first.second)) == 0;
        // The driver may give its name to another program.
        if (released) {
            compiledStages.erase(program.second.name);
            std::erase_if(waysOfPrograms, [&](const auto& way) { return way.first == program.second.name; });
        }
        return released;
    });
}

ShaderUses Device::Compiled() const {
    ShaderUses compiled;
    for (const auto& [key, program] : programs) compiled.AddWays(key.first->name, 1u << key.second);
    return compiled;
}

ShaderCensus Device::CountShaders() const {
    ShaderCensus census;
    for (unsigned name = 1; name <= highestShaderName; ++name) {
        census.programs += glIsProgram(name) == GL_TRUE;
        census.stages += glIsShader(name) == GL_TRUE;
    }
    return census;
}

void Device::Clear(const Surface& target, Color color) {
    Bind(target);
    glClearColor(color.r, color.g, color.b, 1);
    glClear(GL_COLOR_BUFFER_BIT);
}

void Device::ClearToTransparent(const Surface& target, const Mesh* area) {
    Bind(target);
    if (area) {
        if (!Use(transparentMaterial, nullptr, UnitRect, target)) return;
        glDisable(GL_BLEND);
        return DrawMesh(*area);
    }
    glClearColor(0, 0, 0, 0);
    glClear(GL_COLOR_BUFFER_BIT);
}

void Device::CopyUnder(const RenderTarget& source, const Surface& target) {
    Bind(target);
    if (!Use(exactCopyMaterial, nullptr, UnitRect, target)) return;
    // Premultiplied colour and coverage compose so in either order: what lies on top keeps its share.
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE_MINUS_DST_ALPHA, GL_ONE);
    if (drawing) drawing->blend = LaidUnder;
    glBindTexture(GL_TEXTURE_2D, source.TextureName());
    Reads(source);
    DrawMesh(screenQuad);
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
}

void Device::ResolveUnder(const RenderTarget& samples, const RenderTarget& under, const Surface& target,
                          const Mesh* area) {
    const Material& material = ResolveUnderMaterial(samples.Samples());
    Bind(target);
    if (!Use(material, nullptr, UnitRect, target)) return;
    const Program& program = ProgramFor(material.shader);
    glUniform1i(glGetUniformLocation(program.name, "uSamples"), 1);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D_MULTISAMPLE, samples.TextureName());
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, under.TextureName());
    Reads(samples);
    Reads(under);
    DrawMesh(area ? *area : screenQuad);
}

const Material& Device::ResolveUnderMaterial(int samples) {
    return resolveUnderMaterials.try_emplace(samples, ResolveUnderShader(samples)).first->second;
}

unsigned Device::ZerosOf(const Material& material, const PropertyBlock* overrides) const {
    unsigned zeros = 0;
    for (std::size_t i = 0; traits.specialiseZeroProperties && i < material.shader->specialised.size(); ++i) {
        if (material.ValueOf(material.shader->specialised[i], overrides).vector.x == 0) zeros |= 1u << i;
    }
    return zeros;
}

bool Device::Compiles(const Material& material, const PropertyBlock* overrides) {
    // Its programs differ only in constants: one that compiled tells for all, and none need be compiled for it.
    const auto first = programs.lower_bound({material.shader.get(), 0});
    if (first != programs.end() && first->first.first == material.shader.get()) return first->second.IsUsable();
    return ProgramFor(material.shader, ZerosOf(material, overrides)).IsUsable();
}

bool Device::Use(const Material& material, const PropertyBlock* overrides, const Rect& view, const Surface& target) {
    const Program& program = ProgramFor(material.shader, ZerosOf(material, overrides));
    if (!program.IsUsable()) return false;
    drawing.reset();
    drawingProgram = program.name;
    if (NotesWaysOf(program)) {
        drawing = DrawWay{.sources = compiledStages.at(program.name),
                          .target = {.channels = static_cast<std::uint8_t>(FirstTargetChannels + int(target.format)),
                                     .samples = static_cast<std::uint8_t>(target.samples),
                                     .window = target.framebuffer == 0},
                          .blend = static_cast<std::uint8_t>(material.shader->blend)};
    }
    glUseProgram(program.name);
    material.shader->blend == Blend::Opaque ? glDisable(GL_BLEND) : glEnable(GL_BLEND);
    if (material.shader->blend == Blend::Mix) {
        // The colour goes in by a share of its own, as a constant, and the alpha that the shader gives replaces the
        // target's, free for values of the shader's own.
        glBlendFuncSeparate(GL_CONSTANT_ALPHA, GL_ONE_MINUS_CONSTANT_ALPHA, GL_ONE, GL_ZERO);
        glBlendColor(0, 0, 0, material.ValueOf(MixShare, overrides).vector.x);
        mixing = true;
    } else if (std::exchange(mixing, false)) {
        glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    }
    glUniform4f(program.view, view.x, view.y, view.width, view.height);
    glUniform1f(program.time, static_cast<float>(std::fmod(Time::Now(), TimeWrapSeconds)));
    glUniform1f(program.unscaledTime, static_cast<float>(std::fmod(Time::UnscaledNow(), TimeWrapSeconds)));
    glUniform2f(program.targetSize, static_cast<float>(target.width), static_cast<float>(target.height));

    int unit = 0; // unit 0 is the main texture's
    for (std::size_t i = 0; i < program.properties.size(); ++i) {
        const Shader::Property& property = material.shader->properties[i];
        const PropertyBlock::Value& value = material.ValueOf(property.id, overrides);
        if (property.type == Shader::Type::Texture) {
            glUniform1i(program.properties[i], ++unit);
            glActiveTexture(GL_TEXTURE0 + unit);
            Reads(textures.Bind(value.texture.get()));
        } else {
            SetNumbers(program.properties[i], property, value);
        }
    }
    glActiveTexture(GL_TEXTURE0);
    return true;
}

bool Device::NotesWaysOf(const Program& program) const {
    return traits.givePagesBackAfterFirstDraws && compiledStages.contains(program.name);
}

void Device::Reads(const Texture& picture) {
    if (!drawing) return;
    drawing->pictures.push_back(
        {.channels = static_cast<std::uint8_t>(picture.Format()),
         .sampling = static_cast<std::uint8_t>(picture.filter),
         .powerOfTwoWide = IsPowerOfTwo(picture.Width()),
         .powerOfTwoHigh = IsPowerOfTwo(picture.Height()),
         .oneLevel = picture.filter != TextureFilter::Mipmapped || (picture.Width() == 1 && picture.Height() == 1)});
}

void Device::Reads(const RenderTarget& picture) {
    if (!drawing) return;
    const Surface surface = picture.AsSurface();
    drawing->pictures.push_back({.channels = static_cast<std::uint8_t>(FirstTargetChannels + int(surface.format)),
                                 .sampling = static_cast<std::uint8_t>(TextureFilter::Bilinear),
                                 .samples = static_cast<std::uint8_t>(surface.samples),
                                 .powerOfTwoWide = IsPowerOfTwo(surface.width),
                                 .powerOfTwoHigh = IsPowerOfTwo(surface.height)});
}

void Device::DrawMesh(const Mesh& mesh) {
    // The rasteriser compiles the program's machine code for a way new to it in this draw.
    const bool compilesMachineCode = drawing && drawnWays.insert(*drawing).second;
    if (drawing) waysOfPrograms.emplace(drawingProgram, *drawing);
    // Storage of the batch's own, made anew: the software rasteriser turns the vertices into its binned work within
    // the draw, so the buffers hold the batch at hand alone (a fight's frame sends 70 to 95 KB in 10 to 40 batches,
    // 265 KB at most). One buffer filled at rising offsets and orphaned once a frame held 2 to 3 MB more there.
    glBufferData(GL_ARRAY_BUFFER, std::span(mesh.vertices).size_bytes(), mesh.vertices.data(), GL_STREAM_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, std::span(mesh.indices).size_bytes(), mesh.indices.data(), GL_STREAM_DRAW);
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(mesh.indices.size()), GL_UNSIGNED_INT, nullptr);
    ++drawCalls;
    // What its compiler freed goes back before the next draw compiles for a way of its own: a scene's first frames
    // draw a dozen programs in new ways, and left to the frame's end their leavings stood together.
    if (compilesMachineCode && traits.givePagesBackAfterFirstDraws) {
        const double start = clock();
        ReturnFreeMemoryToTheSystem();
        compileSeconds += clock() - start;
        ++pagesGivenBack;
    }
}

const Texture* Device::MainTextureOf(const DrawState& state) {
    if (state.texture) return state.texture;
    if (state.material) return state.material->ValueOf(MainTextureId, state.overrides).texture.get();
    return ValueOf(MainTextureId, state.overrides, {}, *Shader::Default()).texture.get();
}

void Device::Draw(const DrawList& list, std::span<const DrawList::Batch> batches, const Surface& target) {
    Bind(target);
    for (const DrawList::Batch& batch : batches) {
        const DrawState& state = batch.state;
        const Material& material = state.material ? *state.material : defaultMaterial;
        if (!Use(material, state.overrides, list.View(), target)) continue;
        Reads(textures.Bind(MainTextureOf(state)));
        SetClip(state.clip, list.View(), target);
        DrawMesh(batch.mesh);
    }
    glDisable(GL_SCISSOR_TEST);
}

bool Device::DrawsAhead(const Material& material) const {
    // Its program is compiled ahead with the scene's others; one that is not would stall here as where it is drawn.
    // Machine code is compiled only for programs whose stages were: with the driver's cache warm, none is.
    const auto program = programs.find({material.shader.get(), ZerosOf(material, nullptr)});
    return program != programs.end() && NotesWaysOf(program->second);
}

bool Device::DrawAhead(const Material& material, const Texture* picture, Format format, int samples) {
    if (!DrawsAhead(material)) return false;
    RenderTarget pixel;
    pixel.Resize(1, 1, format, samples);
    return DrawWayAhead(material, picture, pixel.AsSurface(), false);
}

bool Device::DrawAheadInto(const Material& material, const Texture* picture, const Surface& frame) {
    return DrawsAhead(material) && DrawWayAhead(material, picture, frame, true);
}

bool Device::DrawWayAhead(const Material& material, const Texture* picture, const Surface& target, bool coverNothing) {
    Bind(target);
    if (!Use(material, nullptr, UnitRect, target)) return false;
    // And where a way is drawn for the first time: a picture of a kind drawn before is not sent.
    const Texture* read = MainTextureOf({.material = &material, .texture = picture});
    Reads(read ? *read : textures.White());
    if (!drawing || waysOfPrograms.contains({drawingProgram, *drawing})) return false;
    textures.Bind(read);
    // The rasteriser builds a way's machine code as the draw is set up, before it finds which pixels it covers.
    if (coverNothing) {
        glEnable(GL_SCISSOR_TEST);
        glScissor(0, 0, 0, 0);
    } else {
        glDisable(GL_SCISSOR_TEST);
    }
    DrawMesh(screenQuad);
    if (coverNothing) glDisable(GL_SCISSOR_TEST);
    ++waysDrawnAhead;
    return true;
}

void Device::DrawPass(const Material& material, const PropertyBlock& overrides, const RenderTarget& source,
                      const Surface& target, const RenderTarget* second, const Mesh* area) {
    Bind(target);
    if (!Use(material, &overrides, UnitRect, target)) return;
    if (second) {
        glActiveTexture(GL_TEXTURE1);
        glBindTexture(GL_TEXTURE_2D, second->TextureName());
        glActiveTexture(GL_TEXTURE0);
        Reads(*second);
    }
    glBindTexture(GL_TEXTURE_2D, source.TextureName());
    Reads(source);
    DrawMesh(area ? *area : screenQuad);
}

} // namespace Wexmoral::Gl
