/*
 * Builds the sound set and the music suite from two JSON files and keeps each in the content
 * cache. ParseFile reads a file and hands it to ParseText, which reports a failure while parsing
 * as a ContentError with the file's name; ParseSounds and ParseSuite enter at ParseText with the
 * caller's own text and bypass that cache. An optional key that is left out gives an empty list, a
 * null pointer or the field's default, while a name that matches nothing throws. The suite is
 * built from the bottom up: clip formats, banks, arrangements, then the suite that refers to them.
 */
#include "feel/audio/audio_content.h"

#include <map>

#include <fmt/core.h>
#include <nlohmann/json.hpp>

#include "engine/base/json_number.h"
#include "engine/base/json_parse.h"
#include "engine/content/content.h"
#include "feel/audio/music_suite.h"
#include "feel/audio/sound_set.h"

namespace Wexmoral::TwoD {
namespace {

using Json = nlohmann::json;
using Arrangement = GameplayMusicArrangement2D;

// Objects under the names that the file gives them. They are shared, so arrangements that name the
// same bank point to one object.
template <class T>
using ByName = std::map<std::string, std::shared_ptr<const T>>;
using ClipFormats = std::map<std::string, ClipFormat, std::less<>>;

// These paths are also the keys in the content cache.
constexpr std::string_view SoundsFile = "audio/sounds.json";
constexpr std::string_view SuiteFile = "audio/suite.json";

// In the order of Sound.
constexpr std::string_view SoundNames[] = {"pistolLight",
                                           "tripleShot",
                                           "shotgun",
                                           "laser",
                                           "repulsorFire",
                                           "laserCharge",
                                           "ricochetBounce",
                                           "bayonetHit",
                                           "daggerDash",
                                           "deathBreak",
                                           "wallImpact",
                                           "bumperBounce",
                                           "bulletClash",
                                           "powerupPickupGeneric",
                                           "powerupLaserPickup",
                                           "powerupBayonetPickup",
                                           "giantFire",
                                           "heavyCoreFire",
                                           "echoDelayedShot",
                                           "shotgunPump",
                                           "magazineReloadStarted",
                                           "magazineReloadReady",
                                           "grenadeFuse",
                                           "grenadeFuseTick",
                                           "grenadeExplosion",
                                           "shieldRecharge",
                                           "attachmentHit",
                                           "attachmentDetach",
                                           "attachmentDepleted",
                                           "parryStart",
                                           "parrySuccess",
                                           "crownPing",
                                           "powerupSpawn",
                                           "loadoutAttach",
                                           "uiConfirm",
                                           "uiBack",
                                           "uiLocked",
                                           "mapSlide",
                                           "playerRespawn",
                                           "giantCharge",
                                           "bossModuleTelegraph",
                                           "bossModuleBreak",
                                           "bossPhase",
                                           "slowMotionEnter"};
// Catches a missing or extra name, but not two that are swapped; those would give each sound the
// other's clips.
static_assert(std::size(SoundNames) == SoundCount);

template <class Parser>
auto ParseText(std::string_view file, const std::string& text, Parser parse) {
    try {
        // Syntax errors, wrong types, missing required keys and unknown names all arrive here as
        // standard exceptions, so one handler covers them.
        return parse(ParseJson(text));
    } catch (const std::exception& error) {
        throw ContentError(fmt::format("The content file '{}' is damaged. {}", file, error.what()));
    }
}

template <class Parser>
auto ParseFile(std::string_view file, Parser parse) {
    // The file is read before ParseText is entered, so an error from Read passes on as it is and
    // is not reported as damage.
    return ParseText(file, Content::Get().Read(file), parse);
}

/// The list or map under a key; empty if it is left out.
const Json& Entries(const Json& record, const char* key) {
    // Static, because the function returns a reference. A null JSON value iterates as an empty
    // list and as an empty map.
    static const Json none;
    // The check has to come first: reading a missing key with [] from a constant object is
    // undefined.
    return record.contains(key) ? record[key] : none;
}

/// A key that is left out keeps the field's default.
template <class T>
void Read(const Json& record, const char* key, T& field) {
    if (record.contains(key)) record[key].get_to(field);
}
// The constraint makes this overload win for whole numbers. The general one would let get_to cut
// 2.5 down to 2 without a word.
template <WholeNumberType T>
void Read(const Json& record, const char* key, T& field) {
    if (record.contains(key)) field = WholeNumber<T>(record[key], key);
}
template <WholeNumberType T>
void Read(const Json& record, const char* key, std::vector<T>& field) {
    if (!record.contains(key)) return;
    // The file's list replaces the default entries and is not added to them.
    field.clear();
    // Asking for the array type throws when the value is no list. Iterating the value directly
    // would accept a lone number as a list of one.
    for (const Json& number : record[key].get_ref<const Json::array_t&>()) field.push_back(WholeNumber<T>(number, key));
}

// A missing key means null, which is allowed. A name that is not known makes `at` throw, so a
// misspelt reference cannot pass for a missing one.
template <class T>
std::shared_ptr<const T> Named(const ByName<T>& known, const Json& record, const char* key) {
    return record.contains(key) ? known.at(record[key].get<std::string>()) : nullptr;
}

/// What the bake measured of each clip that the file names, so that no clip is read before it loads.
ClipFormats ReadFormats(const Json& root) {
    ClipFormats formats;
    for (const auto& [address, record] : Entries(root, "formats").items()) {
        // Creates the entry even if its record is empty; each value left out keeps the default of
        // ClipFormat.
        ClipFormat& format = formats[address];
        Read(record, "frames", format.frames);
        Read(record, "channels", format.channels);
        Read(record, "sampleRate", format.sampleRate);
    }
    return formats;
}

// An address without a measured format is no error here: it is looked up with a default
// ClipFormat.
AudioClipPtr FindClip(const std::string& address, const ClipFormats& formats,
                      ClipDelivery delivery = ClipDelivery::Decoded) {
    const auto format = formats.find(address);
    return AudioClip::Find(address, format == formats.end() ? ClipFormat{} : format->second, delivery);
}

// Keeps the clips in the order of the file. A key that is left out gives an empty list.
std::vector<AudioClipPtr> ReadClips(const Json& record, const char* key, const ClipFormats& formats,
                                    ClipDelivery delivery = ClipDelivery::Decoded) {
    std::vector<AudioClipPtr> clips;
    for (const Json& address : Entries(record, key))
        clips.push_back(FindClip(address.get<std::string>(), formats, delivery));
    return clips;
}

std::shared_ptr<SoundSet2D> ReadSounds(const Json& root) {
    const ClipFormats formats = ReadFormats(root);
    auto sounds = std::make_shared<SoundSet2D>();
    for (const auto& [name, effect] : Entries(root, "effects").items()) {
        // The position in SoundNames is the value of the Sound: "shotgun" stands at index 2 and so
        // becomes the Sound with value 2.
        const auto* known = std::ranges::find(SoundNames, name);
        // Without this check the end position would be cast to a Sound that does not exist.
        if (known == std::end(SoundNames)) throw std::runtime_error(fmt::format("No sound is named '{}'.", name));
        const auto sound = static_cast<Sound>(known - SoundNames);
        SoundSlot& slot = (*sounds)[sound];
        if (effect.contains("clip")) slot.clip = FindClip(effect["clip"].get<std::string>(), formats);
        // Variants given for a sound that takes none are passed over without an error.
        if (HasVariants(sound)) slot.variants = ReadClips(effect, "variants", formats);
    }
    return sounds;
}

MusicBankPtr ParseBank(const Json& record, const ClipFormats& formats) {
    auto bank = std::make_shared<GameplayAdaptiveMusicBank2D>();
    // The stems are long and only heard a few seconds ahead: they stream.
    for (int layer = 0; layer < StemLayer::Count; ++layer) {
        // Each layer's clips stand in the bank's record under the layer's own name. A layer that
        // is left out stays empty.
        bank->layers[layer] = ReadClips(record, StemLayer::Names[layer], formats, ClipDelivery::Streamed);
    }
    Read(record, "layerLevels", bank->layerLevels);
    Read(record, "percussionFocused", bank->percussionFocused);
    return bank;
}

// Envelope points are kept in the order of the file; nothing here sorts them by time.
Arrangement::LayerStep ParseLayerStep(const Json& record) {
    Arrangement::LayerStep step;
    Read(record, "variant", step.variant);
    Read(record, "gain", step.gain);
    for (const Json& entry : Entries(record, "envelope")) {
        Arrangement::GainPoint& point = step.envelope.emplace_back();
        Read(entry, "at", point.at);
        Read(entry, "gain", point.gain);
    }
    return step;
}

// The banks must have been read already, since the arrangement looks its bank up by name and
// shares it.
MusicArrangementPtr ParseArrangement(const Json& record, const ByName<GameplayAdaptiveMusicBank2D>& banks) {
    auto arrangement = std::make_shared<Arrangement>();
    arrangement->bank = Named(banks, record, "bank");
    Read(record, "loopStart", arrangement->loopStart);
    Read(record, "firstKillDrumVariant", arrangement->firstKillDrumVariant);
    for (const Json& step : Entries(record, "steps")) {
        Arrangement::Phrase& phrase = arrangement->steps.emplace_back();
        Read(step, "allowBreath", phrase.allowBreath);
        // Unlike the optional keys, the layers are required: `at` throws if the list is missing or
        // shorter than StemLayer::Count. Entries beyond that count are ignored, and an empty
        // record keeps the defaults of LayerStep.
        for (int layer = 0; layer < StemLayer::Count; ++layer)
            phrase.layers[layer] = ParseLayerStep(step.at("layers").at(layer));
    }
    return arrangement;
}

// Links the suite to arrangements that are already parsed. A link whose key is left out stays
// null, also within a chapter or a pair, and chapters and pairs keep the order of the file.
void AssignArrangements(const Json& root, const ByName<Arrangement>& scores, GameplayMusicSuite2D& suite) {
    suite.menuArrangement = Named(scores, root, "menuArrangement");
    suite.versusArrangement = Named(scores, root, "versusArrangement");
    suite.tournamentArrangement = Named(scores, root, "tournamentArrangement");
    for (const Json& record : Entries(root, "chapterArrangements")) {
        auto& entry = suite.chapterArrangements.emplace_back();
        Read(record, "chapter", entry.chapter);
        entry.normal = Named(scores, record, "normal");
        entry.boss = Named(scores, record, "boss");
    }
    for (const Json& record : Entries(root, "phaseLinkedPairs")) {
        auto& pair = suite.phaseLinkedPairs.emplace_back();
        pair.first = Named(scores, record, "first");
        pair.second = Named(scores, record, "second");
        Read(record, "firstToSecond", pair.firstToSecond);
        Read(record, "secondToFirst", pair.secondToFirst);
    }
}

std::shared_ptr<GameplayMusicSuite2D> ReadSuite(const Json& root) {
    const ClipFormats formats = ReadFormats(root);
    ByName<GameplayAdaptiveMusicBank2D> banks;
    // Banks come before arrangements because ParseArrangement resolves bank names at once. Both
    // maps end with this function, so a bank or arrangement that nothing in the suite refers to is
    // freed with them.
    for (const auto& [name, record] : Entries(root, "banks").items()) banks[name] = ParseBank(record, formats);
    ByName<Arrangement> scores;
    for (const auto& [name, record] : Entries(root, "arrangements").items())
        scores[name] = ParseArrangement(record, banks);

    auto suite = std::make_shared<GameplayMusicSuite2D>();
    suite->adaptiveStems = Named(banks, root, "adaptiveStems");
    suite->bossAdaptiveStems = Named(banks, root, "bossAdaptiveStems");
    suite->tournamentAdaptiveStems = Named(banks, root, "tournamentAdaptiveStems");
    AssignArrangements(root, scores, *suite);

    // The mixer's parameter name and the output group are set in code; the file has no say in
    // them.
    suite->musicMixer = MixerParameters{.musicCutoff = std::string(GameplayMusicSuite2D::CutoffParameter)};
    suite->musicOutput = AudioGroup::Music;
    Read(root, "menuCutoffHz", suite->menuCutoffHz);
    Read(root, "toneTransitionSeconds", suite->toneTransitionSeconds);
    return suite;
}

} // namespace

// The parser runs only when the cache asks for the set, so later calls can share one object.
std::shared_ptr<const SoundSet2D> AudioContent::Sounds() {
    return Content::Get().Cached<SoundSet2D>(SoundsFile, [] { return ParseFile(SoundsFile, ReadSounds); });
}

std::shared_ptr<const GameplayMusicSuite2D> AudioContent::Suite() {
    return Content::Get().Cached<GameplayMusicSuite2D>(SuiteFile, [] { return ParseFile(SuiteFile, ReadSuite); });
}

// Parses at each call and stores nothing under the file's key. The file name serves only the error
// message.
std::shared_ptr<const SoundSet2D> AudioContent::ParseSounds(std::string_view fileName, const std::string& text) {
    return ParseText(fileName, text, ReadSounds);
}

std::shared_ptr<const GameplayMusicSuite2D> AudioContent::ParseSuite(std::string_view fileName,
                                                                     const std::string& text) {
    return ParseText(fileName, text, ReadSuite);
}

// Uses the same key as Sounds with another value type, so it relies on the cache telling entries
// apart by type too. The caller gets its own copy of the list and may change it without touching
// the cached one.
std::vector<AudioClipPtr> AudioContent::FlagClips() {
    // Kept as the sounds are: the home page asks for them each time it is built.
    return *Content::Get().Cached<const std::vector<AudioClipPtr>>(SoundsFile, [] {
        // Parses the sounds file on its own and takes just the formats and the flag clips, so it
        // does not depend on Sounds having been called.
        return std::make_shared<const std::vector<AudioClipPtr>>(
            ParseFile(SoundsFile, [](const Json& root) { return ReadClips(root, "flagClips", ReadFormats(root)); }));
    });
}

} // namespace Wexmoral::TwoD
