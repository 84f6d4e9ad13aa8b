#include "engine/assets/png_rows.h"

#include <csetjmp>
#include <cstring>

#include <png.h>

#include "engine/assets/image_decoder.h"

namespace zen {

// libpng reports errors by longjmp: everything it may jump over lives here,
// in plain C data, and the functions that call into it hold no C++ objects.
struct PngRows::State {
    png_structp png = nullptr;
    png_infop info = nullptr;
    std::span<const std::uint8_t> bytes;
    std::size_t offset = 0;
    char message[128] = {};
};

namespace {

void readFromMemory(png_structp png, png_bytep out, png_size_t length) {
    auto* s = static_cast<PngRows::State*>(png_get_io_ptr(png));
    if (length > s->bytes.size() - s->offset) png_error(png, "file truncated");
    std::memcpy(out, s->bytes.data() + s->offset, length);
    s->offset += length;
}

void onError(png_structp png, png_const_charp message) {
    auto* s = static_cast<PngRows::State*>(png_get_error_ptr(png));
    std::strncpy(s->message, message ? message : "decode failed", sizeof s->message - 1);
    png_longjmp(png, 1);
}

void onWarning(png_structp, png_const_charp) {}

// The header and the conversions to RGBA8. False (message set) on failure.
bool readHeader(PngRows::State& s, png_uint_32& width, png_uint_32& height) {
    if (setjmp(png_jmpbuf(s.png))) return false;
    png_set_read_fn(s.png, &s, readFromMemory);
    // Like the image decoder: the checksums are not what decides whether a
    // picture can be shown (a damaged stream still fails in inflate).
    png_set_crc_action(s.png, PNG_CRC_QUIET_USE, PNG_CRC_QUIET_USE);
#if defined(PNG_IGNORE_ADLER32)
    png_set_option(s.png, PNG_IGNORE_ADLER32, PNG_OPTION_ON);
#endif
    png_set_user_limits(s.png, kMaxImageEdge, kMaxImageEdge);
    png_read_info(s.png, s.info);
    int depth = 0, colour = 0, interlace = 0;
    png_get_IHDR(s.png, s.info, &width, &height, &depth, &colour, &interlace, nullptr, nullptr);
    if (interlace != PNG_INTERLACE_NONE) {
        std::strcpy(s.message, "interlaced");
        return false;
    }
    png_set_expand(s.png);  // palette to RGB, grey below 8 bits to 8, tRNS to alpha
    png_set_strip_16(s.png);
    if (colour == PNG_COLOR_TYPE_GRAY || colour == PNG_COLOR_TYPE_GRAY_ALPHA) png_set_gray_to_rgb(s.png);
    if (!(colour & PNG_COLOR_MASK_ALPHA) && !png_get_valid(s.png, s.info, PNG_INFO_tRNS))
        png_set_filler(s.png, 0xFF, PNG_FILLER_AFTER);
    png_read_update_info(s.png, s.info);
    if (png_get_rowbytes(s.png, s.info) != static_cast<png_size_t>(width) * 4u) {
        std::strcpy(s.message, "unsupported pixel layout");
        return false;
    }
    return true;
}

bool readRowsInto(PngRows::State& s, std::uint8_t* out, int count, std::size_t stride) {
    if (setjmp(png_jmpbuf(s.png))) return false;
    for (int i = 0; i < count; ++i) png_read_row(s.png, out + static_cast<std::size_t>(i) * stride, nullptr);
    return true;
}

}  // namespace

bool looksLikePng(std::span<const std::uint8_t> bytes) {
    return bytes.size() >= 8 && png_sig_cmp(bytes.data(), 0, 8) == 0;
}

PngRows::PngRows(PassKey<PngRows>, std::unique_ptr<State> state) : state_(std::move(state)) {}

PngRows::~PngRows() {
    png_destroy_read_struct(&state_->png, &state_->info, nullptr);
}

Result<std::unique_ptr<PngRows>> PngRows::open(std::span<const std::uint8_t> bytes) {
    if (!looksLikePng(bytes)) return fail("not a PNG file");
    auto state = std::make_unique<State>();
    state->bytes = bytes;
    state->png = png_create_read_struct(PNG_LIBPNG_VER_STRING, state.get(), onError, onWarning);
    if (!state->png) return fail("out of memory");
    state->info = png_create_info_struct(state->png);
    // The reader owns the structs from here on, whatever happens next.
    auto reader = std::make_unique<PngRows>(PassKey<PngRows>(), std::move(state));
    if (!reader->state_->info) return fail("out of memory");
    png_uint_32 w = 0, h = 0;
    if (!readHeader(*reader->state_, w, h)) return fail(reader->state_->message);
    if (w == 0 || h == 0 || w > kMaxImageEdge || h > kMaxImageEdge) return fail("image size out of range");
    reader->width_ = static_cast<int>(w);
    reader->height_ = static_cast<int>(h);
    return reader;
}

bool PngRows::readRows(std::uint8_t* out, int count) {
    if (*error_ || count < 0 || count > height_ - rowsRead_) {
        if (!*error_) error_ = "read past the last row";
        return false;
    }
    if (!readRowsInto(*state_, out, count, static_cast<std::size_t>(width_) * 4u)) {
        error_ = state_->message;
        return false;
    }
    rowsRead_ += count;
    return true;
}

}  // namespace zen
