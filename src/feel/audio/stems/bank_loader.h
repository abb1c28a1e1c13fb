#pragma once

#include <initializer_list>

#include "feel/audio/music_bank.h"

namespace Wexmoral::TwoD {

/// Keeps in memory only the banks that are in use. A bank's load reads and checks every stem's compressed bytes, and
/// keeps them all until its music has started and is scheduled a phrase ahead; from then on a stem's bytes are held
/// only while a voice plays it or waits to, and read anew as a voice is scheduled.
class BankLoader {
public:
    using Bank = GameplayAdaptiveMusicBank2D;

    /// Asks every clip to load, and answers for the bank as a whole: it has failed once no clip is still loading
    /// and any has failed. The failure is logged once, naming every stem that failed and why.
    ClipState Load(const Bank& bank);
    /// Unloads the clips of every other bank that was loaded.
    void KeepOnly(std::initializer_list<const Bank*> kept);
    /// Its stems' bytes are held by their voices alone, but for the one that may start with little notice. Says
    /// whether it kept any until now.
    bool LetGoOfBytes(const Bank& bank, const AudioClip* startsAtShortNotice);
    /// Every stem's bytes at hand again, for music that starts with no notice.
    void KeepBytes(const Bank& bank);

private:
    std::vector<const Bank*> loaded;
    std::vector<const Bank*> failed;
};

} // namespace Wexmoral::TwoD
