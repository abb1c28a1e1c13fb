#pragma once

#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/base/log.h"
#include "engine/base/ref.h"

namespace Wexmoral {

namespace Detail {

struct SignalLink {
    bool connected = true;
    bool owned = false;
    Ref<const Referable> owner;

    bool Live() const { return connected && (!owned || owner); }
};

} // namespace Detail

/// Keeps a handler subscribed until it is dropped. It may outlive its signal.
class [[nodiscard]] Connection {
public:
    Connection() = default;
    explicit Connection(std::shared_ptr<Detail::SignalLink> target) : link(std::move(target)) {}
    Connection(Connection&&) noexcept = default;
    Connection& operator=(Connection&& other) noexcept {
        Connection previous(std::move(other));
        link.swap(previous.link);
        return *this;
    }
    ~Connection() { Disconnect(); }

    bool IsConnected() const { return link && link->Live(); }
    void Disconnect() {
        if (link) link->connected = false;
        link.reset();
    }

private:
    std::shared_ptr<Detail::SignalLink> link;
};

/// A synchronous, re-entrant event. A handler added during a dispatch first hears the next one; a handler removed
/// during a dispatch is not called; a handler may destroy the signal.
template <class... Args>
class Signal {
public:
    using Handler = std::function<void(Args...)>;

    Signal() = default;
    Signal(const Signal&) = delete;
    Signal& operator=(const Signal&) = delete;
    ~Signal() { Clear(); }

    Connection Connect(Handler handler) { return Connection(Add(std::move(handler))); }

    /// Subscribes for as long as `owner` lives: `button.clicked.Connect(*this, [this] { Close(); })`.
    void Connect(const Referable& owner, Handler handler) {
        Slot& slot = *Add(std::move(handler));
        slot.owned = true;
        slot.owner = owner;
    }

    void Emit(Args... arguments) const {
        const auto snapshot = slots;
        for (const auto& slot : snapshot) {
            if (slot->Live()) Guarded([&] { slot->handler(arguments...); });
        }
    }

    void Clear() {
        for (const auto& slot : slots) slot->connected = false;
        slots.clear();
    }

private:
    struct Slot : Detail::SignalLink {
        Handler handler;
    };

    const std::shared_ptr<Slot>& Add(Handler handler) {
        std::erase_if(slots, [](const auto& slot) { return !slot->Live(); });
        slots.push_back(std::make_shared<Slot>());
        slots.back()->handler = std::move(handler);
        return slots.back();
    }

    std::vector<std::shared_ptr<Slot>> slots;
};

} // namespace Wexmoral
