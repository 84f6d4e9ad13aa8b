// The stand-in conversions must write and read exactly what the standard
// library does: traces made where it lacks them are compared byte for byte
// with traces made where it has them.

#include "engine/base/number_text.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace {

std::string shortest(float v) {
    char buf[64];
    const auto r = zen::detail::shortestToChars(buf, buf + sizeof buf, static_cast<double>(v), true);
    return r.ec == std::errc() ? std::string(buf, r.ptr) : "error";
}
std::string shortest(double v) {
    char buf[64];
    const auto r = zen::detail::shortestToChars(buf, buf + sizeof buf, v, false);
    return r.ec == std::errc() ? std::string(buf, r.ptr) : "error";
}
// T selects the std::to_chars overload, so a float is shortened as a float. Without a format
// argument the library picks the shorter of fixed and scientific notation, and the code under test
// has to make the same choice.
template <class T>
std::string standard(T v) {
    char buf[64];
    const auto r = std::to_chars(buf, buf + sizeof buf, v);
    return r.ec == std::errc() ? std::string(buf, r.ptr) : "error";
}

std::vector<float> sampleFloats() {
    std::vector<float> out = {0.1f,
                              1.0f / 30.0f,
                              0.5f,
                              1.0f,
                              2.5f,
                              10.0f,
                              100.0f,
                              1e4f,
                              1e5f,
                              123456.0f,
                              1e7f,
                              16777216.0f,
                              123456792.0f,
                              3e9f,
                              1e-5f,
                              1e-4f,
                              0.001f,
                              400.0f,
                              239.5f,
                              -0.25f,
                              -1e-7f,
                              std::numeric_limits<float>::max(),
                              std::numeric_limits<float>::min(),
                              std::numeric_limits<float>::denorm_min(),
                              std::numeric_limits<float>::epsilon(),
                              0.0f,
                              -0.0f};
    // A fixed seed repeats the same run on a given library. The distributions are not specified
    // bit for bit, so another standard library may draw other values.
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> design(-1000.0f, 1000.0f);
    for (int i = 0; i < 20000; ++i) out.push_back(design(rng));
    // Every bit pattern class: tiny, huge, subnormal.
    std::uniform_int_distribution<std::uint32_t> bits(0, 0x7f7fffffu);
    // The bit range runs from zero to the largest finite float and leaves out infinity and NaN.
    // Drawing bits rather than values spreads the samples over the exponents, where a uniform
    // value range would hardly touch the tiny ones.
    for (int i = 0; i < 20000; ++i) out.push_back(std::bit_cast<float>(bits(rng)));
    // Quarter and tenth steps as positions and times take them.
    for (int i = -4000; i <= 4000; ++i) out.push_back(static_cast<float>(i) / 4.0f);
    // Thirtieths from 0 to 100. Apart from the multiples of 15, none is exact in binary, so these
    // values exercise rounding.
    for (int i = 0; i <= 3000; ++i) out.push_back(static_cast<float>(i) / 30.0f);
    return out;
}

TEST(NumberText, ShortestFloatMatchesTheStandardLibrary) {
    int mismatches = 0;
    for (const float v : sampleFloats()) {
        // Text is compared, not value: "1e+05" and "100000" are the same number but would count as
        // a mismatch.
        if (shortest(v) != standard(v)) {
            // Only the first ten mismatches are printed, while the count runs on and the final
            // check reports the total.
            if (++mismatches <= 10) ADD_FAILURE() << standard(v) << " written as " << shortest(v);
        }
    }
    EXPECT_EQ(mismatches, 0);
}

TEST(NumberText, ShortestDoubleMatchesTheStandardLibrary) {
    // Edge cases first: 1e22 is the last power of ten a double holds exactly, so 1e23 is already
    // rounded, and 5e-324 and 1.797e308 are the smallest and largest positive finite values.
    std::vector<double> values = {0.1, 1.0 / 3.0, 1e21, 1e22, 1e23, 123.456, 5e-324, 1.7976931348623157e308,
                                  -2.5};
    std::mt19937_64 rng(11);
    // The upper bound is the bit pattern of the largest finite double; the sign bit stays clear,
    // so negative samples come from the second loop.
    std::uniform_int_distribution<std::uint64_t> bits(0, 0x7fefffffffffffffull);
    for (int i = 0; i < 20000; ++i) values.push_back(std::bit_cast<double>(bits(rng)));
    std::uniform_real_distribution<double> small(-1e4, 1e4);
    for (int i = 0; i < 20000; ++i) values.push_back(small(rng));
    int mismatches = 0;
    for (const double v : values) {
        if (shortest(v) != standard(v)) {
            if (++mismatches <= 10) ADD_FAILURE() << standard(v) << " written as " << shortest(v);
        }
    }
    EXPECT_EQ(mismatches, 0);
}

TEST(NumberText, SpecialValuesAndGeneralFormat) {
    EXPECT_EQ(shortest(std::numeric_limits<float>::infinity()),
              standard(std::numeric_limits<float>::infinity()));
    EXPECT_EQ(shortest(-std::numeric_limits<double>::infinity()),
              standard(-std::numeric_limits<double>::infinity()));
    // Comparing text also works for NaN, which as a value is unequal even to itself.
    EXPECT_EQ(shortest(std::nanf("")), standard(std::nanf("")));
    for (const double v : {0.0, 1.0, 0.1, 123456.0, 1234567.0, 1e-5, 3.14159265, -2.5e10, 1e300}) {
        char a[64], b[64];
        // Six significant digits in general format: 123456 stays as it is, while 1234567 needs a
        // seventh digit and becomes 1.23457e+06.
        const auto ra = zen::detail::generalToChars(a, a + sizeof a, v, 6);
        const auto rb = std::to_chars(b, b + sizeof b, v, std::chars_format::general, 6);
        EXPECT_EQ(std::string(a, ra.ptr), std::string(b, rb.ptr));
    }
    // "123.5" needs five characters, so a three-byte buffer must be reported as too small.
    char tiny[3];
    EXPECT_EQ(zen::detail::shortestToChars(tiny, tiny + sizeof tiny, 123.5, false).ec,
              std::errc::value_too_large);
}

TEST(NumberText, ReadingMatchesTheStandardLibrary) {
    // Many of these parse only in part. "2.5e" gives 2.5 and stops before the e, and "0x1p3" gives
    // 0 and stops at the x. A leading plus or space is refused outright.
    const std::vector<std::string> texts = {
        "0",      "1",      "-1",           "0.1",      "1e5",  "1E-5",   "2.5e", "2.5e+", ".5",
        "5.",     "-.5",    "+1",           " 1",       "",     "-",      ".",    "e5",    "1.2.3",
        "12abc",  "inf",    "-INF",         "infinity", "nan",  "nan(1)", "nan(", "0x1p3", "1e400",
        "-1e400", "1e-400", "3.4028236e38", "400.25 ",  "1e5x",
    };
    for (const std::string& t : texts) {
        for (const bool isFloat : {false, true}) {
            double ours = -7;
            // isFloat matters for range as well as rounding: 3.4028236e38 is just too large for a
            // float but an ordinary double.
            const auto r = zen::detail::fromChars(t.data(), t.data() + t.size(), ours, isFloat);
            std::errc ec;
            const char* ptr;
            double theirs = -7;
            if (isFloat) {
                float f = -7;
                const auto s = std::from_chars(t.data(), t.data() + t.size(), f);
                ec = s.ec;
                ptr = s.ptr;
                theirs = static_cast<double>(f);
            } else {
                const auto s = std::from_chars(t.data(), t.data() + t.size(), theirs);
                ec = s.ec;
                ptr = s.ptr;
            }
            SCOPED_TRACE("\"" + t + "\"" + (isFloat ? " as float" : " as double"));
            EXPECT_EQ(r.ec, ec);
            // Offsets are compared on failure too, since callers use the stop position to tell an
            // unreadable text from one whose number is out of range.
            EXPECT_EQ(r.ptr - t.data(), ptr - t.data());
            // After an error only the code and the stop position have to agree; the output value
            // is not compared.
            if (ec == std::errc()) {
                if (std::isnan(theirs))
                    EXPECT_TRUE(std::isnan(ours));
                else
                    EXPECT_EQ(ours, theirs);
            }
        }
    }
}

}  // namespace
