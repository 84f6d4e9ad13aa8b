#pragma once
// TrueType labels are drawn from a texture of their whole text: FreeType
// coverage, white, with the coverage as alpha, so the label's colour tints it
// like any sprite. Rasterising is slow next to drawing, so each label's
// texture is kept until what it shows changes (text, font, size, layout),
// and dropped once the label has not been drawn for a while.

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/assets/texture.h"
#include "engine/assets/ttf_font.h"

namespace zen {

class LabelTTF;

class LabelTextures {
public:
    // Null for a label with nothing to show.
    Texture* textureFor(const LabelTTF& label, std::uint64_t frame);
    // Forgets textures of labels not drawn in the last `frames` frames.
    void dropUnused(std::uint64_t frame, std::uint64_t frames);
    void clear() { entries_.clear(); }
    std::size_t size() const { return entries_.size(); }
    // Rasterisations so far (tests check that drawing again does not redo them).
    std::uint64_t rasterisations() const { return rasterisations_; }

private:
    // Labels are keyed by address, which a new label may reuse; the entry is
    // only reused when everything it shows matches too.
    struct Entry {
        std::string text;
        std::string fontPath;
        float fontSize = 0;
        std::vector<TextLine> lines;
        int width = 0, height = 0;
        Ref<Texture> texture;
        std::uint64_t lastUsed = 0;
    };
    static bool matches(const Entry& e, const LabelTTF& label, int width, int height);
    static Ref<Texture> rasterise(const LabelTTF& label, int width, int height);

    std::unordered_map<const LabelTTF*, Entry> entries_;
    std::uint64_t rasterisations_ = 0;
};

}  // namespace zen
