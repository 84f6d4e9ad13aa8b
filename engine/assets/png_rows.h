#pragma once
// Decodes a PNG row by row into RGBA8 with the same conversions as the
// image decoder (palette, grey, missing alpha, 16 bits per channel: high
// byte; no gamma), so a caller can pass the rows on without ever holding the
// whole image. Interlaced files cannot be read in row order and are refused
// (the image decoder reads them whole).

#include <cstdint>
#include <memory>
#include <span>

#include "engine/assets/image_rows.h"
#include "engine/base/pass_key.h"
#include "engine/base/result.h"

namespace zen {

// True when the bytes start like a PNG file.
bool looksLikePng(std::span<const std::uint8_t> bytes);

class PngRows final : public ImageRows {
public:
    // Reads the header; `bytes` must outlive the reader. Fails on anything
    // but a readable, non-interlaced PNG within kMaxImageEdge.
    static Result<std::unique_ptr<PngRows>> open(std::span<const std::uint8_t> bytes);
    struct State;
    PngRows(PassKey<PngRows>, std::unique_ptr<State> state);
    ~PngRows() override;
    PngRows(const PngRows&) = delete;
    PngRows& operator=(const PngRows&) = delete;

    int width() const override { return width_; }
    int height() const override { return height_; }
    bool readRows(std::uint8_t* out, int count) override;
    const char* error() const override { return error_; }

private:
    std::unique_ptr<State> state_;
    int width_ = 0;
    int height_ = 0;
    int rowsRead_ = 0;
    const char* error_ = "";
};

}  // namespace zen
