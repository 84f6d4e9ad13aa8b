// Compiled against a copy of the generated settings header that carries a
// known signature.
#include <build_settings.h>
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

namespace b = zintrel::build;

namespace {

const std::string kSignature = ZINTREL_TEST_SIGNATURE;

TEST(BuildSettingsWithSignature, TheHeaderHoldsItMaskedAndTheCodeGetsItBack) {
    EXPECT_EQ(b::adAppSignature(), kSignature);
    std::ifstream in(ZINTREL_SIGNED_HEADER);
    ASSERT_TRUE(in) << ZINTREL_SIGNED_HEADER;
    std::stringstream header;
    header << in.rdbuf();
    EXPECT_EQ(header.str().find(kSignature), std::string::npos) << "the signature is in the header as text";
}

TEST(BuildSettingsWithSignature, EveryCopyInATextIsMasked) {
    const std::string& s = kSignature;
    const struct {
        std::string text;
        std::string masked;
    } cases[] = {
        {"no secret here", "no secret here"},
        {s, "***"},
        {"appsignature=" + s + "&appid=1", "appsignature=***&appid=1"},
        {s + s + "-" + s, "******-***"},
        {s.substr(0, 39), s.substr(0, 39)},  // a part is not the secret
    };
    for (const auto& c : cases) EXPECT_EQ(b::maskSecrets(c.text), c.masked) << c.text;
}

}  // namespace
