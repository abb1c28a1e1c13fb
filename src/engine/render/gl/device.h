#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/base/stopwatch.h"
#include "engine/render/draw_list.h"
#include "engine/render/gl/device_traits.h"
#include "engine/render/gl/program.h"
#include "engine/render/gl/render_target.h"
#include "engine/render/gl/texture_cache.h"
#include "engine/render/shader_uses.h"

namespace Wexmoral::Gl {

/// Turns draw lists and full-screen passes into OpenGL calls.
class Device {
public:
    /// `clock` reads the seconds that time its work: a steady clock's, or a test's.
    explicit Device(std::function<double()> clock = SteadySeconds);
    ~Device();

    /// Also sends a share of the textures queued ahead.
    void BeginFrame();
    void QueueAhead(const TexturePtr& texture, bool whole = false) { textures.QueueAhead(texture, whole); }
    void LetGoOfCopy(const Texture& texture) { textures.LetGoOfCopy(texture); }
    int DrawCalls() const { return drawCalls; }
    /// Since `BeginFrame`.
    int Flushes() const { return flushes; }
    /// Spent since `BeginFrame` on sending textures and compiling shaders, apart from drawing.
    double UploadSeconds() const { return compileSeconds + textures.UploadSeconds(); }
    /// Waits until the card has done everything asked of it.
    void Finish();
    /// Lets the card start on what it has been asked so far, while more is asked of it.
    void Flush();
    /// Has the device let go of the targets and pictures that its finished work still holds, as after a scene's
    /// targets have been given back. Waits for the work asked for so far: due before a frame's own.
    void LetGoOfFinishedWork();
    /// Keeps the card's drawing out of `UploadSeconds`, by waiting for it before each upload and compilation.
    void SetMeasuringUploads(bool measuring);
    int MaxSamples() const { return maxSamples; }
    /// The ways taken for this device. A change to one takes effect at the next use.
    DeviceTraits& Traits() { return traits; }
    const DeviceTraits& Traits() const { return traits; }
    /// Bit i of `zeros` makes the shader's i-th specialised property the constant 0.
    const Program& ProgramFor(const ShaderPtr& shader, unsigned zeros = 0);
    /// Whether the material's shader compiles, asked of a program of it that is compiled, or else of the one that
    /// its values draw with.
    bool Compiles(const Material& material, const PropertyBlock* overrides = nullptr);
    /// Compiles one more of the shader's programs of those `ways` of its specialised properties' being 0 (a set of
    /// `ShaderUses`); false once all of them are compiled.
    bool CompileAhead(const ShaderPtr& shader, unsigned ways = ShaderUses::EveryWay);
    /// Compiles one more of the programs of its own passes: the copies, which every scene may draw with, the clear of
    /// a part where its traits clear so, and the resolves of pictures asked for in the numbers of samples in
    /// `resolvedSamples` (bit n for n, as `ShaderUses::Samples`); false once all of them are.
    bool CompileOwnAhead(unsigned resolvedSamples);
    /// Deletes the programs of its own resolves but those of pictures asked for in the numbers of samples in
    /// `resolvedSamples`.
    void KeepOwnResolvesOf(unsigned resolvedSamples);
    /// Deletes the shader's programs but those of the `kept` ways, which are compiled again where they are next drawn
    /// with.
    void Release(const Shader& shader, unsigned kept = 0);
    /// The shaders with programs, and the ways that they are compiled for.
    ShaderUses Compiled() const;
    /// Counted by asking the driver about each name that it gave this device's programs and their stages.
    ShaderCensus CountShaders() const;
    /// Programs compiled since this was made.
    int ProgramsCompiled() const { return programsCompiled; }
    /// Of those, the ones compiled where they were first drawn with, not ahead: each held up its frame.
    int ProgramsCompiledWhereDrawn() const { return compiledWhereDrawn; }
    /// Of those, the ones that it made again from their binaries (`remakeCompiledProgramsFromBinary`).
    int ProgramsRemade() const { return programsRemade; }
    /// How many draws have given back the free pages that the machine code compiled in them left, as they drew with a
    /// program whose stages were compiled in a way new to it (`givePagesBackAfterFirstDraws`).
    int PagesGivenBackAfterFirstDraws() const { return pagesGivenBack; }
    std::size_t PicturesOnTheCard() const { return textures.CopiesHeld(); }
    bool IsOnTheCard(const Texture& texture) const { return textures.Holds(texture); }

    void Clear(const Surface& target, Color color);
    /// To no colour and no coverage, for what is drawn there to be laid over something else later: all of it, or the
    /// `area` alone, which is drawn over.
    void ClearToTransparent(const Surface& target, const Mesh* area = nullptr);
    void Draw(const DrawList& list, const Surface& target) { Draw(list, list.Batches(), target); }
    /// Some of the list's batches, in its view.
    void Draw(const DrawList& list, std::span<const DrawList::Batch> batches, const Surface& target);
    /// What a batch's shader reads as its main texture; none is white.
    static const Texture* MainTextureOf(const DrawState& state);

    /// Draws one pixel with the material over `picture` (none is the material's own main texture), as a batch of a
    /// draw list draws it, into a picture of its own of those texels and samples; only where the program is compiled
    /// and the rasteriser would compile its machine code for that way at its first draw, so that it does so now, at a
    /// moment of the caller's choosing, and gives back what its compiler freed. A program linked again draws again
    /// the ways that the one before it drew, as the driver's cache may not hold their machine code. True where it drew.
    bool DrawAhead(const Material& material, const Texture* picture, Format format, int samples);
    /// The same into the picture that a frame was drawn into, such as the window's, whose order of channels is its own,
    /// but covering none of its pixels: what the frame drew is what it shows.
    bool DrawAheadInto(const Material& material, const Texture* picture, const Surface& frame);
    /// Whether `DrawAhead` may draw with the material: its program is compiled, and its stages were compiled here.
    bool DrawsAhead(const Material& material) const;
    /// How many ways `DrawAhead` has drawn.
    int WaysDrawnAhead() const { return waysDrawnAhead; }

    /// Covers the target through a material whose main texture is `source`; `second` is its first other texture.
    void DrawPass(const Material& material, const PropertyBlock& overrides, const RenderTarget& source,
                  const Surface& target, const RenderTarget* second = nullptr, const Mesh* area = nullptr);
    void Copy(const RenderTarget& source, const Surface& target) { DrawPass(copyMaterial, {}, source, target); }
    /// A copy of a picture of the target's own size, exact to the bit; of all of it, or of the `area` alone.
    void CopyExact(const RenderTarget& source, const Surface& target, const Mesh* area = nullptr) {
        DrawPass(exactCopyMaterial, {}, source, target, nullptr, area);
    }
    /// Lays an opaque picture of the target's own size under what the target holds, which shows it as far as that is
    /// see-through: as if it had been drawn there first.
    void CopyUnder(const RenderTarget& source, const Surface& target);
    /// Whether `ResolveUnder` gives what a resolve followed by `CopyUnder` gives, to the bit: for samples that can be
    /// read, of half floats, whose resolve the pass rounds alike; into bytes the two ways round apart.
    static bool CanResolveUnder(const RenderTarget& samples) {
        return samples.SamplesReadable() && samples.PixelFormat() == Format::Float;
    }
    /// Resolves a picture of several samples over an opaque picture of the target's own size in one pass: all of
    /// it, or the `area` alone.
    void ResolveUnder(const RenderTarget& samples, const RenderTarget& under, const Surface& target,
                      const Mesh* area = nullptr);

private:
    /// False when the material's shader does not compile.
    bool Use(const Material& material, const PropertyBlock* overrides, const Rect& view, const Surface& target);
    void DrawMesh(const Mesh& mesh);
    const Material& ResolveUnderMaterial(int samples);
    /// Where its program would compile machine code for the way, draws with it into the target: over all of a pixel's
    /// target, or over none of it with `coverNothing`.
    bool DrawWayAhead(const Material& material, const Texture* picture, const Surface& target, bool coverNothing);
    /// The numbers of samples that the device keeps, and a shader resolves, of pictures asked for in those of `named`
    /// (bit n for n): a picture is drawn in as many as the device allows, and the card may keep more than were asked
    /// for; none where a shader cannot read them.
    unsigned ResolvedAhead(unsigned named);
    const Program& Compile(const ShaderPtr& shader, unsigned zeros);
    /// Whether programs are made again from their binaries where their stages were compiled.
    bool RemakesPrograms() const;
    /// The way of its specialised properties' being 0 that it draws with.
    unsigned ZerosOf(const Material& material, const PropertyBlock* overrides) const;
    /// Of those ways, the programs that this device compiles for them: one for every way where it does not
    /// specialise.
    unsigned ProgramsOfWays(const Shader& shader, unsigned ways) const;

    /// What a draw reads or writes, as far as a driver may build a program's machine code apart for it: the picture's
    /// channels (a `TexelFormat`, or past those a target's `Format`), its sampling (a `TextureFilter`), its samples,
    /// whether each side is a power of two, which the software rasteriser addresses texels apart for, and whether it
    /// has a single level, which it samples apart from one with smaller levels. A target that is the window's own
    /// picture is told apart from a picture of the same channels: the window's keeps its own order of them.
    struct PictureKind {
        std::uint8_t channels = 0;
        std::uint8_t sampling = 0;
        std::uint8_t samples = 1;
        bool powerOfTwoWide = false;
        bool powerOfTwoHigh = false;
        bool oneLevel = true;
        bool window = false;
        auto operator<=>(const PictureKind&) const = default;
    };
    /// What a driver may build a program's machine code apart for, beside the program's sources (`SourcesOf`): the
    /// kind of the target that it draws into and of each picture that it reads, in the order bound, and the blending.
    struct DrawWay {
        std::size_t sources = 0;
        PictureKind target;
        std::uint8_t blend = 0;
        std::vector<PictureKind> pictures;
        auto operator<=>(const DrawWay&) const = default;
    };
    /// Whether the ways that the program is drawn in are noted: those of programs whose stages this device compiled,
    /// whose machine code the rasteriser compiles where each way is first drawn, with `givePagesBackAfterFirstDraws`.
    bool NotesWaysOf(const Program& program) const;
    /// The draw being set up reads that picture.
    void Reads(const Texture& picture);
    void Reads(const RenderTarget& picture);

    const Material defaultMaterial{Shader::Default()};
    const Material copyMaterial;
    const Material exactCopyMaterial;
    const Material transparentMaterial;
    std::map<int, Material> resolveUnderMaterials; ///< by sample count
    std::map<int, int> samplesKept;                ///< by the count asked for, once asked
    Mesh screenQuad;
    /// For `LetGoOfFinishedWork`: one pixel to clear, and one to read.
    RenderTarget pixels[2];
    DeviceTraits traits;
    TextureCache textures{traits};
    std::map<std::pair<const Shader*, unsigned>, Program> programs;
    unsigned vertexArray = 0;
    unsigned buffers[2] = {};
    const std::function<double()> clock;
    int maxSamples = 1;
    /// Of the binaries that the driver gives of a linked program: none where it keeps none.
    int binaryFormats = 0;
    /// Once the driver has refused a binary of its own, no other program is made again from one.
    bool binariesRefused = false;
    /// The sources (`SourcesOf`) of the programs whose stages this device has compiled at some link.
    std::set<std::size_t> stagesCompiledHere;
    /// The programs of those, by name, with their sources: the rasteriser compiles their machine code where each is
    /// first drawn in each way, as the driver's cache had none of it either.
    std::map<unsigned, std::size_t> compiledStages;
    /// The ways that those sources have been drawn in since their stages were last compiled: a program of them linked
    /// again from the driver's cache finds the machine code of these there too, as a rule, and gives nothing back.
    std::set<DrawWay> drawnWays;
    /// The ways that each of those programs, by name, has been drawn in itself. Not always found in the cache: the
    /// guns' body, linked again for a second fight with the cache cold, compiled 150 to 250 ms of machine code in
    /// that fight's first frame for a way that the first fight had drawn in, so a way ahead is drawn for each program.
    std::set<std::pair<unsigned, DrawWay>> waysOfPrograms;
    /// The way of the draw being set up, where its program is one of those, and that program.
    std::optional<DrawWay> drawing;
    unsigned drawingProgram = 0;
    int drawCalls = 0;
    int flushes = 0;
    int programsCompiled = 0;
    int compiledWhereDrawn = 0;
    int programsRemade = 0;
    int pagesGivenBack = 0;
    int waysDrawnAhead = 0;
    unsigned highestShaderName = 0;
    /// Whether the blend function is a `mix` shader's, not the premultiplied one that the others share.
    bool mixing = false;
    double compileSeconds = 0;
    bool measuringUploads = false;
};

} // namespace Wexmoral::Gl
