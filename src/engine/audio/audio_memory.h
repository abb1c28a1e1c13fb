#pragma once

#include <atomic>
#include <cstddef>
#include <memory>

namespace Wexmoral {

struct AudioFootprint;

/// The bytes of sound held in memory, kept up to date by whatever holds them. Shared, so that a clip that outlives
/// the engine still has somewhere to give its bytes back to.
class AudioMemory {
public:
    enum class Kind { Decoded, Streamed };

    /// What one holder has taken. It gives it back when it goes.
    class Charge {
    public:
        Charge() = default;
        Charge(std::shared_ptr<AudioMemory> memory, Kind kind) : account(std::move(memory)), kind(kind) {}
        Charge(Charge&& other) noexcept { *this = std::move(other); }
        Charge& operator=(Charge&& other) noexcept;
        ~Charge() { Set(0); }

        /// Any thread but the mixer's.
        void Set(std::size_t bytes);
        std::size_t Bytes() const { return bytes; }

    private:
        std::shared_ptr<AudioMemory> account;
        Kind kind = Kind::Decoded;
        std::size_t bytes = 0;
    };

    AudioFootprint Footprint() const;

private:
    std::atomic<std::size_t>& Counter(Kind kind) { return kind == Kind::Decoded ? decoded : streamed; }

    std::atomic<std::size_t> decoded = 0;
    std::atomic<std::size_t> streamed = 0;
};

} // namespace Wexmoral
