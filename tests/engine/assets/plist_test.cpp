#include "engine/assets/plist.h"

#include <gtest/gtest.h>

namespace zen {
namespace {

TEST(Plist, ReadsEveryTypeWithKeysInFileOrder) {
    const auto r = parsePlist(R"(<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" "http://www.apple.com/DTDs/PropertyList-1.0.dtd">
<plist version="1.0">
<dict>
  <key>zeta</key><string>a &amp; b</string>
  <key>alpha</key><integer>-42</integer>
  <key>real</key><real>2.5</real>
  <key>yes</key><true/>
  <key>no</key><false/>
  <key>blob</key><data>
    aGVs
    bG8=
  </data>
  <key>when</key><date>2024-01-02T03:04:05Z</date>
  <key>list</key><array><string>x</string><dict><key>k</key><integer>1</integer></dict></array>
  <key>blank</key><string> </string>
</dict>
</plist>)");
    ASSERT_TRUE(r.ok()) << r.error();
    const PlistValue& d = *r;
    // "zeta" comes before "alpha": keys keep their place in the text and are not sorted.
    EXPECT_EQ(d.keys(), (std::vector<std::string>{"zeta", "alpha", "real", "yes", "no", "blob", "when",
                                                  "list", "blank"}));
    EXPECT_EQ(d["zeta"].asString(), "a & b");
    EXPECT_EQ(d["alpha"].asInt(), -42);
    EXPECT_DOUBLE_EQ(d["real"].asReal(), 2.5);
    EXPECT_TRUE(d["yes"].asBool());
    EXPECT_EQ(d["no"].type(), PlistValue::Type::Bool);
    // The fallback is true, so false can only come from the stored value.
    EXPECT_FALSE(d["no"].asBool(true));
    EXPECT_EQ(d["blob"].bytes(), (std::vector<std::uint8_t>{'h', 'e', 'l', 'l', 'o'}));
    EXPECT_EQ(d["when"].type(), PlistValue::Type::Date);
    EXPECT_EQ(d["when"].asString(), "2024-01-02T03:04:05Z");
    ASSERT_EQ(d["list"].size(), 2u);
    EXPECT_EQ(d["list"].at(0).asString(), "x");
    EXPECT_EQ(d["list"].at(1)["k"].asInt(), 1);
    EXPECT_TRUE(d["list"].at(7).isNone());
    EXPECT_EQ(d["blank"].asString(), " ");
    EXPECT_TRUE(d["absent"]["deeper"].isNone());
}

TEST(Plist, LenientWhereHarmless) {
    // The root may be a bare dict, without the plist element around it. A value with no key before
    // it is passed over.
    const auto r = parsePlist(R"(<dict>
  <integer>7</integer>
  <key>n</key><integer> 12 </integer>
  <key>truncated</key><integer>3.9</integer>
  <key>junk</key><integer>abc</integer>
  <key>odd</key><mystery>?</mystery>
  <key>after</key><string>kept</string>
  <key>n</key><integer>13</integer>
  <key>numtext</key><string>0.75</string>
  <key>flag</key><string>YES</string>
</dict>)");
    ASSERT_TRUE(r.ok()) << r.error();
    const PlistValue& d = *r;
    // "odd" is left out because its element type is unknown, while "junk" stays with the value 0.
    EXPECT_EQ(d.keys(), (std::vector<std::string>{"n", "truncated", "junk", "after", "numtext", "flag"}));
    EXPECT_EQ(d["n"].asInt(), 13);  // repeated key: first place, last value
    EXPECT_EQ(d["truncated"].asInt(), 3);
    EXPECT_EQ(d["junk"].asInt(), 0);
    EXPECT_EQ(d["after"].asString(), "kept");
    EXPECT_FLOAT_EQ(d["numtext"].asFloat(), 0.75f);
    EXPECT_TRUE(d["flag"].asBool());
    // Text that is no number gives the caller's fallback, unlike "0.75" above.
    EXPECT_EQ(d["after"].asInt(-1), -1);
    EXPECT_FLOAT_EQ(d["after"].asFloat(2.0f), 2.0f);
}

TEST(Plist, BadInputIsAnErrorNotACrash) {
    std::string deep;
    for (int i = 0; i < 5000; ++i) deep += "<array>";
    for (int i = 0; i < 5000; ++i) deep += "</array>";
    const std::string cases[] = {
        "",
        "<plist><dict><key>a</key>",
        "<plist version=\"1.0\"></plist>",
        "<nonsense/>",
        "\x01\x02\xff\xfe",
        "<plist><dict><key>d</key><data>aGVs!bG8=</data></dict></plist>",
        deep,
    };
    for (const auto& c : cases) {
        const auto r = parsePlist(c);
        EXPECT_FALSE(r.ok()) << c.substr(0, 40);
        EXPECT_FALSE(r.error().empty());
    }
}

}  // namespace
}  // namespace zen
