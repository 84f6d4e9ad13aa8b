#include "engine/assets/sprite_frame_cache.h"

#include "engine/assets/atlas.h"
#include "engine/assets/file_utils.h"
#include "engine/assets/plist.h"
#include "engine/assets/texture_cache.h"
#include "engine/base/log.h"

namespace zen {
namespace {

// The first candidate that exists, else the first one (which then logs as a
// missing texture and gives the placeholder).
std::string chooseTextureFile(const std::string& plistPath, const Atlas& atlas) {
    std::vector<std::string> candidates;
    for (const auto& f : atlas.textureFiles) candidates.push_back(siblingPath(plistPath, f));
    // Pushed whatever the atlas names, so front() below has an element even when textureFiles is
    // empty.
    candidates.push_back(replaceExtension(plistPath, ".png"));
    for (const auto& c : candidates) {
        if (resourceExists(c)) return c;
    }
    return candidates.front();
}

}  // namespace

SpriteFrameCache& SpriteFrameCache::instance() {
    // Frames hold textures: the texture cache must outlive this one.
    TextureCache::instance();
    static SpriteFrameCache cache;
    return cache;
}

void SpriteFrameCache::preloadSpriteFramesFile(const std::string& plistPath) {
    const std::string key = fullPathFor(plistPath);
    if (loadedFiles_.count(key) || preloaded_.count(key)) return;
    const Result<std::string> text = readTextFile(plistPath);
    if (!text) return;
    const Result<PlistValue> parsed = parsePlist(*text);
    if (!parsed) return;
    ReadSheet sheet{readAtlas(*parsed), {}};
    sheet.textureFile = chooseTextureFile(plistPath, sheet.atlas);
    TextureCache::instance().preload(sheet.textureFile);
    preloaded_.emplace(key, std::move(sheet));
}

void SpriteFrameCache::addSpriteFramesWithFile(const std::string& plistPath) {
    const std::string key = fullPathFor(plistPath);
    if (loadedFiles_.count(key)) return;
    if (auto node = preloaded_.extract(key); !node.empty()) {
        loadedFiles_.insert(key);
        addSheet(plistPath, node.mapped());
        return;
    }

    const Result<std::string> text = readTextFile(plistPath);
    const Result<PlistValue> parsed = text ? parsePlist(*text) : fail(text.error(), text.errorKind());
    if (!parsed) {
        if (reportedFiles_.insert(key).second) {
            if (text.errorKind() == ErrorKind::NotFound) {
                log("missing sprite sheet \"%s\"", plistPath.c_str());
            } else {
                log("bad sprite sheet \"%s\" (%s)", plistPath.c_str(), parsed.error().c_str());
            }
        }
        return;
    }
    loadedFiles_.insert(key);

    ReadSheet sheet{readAtlas(*parsed), {}};
    sheet.textureFile = chooseTextureFile(plistPath, sheet.atlas);
    addSheet(plistPath, sheet);
}

void SpriteFrameCache::addSheet(const std::string& plistPath, const ReadSheet& sheet) {
    if (sheet.atlas.skipped > 0) {
        log("sprite sheet \"%s\": skipped %d unreadable frames", plistPath.c_str(), sheet.atlas.skipped);
    }
    Ref<Texture> texture(TextureCache::instance().addImage(sheet.textureFile));
    for (const AtlasFrame& f : sheet.atlas.frames) {
        addSpriteFrame(make<SpriteFrame>(texture, f.rect, f.rotated, f.offset, f.originalSize), f.name);
    }
}

void SpriteFrameCache::addSpriteFrame(Ref<SpriteFrame> frame, const std::string& name) {
    if (!frame) return;
    frame->setName(name);
    // This may release the placeholder handed out earlier for the name, so whoever keeps a frame
    // must hold a reference and not just the raw pointer.
    placeholders_.erase(name);
    frames_[name] = std::move(frame);
}

SpriteFrame* SpriteFrameCache::findSpriteFrame(const std::string& name) const {
    auto it = frames_.find(name);
    return it == frames_.end() ? nullptr : it->second.get();
}

SpriteFrame* SpriteFrameCache::spriteFrameByName(const std::string& name) {
    if (SpriteFrame* f = findSpriteFrame(name)) return f;
    if (auto it = placeholders_.find(name); it != placeholders_.end()) return it->second.get();

    // removeSpriteFrames leaves this set alone, so a name reported once stays quiet until clear(),
    // even when its placeholder is made anew.
    if (reportedFrames_.insert(name).second) log("missing sprite frame \"%s\"", name.c_str());
    Ref<SpriteFrame> frame = SpriteFrame::createWithTexture(Texture::createPlaceholder(name));
    frame->setName(name);
    frame->markPlaceholder();
    SpriteFrame* raw = frame.get();
    placeholders_.emplace(name, std::move(frame));
    return raw;
}

void SpriteFrameCache::removeSpriteFrames() {
    frames_.clear();
    preloaded_.clear();
    placeholders_.clear();
    loadedFiles_.clear();
}

// The sheet stays in loadedFiles_, so adding its file again does not bring the frame back until
// removeSpriteFrames or clear has run.
void SpriteFrameCache::removeSpriteFrameByName(const std::string& name) {
    frames_.erase(name);
    placeholders_.erase(name);
}

void SpriteFrameCache::clear() {
    removeSpriteFrames();
    reportedFiles_.clear();
    reportedFrames_.clear();
}

}  // namespace zen
