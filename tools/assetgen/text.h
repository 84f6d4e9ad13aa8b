#pragma once
// Text through FreeType: glyph bitmaps for the bitmap fonts, and whole
// strings laid out into canvas masks for the atlas and the bumper.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "engine/base/pass_key.h"
#include "tools/assetgen/canvas.h"

namespace assetgen {

struct Glyph {
    int width = 0, height = 0;
    int left = 0, top = 0;  // bitmap origin relative to the pen on the baseline (top is up)
    int advance = 0;        // whole pixels
    std::vector<std::uint8_t> coverage;
};

struct LineMetrics {
    int ascender = 0, descender = 0, lineHeight = 0, capHeight = 0;
};

class FontLibrary;

// Made by FontLibrary::add only.
class Font {
public:
    Font(zen::PassKey<FontLibrary>, void* face) : face_(face) {}
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;
    ~Font();
    const Glyph& glyph(char32_t code, int pixelSize);
    int kerning(char32_t left, char32_t right, int pixelSize);
    LineMetrics metrics(int pixelSize);

private:
    void setSize(int pixelSize);
    void* face_;  // FT_Face; kept opaque so FreeType's headers stay in one file
    int size_ = 0;
    std::map<std::pair<char32_t, int>, Glyph> cache_;
};

class FontLibrary {
public:
    FontLibrary();
    ~FontLibrary();
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;
    // Throws std::runtime_error naming the file when FreeType cannot open it.
    void add(const std::string& key, const std::string& path);
    Font& get(const std::string& key);
    bool has(const std::string& key) const { return fonts_.count(key) != 0; }

private:
    void* library_;  // FT_Library
    std::map<std::string, std::unique_ptr<Font>> fonts_;
};

enum class Align { Left, Center, Right };

struct TextStyle {
    int size = 24;
    Align align = Align::Center;
    float lineSpacing = 1.15f;  // times the pixel size
    int tracking = 0;           // extra pixels between letters
};

// Lays the text out with its block centred vertically on y (between the
// first line's cap height and the last line's baseline) and horizontally
// aligned on x, and returns its coverage in canvas coordinates. The text is
// UTF-8; the caller checks it (zen::isValidUtf8).
Mask renderText(Font& font, const std::string& text, const TextStyle& style, float x, float y);

}  // namespace assetgen
