#include <build_settings.h>
#include <gtest/gtest.h>

#include <string>

namespace b = zintrel::build;

TEST(BuildSettings, OnlyTheSignatureIsSecret) {
    EXPECT_TRUE(b::isSecretSetting("ZINTREL_AD_APP_SIGNATURE"));
    EXPECT_TRUE(b::isSecretSetting(b::kAdAppSignatureKey));
    EXPECT_FALSE(b::isSecretSetting("ZINTREL_AD_APP_ID"));
    EXPECT_FALSE(b::isSecretSetting(""));
}

TEST(BuildSettings, SignatureUnmasksToHex) {
    const std::string signature = b::adAppSignature();
    EXPECT_EQ(signature.find_first_not_of("0123456789abcdefABCDEF"), std::string::npos);
}

TEST(BuildSettings, NoAchievementIdIsEmpty) {
    for (auto id : b::kAchievementIds) EXPECT_FALSE(id.empty());
}
