/*
 * Hands back what the game shows, plays and holds: pictures, sound, texts, the object tree,
 * timings and memory. Pictures come from DrawFrame, the object reports walk the scene through
 * AllObjects, and each report leaves through PrintLine as one line of JSON. A check that fails or
 * a file that cannot be written throws CommandError. Only Record, in its timed form, lets the game
 * run on; the others look at the moment they are called. A profile and a sound recording may span
 * several commands.
 */
#include <bit>

#include "commands.h"
#include "engine/audio/audio.h"
#include "engine/audio/sound_files.h"
#include "engine/content/content.h"
#include "engine/platform/device_info.h"
#include "engine/platform/files.h"
#include "engine/platform/screen.h"
#include "engine/platform/window.h"
#include "engine/render/renderer.h"
#include "engine/scene/world.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/label.h"
#include "hands.h"
#include "looks.h"
#include "output.h"

namespace Wexmoral::Drive {

std::shared_ptr<Texture> DrawFrame() {
    // No window is open, so a context to draw in has to exist before the renderer is used.
    Window::EnsureOffscreenContext();
    return Renderer::Get().DrawToTexture();
}

void PrintLine(const Json& json) {
    // The replace handler swaps invalid UTF-8 for a replacement character, where the default would
    // throw and lose the whole report over one bad name. The indent of -1 keeps it all on one
    // line.
    fmt::print("{}\n", json.dump(-1, ' ', false, Json::error_handler_t::replace));
    // Output to a pipe is buffered in blocks, so without this a program reading along would wait
    // for its line.
    std::fflush(stdout);
}

namespace Commands {
namespace {

// Depth first, each parent ahead of its children. StateHash depends on this order, and nothing is
// filtered here: callers skip inactive objects themselves.
void AppendAll(const std::vector<SceneObject*>& level, std::vector<const SceneObject*>& objects) {
    for (const SceneObject* object : level) {
        objects.push_back(object);
        AppendAll(object->Children(), objects);
    }
}

std::vector<const SceneObject*> AllObjects() {
    std::vector<const SceneObject*> objects;
    AppendAll(World::Get().Roots(), objects);
    return objects;
}

/// FNV-1a of every active object's name, exact pose and text.
std::uint64_t StateHash(std::span<const SceneObject* const> objects) {
    std::uint64_t hash = 14695981039346656037u;
    const auto mix = [&](const auto& bytes) {
        // The cast matters where char is signed: the byte 0xC3 of an accented letter would
        // otherwise widen to a negative number and flip the upper bits of the hash too.
        for (const char byte : bytes) hash = (hash ^ static_cast<unsigned char>(byte)) * 1099511628211u;
    };
    for (const SceneObject* object : objects) {
        if (!object->ActiveInHierarchy()) continue;
        mix(object->Name());
        // The raw bytes of the matrix go in, unrounded, so a pose that differs in the last bit of
        // one float gives another hash. Even 0 and -0 count as different.
        mix(std::bit_cast<std::array<char, sizeof(Affine)>>(object->LocalToWorld()));
        if (const Label* label = object->Get<Label>()) mix(label->text);
    }
    return hash;
}

} // namespace

void Screenshot(Driver&, Arguments& arguments) {
    const std::string path = arguments.Word();
    if (!WriteFileAtomically(ToPath(path), DrawFrame()->EncodePng())) throw CommandError("cannot write " + path);
}

void Look(Driver& driver, Arguments& arguments) {
    const std::string name = arguments.Word();
    if (driver.looksFolder.empty()) throw CommandError("there is no folder of looks: give --looks DIR");
    // The name becomes part of a path below, so it has to be a plain file name.
    if (!IsPortableFileName(name)) throw CommandError("'" + name + "' cannot name a picture");
    const std::filesystem::path reference = driver.looksFolder / ToPath(name + ".png");
    const std::filesystem::path actual = driver.looksFolder / ToPath(name + ".actual.png");
    const std::shared_ptr<Texture> picture = Looks::Shrink(*DrawFrame());
    // The last run's picture goes first, so that an .actual.png found afterwards belongs to a
    // failure of this run. Recording clears it too.
    std::filesystem::remove(actual);
    if (driver.recordingLooks) {
        if (!WriteFileAtomically(reference, picture->EncodePng())) throw CommandError("cannot write " + name);
        return;
    }

    const std::optional<std::string> bytes = ReadWholeFile(reference, Content::LargestFileOfKind(".png"));
    if (!bytes) throw CommandError(fmt::format("there is no reference picture {} (record the looks)", name));
    const std::shared_ptr<Texture> expected = Texture::DecodePng(name, *bytes);
    // A failed write is ignored on purpose, as both callers are about to throw the error that
    // matters.
    const auto keepActual = [&] { (void)WriteFileAtomically(actual, picture->EncodePng()); };
    // Compare reads both pictures at the same coordinates, so unequal sizes must be stopped here.
    // They arise when the script runs at another screen size than the one recorded.
    if (expected->Width() != picture->Width() || expected->Height() != picture->Height()) {
        keepActual();
        throw CommandError(fmt::format("look {} is {}x{}, its reference {}x{}", name, picture->Width(),
                                       picture->Height(), expected->Width(), expected->Height()));
    }
    // The defaults apply to every look. On 240 x 135, or 32,400 pixels, a share of 0.0025 lets 81
    // of them differ.
    const Looks::Tolerance tolerance;
    const Looks::Drift drift = Looks::Compare(*picture, *expected, tolerance);
    if (drift.Within(tolerance)) return;
    keepActual();
    throw CommandError(
        fmt::format("look {} drifted from its reference: {:.2f}% of its pixels differ by more than {} "
                    "(at most {:.2f}%), by {:.2f} on average (at most {:.2f}); see {}",
                    name, drift.differingShare * 100, tolerance.differingBy, tolerance.differingShare * 100,
                    drift.meanDifference, tolerance.meanDifference, ToUtf8(actual)));
}

void Record(Driver& driver, Arguments& arguments) {
    const std::string word = arguments.Word();
    // Returns with the recording still running, so that other commands can fill it until "record
    // stop" and a path end it.
    if (word == "start") return Audio::Get().StartRecording();

    // The other form is a path and a length: "record shot.wav 2" records two seconds and writes
    // them. A file called start or stop cannot be named this way.
    const std::string path = word == "stop" ? arguments.Word() : word;
    if (word != "stop") {
        // Read before the recording starts, so that a bad number leaves none running.
        const double seconds = arguments.Seconds();
        Audio::Get().StartRecording();
        driver.Wait(seconds);
    }
    if (!WriteWav(path, Audio::Get().StopRecording())) throw CommandError("cannot write " + path);
}

void Tree(Driver&, Arguments&) {
    const auto rounded = [](float value) { return std::round(value * 1000.0) / 1000; };
    Json list = Json::array();
    for (const SceneObject* object : AllObjects()) {
        if (!object->ActiveInHierarchy()) continue;
        // Interface objects are given in screen pixels, the rest in world units, so the two kinds
        // of position cannot be compared.
        const Vec2 position = object->Get<UiRect>() ? ScreenCenterOf(*object) : object->Position();
        Json& entry =
            list.emplace_back(Json{{"name", object->Name()}, {"position", {rounded(position.x), rounded(position.y)}}});
        if (const Label* label = object->Get<Label>()) entry["text"] = label->text;
    }
    PrintLine(list);
}

void Texts(Driver&, Arguments&) {
    const auto rounded = [](float value) { return std::round(value * 10.0) / 10; };
    const Rect screen = Rect::FromCorners({}, Screen::Size());
    Json list = Json::array();
    for (const SceneObject* object : AllObjects()) {
        const Label* label = object->Get<Label>();
        if (!label || label->text.empty() || !label->IsVisible()) continue;
        const TextLayout& lines = label->Lines();
        const Affine& toScreen = object->LocalToWorld();
        // Where the words lie, which may be wider or taller than their box.
        const Rect box = label->margin.Inside(label->Layout().LocalRect());
        // The alignment is the share of spare room that goes before the text. In a box 200 wide,
        // words 120 wide at 0.5 start 40 in; words 240 wide start at -20 and stick out by 20 on
        // either side.
        const Vec2 inkCorner = box.Min() + (box.Size() - lines.extent) * label->style.alignment;
        const Rect ink = toScreen.Bounds(Rect::FromCorners(inkCorner, inkCorner + lines.extent));
        // A clip handed down from a parent narrows the visible part further, but never beyond the
        // screen.
        const std::optional<Rect> clip = InheritedUiState::Of(*object).clip;
        // Half a pixel for rounding.
        const Rect shown = (clip ? clip->Intersection(screen) : screen).Expanded({0.5f, 0.5f});
        const auto missing =
            std::ranges::count_if(lines.glyphs, [](const PlacedGlyph& glyph) { return glyph.id == 0; });

        Json& entry =
            list.emplace_back(Json{{"name", object->Name()},
                                   {"parent", object->Parent() ? object->Parent()->Name() : ""},
                                   {"text", label->text},
                                   {"pixels", rounded(lines.fittedSize * toScreen.yAxis.Length())},
                                   {"fits", lines.fits},
                                   {"ink", {rounded(ink.x), rounded(ink.y), rounded(ink.width), rounded(ink.height)}}});
        // Stretching the visible part to take in the ink changes it only if some ink lies outside.
        // The key is left out when nothing is cut, as is the next one when no glyph is missing.
        if (shown.Including(ink) != shown) entry["cut"] = true;
        if (missing > 0) entry["missingGlyphs"] = missing;
    }
    PrintLine(list);
}

void Stats(Driver&, Arguments&) {
    // Drawn for its side effect, so that the draw calls reported below belong to the current
    // frame.
    DrawFrame();
    const auto objects = AllObjects();
    PrintLine({{"scene", World::Get().SceneName()},
               {"objects", objects.size()},
               {"drawCalls", Renderer::Get().DrawCalls()},
               {"stateHash", fmt::format("{:016x}", StateHash(objects))}});
}

void Profile(Driver& driver, Arguments& arguments) {
    if (arguments.OneOf({"start", "stop"}) == "start") {
        // Starting again while a profile runs replaces it, and what it had gathered is lost.
        driver.profile.emplace(arguments.Remaining() > 0 && arguments.OneOf({"draw"}) == "draw", driver.residentPeak);
        return;
    }
    if (!driver.profile) throw CommandError("no profile was started");
    // The summary has to be taken before the reset, after which a second stop is an error.
    PrintLine(driver.profile->Summary(arguments.Remaining() > 0 ? arguments.Word() : ""));
    driver.profile.reset();
}

void Memory(Driver& driver, Arguments&) {
    // To a tenth of a megabyte.
    const auto megabytes = [](double bytes) { return std::round(bytes / (1 << 20) * 10) / 10; };
    const double resident = ResidentPeak::StatusBytes("VmRSS:");
    if (resident == 0) throw CommandError("this system does not tell a process its memory");
    Json json{{"peakResidentMB", megabytes(driver.residentPeak.Bytes())},
              {"residentMB", megabytes(resident)},
              {"programsCompiledWhereDrawn", Renderer::Get().ProgramsCompiledWhereDrawn()}};
    // What the game's allocations hold, and what the allocator holds for them: resident memory also counts its free
    // pages, and a single reading swings with the moment of play.
    const ProcessMemory heap = ReadProcessMemory();
    // Where the heap cannot be read, its two fields are left out and not reported as zero, so a
    // reader of the report has to allow for their absence.
    if (heap.reservedBytes > 0) {
        json["heapMB"] = megabytes(static_cast<double>(heap.allocatedBytes));
        json["heapReservedMB"] = megabytes(static_cast<double>(heap.reservedBytes));
    }
    json["targetsMB"] = megabytes(static_cast<double>(Renderer::Get().TargetBytes()));
    PrintLine(json);
}

} // namespace Commands
} // namespace Wexmoral::Drive
