#pragma once
// resources/manifest.txt: every asset the game names, one per line as
// "KIND PATH", with KIND one of file, frame, particle, sound, font.
#include <string>
#include <vector>

namespace assetgen {

enum class AssetKind { File, Frame, Particle, Sound, Font };

struct ManifestEntry {
    AssetKind kind;
    std::string path;  // relative to the resource root, or a sprite-frame name
    int line = 0;
};

// Throws std::runtime_error with the line number on an unknown kind or a
// line that is not "KIND PATH"; blank lines and # comments are skipped.
std::vector<ManifestEntry> readManifest(const std::string& path);

const char* kindName(AssetKind kind);

}  // namespace assetgen
