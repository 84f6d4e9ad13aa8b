#include "replay/replay_file.h"

#include <zlib.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <optional>

namespace replay {
namespace {

// A value's bits as another type of the same size (the browser's C++
// library has no std::bit_cast).
template <class To, class From>
To sameBits(const From& from) {
    static_assert(sizeof(To) == sizeof(From));
    To to;
    std::memcpy(&to, &from, sizeof to);
    return to;
}

constexpr std::array<char, 4> kMagic = {'Z', 'R', 'P', 'L'};
// The frame stream inflated: a day of frames that each carry a few inputs.
constexpr std::uint32_t kMaxStreamBytes = 32u << 20u;
// Touch points beyond this are no finger on any screen.
constexpr float kMaxCoordinate = 1.0e6f;

// --- Writing ----------------------------------------------------------------

class Bytes {
public:
    void u8(std::uint8_t v) { out_.push_back(static_cast<char>(v)); }
    void u16(std::uint16_t v) { little(v, 2); }
    void u32(std::uint32_t v) { little(v, 4); }
    void u64(std::uint64_t v) { little(v, 8); }
    void f32(float v) { u32(sameBits<std::uint32_t>(v)); }
    // Seven bits a byte, low bits first.
    void varint(std::uint64_t v) {
        while (v >= 0x80u) {
            u8(static_cast<std::uint8_t>(v | 0x80u));
            v >>= 7u;
        }
        u8(static_cast<std::uint8_t>(v));
    }
    void text(std::string_view t) { out_.append(t); }
    std::string& str() { return out_; }

private:
    void little(std::uint64_t v, int bytes) {
        for (int i = 0; i < bytes; ++i) u8(static_cast<std::uint8_t>(v >> (8 * i)));
    }
    std::string out_;
};

std::uint64_t zigzag(std::int64_t v) {
    return (static_cast<std::uint64_t>(v) << 1u) ^ static_cast<std::uint64_t>(v >> 63);
}
std::int64_t unzigzag(std::uint64_t v) {
    return static_cast<std::int64_t>(v >> 1u) ^ -static_cast<std::int64_t>(v & 1u);
}

// An input's first byte: its kind in the low bits, and flags for what it
// shares with the input before it.
constexpr std::uint8_t kKindBits = 0x07u;
constexpr std::uint8_t kSameId = 0x08u;     // the id of the touch input before it
constexpr std::uint8_t kSamePoint = 0x10u;  // where that id's last input was

// Most touch points are whole or quarter design points (a finger mapped
// from an 800 × 480 window, the mapping's thumbs): those are written as a
// number of quarters, anything else as its bits.
constexpr float kQuarters = 4.0f;
constexpr float kMaxQuarters = 16777216.0f;  // 2^24: exact in a float

void coordinate(Bytes& b, float v) {
    const float q = v * kQuarters;
    if (std::fabs(q) < kMaxQuarters && std::floor(q) == q && !(q == 0.0f && std::signbit(q))) {
        b.varint(zigzag(static_cast<std::int64_t>(q)) << 1u);
        return;
    }
    b.u8(1);
    b.f32(v);
}

struct LastTouch {
    std::int32_t id = 0;
    zen::Vec2 point;
};

// The touches whose last point a later input may repeat: those not yet
// ended, the most recent few, so that neither side ever searches far.
constexpr std::size_t kRememberedTouches = 16;

void remember(std::vector<LastTouch>& last, const Input& in) {
    auto known = std::find_if(last.begin(), last.end(), [&](const LastTouch& t) { return t.id == in.id; });
    if (known != last.end()) last.erase(known);
    if (in.kind == Input::Kind::Ended || in.kind == Input::Kind::Cancelled) return;
    if (last.size() == kRememberedTouches) last.erase(last.begin());
    last.push_back({in.id, in.point});
}

std::string frameStream(const std::vector<Frame>& frames) {
    Bytes b;
    std::optional<std::uint32_t> dt;
    std::optional<std::int32_t> lastId;
    std::vector<LastTouch> last;  // the last point of each id, a few at a time
    for (const Frame& f : frames) {
        const std::uint32_t bits = sameBits<std::uint32_t>(f.dt);
        const bool newDt = dt != bits;
        b.varint((static_cast<std::uint64_t>(f.inputs.size()) << 1u) | (newDt ? 1u : 0u));
        if (newDt) b.u32(bits);
        dt = bits;
        for (const Input& in : f.inputs) {
            auto head = static_cast<std::uint8_t>(static_cast<std::uint8_t>(in.kind) & kKindBits);
            if (in.kind == Input::Kind::Back) {
                b.u8(head);
                continue;
            }
            const auto known =
                std::find_if(last.begin(), last.end(), [&](const LastTouch& t) { return t.id == in.id; });
            const bool sameId = lastId == in.id;
            const bool samePoint =
                known != last.end() &&
                sameBits<std::uint32_t>(known->point.x) == sameBits<std::uint32_t>(in.point.x) &&
                sameBits<std::uint32_t>(known->point.y) == sameBits<std::uint32_t>(in.point.y);
            if (sameId) head |= kSameId;
            if (samePoint) head |= kSamePoint;
            b.u8(head);
            if (!sameId) b.varint(zigzag(in.id));
            if (!samePoint) {
                coordinate(b, in.point.x);
                coordinate(b, in.point.y);
            }
            lastId = in.id;
            remember(last, in);
        }
    }
    return std::move(b.str());
}

void randomState(Bytes& b, const std::array<std::uint16_t, 3>& s) {
    for (std::uint16_t v : s) b.u16(v);
}
void randomState(Bytes& b, const zen::EngineRandom::State& s) {
    b.u64(s.state);
    b.u64(s.increment);
}

// --- Reading ----------------------------------------------------------------

// Reads from a span, remembering the first shortfall; callers check ok()
// where a wrong value would lead them astray.
class Reader {
public:
    explicit Reader(std::string_view in) : in_(in) {}
    bool ok() const { return ok_; }
    bool atEnd() const { return at_ == in_.size(); }
    std::size_t left() const { return in_.size() - at_; }
    std::uint8_t u8() { return static_cast<std::uint8_t>(little(1)); }
    std::uint16_t u16() { return static_cast<std::uint16_t>(little(2)); }
    std::uint32_t u32() { return static_cast<std::uint32_t>(little(4)); }
    std::uint64_t u64() { return little(8); }
    float f32() { return sameBits<float>(u32()); }
    std::uint64_t varint() {
        std::uint64_t v = 0;
        for (int shift = 0; shift < 64; shift += 7) {
            const std::uint8_t byte = u8();
            if (!ok_) return 0;
            v |= static_cast<std::uint64_t>(byte & 0x7Fu) << shift;
            if ((byte & 0x80u) == 0) return v;
        }
        ok_ = false;  // longer than any 64-bit number
        return 0;
    }
    std::string_view take(std::size_t n) {
        if (n > left()) {
            ok_ = false;
            at_ = in_.size();
            return {};
        }
        const std::string_view part = in_.substr(at_, n);
        at_ += n;
        return part;
    }

private:
    std::uint64_t little(int bytes) {
        const std::string_view part = take(static_cast<std::size_t>(bytes));
        std::uint64_t v = 0;
        for (std::size_t i = 0; i < part.size(); ++i)
            v |= static_cast<std::uint64_t>(static_cast<unsigned char>(part[i])) << (8 * i);
        return v;
    }
    std::string_view in_;
    std::size_t at_ = 0;
    bool ok_ = true;
};

bool finiteWithin(float v, float limit) {
    return std::isfinite(v) && std::fabs(v) <= limit;
}

// A coordinate as coordinate() wrote it; nothing when it is cut short.
std::optional<float> readCoordinate(Reader& r) {
    const std::uint64_t v = r.varint();
    if (!r.ok()) return std::nullopt;
    if (v == 1) {
        const float raw = r.f32();
        if (!r.ok()) return std::nullopt;
        return raw;
    }
    if ((v & 1u) != 0) return std::numeric_limits<float>::quiet_NaN();  // refused by the caller
    const std::int64_t q = unzigzag(v >> 1u);
    if (q <= -static_cast<std::int64_t>(kMaxQuarters) || q >= static_cast<std::int64_t>(kMaxQuarters))
        return std::numeric_limits<float>::infinity();
    return static_cast<float>(q) / kQuarters;
}

zen::Result<std::vector<Frame>> readFrames(std::string_view stream, std::uint32_t count) {
    Reader r(stream);
    std::vector<Frame> frames;
    // Every frame takes a byte at least: a count beyond the stream is a lie.
    if (count > stream.size()) return zen::fail("the frame list is shorter than the header says");
    frames.reserve(count);
    std::optional<float> dt;
    std::optional<std::int32_t> lastId;
    std::vector<LastTouch> last;
    const auto cut = [] { return zen::fail("the frame list is shorter than the header says"); };
    for (std::uint32_t i = 0; i < count; ++i) {
        const std::string at = "frame " + std::to_string(i);
        const std::uint64_t head = r.varint();
        if (!r.ok()) return cut();
        if ((head & 1u) != 0) {
            const float v = r.f32();
            if (!r.ok()) return cut();
            if (!(std::isfinite(v) && v > 0.0f && v <= 1.0f))
                return zen::fail(at + " lasts no time a frame can last");
            dt = v;
        }
        if (!dt) return zen::fail("the first frame has no duration");
        const std::uint64_t inputs = head >> 1u;
        if (inputs > kMaxEventsPerFrame) return zen::fail(at + " has more inputs than a frame can hold");
        Frame f{*dt, {}};
        f.inputs.reserve(static_cast<std::size_t>(inputs));
        for (std::uint64_t k = 0; k < inputs; ++k) {
            Input in;
            const std::uint8_t kind = r.u8();
            if (!r.ok()) return cut();
            const std::uint8_t type = kind & kKindBits;
            if (type > static_cast<std::uint8_t>(Input::Kind::Back) ||
                (kind & ~(kKindBits | kSameId | kSamePoint)) != 0 ||
                (type == static_cast<std::uint8_t>(Input::Kind::Back) && kind != type))
                return zen::fail(at + " has an input of an unknown kind");
            in.kind = static_cast<Input::Kind>(type);
            if (in.kind != Input::Kind::Back) {
                if ((kind & kSameId) != 0) {
                    if (!lastId) return zen::fail(at + " repeats an id before any");
                    in.id = *lastId;
                } else {
                    const std::int64_t id = unzigzag(r.varint());
                    if (!r.ok()) return cut();
                    if (id < INT32_MIN || id > INT32_MAX)
                        return zen::fail(at + " has a touch id out of range");
                    in.id = static_cast<std::int32_t>(id);
                }
                const auto known =
                    std::find_if(last.begin(), last.end(), [&](const LastTouch& t) { return t.id == in.id; });
                if ((kind & kSamePoint) != 0) {
                    if (known == last.end()) return zen::fail(at + " repeats a point before any");
                    in.point = known->point;
                } else {
                    const std::optional<float> x = readCoordinate(r);
                    const std::optional<float> y = x ? readCoordinate(r) : std::nullopt;
                    if (!x || !y) return cut();
                    in.point = {*x, *y};
                }
                if (!finiteWithin(in.point.x, kMaxCoordinate) || !finiteWithin(in.point.y, kMaxCoordinate))
                    return zen::fail(at + " has a touch off any screen");
                lastId = in.id;
                remember(last, in);
            }
            f.inputs.push_back(in);
        }
        frames.push_back(std::move(f));
    }
    if (!r.atEnd()) return zen::fail("the frame list goes on past its last frame");
    return frames;
}

}  // namespace

const char* recorderName(Recorder recorder) {
    switch (recorder) {
        case Recorder::Headless:
            return "headless";
        case Recorder::Desktop:
            return "desktop";
        case Recorder::Browser:
            return "browser";
    }
    return "headless";
}

std::string encodeReplay(const Replay& replay) {
    const std::string stream = frameStream(replay.frames);
    uLongf packedSize = compressBound(static_cast<uLong>(stream.size()));
    std::string packed(packedSize, '\0');
    compress2(reinterpret_cast<Bytef*>(packed.data()), &packedSize,
              reinterpret_cast<const Bytef*>(stream.data()), static_cast<uLong>(stream.size()),
              Z_BEST_COMPRESSION);
    packed.resize(packedSize);

    Bytes b;
    b.text(std::string_view(kMagic.data(), kMagic.size()));
    b.u8(replay.version);
    b.u8(static_cast<std::uint8_t>(replay.recorder));
    b.u16(0);
    b.u64(static_cast<std::uint64_t>(replay.claimedScore));
    b.u32(static_cast<std::uint32_t>(replay.frames.size()));
    b.u64(replay.startFrame);
    const RoundStart& s = replay.start;
    randomState(b, s.gameRandomAtBuild);
    randomState(b, s.gameRandomAtStart);
    randomState(b, s.engineRandomAtBuild);
    randomState(b, s.engineRandomAtStart);
    b.u32(static_cast<std::uint32_t>(s.bestScore));
    b.u32(static_cast<std::uint32_t>(s.goal));
    b.u8(static_cast<std::uint8_t>((s.soundOn ? 1u : 0u) | (s.musicOn ? 2u : 0u)));
    b.u16(static_cast<std::uint16_t>(s.achievements.size()));
    b.text(s.achievements);
    b.u32(static_cast<std::uint32_t>(stream.size()));
    b.u32(static_cast<std::uint32_t>(packed.size()));
    b.text(packed);
    std::string& out = b.str();
    const auto sum = static_cast<std::uint32_t>(
        crc32(0L, reinterpret_cast<const Bytef*>(out.data()), static_cast<uInt>(out.size())));
    b.u32(sum);
    return std::move(out);
}

zen::Result<Replay> decodeReplay(std::string_view bytes) {
    if (bytes.size() > kMaxFileBytes)
        return zen::fail("larger than any replay (" + std::to_string(bytes.size()) + " bytes, at most " +
                         std::to_string(kMaxFileBytes) + ")");
    if (bytes.size() < kMagic.size() || std::memcmp(bytes.data(), kMagic.data(), kMagic.size()) != 0)
        return zen::fail("not a replay file");
    Reader r(bytes.substr(kMagic.size()));
    Replay replay;
    replay.version = r.u8();
    if (r.ok() && replay.version != kFormatVersion)
        return zen::fail("a replay of format " + std::to_string(replay.version) +
                         "; this build plays format " + std::to_string(kFormatVersion));
    const std::uint8_t recorder = r.u8();
    const std::uint16_t reserved = r.u16();
    replay.claimedScore = static_cast<std::int64_t>(r.u64());
    const std::uint32_t frameCount = r.u32();
    replay.startFrame = r.u64();
    RoundStart& s = replay.start;
    for (auto* state : {&s.gameRandomAtBuild, &s.gameRandomAtStart})
        for (std::uint16_t& v : *state) v = r.u16();
    for (auto* state : {&s.engineRandomAtBuild, &s.engineRandomAtStart}) {
        state->state = r.u64();
        state->increment = r.u64();
    }
    s.bestScore = static_cast<std::int32_t>(r.u32());
    s.goal = static_cast<std::int32_t>(r.u32());
    const std::uint8_t switches = r.u8();
    s.soundOn = (switches & 1u) != 0;
    s.musicOn = (switches & 2u) != 0;
    const std::uint16_t textSize = r.u16();
    s.achievements = std::string(r.take(textSize));
    const std::uint32_t streamSize = r.u32();
    const std::uint32_t packedSize = r.u32();
    if (!r.ok()) return zen::fail("truncated: the header ends early");
    // The checksum covers everything before it: a damaged byte anywhere is
    // found before any of it is believed.
    const std::size_t covered = bytes.size() - std::min<std::size_t>(bytes.size(), 4);
    if (r.left() < static_cast<std::size_t>(packedSize) + 4u)
        return zen::fail("truncated: the frames end early");
    if (r.left() > static_cast<std::size_t>(packedSize) + 4u)
        return zen::fail("damaged: bytes after the end");
    const std::string_view packed = r.take(packedSize);
    const std::uint32_t stored = r.u32();
    const auto sum = static_cast<std::uint32_t>(
        crc32(0L, reinterpret_cast<const Bytef*>(bytes.data()), static_cast<uInt>(covered)));
    if (sum != stored) return zen::fail("damaged: the checksum does not match");
    if (recorder > static_cast<std::uint8_t>(Recorder::Browser) || reserved != 0 || (switches & ~3u) != 0)
        return zen::fail("damaged: unknown header values");
    replay.recorder = static_cast<Recorder>(recorder);
    if (textSize > kMaxAchievementText) return zen::fail("damaged: the achievement text is too long");
    if (frameCount == 0 || frameCount > kMaxFrames)
        return zen::fail("a round of " + std::to_string(frameCount) + " frames; a replay holds 1 to " +
                         std::to_string(kMaxFrames));
    if (streamSize > kMaxStreamBytes) return zen::fail("damaged: the frame list is larger than any round's");

    std::string stream(streamSize, '\0');
    uLongf inflated = streamSize;
    const int z =
        uncompress(reinterpret_cast<Bytef*>(stream.data()), &inflated,
                   reinterpret_cast<const Bytef*>(packed.data()), static_cast<uLong>(packed.size()));
    if (z != Z_OK || inflated != streamSize) return zen::fail("damaged: the frame list does not unpack");
    zen::Result<std::vector<Frame>> frames = readFrames(stream, frameCount);
    if (!frames) return zen::fail("damaged: " + frames.error());
    replay.frames = std::move(*frames);
    return replay;
}

}  // namespace replay
