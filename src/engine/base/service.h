#pragma once

#include <stdexcept>

namespace Wexmoral {

/// Base of the engine's subsystems. The Engine owns one of each; `Get` reaches it from anywhere on the main thread.
template <class T>
class Service {
public:
    Service(const Service&) = delete;
    Service& operator=(const Service&) = delete;

    static bool Exists() { return current != nullptr; }
    static T& Get() {
        if (!current) throw std::logic_error("No engine is running.");
        return static_cast<T&>(*current);
    }

protected:
    Service() {
        if (current) throw std::logic_error("Only one engine can run at a time.");
        current = this;
    }
    ~Service() { current = nullptr; }

private:
    static inline Service* current = nullptr;
};

} // namespace Wexmoral
