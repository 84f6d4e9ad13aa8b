// The row-by-row PNG reader on arbitrary bytes, read in uneven strips as a
// renderer takes them: it must never read outside the input or past the
// last row, and an image it opens must be within the size limit.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "engine/assets/image_decoder.h"
#include "engine/assets/png_rows.h"
#include "fuzz_check.h"

using fuzzing::check;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // A copy of exactly `size` bytes, so reading past them is caught.
    const std::vector<std::uint8_t> bytes(data, data + size);
    auto opened = zen::PngRows::open(std::span<const std::uint8_t>(bytes));
    if (!opened) return 0;
    zen::PngRows& rows = **opened;
    check(rows.width() > 0 && rows.width() <= zen::kMaxImageEdge);
    check(rows.height() > 0 && rows.height() <= zen::kMaxImageEdge);
    // Large images are not worth the fuzzer's time: the header was the point.
    if (static_cast<std::size_t>(rows.width()) * static_cast<std::size_t>(rows.height()) > 1u << 20) return 0;
    std::vector<std::uint8_t> strip(static_cast<std::size_t>(rows.width()) * 4u * 7u);
    int y = 0;
    bool ok = true;
    for (int n = 1; ok && y < rows.height(); n = n % 7 + 1) {
        const int count = std::min(n, rows.height() - y);
        ok = rows.readRows(strip.data(), count);
        if (ok) y += count;
    }
    check(ok ? y == rows.height() && *rows.error() == '\0' : *rows.error() != '\0');
    check(!rows.readRows(strip.data(), 1));  // nothing past the end, nothing after a failure
    return 0;
}
