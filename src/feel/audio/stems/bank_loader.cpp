/*
 * Loads, polls and unloads the clips of whole music banks. Load is called again until it answers
 * Loaded or Failed, and notes the bank in `loaded`, from which KeepOnly later works out what to
 * unload. LetGoOfBytes and KeepBytes leave those notes alone. The lists hold plain pointers, so a
 * bank must outlive its entries.
 */
#include "feel/audio/stems/bank_loader.h"

#include <algorithm>

#include "engine/base/log.h"

namespace Wexmoral::TwoD {

ClipState BankLoader::Load(const Bank& bank) {
    // Nothing takes a bank off this list, so a failed one stays failed for the life of the loader.
    if (std::ranges::count(failed, &bank) > 0) return ClipState::Failed;
    // Noted before its clips are asked, so that KeepOnly also unloads a bank that is still loading
    // or has failed.
    if (std::ranges::count(loaded, &bank) == 0) loaded.push_back(&bank);

    bool loading = false, anyFailed = false;
    for (const auto& clips : bank.layers) {
        for (const AudioClipPtr& clip : clips) {
            const ClipState state = clip->Load();
            anyFailed = anyFailed || state == ClipState::Failed;
            loading = loading || (state != ClipState::Loaded && state != ClipState::Failed);
        }
    }
    // The refusal names every stem that fails, so it waits for the others to load or fail too.
    if (loading) return ClipState::Loading;
    if (!anyFailed) return ClipState::Loaded;
    Log::Error("[GameplayAudio2D] Could not load adaptive music: {}.", bank.Faults());
    failed.push_back(&bank);
    return ClipState::Failed;
}

void BankLoader::KeepOnly(std::initializer_list<const Bank*> kept) {
    for (const Bank* bank : loaded) {
        for (const auto& clips : bank->layers) {
            for (const AudioClipPtr& clip : clips) {
                // A clip shared with a kept bank stays loaded.
                if (std::ranges::none_of(kept, [&](const Bank* keeper) { return keeper->Contains(clip); }))
                    clip->Unload();
            }
        }
    }
    loaded = kept;
}

bool BankLoader::LetGoOfBytes(const Bank& bank, const AudioClip* startsAtShortNotice) {
    bool kept = false;
    for (const auto& clips : bank.layers) {
        for (const AudioClipPtr& clip : clips) {
            if (clip.get() == startsAtShortNotice || !clip->KeepsBytes()) continue;
            kept = true;
            clip->LetGoOfBytes();
        }
    }
    return kept;
}

void BankLoader::KeepBytes(const Bank& bank) {
    for (const auto& clips : bank.layers) {
        for (const AudioClipPtr& clip : clips) clip->KeepBytes();
    }
}

} // namespace Wexmoral::TwoD
