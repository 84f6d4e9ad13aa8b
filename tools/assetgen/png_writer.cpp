/*
 * Encodes 8-bit RGBA or palette images as PNG in memory and writes bytes or text to disk. Both
 * encoders run the pixels through filterRows and pass the result to assemble, which compresses it
 * and wraps each part with chunk. The filtering has to come before compression, as the filter
 * bytes are part of the compressed data.
 */
#include "tools/assetgen/png_writer.h"

#include <zlib.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>

namespace assetgen {
namespace {

// Most significant byte first, as PNG requires: 256 becomes 00 00 01 00.
void put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
  for (int s = 24; s >= 0; s -= 8) out.push_back(static_cast<std::uint8_t>(v >> s));
}

// Appends length, type, data and checksum. The length counts the data alone, while the checksum
// covers type and data, which is why start is taken after the length. An empty chunk such as IEND
// thus takes 12 bytes. type must have at least four characters.
void chunk(std::vector<std::uint8_t>& out, const char* type, const std::vector<std::uint8_t>& data) {
  put32(out, static_cast<std::uint32_t>(data.size()));
  const std::size_t start = out.size();
  out.insert(out.end(), type, type + 4);
  out.insert(out.end(), data.begin(), data.end());
  uLong crc = crc32(0L, Z_NULL, 0);
  crc = crc32(crc, out.data() + start, static_cast<uInt>(out.size() - start));
  put32(out, static_cast<std::uint32_t>(crc));
}

// Chooses whichever of left, above and upper left is closest to a + b - c. For 10, 20 and 15 the
// estimate is 15, so c wins. Ties must go to a, then b, because a decoder repeats the same choice.
std::uint8_t paeth(int a, int b, int c) {
  const int p = a + b - c, pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
  return static_cast<std::uint8_t>(pa <= pb && pa <= pc ? a : pb <= pc ? b : c);
}

// Each row gets the filter with the smallest sum of absolute residuals, the
// usual heuristic; indexed images are left unfiltered as the format advises.
std::vector<std::uint8_t> filterRows(int width, int height, int bpp, const std::vector<std::uint8_t>& raw,
                                     bool adaptive) {
  // Bytes per row without the filter byte. A 2x2 RGBA image has a stride of 8 and comes out as 2 *
  // (8 + 1) = 18 bytes.
  const std::size_t stride = static_cast<std::size_t>(width) * static_cast<std::size_t>(bpp);
  std::vector<std::uint8_t> out;
  out.reserve((stride + 1) * static_cast<std::size_t>(height));
  std::vector<std::uint8_t> best(stride), cand(stride);
  for (int y = 0; y < height; ++y) {
    const std::uint8_t* row = &raw[static_cast<std::size_t>(y) * stride];
    // Points at the unfiltered row above; the first row has none and predicts from zeros.
    const std::uint8_t* up = y > 0 ? row - stride : nullptr;
    // Negative means no candidate yet, so type 0 is accepted whatever its score.
    long bestScore = -1;
    std::uint8_t bestType = 0;
    for (int type = 0; type < (adaptive ? 5 : 1); ++type) {
      long score = 0;
      for (std::size_t i = 0; i < stride; ++i) {
        // The same channel one pixel to the left, hence bpp bytes back; the first pixel has no
        // left neighbour and uses 0.
        const int a = i >= static_cast<std::size_t>(bpp) ? row[i - static_cast<std::size_t>(bpp)] : 0;
        const int b = up ? up[i] : 0;
        const int c = (up && i >= static_cast<std::size_t>(bpp)) ? up[i - static_cast<std::size_t>(bpp)] : 0;
        int pred = 0;
        switch (type) {
          case 1: pred = a; break;
          case 2: pred = b; break;
          case 3: pred = (a + b) / 2; break;
          case 4: pred = paeth(a, b, c); break;
          default: break;
        }
        // The difference wraps modulo 256, and decoders undo it the same way: 3 - 5 is stored as
        // 254.
        cand[i] = static_cast<std::uint8_t>(row[i] - pred);
        // Read as signed, 254 counts as -2 and adds 2, so small negative steps score as small.
        score += std::abs(static_cast<int>(static_cast<std::int8_t>(cand[i])));
      }
      // Strictly smaller, so on a tie the lower filter number stays.
      if (bestScore < 0 || score < bestScore) {
        bestScore = score;
        bestType = static_cast<std::uint8_t>(type);
        // Swapping avoids a copy; cand then holds old bytes, but the next filter overwrites all of
        // them.
        best.swap(cand);
      }
    }
    out.push_back(bestType);
    out.insert(out.end(), best.begin(), best.end());
  }
  return out;
}

// Puts the chunks in the order PNG demands: header, extras, pixel data, end. extra and extraTypes
// run in parallel and must be equally long.
std::vector<std::uint8_t> assemble(int width, int height, std::uint8_t colourType,
                                   const std::vector<std::uint8_t>& filtered,
                                   const std::vector<std::vector<std::uint8_t>>& extra,
                                   const std::vector<const char*>& extraTypes) {
  std::vector<std::uint8_t> out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  std::vector<std::uint8_t> ihdr;
  put32(ihdr, static_cast<std::uint32_t>(width));
  put32(ihdr, static_cast<std::uint32_t>(height));
  // Eight bits per channel or index, the colour type, then the standard compression and filter
  // methods and no interlacing.
  ihdr.insert(ihdr.end(), {8, colourType, 0, 0, 0});
  chunk(out, "IHDR", ihdr);
  for (std::size_t i = 0; i < extra.size(); ++i) chunk(out, extraTypes[i], extra[i]);
  // size goes in as the buffer's capacity and comes back from compress2 as the real length, hence
  // the resize below.
  uLongf size = compressBound(static_cast<uLong>(filtered.size()));
  std::vector<std::uint8_t> z(size);
  if (compress2(z.data(), &size, filtered.data(), static_cast<uLong>(filtered.size()), 9) != Z_OK)
    throw std::runtime_error("zlib failed");
  z.resize(size);
  chunk(out, "IDAT", z);
  chunk(out, "IEND", {});
  return out;
}

}  // namespace

std::vector<std::uint8_t> encodePngRgba(int width, int height, const std::vector<std::uint8_t>& rgba) {
  return assemble(width, height, 6, filterRows(width, height, 4, rgba, true), {}, {});
}

// Splits the palette into colours and alpha, which PNG keeps in separate chunks. Each index is one
// byte per pixel.
std::vector<std::uint8_t> encodePngIndexed(int width, int height, const std::vector<std::uint8_t>& indices,
                                           const std::vector<std::array<std::uint8_t, 4>>& palette) {
  std::vector<std::uint8_t> plte, trns;
  bool anyAlpha = false;
  for (const auto& c : palette) {
    plte.insert(plte.end(), {c[0], c[1], c[2]});
    trns.push_back(c[3]);
    anyAlpha = anyAlpha || c[3] != 255;
  }
  std::vector<std::vector<std::uint8_t>> extra = {plte};
  std::vector<const char*> types = {"PLTE"};
  // With a fully opaque palette the alpha chunk is left out, since entries without one count as
  // opaque. It has to follow PLTE.
  if (anyAlpha) {
    extra.push_back(trns);
    types.push_back("tRNS");
  }
  return assemble(width, height, 3, filterRows(width, height, 1, indices, false), extra, types);
}

void writeFile(const std::string& path, const std::vector<std::uint8_t>& bytes) {
  const std::filesystem::path p(path);
  if (p.has_parent_path()) std::filesystem::create_directories(p.parent_path());
  // An existing file is replaced, and binary mode keeps the bytes unchanged.
  std::ofstream f(p, std::ios::binary | std::ios::trunc);
  f.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  if (!f) throw std::runtime_error("cannot write " + path);
}

void writeFile(const std::string& path, const std::string& text) {
  writeFile(path, std::vector<std::uint8_t>(text.begin(), text.end()));
}

}  // namespace assetgen
