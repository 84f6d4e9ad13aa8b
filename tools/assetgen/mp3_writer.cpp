/*
 * Encodes mono float samples to a variable-bitrate MP3 held in memory. The steps depend on their
 * order: parameters, blocks of samples, flush, then the Info tag, which LAME can only fill in once
 * the whole stream is encoded.
 */
#include "tools/assetgen/mp3_writer.h"

#include <lame/lame.h>

#include <algorithm>
#include <stdexcept>

#include "tools/assetgen/synth.h"

namespace assetgen {

std::vector<std::uint8_t> encodeMp3(const std::vector<float>& samples, int vbrQuality) {
    lame_global_flags* g = lame_init();
    if (!g) throw std::runtime_error("LAME failed to start");
    lame_set_in_samplerate(g, kSampleRate);
    lame_set_out_samplerate(g, kSampleRate);
    lame_set_num_channels(g, 1);
    lame_set_mode(g, MONO);
    lame_set_VBR(g, vbr_default);
    lame_set_VBR_quality(g, static_cast<float>(vbrQuality));
    lame_set_bWriteVbrTag(g, 1);
    // Automatic ID3 tags would put other bytes at the front, where the tag is copied over the
    // first frame below.
    lame_set_write_id3tag_automatic(g, 0);
    if (lame_init_params(g) < 0) {
        lame_close(g);
        throw std::runtime_error("LAME rejected its parameters");
    }
    std::vector<std::uint8_t> out;
    // LAME's worst case for a block of 8192 samples: 10240 + 7200 = 17440 bytes.
    std::vector<unsigned char> buf(static_cast<std::size_t>(1.25 * 8192 + 7200));
    // The call takes two channels; with one input channel this one is only silent filler.
    std::vector<float> right(8192, 0.0f);
    for (std::size_t at = 0; at < samples.size(); at += 8192) {
        // The last block may be short: 20000 samples go in as 8192, 8192 and 3616.
        const int n = static_cast<int>(std::min<std::size_t>(8192, samples.size() - at));
        const int bytes = lame_encode_buffer_ieee_float(g, samples.data() + at, right.data(), n, buf.data(),
                                                        static_cast<int>(buf.size()));
        if (bytes < 0) throw std::runtime_error("LAME failed to encode");
        out.insert(out.end(), buf.begin(), buf.begin() + bytes);
    }
    // LAME holds samples back between calls, so without the flush the end of the sound would be
    // lost.
    const int tail = lame_encode_flush(g, buf.data(), static_cast<int>(buf.size()));
    if (tail < 0) throw std::runtime_error("LAME failed to flush");
    out.insert(out.end(), buf.begin(), buf.begin() + tail);
    // The first frame was reserved for the tag; now that the stream is known,
    // write the tag with the encoder delay and padding over it.
    std::vector<unsigned char> tag(4096);
    const std::size_t tagSize = lame_get_lametag_frame(g, tag.data(), tag.size());
    lame_close(g);
    // The tag overwrites bytes in place and the stream keeps its length, so it has to fit inside
    // what was encoded.
    if (tagSize == 0 || tagSize > out.size()) throw std::runtime_error("LAME wrote no Info tag");
    std::copy_n(tag.begin(), tagSize, out.begin());
    return out;
}

}  // namespace assetgen
