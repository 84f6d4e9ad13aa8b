#pragma once
// Named sprite frames, filled from atlas plists.
//
// Looking up a name that no loaded atlas has logs `missing sprite frame
// "name"` once and returns a placeholder frame: the whole placeholder texture
// (kPlaceholderTextureSize square). Frame thread only.

#include <string>
#include <unordered_map>
#include <unordered_set>

#include "engine/assets/atlas.h"
#include "engine/assets/sprite_frame.h"

namespace zen {

class SpriteFrameCache {
public:
    static SpriteFrameCache& instance();

    // Loads every frame of the atlas and its texture (synchronously, through
    // the texture cache). Loading the same file again does nothing. A missing
    // or unreadable plist logs one line and adds nothing. Frames already
    // registered under a name are replaced.
    void addSpriteFramesWithFile(const std::string& plistPath);
    // Starts decoding the sheet's image in the background (TextureCache::
    // preload); addSpriteFramesWithFile later waits for it and takes the
    // description read here instead of reading it again. Nothing when the
    // sheet is loaded or cannot be read (addSpriteFramesWithFile reports that).
    void preloadSpriteFramesFile(const std::string& plistPath);
    void addSpriteFrame(Ref<SpriteFrame> frame, const std::string& name);

    // Never null.
    SpriteFrame* spriteFrameByName(const std::string& name);
    // Null when absent; never logs.
    SpriteFrame* findSpriteFrame(const std::string& name) const;
    bool hasSpriteFrame(const std::string& name) const { return findSpriteFrame(name) != nullptr; }
    std::size_t frameCount() const { return frames_.size(); }

    // Drops every frame (and so the cache's hold on their textures).
    void removeSpriteFrames();
    void removeSpriteFrameByName(const std::string& name);
    // removeSpriteFrames, and forgets which names were reported missing.
    void clear();

private:
    struct ReadSheet {
        Atlas atlas;
        std::string textureFile;
    };
    void addSheet(const std::string& plistPath, const ReadSheet& sheet);

    std::unordered_map<std::string, Ref<SpriteFrame>> frames_;
    // Sheets read by a preload, by full path, until they are added.
    std::unordered_map<std::string, ReadSheet> preloaded_;
    std::unordered_map<std::string, Ref<SpriteFrame>> placeholders_;
    std::unordered_set<std::string> loadedFiles_;
    std::unordered_set<std::string> reportedFiles_;
    std::unordered_set<std::string> reportedFrames_;
};

}  // namespace zen
