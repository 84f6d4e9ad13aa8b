/*
 * Reads the asset list into entries in file order and turns asset kinds back into their names. The
 * first malformed line ends the read with an exception, so a caller never gets a partial list.
 */
#include "tools/assetgen/manifest.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

namespace assetgen {

// The result is a string literal, so it needs no freeing. A new kind needs a case here and a
// branch in readManifest.
const char* kindName(AssetKind kind) {
    switch (kind) {
        case AssetKind::File:
            return "file";
        case AssetKind::Frame:
            return "frame";
        case AssetKind::Particle:
            return "particle";
        case AssetKind::Sound:
            return "sound";
        case AssetKind::Font:
            return "font";
    }
    return "?";
}

std::vector<ManifestEntry> readManifest(const std::string& path) {
    std::ifstream in(path);
    if (!in) throw std::runtime_error("cannot read manifest " + path);
    std::vector<ManifestEntry> out;
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        // The cut comes before the words are split, so a # inside a path also ends it there.
        if (const auto hash = line.find('#'); hash != std::string::npos) line.resize(hash);
        std::istringstream words(line);
        std::string kind, name, extra;
        // Blank and comment-only lines stop here, already counted, so error messages keep the
        // file's own numbering.
        if (!(words >> kind)) continue;
        // Exactly two words pass, so a path cannot contain spaces.
        if (!(words >> name) || (words >> extra))
            throw std::runtime_error(path + ":" + std::to_string(number) + ": expected KIND PATH");
        ManifestEntry e{AssetKind::File, name, number};
        if (kind == "file")
            e.kind = AssetKind::File;
        else if (kind == "frame")
            e.kind = AssetKind::Frame;
        else if (kind == "particle")
            e.kind = AssetKind::Particle;
        else if (kind == "sound")
            e.kind = AssetKind::Sound;
        else if (kind == "font")
            e.kind = AssetKind::Font;
        else
            throw std::runtime_error(path + ":" + std::to_string(number) + ": unknown kind " + kind);
        out.push_back(e);
    }
    return out;
}

}  // namespace assetgen
