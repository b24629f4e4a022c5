// Opaque handles for objects kept in one table.
//
// A handle packs a slot index (low bits, offset by one so that no handle is
// null) with the slot's generation (high bits). Freeing an object bumps its
// slot's generation, so a handle kept past DeleteObject no longer matches
// and reads as unknown, even once the slot holds another object.
// Single-threaded: callers serialise access.
#pragma once

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

namespace raster {

template <typename Object>
class HandleTable {
public:
    using Handle = std::uintptr_t;

    // Stores an object made from `arguments` and returns its handle; 0 when
    // every slot is taken. The object stays at one address until erased,
    // however the table grows.
    template <typename... Arguments>
    Handle insert(Arguments&&... arguments) {
        std::size_t index;
        if (free_slots_.empty()) {
            if (slots_.size() >= kIndexMask) {
                return 0;
            }
            index = slots_.size();
            slots_.push_back(Slot{});
        } else {
            index = free_slots_.back();
            free_slots_.pop_back();
        }
        Slot& slot = slots_[index];
        slot.object = std::make_unique<Object>(std::forward<Arguments>(arguments)...);
        return pack(index, slot.generation);
    }

    // The object of a live handle; null for 0, a stale or a foreign value.
    Object* find(Handle handle) const {
        const std::size_t index = (handle & kIndexMask);
        if (index == 0 || index > slots_.size()) {
            return nullptr;
        }
        const Slot& slot = slots_[index - 1];
        if (!slot.object || (handle >> kIndexBits) != slot.generation) {
            return nullptr;
        }
        return slot.object.get();
    }

    // Frees the object of a live handle; false when there is none.
    bool erase(Handle handle) {
        if (find(handle) == nullptr) {
            return false;
        }
        const std::size_t index = (handle & kIndexMask) - 1;
        Slot& slot = slots_[index];
        slot.object.reset();
        slot.generation = (slot.generation + 1) & kGenerationMask;
        free_slots_.push_back(index);
        return true;
    }

private:
    static constexpr unsigned kIndexBits = 24;
    static constexpr Handle kIndexMask = (Handle{1} << kIndexBits) - 1;
    static constexpr Handle kGenerationMask = ~Handle{0} >> kIndexBits;

    struct Slot {
        Handle generation = 0;
        std::unique_ptr<Object> object;
    };

    static Handle pack(std::size_t index, Handle generation) {
        return (generation << kIndexBits) | (static_cast<Handle>(index) + 1);
    }

    std::vector<Slot> slots_;
    std::vector<std::size_t> free_slots_;
};

}  // namespace raster
