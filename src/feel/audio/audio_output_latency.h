#pragma once

/// Asks for a short output buffer, so that sounds follow the action closely.
namespace Wexmoral::TwoD::AudioOutputLatency2D {

constexpr int BufferFrames = 512;

/// Makes the request and logs what the platform granted. Only the first call since launch does anything.
void PrepareBeforePlayback();

/// Start-up hook, first phase.
void ResetStaticState();

} // namespace Wexmoral::TwoD::AudioOutputLatency2D
