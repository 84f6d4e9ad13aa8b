#pragma once
// The table behind a renderer's TextureIds: id n names slot n − 1, and a
// destroyed id is given out again before the table grows, so a game that
// keeps making and dropping label textures keeps a small table.

#include <vector>

#include "engine/render/draw_list.h"

namespace zen {

// Slot is the backend's record of one texture; a default Slot is an empty
// one, and its `texture` member tests false while empty.
template <class Slot>
class TextureSlots {
public:
    TextureId add(const Slot& slot) {
        TextureId id;
        if (!freeIds_.empty()) {
            id = freeIds_.back();
            freeIds_.pop_back();
        } else {
            slots_.emplace_back();
            id = static_cast<TextureId>(slots_.size());
        }
        slots_[id - 1] = slot;
        return id;
    }

    // Null for kNoTexture, an id never given out and a destroyed one.
    Slot* find(TextureId id) {
        if (id == kNoTexture || id > slots_.size()) return nullptr;
        Slot& s = slots_[id - 1];
        return s.texture ? &s : nullptr;
    }
    const Slot* find(TextureId id) const { return const_cast<TextureSlots*>(this)->find(id); }

    // Empties a slot that find() gave and frees its id.
    void remove(TextureId id) {
        slots_[id - 1] = Slot{};
        freeIds_.push_back(id);
    }

    // Every slot, empty ones included (for releasing all at the end).
    auto begin() { return slots_.begin(); }
    auto end() { return slots_.end(); }

private:
    std::vector<Slot> slots_;
    std::vector<TextureId> freeIds_;
};

}  // namespace zen
