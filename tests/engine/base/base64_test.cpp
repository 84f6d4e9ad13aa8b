#include "engine/base/base64.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace std::string_view_literals;

std::vector<std::uint8_t> bytesOf(std::string_view text) {
    return {text.begin(), text.end()};
}

// RFC 4648's test vectors, both ways.
TEST(Base64, EncodesAndDecodesTheStandardVectors) {
    const std::pair<std::string_view, std::string_view> cases[] = {
        {"", ""},
        {"f", "Zg=="},
        {"fo", "Zm8="},
        {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="},
        {"fooba", "Zm9vYmE="},
        {"foobar", "Zm9vYmFy"},
        {"\xFB\xFF\xBF", "+/+/"},
    };
    for (const auto& [plain, encoded] : cases) {
        EXPECT_EQ(zen::encodeBase64(plain), encoded);
        const auto decoded = zen::decodeBase64(encoded);
        ASSERT_TRUE(decoded) << encoded << ": " << decoded.error();
        EXPECT_EQ(*decoded, bytesOf(plain)) << encoded;
    }
}

TEST(Base64, EveryByteValueAndLengthRoundTrips) {
    std::vector<std::uint8_t> bytes;
    for (int i = 0; i < 260; ++i) {
        const std::string encoded = zen::encodeBase64(bytes);
        EXPECT_EQ(encoded.size(), (bytes.size() + 2) / 3 * 4);
        const auto decoded = zen::decodeBase64(encoded);
        ASSERT_TRUE(decoded) << decoded.error();
        EXPECT_EQ(*decoded, bytes);
        bytes.push_back(static_cast<std::uint8_t>(255 - i));
    }
}

TEST(Base64, DecodingSkipsWhiteSpaceAndAcceptsMissingPadding) {
    const std::pair<std::string_view, std::string_view> cases[] = {
        {"TW Fu\n", "Man"}, {"\tTW\r\nE=\n", "Ma"}, {"TWE", "Ma"},
        {"TQ", "M"},        {"TQ= =", "M"},         {"TR==", "M"},  // unused low bits are ignored
        {" \n", ""},
    };
    for (const auto& [encoded, plain] : cases) {
        const auto decoded = zen::decodeBase64(encoded);
        ASSERT_TRUE(decoded) << encoded << ": " << decoded.error();
        EXPECT_EQ(*decoded, bytesOf(plain)) << encoded;
    }
}

TEST(Base64, BadInputIsAnError) {
    const std::string_view cases[] = {
        "!!",
        "TW-u",  // the URL alphabet is not read
        "TW_u",
        "TWFu\0"sv,  // NUL is not white space
        "T",         // a lone digit carries no byte
        "TWFuT",
        "TQ===",  // too much padding
        "TWE==",
        "TWFu=",  // padding after a whole group
        "=",
        "TQ==TWFu",  // digits after the padding
        "TQ=a",     "TW\xC3\xA9u",
    };
    for (const std::string_view encoded : cases) {
        const auto decoded = zen::decodeBase64(encoded);
        EXPECT_FALSE(decoded) << encoded;
        EXPECT_FALSE(decoded.error().empty()) << encoded;
    }
}

}  // namespace
