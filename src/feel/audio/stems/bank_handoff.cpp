/*
 * Turns down the layers of the playing slot before an unrelated bank starts, and brings them back
 * if that change is called off. Gain depends on time alone: it reads the planned exit, if there is
 * one, and the recovery that Cancel left behind. Where both apply the lower wins, so an exit begun
 * during a recovery causes no jump upwards.
 */
#include "feel/audio/stems/bank_handoff.h"

namespace Wexmoral::TwoD {
namespace {

constexpr double RecoverySeconds = 0.12;

/// In beats before the switch.
struct ExitSpan {
    double from;
    double to;
};

constexpr ExitSpan EarlyExit{0.5, 1.0 / 16};
constexpr ExitSpan DrumExit{0.25, 1.0 / 16};
constexpr ExitSpan BassExit{0.25, 0};
constexpr PerLayer<ExitSpan> ExitSpans{EarlyExit, EarlyExit, BassExit, DrumExit, EarlyExit, EarlyExit};

// A little of the backing stays to the end, so that the change has no hole in it.
constexpr float BackingTailGain = 0.22f;
constexpr double BackingTailBeats = 0.25;

float FadeOut(double now, double start, double end) {
    return 1 - SmoothStep(Progress(now, start, end - start));
}

} // namespace

float BankHandoff::Exit::Gain(int layer, double now) const {
    const ExitSpan span = ExitSpans[layer];
    // A plan made late starts its fade at `plannedAt` from full gain, not partway down.
    const float gain = FadeOut(now, std::max(plannedAt, switchAt - span.from * beat), switchAt - span.to * beat);
    if (layer != StemLayer::Backing) return gain;
    return std::max(gain, BackingTailGain * FadeOut(now, switchAt - BackingTailBeats * beat, switchAt));
}

void BankHandoff::Cancel(double now) {
    if (!exit) return;
    // Gain still reads the exit and the old recovery here, so `recoveryStart` and `exit` change
    // only after the loop.
    for (int layer = 0; layer < StemLayer::Count; ++layer) recoveryFrom[layer] = Gain(layer, exit->slot, true, now);
    recoveryStart = now;
    exit.reset();
}

float BankHandoff::Gain(int layer, int slot, bool slotIsActive, double now) const {
    const float recovery = Lerp(recoveryFrom[layer], 1, SmoothStep(Progress(now, recoveryStart, RecoverySeconds)));
    if (exit && exit->slot == slot) return std::min(recovery, exit->Gain(layer, now));
    return slotIsActive ? recovery : 1;
}

} // namespace Wexmoral::TwoD
