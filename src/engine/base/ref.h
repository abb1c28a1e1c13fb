#pragma once

#include <concepts>
#include <cstddef>
#include <cstdint>

namespace Wexmoral {

class Referable;

namespace Detail {

struct RefSlot {
    Referable* target = nullptr;
    std::uint32_t generation = 0;
};

/// Slot 0 is never handed out, so an empty handle needs no test of its own.
extern const RefSlot* refSlots;

struct RefHandle {
    std::uint32_t index = 0;
    std::uint32_t generation = 0;

    Referable* Resolve() const {
        const RefSlot& slot = refSlots[index];
        return slot.generation == generation ? slot.target : nullptr;
    }
};

[[noreturn]] void ThrowEmptyRef();

} // namespace Detail

/// Anything that a Ref can point at: scene objects, components, and plain classes that own tweens or handlers.
class Referable {
public:
    Referable(const Referable&) = delete;
    Referable& operator=(const Referable&) = delete;

    /// Non-zero, rising in order of creation, and never reused.
    int InstanceId() const { return instanceId; }

protected:
    Referable();
    ~Referable() { ExpireRefs(); }

    /// Empties every Ref to this ahead of its destructor.
    void ExpireRefs();

private:
    template <class>
    friend class Ref;

    Detail::RefHandle handle;
    int instanceId;
};

/// A non-owning reference that reads as null once its target is gone. It converts to and from `T*`, so it is tested,
/// compared and passed like one. Dereferencing an empty one throws. T may be incomplete where a Ref is declared.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) {
        if (target) handle = static_cast<const Referable*>(target)->handle;
    }
    Ref(T& target) : Ref(&target) {}
    template <class U>
    requires(!std::same_as<U, T> && std::convertible_to<U*, T*>) Ref(const Ref<U>& other) : handle(other.handle) {}

    T* Get() const { return static_cast<T*>(handle.Resolve()); }
    operator T*() const { return Get(); }
    T* operator->() const { return &**this; }
    T& operator*() const {
        T* target = Get();
        if (!target) Detail::ThrowEmptyRef();
        return *target;
    }

private:
    template <class>
    friend class Ref;

    Detail::RefHandle handle;
};

} // namespace Wexmoral
