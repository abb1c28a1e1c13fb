#pragma once

#include <initializer_list>

#include "feel/audio/music_bank.h"

namespace Wexmoral::TwoD {

/// Keeps in memory only the banks that are in use: each holds its stems' compressed bytes, a few megabytes, which
/// its voices decode as they play.
class BankLoader {
public:
    using Bank = GameplayAdaptiveMusicBank2D;

    /// Asks every clip to load, and answers for the bank as a whole: it has failed once no clip is still loading
    /// and any has failed. The failure is logged once, naming every stem that failed and why.
    ClipState Load(const Bank& bank);
    /// Unloads the clips of every other bank that was loaded.
    void KeepOnly(std::initializer_list<const Bank*> kept);

private:
    std::vector<const Bank*> loaded;
    std::vector<const Bank*> failed;
};

} // namespace Wexmoral::TwoD
