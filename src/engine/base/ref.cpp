/*
 * Gives each Referable a slot in one table and a handle of slot index and generation, which Refs
 * copy. Construction reuses a freed slot or appends one; expiry empties the slot and raises its
 * generation, so that old handles no longer match.
 */
#include "engine/base/ref.h"

#include <stdexcept>
#include <vector>

namespace Wexmoral {
namespace {

struct SlotTable {
    std::vector<Detail::RefSlot> slots{1};
    std::vector<std::uint32_t> freeIndices;
    int lastInstanceId = 0;
};

// Never destroyed: static Refs and Referables may outlive any other static.
SlotTable& Table() {
    static SlotTable& table = *new SlotTable;
    return table;
}

constexpr Detail::RefSlot EmptySlot;

} // namespace

constinit const Detail::RefSlot* Detail::refSlots = &EmptySlot;

void Detail::ThrowEmptyRef() {
    throw std::logic_error("An empty reference was used; its target is missing or destroyed.");
}

Referable::Referable() : instanceId(++Table().lastInstanceId) {
    SlotTable& table = Table();
    if (table.freeIndices.empty()) {
        handle.index = static_cast<std::uint32_t>(table.slots.size());
        table.slots.emplace_back();
        // Growth may move the slots, so the pointer that Resolve reads through is set again after
        // each append.
        Detail::refSlots = table.slots.data();
    } else {
        handle.index = table.freeIndices.back();
        table.freeIndices.pop_back();
    }
    table.slots[handle.index].target = this;
    handle.generation = table.slots[handle.index].generation;
}

void Referable::ExpireRefs() {
    // Index 0 means already expired: the destructor may follow an early call without freeing the
    // slot twice.
    if (handle.index == 0) return;
    SlotTable& table = Table();
    // A Ref holding {3, 0} now meets generation 1 and reads as null, even once slot 3 has a new
    // target.
    table.slots[handle.index] = {nullptr, handle.generation + 1};
    table.freeIndices.push_back(handle.index);
    handle = {};
}

} // namespace Wexmoral
