#include "feel/audio/stems/bank_loader.h"

#include <algorithm>

#include "engine/base/log.h"

namespace Wexmoral::TwoD {

ClipState BankLoader::Load(const Bank& bank) {
    if (std::ranges::count(failed, &bank) > 0) return ClipState::Failed;
    if (std::ranges::count(loaded, &bank) == 0) loaded.push_back(&bank);

    ClipState state = ClipState::Loaded;
    for (const auto& clips : bank.layers) {
        for (const AudioClipPtr& clip : clips) {
            const ClipState clipState = clip->Load();
            if (clipState == ClipState::Failed) {
                Log::Error("[GameplayAudio2D] Could not load adaptive music: {}", clip->Name());
                failed.push_back(&bank);
                return ClipState::Failed;
            }
            if (clipState != ClipState::Loaded) state = ClipState::Loading;
        }
    }
    return state;
}

void BankLoader::KeepOnly(std::initializer_list<const Bank*> kept) {
    for (const Bank* bank : loaded) {
        for (const auto& clips : bank->layers) {
            for (const AudioClipPtr& clip : clips) {
                if (std::ranges::none_of(kept, [&](const Bank* keeper) { return keeper->Contains(clip); }))
                    clip->Unload();
            }
        }
    }
    loaded = kept;
}

} // namespace Wexmoral::TwoD
