/*
 * Runs one generation: paints, bakes and encodes the assets, writes them below the output root and
 * compares the result with the manifest. Run::all sets the order: fonts and palette are loaded
 * first because the painting steps share them, and verify comes last. Each step writes through
 * put, which notes the relative path in made_, while atlas also notes the packed frame names in
 * frames_; verify checks both sets against the manifest in both directions. Files are written
 * before that check, so a failed run leaves its output on disk.
 */
#include "tools/assetgen/generator.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <stdexcept>
#include <vector>

#include "tools/assetgen/atlas.h"
#include "tools/assetgen/bitmap_font.h"
#include "tools/assetgen/bumper.h"
#include "tools/assetgen/description.h"
#include "tools/assetgen/manifest.h"
#include "tools/assetgen/mp3_writer.h"
#include "tools/assetgen/output_file.h"
#include "tools/assetgen/painter.h"
#include "tools/assetgen/particles.h"
#include "tools/assetgen/sounds.h"

namespace fs = std::filesystem;

namespace assetgen {
namespace {

// Sorted so that the order of work, and so every output, never depends on
// the order in which the file system lists a folder.
std::vector<std::string> filesIn(const fs::path& dir, const std::string& ext) {
    std::vector<std::string> out;
    // A folder that does not exist counts as empty instead of failing here; assets it should have
    // supplied are then reported by verify. Subfolders are not searched.
    if (!fs::is_directory(dir)) return out;
    for (const auto& e : fs::directory_iterator(dir))
        if (e.is_regular_file() && e.path().extension() == ext) out.push_back(e.path().string());
    std::sort(out.begin(), out.end());
    return out;
}

std::vector<std::uint8_t> readBytes(const std::string& path) {
    // Binary mode keeps the platform from translating line ends, which would damage fonts and
    // break the byte-for-byte copies.
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + path);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

Image imageOf(const Canvas& c) {
    return {c.width(), c.height(), c.toRgba8()};
}

class Run {
public:
    explicit Run(const GeneratorOptions& o) : opt_(o), root_(o.out) {}

    void all() {
        for (const auto& [key, path] : opt_.fonts) fonts_.add(key, path);
        const fs::path src(opt_.sources);
        // Serves only to read the colours; templates or frames in palette.txt are dropped with
        // this local.
        Description palette;
        parseDescriptionFile((src / "look" / "palette.txt").string(), palette);
        palette_ = palette.palette;
        atlas(src);
        bitmapFonts(src);
        ttf();
        particles(src);
        bumper();
        sounds(src);
        uiLayouts(src);
        verify(src);
    }

private:
    void put(const std::string& rel, const std::vector<std::uint8_t>& bytes) {
        writeFile((root_ / rel).string(), bytes);
        // Keeps the path relative to the root with forward slashes, the form in which verify
        // compares it with the manifest. A file written without going through put would be
        // reported as missing.
        made_.insert(rel);
    }
    void put(const std::string& rel, const std::string& text) {
        put(rel, std::vector<std::uint8_t>(text.begin(), text.end()));
    }

    void atlas(const fs::path& src) {
        Description d;
        // Works on a copy, so palette lines in the template or atlas files affect atlas frames
        // without changing the shared palette.
        d.palette = palette_;
        parseDescriptionFile((src / "look" / "templates.txt").string(), d);
        // One Description collects all the files, so a template or colour from one file is known
        // in those sorted after it.
        for (const std::string& f : filesIn(src / "atlas", ".txt")) parseDescriptionFile(f, d);
        // Ordered by name, so the packer receives frames in the same order however the
        // descriptions are arranged.
        std::map<std::string, Image> frames;
        for (const FrameDesc& fd : d.frames) {
            // Without this check the second picture would silently replace the first in the map.
            if (frames.count(fd.name))
                throw std::runtime_error(fd.where + ": frame " + fd.name + " described twice");
            frames[fd.name] = imageOf(paintFrame(fd, d.palette, fonts_));
        }
        const Atlas a = packAtlas(frames);
        put("texture_zintrel.png", encodePngRgba(a.texture.width, a.texture.height, a.texture.rgba));
        put("texture_zintrel.plist", atlasPlist(a, "texture_zintrel.png"));
        for (const auto& [name, f] : a.frames) frames_.insert(name);
    }

    void bitmapFonts(const fs::path& src) {
        for (const BitmapFontDesc& d : readBitmapFontDescs((src / "look" / "fonts.txt").string())) {
            const BakedFont b = bakeBitmapFont(d, palette_, fonts_);
            put(d.path, b.fnt);
            // The page image goes into the folder of its .fnt: "fonts/a.fnt" with page "a.png"
            // gives "fonts/a.png". A path without a folder must not gain a leading slash, hence
            // the empty case.
            const std::string dir = fs::path(d.path).parent_path().string();
            put((dir.empty() ? "" : dir + "/") + b.pageFile,
                encodePngRgba(b.page.width, b.page.height, b.page.rgba));
        }
    }

    // The options must hold a "display" font and licences under "display" and "bitmap"; at()
    // throws std::out_of_range when a key is absent.
    void ttf() {
        // The display font ships unmodified under the name the game asks for,
        // with its licence beside it as the licence requires.
        put("fonts/HoboBT.ttf", readBytes(opt_.fonts.at("display")));
        put("fonts/HoboBT-LICENSE.txt", readBytes(opt_.licenses.at("display")));
        put("fonts/bitmap-fonts-LICENSE.txt", readBytes(opt_.licenses.at("bitmap")));
    }

    void particles(const fs::path& src) {
        Description textures;
        textures.palette = palette_;
        parseDescriptionFile((src / "look" / "templates.txt").string(), textures);
        parseDescriptionFile((src / "particles" / "textures.txt").string(), textures);
        // Textures are all painted before any effect is read, and their PNG bytes are kept because
        // particlePlist takes them along with the effect.
        std::map<std::string, std::vector<std::uint8_t>> pngs;
        for (const FrameDesc& fd : textures.frames) {
            const Canvas c = paintFrame(fd, palette_, fonts_);
            pngs[fd.name] = encodePngRgba(c.width(), c.height(), c.toRgba8());
            // The frame name is used as the file name unchanged, so the description has to include
            // the extension, and an effect must name its texture in exactly the same way.
            put("particle/" + fd.name, pngs[fd.name]);
        }
        for (const std::string& f : filesIn(src / "particles", ".txt")) {
            // Shares folder and extension with the effects but holds the texture frames parsed
            // above.
            if (fs::path(f).filename() == "textures.txt") continue;
            const ParticleDesc p = readParticleDesc(f);
            const auto tex = pngs.find(p.texture);
            if (tex == pngs.end())
                throw std::runtime_error(f + ": texture " + p.texture + " is not in textures.txt");
            put("particle/" + p.name + ".plist", particlePlist(p, tex->second));
        }
    }

    void bumper() {
        char name[32];
        for (int n = 1; n <= kBumperFrames; ++n) {
            // Numbers start at 1 and are padded to three digits: 7 gives bumper/pict007.png. Even
            // a ten-digit number would fit the buffer.
            std::snprintf(name, sizeof name, "bumper/pict%03d.png", n);
            put(name, bumperFrame(n, palette_, fonts_));
        }
    }

    void sounds(const fs::path& src) {
        for (const std::string& f : filesIn(src / "sounds", ".txt")) {
            // Each other file here is one piece of music; effects.txt lists many effects and is
            // read separately below.
            if (fs::path(f).filename() == "effects.txt") continue;
            const MusicDesc m = readMusic(f);
            put("sfx/mp3/" + m.name + ".mp3", encodeMp3(renderMusic(m), 4));
        }
        for (const EffectDesc& e : readEffects((src / "sounds" / "effects.txt").string()))
            put("sfx/mp3/" + e.name + ".mp3", encodeMp3(renderEffect(e), 4));
    }

    // Layout files are hand-written sources, copied byte for byte.
    void uiLayouts(const fs::path& src) {
        for (const std::string& f : filesIn(src / "ui", ".ExportJson"))
            put(fs::path(f).filename().string(), readBytes(f));
    }

    void verify(const fs::path& src) {
        // Files and frames are compared separately, because a frame exists inside the atlas
        // texture and has no file of its own.
        std::set<std::string> namedFiles, namedFrames;
        std::string missing;
        for (const ManifestEntry& e : readManifest((src / "manifest.txt").string())) {
            if (e.kind == AssetKind::Frame) {
                namedFrames.insert(e.path);
                if (!frames_.count(e.path)) missing += " frame " + e.path;
            } else {
                namedFiles.insert(e.path);
                if (!made_.count(e.path)) missing += " " + e.path;
            }
        }
        std::string extra;
        for (const std::string& f : frames_)
            if (!namedFrames.count(f)) extra += " frame " + f;
        for (const std::string& f : made_)
            if (!namedFiles.count(f)) extra += " " + f;
        // Names are gathered first so that one message lists them all. Missing assets are reported
        // first; extra ones show up once nothing is missing.
        if (!missing.empty())
            throw std::runtime_error("the manifest names assets that were not made:" + missing);
        if (!extra.empty())
            throw std::runtime_error("assets were made that the manifest does not name:" + extra);
    }

    // A reference, so the options must outlive the Run; generateAll ensures this by finishing the
    // run within one expression.
    const GeneratorOptions& opt_;
    fs::path root_;
    FontLibrary fonts_;
    Palette palette_;
    std::set<std::string> made_, frames_;
};

}  // namespace

void generateAll(const GeneratorOptions& options) {
    Run(options).all();
}

}  // namespace assetgen
